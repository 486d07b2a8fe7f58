// The shared boxes and dialogs (results, default button, callback, captions), the page's
// notes, and the system's own controls, on a session of a small test screen.

#include "core/shell/UDialogCallback.h"
#include "core/shell/UniVelantriDBComboBox.h"
#include "core/shell/UniVelantriPanel.h"
#include "core/shell/humanejs.h"
#include "core/shell/u_dm_imagens.h"
#include "core/routines/u_mensagens.h"
#include "platform/data/clientdataset.h"
#include "platform/web/registry.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace shelltest {
namespace {

// A donor's sex shown as words and stored as a letter.
class TfrmTeste : public web::Form {
public:
    // Built from the data outwards: the source needs the dataset, and the combo needs the source
    // and its field. Items and Values pair by position, so FEMININO at index 1 stands for F.
    TfrmTeste()
    {
        setName(QStringLiteral("frmTeste"));
        cdsDoador = create<data::ClientDataSet>(QStringLiteral("cdsDoador"));
        // The two rows serve different checks: ANA's F has a caption, while RUI's X is in neither
        // of the combo's codes.
        cdsDoador->loadFromJson(R"([{"NOME":"ANA","SEXO":"F"},{"NOME":"RUI","SEXO":"X"}])");
        dsDoador = create<web::DataSource>(QStringLiteral("dsDoador"), cdsDoador);
        cbSexo = add<TUniVelantriDBComboBox>(QStringLiteral("cbSexo"), dsDoador, QStringLiteral("SEXO"));
        cbSexo->setItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")});
        cbSexo->setValues({QStringLiteral("M"), QStringLiteral("F")});
        pnTopo = add<TUniVelantriPanel>(QStringLiteral("pnTopo"));
    }
    data::ClientDataSet *cdsDoador;
    web::DataSource *dsDoador;
    TUniVelantriDBComboBox *cbSexo;
    TUniVelantriPanel *pnTopo;
};

// Built on the first call and kept until the program ends, so the drivers of all the tests share
// one registry. The main form registered here is what Tela looks up.
const web::ApplicationRegistry &RegistroTeste()
{
    static const web::ApplicationRegistry registro = [] {
        web::ApplicationRegistry r;
        r.registerModule<TdmImg>();
        r.setMainForm<TfrmTeste>();
        return r;
    }();
    return registro;
}

// Needs a current session, so the tests call it inside user->run. The cast relies on the form
// having been looked up by this same type.
TfrmTeste *Tela()
{
    return static_cast<TfrmTeste *>(web::Session::current()->form<TfrmTeste>());
}

class DialogsAndControls : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so a changed tag, style or row in one test
    // does not reach the next.
    void SetUp() override { user = std::make_unique<web::TestDriver>(RegistroTeste()); }
    // The captions of the top box's buttons.
    QStringList Botoes(const QString &prefixo)
    {
        QStringList legendas;
        // Button names are numbered from 1 without gaps, and the first missing number ends the
        // list. With three buttons it reads 1, 2 and 3 and stops at 4.
        for (int i = 1; user->exists(prefixo + QString::number(i)); ++i)
            legendas << user->text(prefixo + QString::number(i));
        return legendas;
    }
    std::unique_ptr<web::TestDriver> user;
};

TEST_F(DialogsAndControls, MostraDialogoAnswersWithTheButtonPressed)
{
    // botoes holds the button codes asked for, legendas the captions passed in and vistas the
    // captions expected on the page. aperta names the button by its position, not its code.
    struct Caso {
        QList<int> botoes;
        QStringList legendas;
        QStringList vistas;
        const char *aperta;
        int resultado;
    };
    // The third row has a blank caption, so code 1 falls back to its own "Nao". The fourth passes
    // no captions and gets the default for each code. The last shows that spaces around a caption
    // are trimmed. The result follows the code and not the position: code 4 in third place gives
    // 2, and code 7 in fifth place gives 8.
    const Caso casos[] = {
        {{0, 1, 4}, {"Substituir", "Novo", "Cancelar"}, {"Substituir", "Novo", "Cancelar"}, "btnDialogo1", 6},
        {{0, 1, 4}, {"Substituir", "Novo", "Cancelar"}, {"Substituir", "Novo", "Cancelar"}, "btnDialogo2", 7},
        {{0, 1, 4}, {"Substituir", "  ", "Cancelar"}, {"Substituir", "Nao", "Cancelar"}, "btnDialogo3", 2},
        {{2, 3, 5, 6, 7}, {}, {"OK", "Repetir", "Abortar", "Ignorar", "Sair"}, "btnDialogo5", 8},
        {{6}, {" Pular "}, {"Pular"}, "btnDialogo1", 5},
    };
    for (const Caso &c : casos) {
        int resultado = -1, doRetorno = -1;
        qint64 tag = 0;
        // Only the address matters: it is passed as the component and compared with the dialog's
        // tag below.
        const int componente = 0;
        user->run([&] {
            resultado = MostraDialogo(Tela(), QStringLiteral("Paciente"),
                                      QStringLiteral("Já existe um paciente com este nome."), c.botoes, c.legendas, 2,
                                      &componente, [&](int r) { doRetorno = r; });
        });
        // run has come back although the handler is still waiting inside MostraDialogo, so the
        // open box can be examined here before any answer exists.
        ASSERT_EQ(user->topForm(), QStringLiteral("FormDialogRunTime"));
        EXPECT_EQ(Botoes(QStringLiteral("btnDialogo")), c.vistas);
        EXPECT_EQ(user->text(QStringLiteral("MemoFormDialog")), QStringLiteral("Já existe um paciente com este nome."));
        EXPECT_EQ(user->focused(), QStringLiteral("MemoFormDialog"));
        // A second handler runs while the first one waits; topModal is the dialog that the first
        // one opened.
        user->run([&] { tag = web::Session::current()->topModal()->tag(); });
        EXPECT_EQ(tag, qint64(reinterpret_cast<quintptr>(&componente)));
        ASSERT_TRUE(user->click(QString::fromLatin1(c.aperta)));
        // The click lets the waiting handler go on, and it has written resultado by the time click
        // returns. Both variables start at -1, which no row expects, so a handler or callback that
        // did not run would show.
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(doRetorno, c.resultado); // the dialog was freed after its event
    }
}

TEST_F(DialogsAndControls, TheDialogsPictureFollowsItsKind)
{
    struct Caso {
        int tipo;
        const char *icone;
    };
    // Kinds 1 to 3 have their own picture; 0 and the unknown 9 both get the alert one.
    const Caso casos[] = {{2, "information"}, {1, "error"}, {3, "question"}, {0, "alert"}, {9, "alert"}};
    for (const Caso &c : casos) {
        // Also covers a call with no owner, no title and no callback. Code 2 alone gives a single
        // OK button, which is btnDialogo1.
        user->run([&] { MostraDialogo(nullptr, QString(), QStringLiteral("?"), {2}, {}, c.tipo); });
        EXPECT_EQ(user->properties(QStringLiteral("ImagemFormDialog")).value("icon").toString(),
                  QString::fromLatin1(c.icone))
            << c.tipo;
        // Closes the box before the next round, which looks up its picture and button by the same
        // names.
        ASSERT_TRUE(user->click(QStringLiteral("btnDialogo1")));
    }
}

TEST_F(DialogsAndControls, ConfirmacaoReturnsTheAnswerAndItsDefaultButtonIsForThatBoxOnly)
{
    struct Caso {
        TMsgDlgButtons botoes;
        bool segundoPadrao;
        QStringList vistas;
        int padrao; // index of the default button
        const char *aperta;
        int resultado;
    };
    // The order of the rows matters: the second asks for the second button as default, and the
    // third, which does not, must be back at index 0. In the last row the default is Não but Sim
    // is pressed, so the result comes from the press.
    const Caso casos[] = {
        {TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, false, {"Sim", "Não"}, 0, "Sim", 6},
        {TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, true, {"Sim", "Não"}, 1, "Não", 7},
        {TMsgDlgBtn::mbOK | TMsgDlgBtn::mbCancel, false, {"OK", "Cancelar"}, 0, "Cancelar", 2},
        {TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo | TMsgDlgBtn::mbCancel, true, {"Sim", "Não", "Cancelar"}, 1, "Sim", 6},
    };
    for (const Caso &c : casos) {
        int resposta = -1;
        user->run([&] {
            resposta = Confirmacao(QStringLiteral("Deseja continuar?"), TMsgDlgType::mtConfirmation, c.botoes,
                                   c.segundoPadrao);
        });
        EXPECT_EQ(Botoes(QStringLiteral("button")), c.vistas);
        // i counts from 0 but the names count from 1: with padrao 1, button2 must be the default
        // and the others must not.
        for (int i = 0; i < c.vistas.size(); ++i)
            EXPECT_EQ(user->properties(QStringLiteral("button%1").arg(i + 1)).value("default").toBool(), i == c.padrao);
        // answer takes the caption, where the test above clicks by component name.
        ASSERT_TRUE(user->answer(QString::fromUtf8(c.aperta)));
        EXPECT_EQ(resposta, c.resultado);
    }
}

TEST_F(DialogsAndControls, OutsideASessionNothingShowsAndTheAnswerIsZero)
{
    // These calls are made outside user->run, so no session is current even though the fixture
    // holds a driver. The two that return a value give 0 without waiting; for the last two it is
    // enough that they return.
    EXPECT_EQ(Confirmacao(QStringLiteral("?")), 0);
    EXPECT_EQ(MostraDialogo(nullptr, QString(), QStringLiteral("?"), {0, 1}, {}, 3), 0);
    MostraMensagem(QStringLiteral("nada"), TipoMensagem::Erro);
    humane::info(QStringLiteral("nada"));
}

// The message box does not wait: the handler goes on while the box is up.
TEST_F(DialogsAndControls, MostraMensagemDoesNotBlockAndShowsTextAsText)
{
    bool continuou = false;
    user->run([&] {
        MostraMensagem(QStringLiteral("Valor < 10 & > 2"), TipoMensagem::Alerta, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo);
        continuou = true;
    });
    // Set after the call in the same handler, and true here before the box has been answered.
    EXPECT_TRUE(continuou);
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Valor < 10 & > 2"));
    // Yes and No were asked for, yet the box has a single OK, since the handler has already moved
    // on and takes no answer.
    EXPECT_EQ(Botoes(QStringLiteral("button")), QStringList{"OK"});
}

TEST_F(DialogsAndControls, NotesKeepTheirTextAndTheSessionsSettings)
{
    user->run([] {
        // Both settings are made before the notes, in the same session, and must leave the texts
        // as they are.
        humane::timeout(5000);
        humane::clickToClose(true);
        humane::error(QStringLiteral("Falha \"grave\" na \\ impressora"));
        humane::success(QStringLiteral("ok"));
    });
    // The quotes and the backslash come back unchanged, and the notes are in the order they were
    // raised.
    EXPECT_EQ(user->notes(), (QStringList{"Falha \"grave\" na \\ impressora", "ok"}));
}

TEST_F(DialogsAndControls, TheWordComboShowsWordsAndStoresCodes)
{
    // The dataset starts on ANA, whose F is at index 1 of Values and so shows the caption at index
    // 1.
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QStringLiteral("FEMININO"));
    ASSERT_TRUE(user->pick(QStringLiteral("cbSexo"), QStringLiteral("MASCULINO")));
    QString sexo;
    user->run([&] { sexo = Tela()->cdsDoador->fieldByName(QStringLiteral("SEXO"))->asString(); });
    EXPECT_EQ(sexo, QStringLiteral("M"));

    // A code that is not in Values shows nothing.
    user->run([] {
        // Posts the picked M on ANA before moving to RUI, whose X has no place in Values.
        Tela()->cdsDoador->post();
        Tela()->cdsDoador->last();
    });
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QString());
    // New values show at once.
    user->run([] { Tela()->cbSexo->setValues({QStringLiteral("M"), QStringLiteral("X")}); });
    // The row still holds X, but X is now at index 1, so it takes the second caption.
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QStringLiteral("FEMININO"));
    // More codes than captions: the codes beyond show nothing; a caption without a code stores "".
    user->run([] { Tela()->cbSexo->setValues({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("X")}); });
    // X has moved to index 2, and there are only two captions.
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QString());
    user->run([] {
        // Now the captions are the longer list: OUTRO at index 2 has no code beside it.
        Tela()->cbSexo->setItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMININO"), QStringLiteral("OUTRO")});
        Tela()->cbSexo->setValues({QStringLiteral("M"), QStringLiteral("F")});
    });
    ASSERT_TRUE(user->pick(QStringLiteral("cbSexo"), QStringLiteral("OUTRO")));
    bool nulo = false;
    // The empty code leaves the field null, so the check is on isNull and not on the text.
    user->run([&] { nulo = Tela()->cdsDoador->fieldByName(QStringLiteral("SEXO"))->isNull(); });
    EXPECT_TRUE(nulo);
}

// The style asked for reaches the page: free text only for Tag 88, where a typed caption
// stores its code and any other text stores nothing.
TEST_F(DialogsAndControls, TheWordComboIsAPickListUnlessItsTagIs88)
{
    // The three lambdas read the control's style, the stored code and the page's property. The
    // first two go through run because Tela needs a current session.
    const auto estilo = [this] {
        TComboBoxStyle s{};
        user->run([&] { s = Tela()->cbSexo->Style(); });
        return s;
    };
    const auto sexo = [this] {
        QString valor;
        user->run([&] { valor = Tela()->cdsDoador->fieldByName(QStringLiteral("SEXO"))->asString(); });
        return valor;
    };
    const auto livre = [this] { return user->properties(QStringLiteral("cbSexo")).value("freeText").toBool(); };

    user->run([] { Tela()->cbSexo->setStyle(TComboBoxStyle::csDropDown); });
    // The tag has not been set to 88 yet, so the request for csDropDown reads back as a pick list.
    EXPECT_EQ(estilo(), TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(livre());
    EXPECT_FALSE(user->type(QStringLiteral("cbSexo"), QStringLiteral("MASCULINO"))) << "a pick list takes no typing";
    // The refused typing left ANA's code alone.
    EXPECT_EQ(sexo(), QStringLiteral("F"));

    user->run([] {
        // The tag is in place when the style is asked for; the same request without it gave a pick
        // list above.
        Tela()->cbSexo->setTag(88);
        Tela()->cbSexo->setStyle(TComboBoxStyle::csDropDown);
    });
    EXPECT_EQ(estilo(), TComboBoxStyle::csDropDown);
    EXPECT_TRUE(livre());
    ASSERT_TRUE(user->type(QStringLiteral("cbSexo"), QStringLiteral("MASCULINO")));
    EXPECT_EQ(sexo(), QStringLiteral("M"));
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QStringLiteral("MASCULINO"));
    ASSERT_TRUE(user->type(QStringLiteral("cbSexo"), QStringLiteral("OUTRO")));
    // OUTRO is not among the captions here, so it replaces the M stored a moment ago with nothing
    // and is not kept on screen either.
    EXPECT_EQ(sexo(), QString());
    EXPECT_EQ(user->shownText(QStringLiteral("cbSexo")), QString());

    // Back to a pick list: the page stops taking typed text.
    user->run([] { Tela()->cbSexo->setStyle(TComboBoxStyle::csDropDownList); });
    // The tag is still 88, so it permits free text but does not force it.
    EXPECT_FALSE(livre());
}

TEST_F(DialogsAndControls, TheSystemsPanelHasItsLook)
{
    // The look is a style class on the page; contains lets the panel carry other classes as well.
    const QJsonArray classes = user->properties(QStringLiteral("pnTopo")).value("classes").toArray();
    EXPECT_TRUE(classes.contains(QStringLiteral("panel-top")));
}

} // namespace
} // namespace shelltest
