// The users register as the user meets it: the list it shows at once, the search kinds and
// the filters, the row colours, what each move of the list marks, "Alterar" and the save
// round trip, the profile box, the radiology link, "Bloquear Senha", "Imprimir" on an empty
// list, and what the module hides.

#include "usuarios_fixture.h"

#include "core/users/uImpUsuarios.h"
#include "core/shell/u_dm_listas.h"
#include "core/data/u_dm_principal.h"
#include "platform/web/session.h"
#include "tables/u_classe_usuarios.h"

#include <QRegularExpression>

namespace shelltest {
namespace {

const QString Salvo = QStringLiteral("Registro salvo com sucesso!");

QStringList Ordenada(QStringList l)
{
    l.sort();
    return l;
}

TEST_F(Usuarios, TheMenuOpensItListingEveryUserAndProfileThatEntersTheModule)
{
    AbrePeloMenu();
    EXPECT_EQ(user->properties(QStringLiteral("frmUsuarios")).value("text").toString(),
              QStringLiteral(".: Cadastro de Usuários"));
    // The receptionist enters through her profile, which holds the option.
    EXPECT_EQ(Ordenada(Logins()),
              (QStringList{"FARMACIA", "RECEPCAO", "admin", "inativo", "joao", "maria", "recepcao"}));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_EQ(user->shownText(QStringLiteral("cbFiltro")), QStringLiteral("Todos"));
    // What only the module code "MENU" shows, whatever the rights allow.
    for (const char *nome :
         {"btnIncluir", "btnExcluir", "chAtivo", "lblSenha", "edSenha", "lblConfirma", "edConfirma",
          "lblVinculoAmbulatorio", "dbeCD_MEDICO", "btnBuscaProfissional", "dbeMEDICO", "lblVinculoLaboratorio",
          "dbeCD_PROF", "btnBuscaProfLaboratorio", "dbePROFISSIONAL", "tsUnidades"})
        EXPECT_FALSE(user->isVisible(QString::fromLatin1(nome))) << nome;
    EXPECT_FALSE(user->click(QStringLiteral("btnIncluir")));
    // The bar is laid out after the hiding: the buttons that show stand together, in order.
    const QStringList barra = NaTela([](TfrmUsuarios &t) {
        QStringList nomes;
        for (web::Control *c : t.pnBotoes->children())
            if (c->isVisible())
                nomes << c->name();
        return nomes;
    });
    EXPECT_EQ(barra, (QStringList{"btnAlterar", "btnImprimir", "btnBloquear"}));
    // The record page shows the row the list stands on; no close icon, "Sair" leaves.
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), Logins().value(0));
    EXPECT_FALSE(user->closeForm());
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(Usuarios, TheSearchKindsAndTheFiltersOfTheRowsListed)
{
    AbrePeloMenu();
    struct Caso {
        const char *acao; // "pesquisa" types and searches; "filtro" only changes the combo
        int filtro;
        const char *digitado;
        QStringList logins;
    } casos[] = {
        {"filtro", 1, "", {"admin", "joao", "maria", "recepcao"}},
        {"filtro", 2, "", {"admin", "inativo", "joao", "maria", "recepcao"}},
        {"filtro", 3, "", {"FARMACIA", "RECEPCAO"}},
        {"filtro", 0, "", {"FARMACIA", "RECEPCAO", "admin", "inativo", "joao", "maria", "recepcao"}},
        {"pesquisa", 1, "", {"admin", "joao", "maria", "recepcao"}},
        {"pesquisa", 2, "a", {"admin", "inativo", "joao", "maria", "recepcao"}},
        // The login is compared as the database compares it: "a" is not "A".
        {"pesquisa", 3, "a", {}},
        {"pesquisa", 3, "", {"FARMACIA", "RECEPCAO"}},
        // The combo back on "Todos" takes the filter off the profiles listed.
        {"filtro", 0, "", {"FARMACIA", "RECEPCAO"}},
        {"pesquisa", 0, "JO", {"joao"}}, // the edit types in lower case
        {"pesquisa", 0, "x' or '1'='1", {}},
        {"pesquisa", 0, "%", {"FARMACIA", "RECEPCAO", "admin", "inativo", "joao", "maria", "recepcao"}},
    };
    for (const Caso &c : casos) {
        const std::string quando = std::string(c.acao) + " " + std::to_string(c.filtro) + " " + c.digitado;
        ASSERT_TRUE(user->select(QStringLiteral("cbFiltro"), c.filtro)) << quando;
        if (QByteArray(c.acao) == "pesquisa")
            Pesquisa(QString::fromUtf8(c.digitado));
        EXPECT_EQ(Ordenada(Logins()), c.logins) << quando;
        EXPECT_EQ(user->isVisible(QStringLiteral("pnNavegar")), !c.logins.isEmpty()) << quando;
        if (!c.logins.isEmpty()) {
            EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/%1").arg(c.logins.size())) << quando;
        }
    }
    // What the listing is handed: the last search's query and values.
    const auto pesquisa = NaTela([](TfrmUsuarios &t) { return t.vPesquisa; });
    EXPECT_TRUE(pesquisa.SQL.contains(QStringLiteral("U.NOME LIKE :NOME")));
    EXPECT_EQ(pesquisa.Parametros.value(QStringLiteral("NOME")).toString(), QStringLiteral("%%%"));
    EXPECT_EQ(pesquisa.Parametros.value(QStringLiteral("OPCAO")).toString(), QStringLiteral("acModulo_BS"));
    EXPECT_TRUE(user->messages().isEmpty());
}

TEST_F(Usuarios, InactiveRowsAreGreyTheOthersInTheirProfilesColour)
{
    AbrePeloMenu();
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgLista"), QStringLiteral("Código")));
    ASSERT_EQ(Logins(), (QStringList{"admin", "RECEPCAO", "recepcao", "FARMACIA", "joao", "inativo", "maria"}));
    struct Caso {
        int linha;
        const char *fundo, *fonte;
    } casos[] = {
        {0, "#f0f0f0", ""},        // no profile: the button face
        {4, "#f0f0f0", ""},        // joao, the same
        {5, "#808080", "#808080"}, // no password: grey, mark and font
        {1, "#808080", "#808080"}, // a profile has none of its own either
        {6, "#c0dcc0", ""},        // a user of RECEPCAO: its colour (clMoneyGreen)
        {2, "#c0dcc0", ""},        // the demo's receptionist, the same
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), c.linha, 0, "b"), QString::fromLatin1(c.fundo)) << c.linha;
        EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), c.linha, 0, "c"), QString::fromLatin1(c.fonte)) << c.linha;
        // Only the first cell is painted.
        EXPECT_EQ(Estilo(QStringLiteral("dbgLista"), c.linha, 1, "b"), QString()) << c.linha;
    }
    // Sorted the other way by a title click, and a double click shows the record page.
    ASSERT_TRUE(user->sortByColumn(QStringLiteral("dbgLista"), QStringLiteral("Código"), false));
    EXPECT_EQ(Logins().value(0), QStringLiteral("maria"));
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgLista"), 0));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOMECOMPLETO")), QStringLiteral("MARIA DO PERFIL"));
}

TEST_F(Usuarios, EachMoveShowsTheUserWithHisUnitsAndTheRightsOfHisHolder)
{
    AbrePeloMenu();
    struct Caso {
        const char *login, *nome;
        bool ativo, abaDireitos;
        QStringList direitos, unidades;
    } casos[] = {
        // Stored as "BS_DOACAO", the right is marked on the entry of Bs_Doacao all the same.
        {"joao", "JOAO DA SILVA", true, true, {"Bs_Doacao|S|N|S", "Bs_Requisicao|S|S|N"}, {"2"}},
        {"inativo", "CARLOS SEM SENHA", false, true, {}, {}},
        // A user of a profile shows the profile's rights, and no rights tab of his own.
        {"maria",
         "MARIA DO PERFIL",
         true,
         false,
         {"Bs_Cad_Pacientes|S|S|N", "Bs_Cad_Doador|S|S|N", "Bs_Doacao|S|S|N", "Bs_Requisicao|S|S|N"},
         {"1"}},
        {"FARMACIA", "PERFIL DA FARMACIA", false, true, {"Bs_Requisicao|S|N|N"}, {}},
        {"admin", "ADMINISTRADOR DO SISTEMA", true, true, {}, {"1", "2"}},
    };
    for (const Caso &c : casos) {
        ASSERT_TRUE(VaiPara(QString::fromLatin1(c.login))) << c.login;
        EXPECT_EQ(user->text(QStringLiteral("dbeNOMECOMPLETO")), QString::fromLatin1(c.nome)) << c.login;
        EXPECT_EQ(NaTela([](TfrmUsuarios &t) { return t.chAtivo->isChecked(); }), c.ativo) << c.login;
        EXPECT_EQ(user->isVisible(QStringLiteral("tsPermissoes")), c.abaDireitos) << c.login;
        EXPECT_TRUE(user->isVisible(QStringLiteral("pgcPermissoes"))) << c.login;
        if (QByteArray(c.login) != "admin") {
            EXPECT_EQ(DireitosMarcados(), c.direitos) << c.login;
        }
        EXPECT_EQ(Marcados(QStringLiteral("cdsLisUnid"), {"CD_UNIDADE"}), c.unidades) << c.login;
        EXPECT_EQ(user->text(QStringLiteral("edSenha")), QString()) << c.login;
    }
    // The administrator holds every option of the menu; not the block of reopening.
    const QStringList admin = DireitosMarcados();
    EXPECT_EQ(admin.size(), NaTela([](TfrmUsuarios &) { return int(dmLista()->cdsLisAcao->recordCount()); }) - 1);
    EXPECT_FALSE(admin.join(u',').contains(QStringLiteral("Bs_Bloq_Reabertura")));
    // With the rights tab hidden, the lower pages show one that is there.
    ASSERT_TRUE(VaiPara(QStringLiteral("maria")));
    EXPECT_TRUE(NaTela([](TfrmUsuarios &t) { return t.pgcPermissoes->activePage()->isVisible(); }));
}

TEST_F(Usuarios, AChangeIsSavedWithTheRightsAndLiftsTheForcedPasswordChange)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
    const QStringList senha = Consulta(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE CODIGO = 20"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("dbeNOME"))); // the login is never changed
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOMECOMPLETO"));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("cbFiltro")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOMECOMPLETO"), QStringLiteral("joao da silva santos")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_CARGO"), QStringLiteral("enfermeiro chefe")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeEMAIL"), QStringLiteral("joao@saude.gov.br")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 4)); // working hours
    ASSERT_TRUE(user->type(QStringLiteral("dbeHoraAte"), QStringLiteral("1400")));
    ASSERT_TRUE(user->check(QStringLiteral("chFLG_TER"), true));
    ASSERT_TRUE(user->check(QStringLiteral("dbePERMITE_PUBLICAR_REL"), true));
    // Rights: Bs_Doacao taken away, Bs_Cad_Aborh granted with every right.
    const QStringList acoes = NaTela([](TfrmUsuarios &) {
        QStringList a;
        data::ClientDataSet copia;
        copia.setData(dmLista()->cdsLisAcao->data());
        for (copia.first(); !copia.eof(); copia.next())
            a << copia.fieldByName(QStringLiteral("ACTION"))->asString();
        return a;
    });
    ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 1));
    for (const char *acao : {"Bs_Doacao", "Bs_Cad_Aborh"})
        ASSERT_TRUE(user->clickRow(QStringLiteral("dbgPermissoes"), int(acoes.indexOf(QLatin1String(acao))),
                                   QStringLiteral("PERMISSAO")))
            << acao;
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);

    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOMECOMPLETO, DE_CARGO, EMAIL, HORA_DE, HORA_ATE, FLG_SEG, FLG_TER, "
                                      "PERMITE_PUBLICAR_REL, FLG_VERIFICAR_SENHA, ID_VERQALIS FROM USUARIOS WHERE "
                                      "CODIGO = 20")),
              QStringList{"JOAO DA SILVA SANTOS|ENFERMEIRO CHEFE|joao@saude.gov.br|07:00|14:00|S|S|S|N|7001"});
    // The stored password is neither rewritten nor taken away.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE CODIGO = 20")), senha);
    // The module option, which the grid does not list, stays.
    EXPECT_EQ(DireitosNoBanco(20), (QStringList{"Bs_Cad_Aborh|S|S|S", "Bs_Requisicao|S|S|N", "acModulo_BS|S|S|S"}));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_UNIDADE FROM USUARIO_UNIDADE WHERE CODIGO = 20")), QStringList{"2"});
    // Searched again, standing on the saved row, browsing.
    EXPECT_EQ(user->text(QStringLiteral("dbeNOME")), QStringLiteral("joao"));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnNavegar")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("cbFiltro")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    const QString auditoria = LinhasLog().join('\n');
    EXPECT_TRUE(auditoria.contains(QStringLiteral("JOAO DA SILVA SANTOS")));
    EXPECT_FALSE(auditoria.contains(QRegularExpression(QStringLiteral("\\bSENHA\\b"))));
}

// A save writes what changed: a new post for a user whose rights are as they were writes
// no rights row and leaves one audit row, the user's own.
TEST_F(Usuarios, ASaveWritesNoRightsWhenTheyDidNotChange)
{
    AbrePeloMenu();
    const QStringList direitos = DireitosNoBanco(1);
    const qsizetype auditoria = LinhasLog().size();
    ASSERT_TRUE(VaiPara(QStringLiteral("admin")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_CARGO"), QStringLiteral("ADMINISTRADOR GERAL")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(DireitosNoBanco(1), direitos);
    const QStringList novas = LinhasLog().mid(auditoria);
    ASSERT_EQ(novas.size(), 1) << novas.join('\n').toStdString();
    EXPECT_TRUE(novas.first().startsWith(QStringLiteral("admin|ALTEROU|USUARIOS|"))) << novas.first().toStdString();
    EXPECT_TRUE(novas.first().contains(QStringLiteral("ADMINISTRADOR GERAL"))) << novas.first().toStdString();
}

// A user whose rights come from his profile is listed by the profile's module option: the
// demo's receptionist, who has no rights rows of her own, is reached under "Todos".
TEST_F(Usuarios, AUserWhoseRightsComeFromHisProfileIsListed)
{
    AbrePeloMenu();
    EXPECT_EQ(user->shownText(QStringLiteral("cbFiltro")), QStringLiteral("Todos"));
    EXPECT_TRUE(DireitosNoBanco(3).isEmpty());
    ASSERT_TRUE(VaiPara(QStringLiteral("recepcao")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOMECOMPLETO")), QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(user->shownText(QStringLiteral("dblCD_PERFIL")), QStringLiteral("RECEPCAO"));
    // A profile without the option takes its users out of the module's list.
    Executa(QStringLiteral("DELETE FROM PERMISSAO WHERE CODIGO = 2 AND OPCAO = 'acModulo_BS'"));
    Pesquisa(QString());
    EXPECT_FALSE(Logins().contains(QStringLiteral("recepcao")));
    EXPECT_FALSE(Logins().contains(QStringLiteral("RECEPCAO")));
    EXPECT_TRUE(Logins().contains(QStringLiteral("maria"))) << "her own row of the option still lists her";
}

TEST_F(Usuarios, TheChecksStopTheSaveBeforeAnythingIsWritten)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOMECOMPLETO"), QStringLiteral("  ")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("O Nome do usuário é obrigatório!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOMECOMPLETO"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NOMECOMPLETO, FLG_VERIFICAR_SENHA FROM USUARIOS WHERE CODIGO = 20")),
              QStringList{"JOAO DA SILVA|T"});
    // "Cancelar" brings the saved row back, browsing.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(user->text(QStringLiteral("dbeNOMECOMPLETO")), QStringLiteral("JOAO DA SILVA"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnAlterar")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pnNavegar")));
}

TEST_F(Usuarios, AProfileChosenHidesTheRightsAndTheSaveDeletesTheUsersOwn)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
    Pesquisa(QStringLiteral("jo"));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOMECOMPLETO"), QStringLiteral("JOAO DA SILVA SANTOS")));
    ASSERT_TRUE(user->pick(QStringLiteral("dblCD_PERFIL"), QStringLiteral("FARMACIA")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("tsPermissoes")));
    EXPECT_FALSE(user->isVisible(QStringLiteral("pgcPermissoes")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_PERFIL FROM USUARIOS WHERE CODIGO = 20")), QStringList{"10"});
    // His own rows went, the module option with them: he enters through the profile now,
    // which holds the option, and the list shows him by it.
    EXPECT_TRUE(DireitosNoBanco(20).isEmpty());
    EXPECT_TRUE(Logins().contains(QStringLiteral("joao")));
}

TEST_F(Usuarios, RemovingTheProfileWritesTheMarksShownAsTheUsersOwnRights)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("maria")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnRemoverPerfil")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("tsPermissoes")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("pgcPermissoes")));
    EXPECT_EQ(user->shownText(QStringLiteral("dblCD_PERFIL")), QString());
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_PERFIL FROM USUARIOS WHERE CODIGO = 22")), QStringList{"<null>"});
    EXPECT_EQ(DireitosNoBanco(22),
              (QStringList{"Bs_Cad_Doador|S|S|N", "Bs_Cad_Pacientes|S|S|N", "Bs_Doacao|S|S|N", "Bs_Requisicao|S|S|N",
                           "acModulo_BS|S|S|S"}));
}

TEST_F(Usuarios, ASaveThatFailsKeepsTheOwnRightsOfAProfiledUser)
{
    // Her own rows are deleted by the save, not before it: a refused save keeps them.
    ExecutaComoDono(QStringLiteral("ALTER TABLE USUARIOS ADD CONSTRAINT CK_TESTE CHECK (DE_CARGO <> 'PROIBIDO')"));
    AbrePeloMenu();
    const QStringList antes = DireitosNoBanco(22);
    ASSERT_EQ(antes, (QStringList{"Bs_Cad_Doador|S|S|S", "acModulo_BS|S|S|S"}));
    ASSERT_TRUE(VaiPara(QStringLiteral("maria")));
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_CARGO"), QStringLiteral("PROIBIDO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    ASSERT_FALSE(user->messages().isEmpty());
    EXPECT_NE(user->lastMessage(), Salvo);
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_EQ(DireitosNoBanco(22), antes);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT DE_CARGO FROM USUARIOS WHERE CODIGO = 22")),
              QStringList{"RECEPCIONISTA"});
    // Saved, the profile's rights are hers, and her own rows are gone.
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_CARGO"), QStringLiteral("RECEPCAO")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_TRUE(DireitosNoBanco(22).isEmpty());
}

TEST_F(Usuarios, BlockingThePasswordAsksFirstAndForcesAChangeAtTheNextLogin)
{
    Executa(QStringLiteral("UPDATE USUARIOS SET FLG_VERIFICAR_SENHA = 'N'"));
    AbrePeloMenu();
    struct Caso {
        const char *login;
        const char *resposta; // nullptr: no question, the alert
        const char *marca;
    } casos[] = {
        {"inativo", nullptr, "N"},
        {"joao", "Não", "N"},
        {"joao", "Sim", "T"},
        {"RECEPCAO", "Sim", "T"}, // a profile is never taken for an inactive user
    };
    const QString pergunta = QStringLiteral("Deseja realmente forçar a troca de senha desse usuário?");
    for (const Caso &c : casos) {
        const QString login = QString::fromLatin1(c.login);
        ASSERT_TRUE(VaiPara(login)) << c.login;
        const QStringList lista = Logins();
        const int antes = int(user->messages().size());
        ASSERT_TRUE(user->click(QStringLiteral("btnBloquear")));
        if (c.resposta)
            Responde(pergunta, QString::fromUtf8(c.resposta));
        else
            Responde(QStringLiteral("Este usuário encontra-se inativo. Não será possível alterar suas permissões!"));
        EXPECT_EQ(user->messages().size(), antes + 1) << c.login; // nothing follows
        EXPECT_EQ(Consulta(QStringLiteral("SELECT FLG_VERIFICAR_SENHA FROM USUARIOS WHERE NOME = '%1'").arg(login)),
                  QStringList{QString::fromLatin1(c.marca)})
            << c.login;
        EXPECT_EQ(Logins(), lista) << c.login;
        EXPECT_TRUE(user->isEnabled(QStringLiteral("btnBloquear"))) << c.login;
    }
}

TEST_F(Usuarios, WithNothingListedChangeAndPrintSaySo)
{
    AbrePeloMenu();
    Pesquisa(QStringLiteral("ninguem"));
    ASSERT_TRUE(Logins().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    Responde(QStringLiteral("Nada a imprimir"));
    // A filter that leaves nothing leaves no user to change either.
    Pesquisa(QString());
    ASSERT_TRUE(user->select(QStringLiteral("cbFiltro"), 3));
    ASSERT_TRUE(user->type(QStringLiteral("edLogin"), QStringLiteral("joao")));
    ASSERT_TRUE(user->pressKey(QStringLiteral("edLogin"), web::Key::Enter));
    ASSERT_TRUE(Logins().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    Responde(QStringLiteral("Nenhum registro foi selecionado!"));
    ASSERT_TRUE(user->click(QStringLiteral("btnBloquear")));
    EXPECT_EQ(user->modalDepth(), 1);
}

TEST_F(Usuarios, ImprimirHandsTheLastSearchToTheListing)
{
    // A login with a quote: it travels as a parameter value, as the search ran it.
    Executa(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, NOMECOMPLETO, FLG_PERFIL) "
                           "VALUES (26, 'd''avila', 'ANA D''AVILA', 'N')"));
    Executa(QStringLiteral("INSERT INTO PERMISSAO (CODIGO, OPCAO, MODULO) VALUES (26, 'acModulo_BS', 'BS')"));
    AbrePeloMenu();
    ASSERT_TRUE(user->select(QStringLiteral("cbFiltro"), 2));
    Pesquisa(QStringLiteral("d'a"));
    ASSERT_EQ(Logins(), QStringList{"d'avila"});
    ASSERT_TRUE(user->click(QStringLiteral("btnImprimir")));
    ASSERT_EQ(user->topForm(), QStringLiteral("fimpUsuarios"));
    QString sql;
    QVariantMap parametros;
    NaSessao([&] {
        sql = fimpUsuarios()->_SQL;
        parametros = fimpUsuarios()->_Parametros;
    });
    EXPECT_EQ(sql, TUsuarios::Class().Get_SQL(11));
    EXPECT_EQ(parametros, (QVariantMap{{"NOME", "%d'a%"}, {"OPCAO", "acModulo_BS"}}));
    ASSERT_TRUE(user->click(QStringLiteral("BitSair")));
    EXPECT_EQ(user->topForm(), QStringLiteral("frmUsuarios"));
}

TEST_F(Usuarios, TheRadiologyLinkIsPickedFromItsSearchAndClearedByABlankCode)
{
    AbrePeloMenu();
    ASSERT_TRUE(VaiPara(QStringLiteral("joao")));
    EXPECT_FALSE(user->click(QStringLiteral("btnBusca_Profissional_Rx"))); // browsing
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPermissoes"), 2));
    ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Profissional_Rx")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_TRUE(user->properties(QStringLiteral("frmPesquisa_Simples"))
                    .value("text")
                    .toString()
                    .contains(QStringLiteral("Profissionais de radiologia")));
    const QList<QStringList> linhas = user->gridRows(QStringLiteral("dbgLista"));
    int bruno = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(QStringLiteral("BRUNO TECNICO RX")))
            bruno = i;
    ASSERT_GE(bruno, 0);
    ASSERT_TRUE(user->doubleClickRow(QStringLiteral("dbgLista"), bruno));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmUsuarios"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_PROF_RX")), QStringLiteral("2"));
    EXPECT_EQ(user->text(QStringLiteral("dbePROFISSIONAL_RX")), QStringLiteral("BRUNO TECNICO RX"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_RX_PROF FROM USUARIOS WHERE CODIGO = 20")), QStringList{"2"});

    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_PROF_RX"), QString()));
    EXPECT_EQ(user->text(QStringLiteral("dbePROFISSIONAL_RX")), QString());
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(Salvo);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_RX_PROF FROM USUARIOS WHERE CODIGO = 20")), QStringList{"<null>"});
}

} // namespace
} // namespace shelltest
