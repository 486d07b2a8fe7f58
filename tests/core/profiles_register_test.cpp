// The register pattern (TfrmCadastroBase) as the user meets it, on the profiles register:
// the search, the list and its navigation, change, save, cancel, insert, delete, the quick
// insert of Tag 10, a save the database refuses, and what the rights and the module hide.

#include "perfis_fixture.h"

#include "core/users/f_perfis.h"
#include "platform/web/session.h"

#include <QJsonDocument>

namespace shelltest {
namespace {

// Announces a save that succeeded. The test of a refused save also compares against it, to make
// sure that it was not shown.
const QString Salvo = QStringLiteral("Registro salvo com sucesso!");

TEST_F(Perfis, TheListStartsEmptyAndFindsTheProfilesThatEnterTheModule)
{
    AbrePeloMenu();
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_EQ(user->focused(), QStringLiteral("edLogin"));

    // The text typed is trimmed and matched anywhere in the name, so CEP with blanks around it
    // finds RECEPCAO. An empty text and a lone percent sign both find the two profiles of the
    // module. The case with quotes must be searched for as plain text: taken as SQL, its condition
    // would be true for each row.
    struct Caso {
        const char *digitado;
        QStringList linhas;
    } casos[] = {
        {"", {"2|RECEPCAO", "10|FARMACIA"}},
        {"farm", {"10|FARMACIA"}}, // the edit types in upper case
        {"  CEP  ", {"2|RECEPCAO"}},
        {"LABORATORIO", {}}, // holds rights, but not the module's own option
        {"X' OR '1'='1", {}},
        {"%", {"2|RECEPCAO", "10|FARMACIA"}},
    };
    for (const Caso &c : casos) {
        Pesquisa(QString::fromUtf8(c.digitado));
        // The list has no promised order until the user sorts it, so both sides are sorted. They
        // sort as text, which puts 10| before 2|.
        QStringList lista = Lista();
        lista.sort();
        QStringList esperado = c.linhas;
        esperado.sort();
        EXPECT_EQ(lista, esperado) << c.digitado;
        // The navigation panel shows exactly when the search found rows.
        EXPECT_EQ(user->isVisible(QStringLiteral("pnNavegar")), !c.linhas.isEmpty()) << c.digitado;
    }
    // A search that finds nothing is no error and shows no message.
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(Perfis, EnterSearchesAndTheNavigationFollowsTheList)
{
    AbrePeloMenu();
    ASSERT_TRUE(user->type(QStringLiteral("edLogin"), QString()));
    ASSERT_TRUE(user->pressKey(QStringLiteral("edLogin"), web::Key::Enter));
    ASSERT_EQ(Lista().size(), 2);
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgLista"), QStringLiteral("Descrição")));
    EXPECT_EQ(Lista(), (QStringList{"10|FARMACIA", "2|RECEPCAO"}));

    // The second btnProximo is pressed on the last row and must stay at 2/2, without wrapping or
    // failing. Each step checks the position label and the record page together, since both have
    // to follow the list.
    struct Passo {
        const char *botao;
        const char *posicao;
        const char *nome;
    } passos[] = {
        {"btnPrimeiro", "1/2", "FARMACIA"}, {"btnProximo", "2/2", "RECEPCAO"}, {"btnProximo", "2/2", "RECEPCAO"},
        {"btnAnterior", "1/2", "FARMACIA"}, {"btnUltimo", "2/2", "RECEPCAO"},
    };
    for (const Passo &p : passos) {
        ASSERT_TRUE(user->click(QString::fromLatin1(p.botao))) << p.botao;
        EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QString::fromLatin1(p.posicao)) << p.botao;
        EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QString::fromLatin1(p.nome)) << p.botao;
    }
    // A new search keeps the list's place, and the record page shows the row it stands on.
    ASSERT_TRUE(user->pressKey(QStringLiteral("edLogin"), web::Key::Enter));
    // The place before the search was 2, and the two rows are found again, so the label must still
    // read 2/2 and not 1/2.
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("2/2"));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/2"));
    // Enter on the list shows the record page; the page is read-only while browsing.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgLista"), 0, web::Key::Enter));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_FALSE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("OUTRO")));
}

TEST_F(Perfis, AChangeIsSavedAnnouncedSearchedAgainAndFound)
{
    AbrePeloMenu();
    Pesquisa(QString());
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 1));
    // Nothing has sorted the list, so row 1 may be either profile. Its name is read from the page
    // and the expected values are built from it.
    const QString perfil = user->text(QStringLiteral("dbeNOME"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // While a row is in edit, the navigation, the insert button and the list are all shut off, so
    // the user cannot leave the row except by saving or cancelling.
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnIncluir")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbgLista")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), perfil + QStringLiteral(" NOVA")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);

    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE NOME LIKE '% NOVA'")),
              QStringList{perfil + QStringLiteral(" NOVA")});
    // The list was searched again and stands on the saved row, in the browse state.
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), perfil + QStringLiteral(" NOVA"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnAlterar")));
    // The save also leaves a line in the log that names the table.
    EXPECT_TRUE(LinhasLog().join('\n').contains(QStringLiteral("USUARIOS")));
}

TEST_F(Perfis, CancelDropsWhatWasTypedAndShowsTheRowAgain)
{
    AbrePeloMenu();
    Pesquisa(QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("DESCARTADO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    // The page goes back to the stored name and stays on the record page, with navigation and
    // change available again. The query at the end shows that the typed text did not reach the
    // table.
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("RECEPCAO"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnAlterar")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")), QStringList{"RECEPCAO"});
}

TEST_F(Perfis, ABlankDescriptionIsRefusedBeforeAnythingIsWritten)
{
    AbrePeloMenu();
    Pesquisa(QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    // Blanks alone count as no description. The register refuses them itself, puts the focus back
    // on the field and stays in edit, so the user can correct the text and save again.
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("   ")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("A descrição do perfil é obrigatória!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")), QStringList{"RECEPCAO"});
}

TEST_F(Perfis, ASaveTheDatabaseRefusesKeepsTheTypedRowInEdit)
{
    // PROIBIDO passes the register's own check for a blank name, so the refusal has to come from
    // the database. That tests the path where the save fails after it was sent.
    ExecutaComoDono(QStringLiteral("ALTER TABLE USUARIOS ADD CONSTRAINT CK_TESTE_NOME CHECK (NOME <> 'PROIBIDO')"));
    AbrePeloMenu();
    Pesquisa(QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("PROIBIDO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    // The wording of the database's message is left open; it must only exist and differ from the
    // message of success.
    ASSERT_FALSE(user->messages().isEmpty());
    EXPECT_NE(user->lastMessage(), Salvo);
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    // After the failure the typed text is still on the page and the save button still works, while
    // the table keeps the old name. Losing the edit state here would make the user type the change
    // again.
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("PROIBIDO"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnAlterar")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")), QStringList{"RECEPCAO"});

    // Typed again, it saves.
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("PERMITIDO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")), QStringList{"PERMITIDO"});
}

TEST_F(Perfis, InThisModuleProfilesAreNeitherMadeNorDeletedWhateverThePageSends)
{
    AbrePeloMenu();
    Pesquisa(QStringLiteral("RECEPCAO"));
    for (const char *botao : {"btnIncluir", "btnExcluir"}) {
        EXPECT_FALSE(user->isVisible(QString::fromLatin1(botao))) << botao;
        // The click is sent although the button is hidden, because the server must refuse it as
        // well as hide it.
        EXPECT_FALSE(user->click(QString::fromLatin1(botao))) << botao;
    }
    // Nor does the key that presses "Inserir".
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgLista"), 0, web::Key::Insert));
    // A disabled save button shows that no insert was started; the key itself is accepted by the
    // grid.
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    // Nor does the window close but through "Sair".
    EXPECT_FALSE(user->closeForm());
    EXPECT_EQ(user->topForm(), QStringLiteral("frmPerfis"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
}

TEST_F(Perfis, TheRightsOfTheScreensOptionHideItsButtons)
{
    // This row grants insert but neither change nor delete under the option ACPERFIL_MENU, and the
    // three buttons must follow it one by one.
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (1, 'ACPERFIL_MENU', 'MENU', 'S', 'N', 'N')"));
    // RECEPCAO needs the MENU option to be found there. With a row in the list, the refusals below
    // come from the missing right and not from an empty list.
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO) VALUES (2, 'acModulo_MENU', 'MENU')"));
    Abre(QStringLiteral("MENU"), 0);
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnIncluir")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnAlterar")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("btnExcluir")));
    Pesquisa(QStringLiteral("RECEPCAO"));
    EXPECT_FALSE(user->click(QStringLiteral("btnAlterar")));
    // The F2 key must be held back by the same right as the button, so the save button stays
    // disabled.
    ASSERT_TRUE(user->pressKeyOnRow(QStringLiteral("dbgLista"), 0, web::Key::F2));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
}

TEST_F(Perfis, QuickInsertOpensIntoAnInsertAndClosesAfterSaving)
{
    // With Tag 10 the register opens on the record page, already inserting and with the focus on
    // the name.
    Abre(QStringLiteral("MENU"), 10);
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("triagem")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    // No message has been answered at this point: the register closes by itself once the save is
    // done, so the message is looked up among those shown.
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmPerfis")));
    EXPECT_TRUE(user->messages().contains(Salvo));
    // The name was typed in lower case and is stored in upper case. Exactly one row is required,
    // since its code is taken from the text before the bar and used in the next query.
    const QStringList novo = Consulta(QStringLiteral("SELECT CODIGO, FLG_PERFIL FROM USUARIOS WHERE NOME = 'TRIAGEM'"));
    ASSERT_EQ(novo.size(), 1);
    EXPECT_TRUE(novo.first().endsWith(QStringLiteral("|S")));
    // It enters the module it was made in, so its list shows it.
    const QString codigo = novo.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT OPCAO FROM PERMISSAO WHERE CODIGO = %1").arg(codigo)),
              QStringList{"acModulo_MENU"});
}

TEST_F(Perfis, QuickInsertWithoutInsertRightsBrowsesAndStillClosesAfterSaving)
{
    // The module BS allows no insert, so Tag 10 cannot start one and the register opens on the
    // list page instead. The Tag still holds for the rest of the visit: saving an ordinary change
    // closes the register.
    Abre(QStringLiteral("BS"), 10);
    EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    Pesquisa(QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("RECEPCAO CENTRAL")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    // The opener searches again for what was saved; the register has done its part.
    EXPECT_FALSE(user->openForms().contains(QStringLiteral("frmPerfis")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 2")), QStringList{"RECEPCAO CENTRAL"});
}

TEST_F(Perfis, AnInsertIsSavedAndFoundWhereTheListWasEmpty)
{
    Abre(QStringLiteral("MENU"), 0);
    // The insert starts before any search, so there is no current row to return to. After the save
    // the register puts the new name in the search edit and searches for it, which is why the list
    // holds one row and the label reads 1/1.
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("TRIAGEM")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(user->text(QStringLiteral("edLogin")), QStringLiteral("TRIAGEM"));
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().endsWith(QStringLiteral("|TRIAGEM")));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/1"));
}

TEST_F(Perfis, DeleteAsksFirstAndTakesTheRightsWithIt)
{
    // FARMACIA holds only the BS option from SetUp. This second right brings it into the MENU list
    // and gives the delete two rights to remove.
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (10, 'acModulo_MENU', 'MENU', 'S', 'S', 'S')"));
    Abre(QStringLiteral("MENU"), 0);
    Pesquisa(QStringLiteral("FARMACIA"));
    ASSERT_EQ(Lista(), QStringList{"10|FARMACIA"});

    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    // Answering no must leave the profile in place; the same question is then asked again and
    // answered yes.
    Responde(QStringLiteral("Deseja excluir o perfil FARMACIA ?"), QStringLiteral("Não"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 10")), QStringList{"1"});

    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o perfil FARMACIA ?"), QStringLiteral("Sim"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 10")), QStringList{"0"});
    // Both rights go with the profile, the one for BS as well as the one for the module on screen.
    // Rights left behind would belong to a code that no longer exists.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM PERMISSAO WHERE CODIGO = 10")), QStringList{"0"});
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
}

TEST_F(Perfis, AProfileInUseIsNotDeleted)
{
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) "
                           "VALUES (2, 'acModulo_MENU', 'MENU', 'S', 'S', 'S')"));
    Abre(QStringLiteral("MENU"), 0);
    Pesquisa(QStringLiteral("RECEPCAO"));
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    // The register refuses at once, without asking the question first, because users are linked to
    // this profile.
    Responde(QStringLiteral("Este perfil está ligado a usuários e não pode ser excluído!"));
    // Only the register itself is still open as a modal window, so no question waits behind the
    // message.
    EXPECT_EQ(user->modalDepth(), 1);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 2")), QStringList{"1"});
}

TEST_F(Perfis, ChangeAndDeleteWithoutARowSaySo)
{
    Abre(QStringLiteral("MENU"), 0);
    for (const char *botao : {"btnAlterar", "btnExcluir"}) {
        // No search was made, so there is no current row. The buttons still take the click and
        // answer with a message, and the second one works after the first message is closed.
        ASSERT_TRUE(user->click(QString::fromLatin1(botao)));
        Responde(QStringLiteral("Nenhum registro foi selecionado!"));
    }
}

} // namespace
} // namespace shelltest
