// Screens the menu opens by class name, the hand-over to the rights registers, a click the
// rights hide, and the print routines of the main module over a fake report object.

#include "shell_fixture.h"

#include "core/shell/Main.h"
#include "core/shell/MainModule.h"
#include "core/shell/u_registro_telas.h"
#include "core/users/u_tela_direitos.h"
#include "platform/report/report.h"
#include "platform/web/button.h"
#include "platform/web/session.h"

#include <QJsonDocument>

namespace shelltest {
namespace {

// The menu test closes this screen through btnFechar: the button's modal result Ok ends the modal
// form, and MainForm is on top again. The name set here is what topForm() is compared with, while
// the screen register finds the class under "TfrmDoadores".
class TfrmDoadoresFalso : public web::Form {
public:
    TfrmDoadoresFalso()
    {
        setName(QStringLiteral("frmDoadores"));
        setText(QStringLiteral(".: Cadastro de Doadores de Sangue"));
        add<web::Button>(QStringLiteral("btnFechar"), QStringLiteral("Fechar"))->setModalResult(web::ModalResult::Ok);
    }
};

// Notes what the opener handed over through TTelaDireitos, so three outcomes can be told apart: an
// empty `recebido` means the screen was not shown, "nada" that it came without the menu pmnTopo,
// and "BS" that menu and module both arrived.
class TfrmUsuariosFalso : public web::Form, public TTelaDireitos {
public:
    TfrmUsuariosFalso()
    {
        setName(QStringLiteral("frmUsuarios"));
        // Read when the form is shown, not in the constructor: the opener can fill vMenuPrincipal
        // and vModulo only once the object exists.
        shown().connect([this] {
            recebido = vMenuPrincipal && vMenuPrincipal->name() == u"pmnTopo" ? vModulo : QStringLiteral("nada");
        });
    }
    // Static because the screen register makes the form and the test holds no pointer to it. The
    // value outlives a test, so it is cleared before each action that is checked.
    static inline QString recebido;
};

// Prints fail or succeed as the test says, and counts the calls.
class RelatorioFalso : public TReportClass {
public:
    // Static for the same reason as the counter below: the register's factory makes the report
    // object, out of the test's reach. A test sets both before it prints.
    static inline bool falha = false;
    static inline int impressoes = 0;
    // Only BS_REL_ESTO has a default layout, which gives the test one origin that loads and one
    // that does not.
    bool Rel_CarregarLayoutPadrao(report::Report &, const QString &Origem) override { return Origem == u"BS_REL_ESTO"; }
    void Rel_AbrirGerenciadorLayout(web::Form *, const QString &, report::Report &, report::Report &,
                                    const QString &) override
    {
    }
    void Rel_GerarRelatorioImpressao(const QString &, report::Report &, const QString &, const QString &,
                                     const report::PipelineRegistry &) override
    {
        // Counted before the throw, so a failed print is counted as well: one failure and then one
        // success make 2.
        ++impressoes;
        if (falha)
            throw std::runtime_error("impressora sem papel");
    }
};

class ScreensAndPrints : public SessaoTest {
protected:
    static void SetUpTestSuite()
    {
        // The application's own registrations first, so that the fakes replace them.
        Registro();
        // Done once for the suite, as the register is shared and not rebuilt for each test. The
        // key is the class name with its T, not the name of the form.
        RegistroTelas().Registra<TfrmDoadoresFalso>(QStringLiteral("TfrmDoadores"));
        RegistroTelas().Registra<TfrmUsuariosFalso>(QStringLiteral("TfrmUsuarios"));
        // An installation without the bag-origin register, for the menu's message.
        RegistroTelas().Retira(QStringLiteral("TfrmOrigem_Bolsa"));
        // The factory ignores the name it is given and makes a new fake at each call, so nothing
        // may be kept in the object between two prints.
        RegistroTelas().RegistraRelatorio([](const QString &) { return std::make_unique<RelatorioFalso>(); });
    }
};

TEST_F(ScreensAndPrints, TheMenuOpensRegisteredScreensAndTellsOfTheOthers)
{
    // Must be set before Inicia, which passes `config` on to the module as the session starts. In
    // this mode the session starts without any portal parameters, and btnok then answers the unit
    // chooser.
    config.ModoDesign = true;
    Inicia(QUrlQuery());
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Doador")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));

    // From the side menu too.
    ASSERT_TRUE(user->clickTreeNode(QStringLiteral("menuLateral"), QStringLiteral("Doadores")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    ASSERT_TRUE(user->click(QStringLiteral("btnFechar")));

    // The driver's list of messages grows through the whole session, so the new box is proved by
    // the difference and not by the total.
    const int antes = int(user->messages().size());
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Origem")));
    ASSERT_EQ(user->messages().size(), antes + 1);
    EXPECT_EQ(user->lastMessage(), QStringLiteral("Esta tela ainda não está disponível neste módulo."));
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));

    TfrmUsuariosFalso::recebido.clear();
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Usuario")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmUsuarios"));
    EXPECT_EQ(TfrmUsuariosFalso::recebido, QStringLiteral("BS"));
}

// The receptionist's rights hide the users register; a click forged for its entry (or a
// side-menu node that is not there) runs nothing.
TEST_F(ScreensAndPrints, AHiddenActionCannotBeRunByAForgedClick)
{
    IniciaRecepcao();
    // The precondition of the test: if the rights left the entry visible, the forged click would
    // be a permitted one and prove nothing.
    ASSERT_FALSE(user->menuItems(QStringLiteral("pmnTopo")).contains(QStringLiteral("  05.01. Usuários")));
    EXPECT_FALSE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Usuario")));
    int item = 0, form = 0, menu = 0;
    // The driver refuses to click a hidden entry by name, so the ids are read from the form
    // itself, on the session's thread.
    NaSessao([&] {
        TMainForm *f = MainForm();
        item = f->pmnTopo->item(QStringLiteral("Bs_Usuario"))->id();
        form = f->id();
        menu = f->pmnTopo->id();
    });
    const int antes = int(user->messages().size());
    TfrmUsuariosFalso::recebido.clear();
    // The raw text goes out as written, so it has to carry a sequence number of its own, taken
    // from the driver just before sending.
    const qint64 seq = user->nextSeq();
    user->sendRaw(QJsonDocument(QJsonObject{{"seq", seq},
                                            {"form", form},
                                            {"control", menu},
                                            {"type", "click"},
                                            {"value", QJsonObject{{"item", item}}}})
                      .toJson(QJsonDocument::Compact));
    // A later, allowed action is answered, so the forged one has been dealt with by then.
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Cad_Doador")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmDoadores"));
    // Had the forged click opened the users screen, its shown handler would have left "BS" or
    // "nada" here. The unchanged message count shows that the click raised no box either.
    EXPECT_TRUE(TfrmUsuariosFalso::recebido.isEmpty());
    EXPECT_EQ(user->messages().size(), antes);
}

TEST_F(ScreensAndPrints, AFailedPrintShowsOneErrorAndTheScreenGoesOn)
{
    IniciaRecepcao();
    // Each starts as the opposite of the expected result, so a call that did not run cannot pass
    // for a right answer.
    bool padrao = false, semPadrao = true;
    RelatorioFalso::impressoes = 0;
    RelatorioFalso::falha = true;
    NaSessao([&] {
        report::Report r;
        padrao = uMM()->CarregarLayoutPadrao(r, QStringLiteral("BS_REL_ESTO"));
        semPadrao = uMM()->CarregarLayoutPadrao(r, QStringLiteral("SEM_LAYOUT"));
        // The fake throws in here. The print routine has to turn the exception into a message, or
        // it would leave the session's work.
        uMM()->GerarRelatorioImpressao(QStringLiteral("estoque"), r);
    });
    EXPECT_TRUE(padrao);
    EXPECT_FALSE(semPadrao);
    EXPECT_EQ(RelatorioFalso::impressoes, 1);
    // The whole list is compared, so a second box for the same failure would break the test as
    // well.
    EXPECT_EQ(user->messages(), QStringList{"Erro, Não foi possível gerar a impressão do documento"});
    EXPECT_FALSE(user->ended());

    RelatorioFalso::falha = false;
    NaSessao([&] {
        report::Report r;
        uMM()->GerarRelatorioImpressao(QStringLiteral("estoque"), r);
    });
    EXPECT_EQ(RelatorioFalso::impressoes, 2);
    // Still the one message of the failed print: a print that succeeds adds none.
    EXPECT_EQ(user->messages().size(), 1);
}

} // namespace
} // namespace shelltest
