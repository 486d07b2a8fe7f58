// Settling the session's health unit: taken at once when the user has one, chosen in the
// chooser otherwise, changed with the unit button; entries and exits through the chooser
// leave audit rows in the log database.

#include "shell_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace shelltest {
namespace {

// The expected audit rows in the form LinhasLog gives them. "<null>" is the table column, which a
// message row leaves null.
const QString entradaHemocentro =
    QStringLiteral("admin|MSG|<null>|ENTROU NO MÓDULO BS (Web) -> 1-HEMOCENTRO MUNICIPAL (Web)");
const QString entradaHospital =
    QStringLiteral("admin|MSG|<null>|ENTROU NO MÓDULO BS (Web) -> 2-HOSPITAL MUNICIPAL (Web)");
const QString saidaHospital = QStringLiteral("admin|MSG|<null>|SAIU DO MÓDULO BS (Web) -> 2-HOSPITAL MUNICIPAL (Web)");

class UnitChoice : public SessaoTest {
protected:
    // The administrator has two units in the demo rows, so this session stops at the chooser,
    // while the receptionist's goes straight to the main form.
    web::TestDriver &IniciaAdmin()
    {
        return Inicia(Link(LinhaPortal(config, QStringLiteral("1"), QStringLiteral("admin"),
                                       QStringLiteral("ADMINISTRADOR DO SISTEMA"), QStringLiteral("ADMINISTRADOR"))));
    }
    // The unit of the grid's current row.
    QString UnidadeAtual() const
    {
        // Reads the grid as the page got it: each row has a key "k" and cells "c" with their text
        // in "t", and "current" holds the key of the highlighted row. Cell 1 is the unit's name.
        // The result is empty when no row has that key.
        const QJsonObject grade = user->properties(QStringLiteral("dbgUnidades"));
        for (const auto &linha : grade.value("rows").toArray())
            if (linha.toObject().value("k").toDouble() == grade.value("current").toDouble())
                return linha.toObject().value("c").toArray().at(1).toObject().value("t").toString();
        return {};
    }
    QStringList Unidades() const
    {
        QStringList nomes;
        // value(1) gives an empty name for a row with too few cells, where an index would go out
        // of range.
        for (const QStringList &linha : user->gridRows(QStringLiteral("dbgUnidades")))
            nomes << linha.value(1);
        return nomes;
    }
};

TEST_F(UnitChoice, AUserWithOneUnitNeverSeesTheChooser)
{
    IniciaRecepcao();
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HEMOCENTRO MUNICIPAL"));
    EXPECT_EQ(user->text(QStringLiteral("lblCNES")), QStringLiteral("2022001"));
    EXPECT_EQ(user->text(QStringLiteral("dbtNOMEFANTASIA")), QStringLiteral("HEMOCENTRO MUNICIPAL"));
    // The header is the development run's: hidden, its texts stay on the server.
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnCabecalho_Modulo")));
    // The same label read twice: from the page, where it must be empty, and then in the session,
    // where it has its text. A missing text on the server would otherwise look like a properly
    // withheld one.
    EXPECT_EQ(user->text(QStringLiteral("lblCargo")), QString());
    EXPECT_EQ(TextoDoCabecalho(&TMainForm::lblCargo), QStringLiteral("Cargo: RECEPCIONISTA"));
    // A unit taken without the chooser leaves no entry row.
    EXPECT_TRUE(LinhasLog().isEmpty());
}

// The main form reaches the page masked before the start checks the user, the rights and
// the settings (its menus still empty), and the mask goes once the start is done: here,
// when the chooser was answered.
TEST_F(UnitChoice, TheFormIsMaskedWhileTheStartRunsItsChecks)
{
    IniciaAdmin();
    ASSERT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    // The batches are in the order they were sent. The mask has to be in the very first operation,
    // the one that creates the form: set by a later one, the page would show the form unmasked for
    // a moment.
    const QList<QByteArray> lotes = user->sentToPage();
    ASSERT_FALSE(lotes.isEmpty());
    const QJsonObject primeira =
        QJsonDocument::fromJson(lotes.first()).object().value("ops").toArray().first().toObject();
    ASSERT_EQ(primeira.value("op").toString(), QStringLiteral("form"));
    const QJsonObject principal = primeira.value("form").toObject();
    EXPECT_EQ(principal.value("name").toString(), QStringLiteral("MainForm"));
    EXPECT_EQ(principal.value("mask").toString(), QStringLiteral("Efetuando verificações..."));
    // Still masked while the chooser waits, as the start has not finished yet.
    EXPECT_EQ(user->properties(QStringLiteral("MainForm")).value("mask").toString(),
              QStringLiteral("Efetuando verificações..."));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(user->properties(QStringLiteral("MainForm")).value("mask").toString(), QString());
    // The mask is gone and the menu filled, so the user does not get an empty menu to work with.
    EXPECT_FALSE(user->treeNodes(QStringLiteral("menuLateral")).isEmpty());
}

TEST_F(UnitChoice, OkTakesTheHighlightedUnitAndWritesItsEntry)
{
    IniciaAdmin();
    ASSERT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    EXPECT_EQ(Unidades(), (QStringList{"HEMOCENTRO MUNICIPAL", "HOSPITAL MUNICIPAL"}));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnLocalizar")));
    // Rows count from 0, so 1 is the hospital. Picking a row other than the first shows that OK
    // takes the highlighted unit and not simply the top one.
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgUnidades"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HOSPITAL MUNICIPAL"));
    EXPECT_EQ(LinhasLog(), QStringList{entradaHospital});
}

// Cancel does not end the session: the unit on the highlighted row, here the untouched first one,
// is used all the same. Only the audit row is left out.
TEST_F(UnitChoice, CancelKeepsTheHighlightedUnitWithoutARow)
{
    IniciaAdmin();
    ASSERT_TRUE(user->click(QStringLiteral("btncancel")));
    EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HEMOCENTRO MUNICIPAL"));
    EXPECT_TRUE(LinhasLog().isEmpty());
}

TEST_F(UnitChoice, TheGridsKeysAndDoubleClickPressOk)
{
    struct Caso {
        const char *nome;
        std::function<bool(web::TestDriver &)> acao;
    };
    // Escape stands among the cases on purpose: pressed on the grid it confirms like Enter, entry
    // row included, and does not act as the cancel button.
    const Caso casos[] = {
        {"duplo clique", [](web::TestDriver &u) { return u.doubleClickRow(QStringLiteral("dbgUnidades"), 1); }},
        {"Enter",
         [](web::TestDriver &u) { return u.pressKeyOnRow(QStringLiteral("dbgUnidades"), 1, web::Key::Enter); }},
        {"Escape",
         [](web::TestDriver &u) { return u.pressKeyOnRow(QStringLiteral("dbgUnidades"), 1, web::Key::Escape); }},
    };
    for (const Caso &c : casos) {
        // New databases for each case, so the log holds exactly one row every time. The settings
        // must be made again with them, as they carry the paths.
        bancos = std::make_unique<BancosDeTeste>();
        config = ConfigDosBancos(*bancos);
        IniciaAdmin();
        ASSERT_TRUE(c.acao(*user)) << c.nome;
        EXPECT_EQ(user->topForm(), QStringLiteral("MainForm")) << c.nome;
        EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HOSPITAL MUNICIPAL")) << c.nome;
        EXPECT_EQ(LinhasLog(), QStringList{entradaHospital}) << c.nome;
    }
}

TEST_F(UnitChoice, CodeAndNameFindAUnit)
{
    IniciaAdmin();
    struct Caso {
        const char *campo;
        const char *texto;
        const char *unidade;
    };
    // The order matters, as each search starts from the row the one before left. "hosp" and "
    // Hemo" show that case and leading spaces do not count and that the start of a name is enough.
    // The last two find nothing and must stay on the hospital, which code 2 selected just before.
    const Caso casos[] = {
        {"edNome", "hosp", "HOSPITAL MUNICIPAL"},     {"edCodigo", "1", "HEMOCENTRO MUNICIPAL"},
        {"edNome", "  Hemo", "HEMOCENTRO MUNICIPAL"}, {"edCodigo", "2", "HOSPITAL MUNICIPAL"},
        {"edNome", "nenhuma", "HOSPITAL MUNICIPAL"}, // nothing found: the row stays
        {"edCodigo", "abc", "HOSPITAL MUNICIPAL"},
    };
    for (const Caso &c : casos) {
        ASSERT_TRUE(user->type(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto)));
        EXPECT_EQ(UnidadeAtual(), QString::fromUtf8(c.unidade)) << c.texto;
    }
}

TEST_F(UnitChoice, AUserWithoutUnitsChoosesAmongAllActiveOnes)
{
    // User 4 is given no unit. The third unit is inactive and must not be offered, so the list
    // shows the two demo units only.
    Executa(QStringLiteral(
        "INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL) VALUES (4, 'sem', 'SEM UNIDADE', '*', 'N')"));
    Executa(QStringLiteral(
        "INSERT INTO CADUNI (CD_UNIDADE, NOMEFANTASIA, CNES, FLG_ATIVO) VALUES (3, 'ANTIGO POSTO', 1, 'N')"));
    Inicia(Link(LinhaPortal(config, QStringLiteral("4"), QStringLiteral("sem"))));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    EXPECT_EQ(Unidades(), (QStringList{"HEMOCENTRO MUNICIPAL", "HOSPITAL MUNICIPAL"}));
}

TEST_F(UnitChoice, NoUnitToChooseEndsTheSession)
{
    // Switches off the administrator's own units as well, which shows that having a unit is not
    // enough: it must be active.
    Executa(QStringLiteral("UPDATE CADUNI SET FLG_ATIVO = 'N'"));
    IniciaAdmin();
    ASSERT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    EXPECT_TRUE(Unidades().isEmpty());
    // With nothing to search in, the search panel is hidden. OK is still there, and pressing it
    // ends the session with the message instead of opening the main form without a unit.
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnLocalizar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_TRUE(user->ended());
    EXPECT_EQ(user->endMessage(),
              QStringLiteral("Nenhuma unidade de saúde está disponível para este usuário. A sessão foi encerrada."));
}

TEST_F(UnitChoice, ChangingTheUnitWritesTheExitThenTheEntry)
{
    IniciaAdmin();
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgUnidades"), 1));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    ASSERT_TRUE(user->click(QStringLiteral("btnMudanca_Unidade")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmEscolhe_Unidade"));
    // The exit row is written as soon as the unit button opens the chooser, before a new unit is
    // picked. At this point the log has the hospital's entry and exit and nothing yet for the next
    // unit.
    EXPECT_EQ(LinhasLog(), (QStringList{entradaHospital, saidaHospital}));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgUnidades"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    EXPECT_EQ(user->text(QStringLiteral("lblUnidade_Atual")), QStringLiteral("HEMOCENTRO MUNICIPAL"));
    // The whole log is compared, so the order is checked too: entry, exit, new entry, with no
    // second exit added by the OK.
    EXPECT_EQ(LinhasLog(), (QStringList{entradaHospital, saidaHospital, entradaHemocentro}));
}

} // namespace
} // namespace shelltest
