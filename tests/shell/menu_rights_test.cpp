// The main form's menu under the user's rights: which top-menu entries and groups show,
// which side-menu entries exist, and that what does not show cannot be run.

#include "shell_fixture.h"

#include "core/shell/Main.h"

#include <QJsonArray>

namespace shelltest {
namespace {

// Checks which menu entries a user gets from the rights rows in the database, and that what is
// hidden or folded away cannot be clicked. The expected menus are written as outlines, two blanks
// for each level, in the order shown on screen. UsuarioComDireitos stores a user with the chosen
// rights and only then starts the session, as the menus are read right after the start. From there
// the tests read and click through the simulated user, or go to the main form inside the session
// to apply the rights again.
const QStringList todoOMenu = {"01. Cadastros",
                               "  01.01. Pacientes",
                               "  01.02. Doadores",
                               "  01.03. Funcionários",
                               "  01.04. Tabelas Auxiliares",
                               "    01.04.01. Tipos Sanguíneos",
                               "    01.04.02. Locais de Origem das Bolsas",
                               "    01.04.03. Tipos de Componentes",
                               "    01.04.04. Tipos de Requisição",
                               "    01.04.05. Tipos de Atendimento",
                               "    01.04.06. Tipos de Cirurgia",
                               "    01.04.07. Tipos de Exclusão de Bolsas",
                               "    01.04.08. Motivos para Exclusão de Bolsas",
                               "02. Doação de Sangue",
                               "  02.01. Controle de Doações",
                               "03. Gestão de Bolsas",
                               "  03.01. Cadastro/Estoque",
                               "  03.02. Requisições",
                               "04. Relatórios",
                               "  04.01. Etiquetas para Bolsa de Sangue",
                               "  04.02. Relação de Estoque de Bolsas",
                               "  04.03. Relação de Entradas de Bolsas por Período",
                               "  04.04. Relação de Bolsas Instaladas por Período",
                               "  04.05. Relação de Bolsas Excluídas/Desprezadas por Período",
                               "  04.06. Relação de Doações",
                               "05. Utilitários",
                               "  05.01. Usuários",
                               "  05.02. Perfis de Usuários"};
// The side menu is a shorter outline without numbers: it has neither the auxiliary tables nor the
// reports. A user whose only right is one of those therefore gets an empty side menu.
const QStringList todoOMenuLateral = {
    "Cadastros",           "  Pacientes",          "  Doadores",    "Doação de Sangue", "  Controle de Doações",
    "Gestão de Bolsas",    "  Cadastro / Estoque", "  Requisições", "Utilitários",      "  Usuários",
    "  Perfis de Usuários"};

// Starts no session of its own in a set up. Each test picks its rights or settings first and then
// starts one.
class MenuRights : public SessaoTest {
protected:
    // The side menu's groups that are open.
    QStringList GruposAbertos() const
    {
        QStringList abertos;
        // Only the top level is walked, so an entry inside a group is not counted. The names come
        // in menu order.
        for (const auto &no : user->properties(QStringLiteral("menuLateral")).value("nodes").toArray())
            if (no.toObject().value("expanded").toBool())
                abertos << no.toObject().value("text").toString();
        return abertos;
    }
    // A user of code 4 with one unit, no profile, and these rights rows in module BS.
    void UsuarioComDireitos(const QStringList &opcoes, const QString &perfil = QStringLiteral("NULL"))
    {
        // The password must not be blank, or the session would be refused for an inactive user.
        // The profile goes into the statement without quotes, so "NULL" becomes a real null and
        // "2" a number.
        Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, SENHA, FLG_PERFIL, CD_PERFIL) "
                               "VALUES (4, 'teste', 'USUARIO DE TESTE', '*', 'N', %1)")
                    .arg(perfil));
        // With a single unit the session goes straight to the main form; a user with two is first
        // asked to choose.
        Executa(QStringLiteral("INSERT INTO USUARIO_UNIDADE (CODIGO, CD_UNIDADE) VALUES (4, 2)"));
        // An empty list writes no row at all, and that is the case in which the whole menu shows.
        for (const QString &o : opcoes)
            Executa(
                QStringLiteral(
                    "INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO, INC, ALT, EXC) VALUES (4, '%1', 'BS', 'S', 'S', 'S')")
                    .arg(o));
        // The rows have to be stored before the session starts, as the tests look at the menu
        // without applying the rights again.
        Inicia(Link(LinhaPortal(config, QStringLiteral("4"), QStringLiteral("teste"))));
        // A fatal assertion leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_FALSE(user->ended()) << user->endMessage().toStdString();
    }
};

TEST_F(MenuRights, TheUserSeesWhatTheRightsRowsName)
{
    struct Caso {
        const char *nome;
        QStringList opcoes;
        QString perfil;
        QStringList menu;
        QStringList lateral;
    };
    // A group shows when something inside it does: bs_cad_aborh alone brings up "01. Cadastros"
    // and "01.04. Tabelas Auxiliares" above its own entry. Cad_Pacientes matches no entry, but it
    // is still a row, so the menus are empty instead of complete. With profile 2 the user's own
    // Bs_Perfil row has no effect, and "05. Utilitários" stays away.
    const Caso casos[] = {
        {"sem linhas: tudo", {}, "NULL", todoOMenu, todoOMenuLateral},
        {"opção em minúsculas vale",
         {"bs_cad_aborh"},
         "NULL",
         {"01. Cadastros", "  01.04. Tabelas Auxiliares", "    01.04.01. Tipos Sanguíneos"},
         {}},
        {"um relatório e os usuários",
         {"Bs_Rel_Doacoes", "Bs_Usuario"},
         "NULL",
         {"04. Relatórios", "  04.06. Relação de Doações", "05. Utilitários", "  05.01. Usuários"},
         {"Utilitários", "  Usuários"}},
        {"opção de outro módulo não conta", {"Cad_Pacientes"}, "NULL", {}, {}},
        {"o perfil manda, não as linhas do usuário",
         {"Bs_Perfil"},
         "2",
         {"01. Cadastros", "  01.01. Pacientes", "  01.02. Doadores", "02. Doação de Sangue",
          "  02.01. Controle de Doações", "03. Gestão de Bolsas", "  03.02. Requisições"},
         {"Cadastros", "  Pacientes", "  Doadores", "Doação de Sangue", "  Controle de Doações", "Gestão de Bolsas",
          "  Requisições"}},
    };
    for (const Caso &c : casos) {
        // Each case inserts user 4 again, so each needs fresh databases. The settings are rebuilt
        // right after, because they must point to the new ones.
        bancos = std::make_unique<BancosDeTeste>();
        config = ConfigDosBancos(*bancos);
        UsuarioComDireitos(c.opcoes, c.perfil);
        EXPECT_EQ(user->menuItems(QStringLiteral("pmnTopo")), c.menu) << c.nome;
        EXPECT_EQ(user->treeNodes(QStringLiteral("menuLateral")), c.lateral) << c.nome;
        // The session is let go here, before the next pass replaces the databases it works on.
        user.reset();
    }
}

// Code 0 (or none) keeps everything; an action of Tag 2 or more stays hidden even with a row.
TEST_F(MenuRights, CodeZeroShowsAllAndTagTwoNeverShows)
{
    UsuarioComDireitos({"Bs_Doacao", "Bs_Especial"});
    // Each flag starts at the value its check rejects, so a lambda that did not run cannot pass.
    bool especialVisivel = true, doacaoVisivel = false, tudoComZero = false;
    NaSessao([&] {
        TMainForm *f = MainForm();
        // The action is added after the session applied its rights, so PermissaoMenu has to run
        // again to decide on it. Its Tag is 2, and the user does have a row for it.
        f->ActionList1->addAction(QStringLiteral("Bs_Especial"), QStringLiteral("Especial"), 2);
        f->PermissaoMenu(*f->pmnTopo, *f->ActionList1, 4, QStringLiteral("BS"));
        especialVisivel = f->ActionList1->action(QStringLiteral("Bs_Especial"))->isVisible();
        doacaoVisivel = f->ActionList1->action(QStringLiteral("Bs_Doacao"))->isVisible();
        // The same call with code 0 must bring back what the pass for user 4 hid.
        f->PermissaoMenu(*f->pmnTopo, *f->ActionList1, 0, QStringLiteral("BS"));
        tudoComZero = true;
        // The new action is in this list too, so Tag 2 hides it from user 4 but not under code 0.
        for (web::Action *a : f->ActionList1->actions())
            tudoComZero = tudoComZero && a->isVisible();
    });
    EXPECT_FALSE(especialVisivel);
    EXPECT_TRUE(doacaoVisivel);
    EXPECT_TRUE(tudoComZero);
}

// The rights options without an entry never show in a menu, whatever the rights say.
TEST_F(MenuRights, OptionsWithoutAnEntryAreRightsOnly)
{
    // These are real rows, so the rule that shows everything to a user without rows does not apply
    // and the top menu comes out empty.
    UsuarioComDireitos({"Bs_Troca_Unidade", "Bs_Bloq_Reabertura", "Bs_Cad_Pacientes_Flutuante"});
    EXPECT_TRUE(user->menuItems(QStringLiteral("pmnTopo")).isEmpty());
    // The unit button shows as it always did.
    EXPECT_TRUE(user->isVisible(QStringLiteral("btnMudanca_Unidade")));
}

TEST_F(MenuRights, ClickingAGroupOfTheSideMenuOpensItAndClosesTheOthers)
{
    UsuarioComDireitos({});
    // The session begins with all four groups open.
    EXPECT_EQ(GruposAbertos(), (QStringList{"Cadastros", "Doação de Sangue", "Gestão de Bolsas", "Utilitários"}));
    ASSERT_TRUE(user->clickTreeNode(QStringLiteral("menuLateral"), QStringLiteral("Gestão de Bolsas")));
    // The clicked group was open already and stays so: a click does not toggle it, it closes the
    // other three.
    EXPECT_EQ(GruposAbertos(), QStringList{"Gestão de Bolsas"});
}

// The side menu folds to the left with its button "Ocultar menu"; folded, nothing in it
// can be reached, and "Mostrar menu" unfolds it.
TEST_F(MenuRights, TheSideMenuFoldsToTheLeftAndIsOutOfReachWhileFolded)
{
    UsuarioComDireitos({});
    // This is a copy of the panel's state before folding, so the checks further down ask for the
    // properties again.
    const QJsonObject painel = user->properties(QStringLiteral("pnMenu_Fundo"));
    EXPECT_EQ(painel.value("title").toString(), QStringLiteral("Menu de Acesso"));
    EXPECT_EQ(painel.value("collapseCaption").toString(), QStringLiteral("Ocultar menu"));
    EXPECT_EQ(painel.value("expandCaption").toString(), QStringLiteral("Mostrar menu"));
    EXPECT_FALSE(painel.value("collapsed").toBool());

    ASSERT_TRUE(user->collapse(QStringLiteral("pnMenu_Fundo")));
    EXPECT_TRUE(user->properties(QStringLiteral("pnMenu_Fundo")).value("collapsed").toBool());
    // The click is refused because the tree lies inside the folded panel, and so does the unit
    // button tried next.
    EXPECT_FALSE(user->clickTreeNode(QStringLiteral("menuLateral"), QStringLiteral("Gestão de Bolsas")));
    EXPECT_FALSE(user->click(QStringLiteral("btnMudanca_Unidade")));
    // All four groups are still open, which shows that the refused click changed nothing; had it
    // worked, only "Gestão de Bolsas" would be left.
    EXPECT_EQ(GruposAbertos(), (QStringList{"Cadastros", "Doação de Sangue", "Gestão de Bolsas", "Utilitários"}));
    // The top menu stays where it is.
    EXPECT_FALSE(user->menuItems(QStringLiteral("pmnTopo")).isEmpty());

    // The second argument asks for the opposite, unfolding. The same click as before must then
    // work.
    ASSERT_TRUE(user->collapse(QStringLiteral("pnMenu_Fundo"), false));
    EXPECT_FALSE(user->properties(QStringLiteral("pnMenu_Fundo")).value("collapsed").toBool());
    ASSERT_TRUE(user->clickTreeNode(QStringLiteral("menuLateral"), QStringLiteral("Gestão de Bolsas")));
    EXPECT_EQ(GruposAbertos(), QStringList{"Gestão de Bolsas"});
}

// In the development run the header shows, and its user picture opens the whole side menu again.
TEST_F(MenuRights, TheUserPictureOpensTheWholeSideMenu)
{
    // Set before the session starts, since a start without parameters is refused outside the
    // development run.
    config.ModoDesign = true;
    Inicia(QUrlQuery());
    // The development run enters as user 1, who has two units, so the unit chooser must be
    // confirmed before the menu can be used.
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    // Closes three groups first, so that the click on the picture has something to open again.
    ASSERT_TRUE(user->clickTreeNode(QStringLiteral("menuLateral"), QStringLiteral("Cadastros")));
    ASSERT_EQ(GruposAbertos(), QStringList{"Cadastros"});
    ASSERT_TRUE(user->click(QStringLiteral("imgUsuario")));
    EXPECT_EQ(GruposAbertos(), (QStringList{"Cadastros", "Doação de Sangue", "Gestão de Bolsas", "Utilitários"}));
}

} // namespace
} // namespace shelltest
