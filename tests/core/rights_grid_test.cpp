// The rights grid of the profiles register (TGradeDireitos): built from the main menu,
// marked with the profile's rights (whatever the letter case they were stored in), changed
// by clicks, keys and "Todas"/"Nenhuma" only while editing, and saved back.

#include "perfis_fixture.h"

#include "core/shell/Main.h"
#include "core/data/u_dm_principal.h"

namespace shelltest {
namespace {

const QString Grade = QStringLiteral("dbgPermissoes");

class RightsGrid : public Perfis {
protected:
    // The grid's rows, "Acesso|Menu|Incluir|Alterar|Excluir".
    QStringList Linhas() const
    {
        // The helpers read the cells as the user sees them, so a mark counts only once it is
        // displayed. An empty cell means the right is not offered on that row, while "Não" means
        // it is offered but unmarked.
        QStringList linhas;
        for (const QStringList &l : user->gridRows(Grade))
            linhas << l.join(QLatin1Char('|'));
        return linhas;
    }
    QString Linha(const QString &Menu) const
    {
        // The menu text is compared whole, so a path that merely contains another does not match.
        // A missing row gives an empty string, which fails the caller's comparison.
        for (const QString &l : Linhas())
            if (l.section(QLatin1Char('|'), 1, 1) == Menu)
                return l;
        return {};
    }
    int Indice(const QString &Menu) const
    {
        // Returns the position that clickRow and pressKeyOnRow expect, or -1 when no row has that
        // text. With the standard menu the blocking row is found at 22.
        const QStringList linhas = Linhas();
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].section(QLatin1Char('|'), 1, 1) == Menu)
                return i;
        return -1;
    }
    void AbreRecepcao()
    {
        // RECEPCAO is the profile whose rights the tests read back with DireitosNoBanco(2). The
        // search leaves it current, so a following "Alterar" edits it. The wrappers matter because
        // a fatal failure inside a helper ends only that helper.
        ASSERT_NO_FATAL_FAILURE(AbrePeloMenu());
        ASSERT_NO_FATAL_FAILURE(Pesquisa(QStringLiteral("RECEPCAO")));
    }
};

// These are the row texts: the captions from the top menu down to the entry, joined by " - ". They
// must equal the displayed text exactly, since Linha and Indice compare them whole.
const QString Pacientes = QStringLiteral("01. Cadastros - 01.01. Pacientes");
const QString Doadores = QStringLiteral("01. Cadastros - 01.02. Doadores");
const QString Funcionarios = QStringLiteral("01. Cadastros - 01.03. Funcionários");
const QString TiposSanguineos =
    QStringLiteral("01. Cadastros - 01.04. Tabelas Auxiliares - 01.04.01. Tipos Sanguíneos");
const QString Doacoes = QStringLiteral("02. Doação de Sangue - 02.01. Controle de Doações");
const QString Requisicoes = QStringLiteral("03. Gestão de Bolsas - 03.02. Requisições");
const QString Estoque = QStringLiteral("04. Relatórios - 04.02. Relação de Estoque de Bolsas");
// This row has no menu path and its meaning is reversed: marking it takes an ability away from the
// profile instead of granting one.
const QString Bloqueio = QStringLiteral("Bloquear reabertura de requisições finalizadas");

TEST_F(RightsGrid, OneRowPerMenuEntryMarkedWithTheProfilesRights)
{
    AbreRecepcao();
    const QStringList linhas = Linhas();
    // The 22 menu rows take positions 0 to 21 and the blocking right adds the last one, at 22.
    ASSERT_EQ(linhas.size(), 23);
    struct Caso {
        int indice;
        QString linha;
    } casos[] = {
        {0, "Sim|" + Pacientes + "|Sim|Sim|Não"},
        {1, "Sim|" + Doadores + "|Sim|Sim|Não"},
        {2, "Não|" + Funcionarios + "|Não|Não|Não"},
        {3, "Não|" + TiposSanguineos + "|Não|Não|Não"},
        // A path longer than the column is cut at its 80 characters.
        {10, "Não|01. Cadastros - 01.04. Tabelas Auxiliares - 01.04.08. Motivos para Exclusão de B|Não|Não|Não"},
        {11, "Sim|" + Doacoes + "|Sim|Sim|Não"},
        {13, "Sim|" + Requisicoes + "|Sim|Sim|Não"},
        // Reports have no insert, change or delete rights to show.
        {15, "Não|" + Estoque + "|||"},
        {21, "Não|05. Utilitários - 05.02. Perfis de Usuários|Não|Não|Não"},
        // After the menu's rows, the right no entry reaches: a grant only.
        {22, "Não|" + Bloqueio + "|||"},
    };
    // value() gives an empty string for a position out of range, so a wrong row shows up as a
    // failed comparison and not as a crash.
    for (const Caso &c : casos)
        EXPECT_EQ(linhas.value(c.indice), c.linha) << c.indice;
    // Check pictures, and rows in alternating colours.
    EXPECT_EQ(Estilo(Grade, 0, 0, "i"), QStringLiteral("bs-marcado"));
    // The numbers are row and column. Row 2 is the ungranted Funcionários; column 4 in the next
    // check is the "Excluir" cell of Pacientes, a granted row with that one right unmarked.
    EXPECT_EQ(Estilo(Grade, 2, 0, "i"), QStringLiteral("bs-desmarcado"));
    EXPECT_EQ(Estilo(Grade, 0, 4, "i"), QStringLiteral("bs-desmarcado"));
    // A report row has no picture at all in its right columns, which differs from showing an
    // unmarked one.
    EXPECT_EQ(Estilo(Grade, 15, 2, "i"), QString());
    EXPECT_EQ(Estilo(Grade, 0, 1, "b"), QStringLiteral("#ffffff"));
    EXPECT_EQ(Estilo(Grade, 1, 1, "b"), QStringLiteral("#e0e4e8"));

    // FARMACIA holds no right of the grid.
    Pesquisa(QStringLiteral("FARMACIA"));
    // The form still held RECEPCAO's marks before this search, so the loop also proves that they
    // are cleared when another profile is shown.
    for (const QString &l : Linhas())
        EXPECT_TRUE(l.startsWith(QStringLiteral("Não|"))) << l.toStdString();
}

TEST_F(RightsGrid, TheMenuShapesTheRows)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // The menu has to be extended before the register is opened, because the grid takes its rows
    // from it. That is why this test does not start with AbreRecepcao.
    NaSessao([] {
        TMainForm *f = MainForm();
        web::ActionList &acoes = *f->ActionList1;
        web::MenuItem *extra = f->pmnTopo->addItem(QStringLiteral("mnuExtra"), QStringLiteral("&06. Extra"));
        // With an empty caption the row takes its action's text, without the "&". The last
        // argument shapes the row: the action added with 1 shows blank right columns, the one
        // added with 0 shows three marks.
        extra->addItem(QStringLiteral("mnuConferencia"), QString(),
                       acoes.addAction(QStringLiteral("acConferencia"), QStringLiteral("06.01. &Conferência"), 1));
        extra->addSeparator();
        // The same action from a second entry, apart from the first.
        extra->addItem(QStringLiteral("mnuDoacaoDeNovo"), QString(), acoes.action(QStringLiteral("Bs_Doacao")));
        web::MenuItem *mais = extra->addItem(QStringLiteral("mnuMais"), QStringLiteral("06.02. Mais"));
        web::MenuItem *fundo =
            mais->addItem(QStringLiteral("mnuFundo"), QString(),
                          acoes.addAction(QStringLiteral("acFundo"), QStringLiteral("06.02.01. Fundo "), 0));
        // This entry lies one level below Fundo and gets no row, while Fundo keeps its own row
        // although it has a child.
        fundo->addItem(QStringLiteral("mnuQuarto"), QString(),
                       acoes.addAction(QStringLiteral("acQuarto"), QStringLiteral("Quarto nível"), 0));
        // An entry placed directly on the top menu, with no group above it, gets no row either.
        f->pmnTopo->addItem(QStringLiteral("mnuSozinho"), QString(),
                            acoes.addAction(QStringLiteral("acSozinho"), QStringLiteral("07. Sozinho"), 0));
        // Rights of the session's user do not narrow the grid.
        acoes.action(QStringLiteral("Bs_Rel_Doacoes"))->setVisible(false);
    });
    ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), QStringLiteral("Bs_Perfil")));
    Pesquisa(QStringLiteral("RECEPCAO"));
    const QStringList linhas = Linhas();
    // The usual 23 rows grow by three: Conferência, the second Controle de Doações and Fundo. The
    // separator, Quarto nível and Sozinho add nothing.
    ASSERT_EQ(linhas.size(), 26) << linhas.join('\n').toStdString();
    // The action behind this report was hidden above, yet its row is still listed.
    EXPECT_EQ(linhas[19], QStringLiteral("Não|04. Relatórios - 04.06. Relação de Doações|||"));
    EXPECT_EQ(linhas[22], QStringLiteral("Não|06. Extra - 06.01. Conferência|||"));
    EXPECT_EQ(linhas[23], QStringLiteral("Sim|06. Extra - 02.01. Controle de Doações|Sim|Sim|Não"));
    EXPECT_EQ(linhas[24], QStringLiteral("Não|06. Extra - 06.02. Mais - 06.02.01. Fundo|Não|Não|Não"));
    EXPECT_EQ(linhas[25], "Não|" + Bloqueio + "|||");

    // The two rows of one option move together, so a save cannot grant and revoke it at once.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->clickRow(Grade, 23, QStringLiteral("Acesso")));
    EXPECT_TRUE(Linha(Doacoes).startsWith(QStringLiteral("Não|")));
    // Granting through the first row turns on all three rights, also "Excluir", which the profile
    // did not have before. The click on "Alterar" in the second row then removes that one, leaving
    // Sim, Não, Sim on both.
    ASSERT_TRUE(user->clickRow(Grade, 11, QStringLiteral("Acesso")));
    ASSERT_TRUE(user->clickRow(Grade, 23, QStringLiteral("Alterar")));
    EXPECT_EQ(Linha(Doacoes), "Sim|" + Doacoes + "|Sim|Não|Sim");
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // The stored form is option, insert, change and delete, so the marks above become S|N|S.
    EXPECT_TRUE(DireitosNoBanco(2).contains(QStringLiteral("Bs_Doacao|S|N|S")));
}

// The blocking right has its row: marked for a profile and saved, the profile's users may
// no longer reopen a finalised requisition.
TEST_F(RightsGrid, TheReopeningBlockIsARowOfItsOwn)
{
    AbreRecepcao();
    // Asks the data module inside the session and not the grid, so it shows whether a saved mark
    // takes effect. The result comes back through a captured local, which relies on NaSessao
    // finishing before the return.
    const auto bloqueada = [this] {
        bool b = false;
        NaSessao(
            [&] { b = dm()->VerificaPermissaoBotao(QStringLiteral("Bs_Bloq_Reabertura"), 3, QStringLiteral("BLQ")); });
        return b;
    };
    EXPECT_FALSE(bloqueada());
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->clickRow(Grade, Indice(Bloqueio), QStringLiteral("Acesso")));
    EXPECT_EQ(Linha(Bloqueio), "Sim|" + Bloqueio + "|||");
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // A row without right columns is still stored with S in all three of them, as the report in
    // the clicks test is too.
    EXPECT_TRUE(DireitosNoBanco(2).contains(QStringLiteral("Bs_Bloq_Reabertura|S|S|S")));
    EXPECT_TRUE(bloqueada());
    // "Nenhuma" takes every access away and leaves the block; its own click takes it away.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnNenhumaAcao")));
    EXPECT_EQ(Linha(Bloqueio), "Sim|" + Bloqueio + "|||");
    EXPECT_EQ(Linha(Doadores), "Não|" + Doadores + "|Não|Não|Não");
    // "Nenhuma" skipped this row, so its access is still marked and a single click unmarks it.
    ASSERT_TRUE(user->clickRow(Grade, Indice(Bloqueio), QStringLiteral("Acesso")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_FALSE(bloqueada());
}

TEST_F(RightsGrid, ClicksAndKeysChangeTheMarksOnlyWhileEditing)
{
    AbreRecepcao();
    // The positions are taken once, before any click, which holds because changing marks does not
    // move rows.
    const int tipos = Indice(TiposSanguineos), doadores = Indice(Doadores), funcionarios = Indice(Funcionarios),
              estoque = Indice(Estoque), requisicoes = Indice(Requisicoes);
    // Outside the edit state both the grid click and the button report that they could not act,
    // and the unchanged row confirms it.
    EXPECT_FALSE(user->clickRow(Grade, tipos, QStringLiteral("Acesso")));
    EXPECT_FALSE(user->click(QStringLiteral("btnTodasAcoes")));
    EXPECT_EQ(Linha(TiposSanguineos), "Não|" + TiposSanguineos + "|Não|Não|Não");

    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_EQ(user->focused(), Grade);
    struct Clique {
        int linha;
        const char *coluna;
        QString menu;
        QString depois;
    } cliques[] = {
        {tipos, "Acesso", TiposSanguineos, "Sim|" + TiposSanguineos + "|Sim|Sim|Sim"},
        {tipos, "Alterar", TiposSanguineos, "Sim|" + TiposSanguineos + "|Sim|Não|Sim"},
        {doadores, "Excluir", Doadores, "Sim|" + Doadores + "|Sim|Sim|Sim"},
        {doadores, "Menu", Doadores, "Sim|" + Doadores + "|Sim|Sim|Sim"},
        // A right changes only on a granted row, and only where it shows.
        {funcionarios, "Incluir", Funcionarios, "Não|" + Funcionarios + "|Não|Não|Não"},
        {estoque, "Acesso", Estoque, "Sim|" + Estoque + "|||"},
        {estoque, "Incluir", Estoque, "Sim|" + Estoque + "|||"},
        {requisicoes, "Acesso", Requisicoes, "Não|" + Requisicoes + "|Não|Não|Não"},
    };
    // The cases build on one another: the first grants the row with all three rights, and the
    // second removes "Alterar" from that result. A click that changes nothing, as on "Menu" or on
    // a right of an ungranted row, must still be accepted. Removing access in the last case clears
    // the other marks as well.
    for (const Clique &c : cliques) {
        ASSERT_TRUE(user->clickRow(Grade, c.linha, QString::fromLatin1(c.coluna)));
        EXPECT_EQ(Linha(c.menu), c.depois) << c.coluna;
    }
    // Enter grants the row the keyboard stands on.
    ASSERT_TRUE(user->pressKeyOnRow(Grade, funcionarios, web::Key::Enter));
    // Enter on an ungranted row has the same result as a click on "Acesso": access plus all three
    // rights.
    EXPECT_EQ(Linha(Funcionarios), "Sim|" + Funcionarios + "|Sim|Sim|Sim");

    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // Requisições lost its access, so its option is gone from the table instead of being stored
    // with N. Cad_Pacientes and acModulo_BS have no row in the grid and pass through the save
    // untouched.
    EXPECT_EQ(
        DireitosNoBanco(2),
        (QStringList{"Bs_Cad_Aborh|S|N|S", "Bs_Cad_Doador|S|S|S", "Bs_Cad_Funcionarios|S|S|S", "Bs_Cad_Pacientes|S|S|N",
                     "Bs_Doacao|S|S|N", "Bs_Rel_Bolsas_Estoque|S|S|S", "Cad_Pacientes|S|S|N", "acModulo_BS|S|S|N"}));
}

TEST_F(RightsGrid, AllAndNoneReachEveryRowAndLeaveOptionsTheGridDoesNotList)
{
    AbreRecepcao();
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnTodasAcoes")));
    // Every access; the block of reopening, a restriction, is left as it was.
    for (const QString &l : Linhas())
        EXPECT_TRUE(l.startsWith(l.contains(Bloqueio) ? QStringLiteral("Não|") : QStringLiteral("Sim|")))
            << l.toStdString();
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // One option for each of the 22 menu rows, plus the two the grid does not list. The blocking
    // right was left unmarked and so adds none.
    EXPECT_EQ(DireitosNoBanco(2).size(), 22 + 2);

    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // The blocking row was already unmarked, so here the loop can expect "Não" on the whole grid
    // although this button leaves that row alone.
    ASSERT_TRUE(user->click(QStringLiteral("btnNenhumaAcao")));
    for (const QString &l : Linhas())
        EXPECT_TRUE(l.startsWith(QStringLiteral("Não|"))) << l.toStdString();
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(DireitosNoBanco(2), (QStringList{"Cad_Pacientes|S|S|N", "acModulo_BS|S|S|N"}));
}

TEST_F(RightsGrid, RightsStoredInAnotherCaseAreMarkedAndKept)
{
    // Both statements run before the form opens, because the marks are set when the profile is
    // shown. The first leaves donations stored only in capitals; the second adds a lower-case twin
    // beside the existing Bs_Requisicao, with opposite rights.
    Executa(
        QStringLiteral("UPDATE PERMISSAO SET OPCAO = 'BS_DOACAO', INC = 'N' WHERE CODIGO = 2 AND OPCAO = 'Bs_Doacao'"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (2, 'bs_requisicao', 'BS', 'N', 'N', 'S')"));
    AbreRecepcao();
    // The stored N, S, N of the capital-letter row appear as Não, Sim, Não.
    EXPECT_EQ(Linha(Doacoes), "Sim|" + Doacoes + "|Não|Sim|Não");
    // The row in the action's own case decides.
    EXPECT_EQ(Linha(Requisicoes), "Sim|" + Requisicoes + "|Sim|Sim|Não");

    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // Saving without a change is enough to rewrite the options in the letter case of their
    // actions, with the rights that were displayed.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    const QStringList direitos = DireitosNoBanco(2);
    EXPECT_TRUE(direitos.contains(QStringLiteral("Bs_Doacao|N|S|N"))) << direitos.join(' ').toStdString();
    EXPECT_TRUE(direitos.contains(QStringLiteral("Bs_Requisicao|S|S|N"))) << direitos.join(' ').toStdString();
    // UPPER counts a row in any letter case. The three rows present before the save have become
    // two, one for each option, so neither the old spelling nor the twin is left behind.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM PERMISSAO WHERE CODIGO = 2 AND UPPER(OPCAO) IN "
                                      "('BS_DOACAO', 'BS_REQUISICAO')")),
              QStringList{"2"});
}

TEST_F(RightsGrid, CancelShowsTheSavedRightsAgain)
{
    AbreRecepcao();
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnNenhumaAcao")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    // The marks removed by "Nenhuma" are back as they were stored, not merely locked again.
    EXPECT_EQ(Linha(Doacoes), "Sim|" + Doacoes + "|Sim|Sim|Não");
    // So a later change saves only what it changed.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // If the cancelled marks were still held somewhere, this save without changes would write them
    // and the donations option would vanish from the table.
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_TRUE(DireitosNoBanco(2).contains(QStringLiteral("Bs_Doacao|S|S|N")));
}

} // namespace
} // namespace shelltest
