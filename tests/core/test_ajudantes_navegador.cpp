// The helpers that change what the page shows: the wait mask with its count, progress-bar
// themes, texts written into a label or data edit, error icons, masks, notes and alerts.

#include "shell_fixture.h"

#include "core/shell/u_ajudantes_navegador.h"
#include "core/registers/u_configura_formulario.h"
#include "platform/data/clientdataset.h"
#include "platform/web/dbcontrols/field_controls.h"
#include "platform/web/displays.h"
#include "platform/web/session.h"

#include <QJsonArray>

namespace shelltest {
namespace {

// Tests the helpers that change controls already on a page. The fixture starts a session and shows
// one form with a label, a data edit over a one-record dataset, a plain edit and a progress bar.
// The tests call the helpers inside user->run, where the session is current, then read back
// through user the properties, texts and notes the page would show. The form stays between runs,
// so a mask or total set in one is still there in the next.
class TfrmAjudantes : public web::Form {
public:
    TfrmAjudantes()
    {
        setName(QStringLiteral("frmAjudantes"));
        cdsPaciente = create<data::ClientDataSet>(QStringLiteral("cdsPaciente"));
        cdsPaciente->loadFromJson(R"([{"NOME":"ANA"}])");
        auto *ds = create<web::DataSource>(QStringLiteral("dsPaciente"), cdsPaciente);
        lblAviso = add<web::Label>(QStringLiteral("lblAviso"));
        dbeNome = add<web::DBEdit>(QStringLiteral("dbeNome"), ds, QStringLiteral("NOME"));
        edtCpf = add<web::Edit>(QStringLiteral("edtCpf"));
        pbProgresso = add<web::ProgressBar>(QStringLiteral("pbProgresso"));
    }
    data::ClientDataSet *cdsPaciente;
    web::Label *lblAviso;
    web::DBEdit *dbeNome;
    web::Edit *edtCpf;
    web::ProgressBar *pbProgresso;
};

// A second screen, with a total of its own.
class TfrmOutra : public web::Form {
public:
    TfrmOutra() { setName(QStringLiteral("frmOutra")); }
};

// Takes the form from the current session, so call it only inside user->run; outside it there is
// no session to ask.
TfrmAjudantes *Tela()
{
    return web::Session::current()->form<TfrmAjudantes>();
}

// The start of the session is checked before the form is shown, so a failed start reports its end
// message instead of failing later on a missing control.
class BrowserHelpers : public SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        ASSERT_FALSE(user->ended()) << user->endMessage().toStdString();
        user->run([] { Tela()->showModal(); });
    }
};

// The steps depend on their order. The first gives its screen a total of 10, so count 3 with total
// 0 shows 3 de 10; then 12 replaces the 10. Showing and clearing the plain Aguarde leaves the 12
// remembered, as does the count on the other screen, so the last step shows 6 de 12.
TEST_F(BrowserHelpers, TheWaitMaskCountsAgainstTheTotalItsScreenRemembers)
{
    struct Passo {
        bool outra; // on the second screen
        bool mostra;
        const char *texto;
        int atual, total;
        const char *mascara;
    };
    const Passo passos[] = {
        {false, true, "Importando", 0, 10, "Importando  ( 0 de 10 )"},
        {false, true, "Importando", 3, 0, "Importando  ( 3 de 10 )"},
        {false, true, "Importando", 4, 12, "Importando  ( 4 de 12 )"},
        // With a count the mask shows whatever the flag says.
        {false, false, "Importando", 5, 0, "Importando  ( 5 de 12 )"},
        {false, true, "Aguarde", 0, 0, "Aguarde"},
        {false, false, "Aguarde", 0, 0, ""},
        // The other screen remembers nothing yet: the count stands for the total.
        {true, true, "Gravando", 3, 0, "Gravando  ( 3 de 3 )"},
        {false, true, "Importando", 6, 0, "Importando  ( 6 de 12 )"},
    };
    user->run([] { web::Session::current()->form<TfrmOutra>()->show(); });
    for (const Passo &p : passos) {
        user->run([&] {
            web::Form *tela = p.outra ? static_cast<web::Form *>(web::Session::current()->form<TfrmOutra>()) : Tela();
            MascaraEspera(tela, p.mostra, QString::fromLatin1(p.texto), p.atual, p.total);
            // A call without a screen must touch no mask and no remembered total. It follows each
            // step with a total of 1, so a leak would turn the next 3 de 10 into 3 de 1.
            MascaraEspera(nullptr, true, QStringLiteral("sem tela"), 1, 1);
        });
        const QString forma = p.outra ? QStringLiteral("frmOutra") : QStringLiteral("frmAjudantes");
        EXPECT_EQ(user->properties(forma).value("mask").toString(), QString::fromLatin1(p.mascara))
            << p.texto << " " << p.atual << " " << p.total;
    }
}

// A theme is a known name, matched in any case of letters and giving a class, or colours split at
// commas. A first part such as Left or 45deg is the direction: " Left , #fff, #000 " is trimmed to
// two colours and left. Without one the direction is top.
TEST_F(BrowserHelpers, ProgressThemesGiveClassesOrColours)
{
    struct Caso {
        const char *tema;
        QStringList classes;
        QStringList cores;
        // Compared only when there are two or more colours, so rows with a class or a single
        // colour do not test it.
        const char *direcao;
    };
    const Caso casos[] = {
        {"", {"gradient-theme"}, {}, "top"},
        {"cortema", {"background-theme"}, {}, "top"},
        {"GradientGreen", {"gradient-theme"}, {}, "top"},
        {"gradientprata", {"gradient-theme-silver"}, {}, "top"},
        {"GRADIENTCINZA", {"gradient-theme-silver"}, {}, "top"},
        {"#FF8800", {}, {"#FF8800"}, "top"},
        {"red", {}, {"red"}, "top"},
        {"red, blue", {}, {"red", "blue"}, "top"},
        {" Left , #fff, #000 ", {}, {"#fff", "#000"}, "left"},
        {"BOTTOM,red,green,blue", {}, {"red", "green", "blue"}, "bottom"},
        {"45deg,red,blue", {}, {"red", "blue"}, "45deg"},
    };
    for (const Caso &c : casos) {
        // Each theme replaces the one before and puts the bar back to 0 %.
        user->run([&] {
            // The silver class and position 40 come first: a colour row with no classes then
            // proves the old class is gone, and the final 0 cannot be just the value a new bar
            // starts with.
            TemaBarraProgresso(Tela()->pbProgresso, QStringLiteral("gradientsilver"));
            Tela()->pbProgresso->setPosition(40);
            TemaBarraProgresso(Tela()->pbProgresso, QString::fromLatin1(c.tema));
        });
        const QJsonObject p = user->properties(QStringLiteral("pbProgresso"));
        QStringList classes, cores;
        for (const auto &v : p.value("classes").toArray())
            classes << v.toString();
        for (const auto &v : p.value("fillColors").toArray())
            cores << v.toString();
        EXPECT_EQ(classes, c.classes) << c.tema;
        EXPECT_EQ(cores, c.cores) << c.tema;
        if (cores.size() > 1) {
            EXPECT_EQ(p.value("fillDirection").toString(), QLatin1String(c.direcao)) << c.tema;
        }
        EXPECT_EQ(p.value("position").toInt(), 0) << c.tema;
    }
}

// Only the display changes: the data edit shows the new text while NOME in the dataset keeps ANA,
// and the plain edit ignores the call. Quotes, tags and the backslash must arrive letter for
// letter, not as markup.
TEST_F(BrowserHelpers, TextoClienteWritesTextIntoTheLabelAndWhatTheEditShows)
{
    const QString texto = QStringLiteral("Paciente \"ANA\" <b>inativo</b> \\ 'sem' cartão");
    user->run([&] {
        TextoCliente(Tela()->lblAviso, texto);
        TextoCliente(Tela()->dbeNome, texto);
        TextoCliente(Tela()->edtCpf, texto);
    });
    EXPECT_EQ(user->text(QStringLiteral("lblAviso")), texto);
    EXPECT_EQ(user->text(QStringLiteral("dbeNome")), texto);
    EXPECT_EQ(user->text(QStringLiteral("edtCpf")), QString());
    QString nome;
    user->run([&] { nome = Tela()->cdsPaciente->fieldByName(QStringLiteral("NOME"))->asString(); });
    EXPECT_EQ(nome, QStringLiteral("ANA"));
}

TEST_F(BrowserHelpers, TheErrorIconTakesItsMessageAsTextAndABlankOneRemovesIt)
{
    const QString mensagem = QStringLiteral("CPF <inválido> \"000\"");
    user->run([&] { IconeErroCampo(Tela()->edtCpf, mensagem); });
    EXPECT_EQ(user->properties(QStringLiteral("edtCpf")).value("error").toString(), mensagem);
    user->run([] { IconeErroCampo(Tela()->edtCpf, QStringLiteral("  ")); });
    EXPECT_EQ(user->properties(QStringLiteral("edtCpf")).value("error").toString(), QString());
    // Outside a session nothing happens.
    web::Edit solto;
    // This edit sits on no form and the call runs outside user->run, so the helper must return
    // without storing the message.
    IconeErroCampo(&solto, mensagem);
    EXPECT_EQ(solto.errorText(), QString());
}

TEST_F(BrowserHelpers, MasksArePutOnAndTakenOffAndFocusSelects)
{
    user->run([] {
        MascaraEntrada(Tela()->edtCpf, QStringLiteral("999.999.999-99"));
        MascaraEntrada(Tela()->dbeNome, QStringLiteral("aaa"));
        FocoSeleciona(Tela()->edtCpf);
    });
    EXPECT_EQ(user->properties(QStringLiteral("edtCpf")).value("mask").toString(), QStringLiteral("999.999.999-99"));
    EXPECT_EQ(user->properties(QStringLiteral("dbeNome")).value("mask").toString(), QStringLiteral("aaa"));
    EXPECT_TRUE(user->properties(QStringLiteral("edtCpf")).value("selectOnFocus").toBool());
    ASSERT_TRUE(user->type(QStringLiteral("edtCpf"), QStringLiteral("123.456.789-09")));
    EXPECT_EQ(user->text(QStringLiteral("edtCpf")), QStringLiteral("123.456.789-09"));
    user->run([] {
        MascaraEntrada(Tela()->edtCpf, QString());
        MascaraEntrada(Tela()->dbeNome, QString());
    });
    EXPECT_EQ(user->properties(QStringLiteral("edtCpf")).value("mask").toString(), QString());
    EXPECT_EQ(user->properties(QStringLiteral("dbeNome")).value("mask").toString(), QString());
}

TEST_F(BrowserHelpers, NotesAndAlertsShowTheirKindsAsText)
{
    user->run([] {
        // Kinds 0 to 3 give a note, while 4 and -1 are dropped without an error, so six calls
        // leave four notes. The alerts below join the same list with their text alone, without
        // their titles.
        for (int tipo : {0, 1, 2, 3, 4, -1})
            MostraNotificacao(QStringLiteral("nota %1 <i>").arg(tipo), tipo, 3000);
        MostraAlerta(QStringLiteral("ALERTA"), QStringLiteral("Estoque \"baixo\""), 0, 500, 0);
        MostraAlerta(QStringLiteral("ERRO"), QStringLiteral("falhou"), 3000, 500, 1);
    });
    EXPECT_EQ(user->notes(),
              (QStringList{"nota 0 <i>", "nota 1 <i>", "nota 2 <i>", "nota 3 <i>", "Estoque \"baixo\"", "falhou"}));
}

} // namespace
} // namespace shelltest
