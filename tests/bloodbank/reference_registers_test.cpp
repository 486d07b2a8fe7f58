// The blood bank's eight reference registers on the demo's database, opened as the user
// opens them: each from the menu lists its rows, inserts with its key left at 0 (the blood
// types with a typed code) and shows the key the save drew, and prints its list; a
// component type keeps a code of letters; the component register speaks through the
// standard box; the blood-type register has no quick insert; a lookup's "Novo" gets the
// register in an insert that closes only once the row is saved; a row still in use is
// not deleted.

#include "registers_fixture.h"

#include "core/search/f_pesquisa_simples.h"
#include "core/shell/u_registro_telas.h"

namespace shelltest {
namespace {

// Drives the reference registers through their screens and checks each step twice, on the screen
// and by querying the table behind it. A table of expectations holds what differs between the
// registers, so one test walks all of them through search, insert, save and print; the other tests
// take single registers for their own rules. List rows and query rows are compared as text in the
// form key|description. Screens are closed before the next one is opened from the menu, and new
// keys depend on the rows the demo data already has.
struct Membro {
    // The column names do double duty: they go into the queries, and with "dbe" in front they name
    // the edits, so CD_ORIGEM is typed into dbeCD_ORIGEM.
    const char *acao, *tela, *legenda, *tabela, *chave, *descricao;
    const char *codigo;     // typed into the key edit; null: left as the new row has it
    const char *chaveNova;  // what the key edit shows on a new row
    const char *chaveSalva; // the key the saved row shows
    const char *titulo;     // the list print's title
};

// The saved keys follow from the demo's rows: surgery types already have 1 and 2, so the save
// draws 3, and a row added to the demo would shift it. Component types draw 1 although the table
// has rows, such as PFC, whose codes are letters. The blood types draw nothing: the key starts
// empty and ND is typed.
const Membro Membros[] = {
    {"Bs_Cad_Aborh", "frmABORH", ".: Cadastro de Tipos Sanguíneos", "BS_ABORH", "CD_ABORH", "DE_ABORH", "ND", "", "ND",
     "Relação de Tipos Sanguíneos"},
    {"Bs_Cad_Origem", "frmOrigem_Bolsa", ".: Cadastro de Locais de Origem das Bolsas", "BS_ORIGEM", "CD_ORIGEM",
     "DE_ORIGEM", nullptr, "0", "3", "Relação de Locais de Origem de Bolsas"},
    {"Bs_Cad_Tp_Componente", "frmTipo_Componente", ".: Cadastro de Tipos de Componentes", "BS_TIPO_COMPONENTE",
     "CD_TIPO_COMPONENTE", "DE_TIPO_COMPONENTE", nullptr, "0", "1", "Relação de Tipos de Componentes (Procedimentos)"},
    {"Bs_Cad_Tp_Requisicao", "frmTipo_Requisicao", ".: Cadastro de Tipos de Requisição", "BS_TIPO_REQUISICAO",
     "CD_TIPO_REQUISICAO", "DE_TIPO_REQUISICAO", nullptr, "0", "4", "Relação de Tipos de Requisição"},
    {"Bs_Cad_Tp_Atendimento", "frmTipo_Atendimento", ".: Cadastro de Tipos de Atendimento", "BS_TIPO_ATENDIMENTO",
     "CD_TIPO_ATENDIMENTO", "DE_TIPO_ATENDIMENTO", nullptr, "0", "3", "Relação de Tipos de Atendimento"},
    {"Bs_Cad_Tp_Cirurgia", "frmTipo_Cirurgia", ".: Cadastro de Tipos de Cirurgias", "BS_TIPO_CIRURGIA",
     "CD_TIPO_CIRURGIA", "DE_TIPO_CIRURGIA", nullptr, "0", "3", "Relação de Tipos de Cirurgia"},
    {"Bs_Cad_Tp_Exclusao", "frmTipo_Exclusao", ".: Cadastro de Tipos de Exclusão de Bolsas", "BS_TIPO_EXCLUSAO",
     "CD_TIPO_EXCLUSAO", "DE_TIPO_EXCLUSAO", nullptr, "0", "3",
     "Relação de Tipos de Exclusão de Bolsas (Hemocomponentes)"},
    {"Bs_Cad_Motivo_Exclusao", "frmMotivo_Exclusao", ".: Cadastro de Motivos para Exclusão de Bolsas",
     "BS_MOTIVO_EXCLUSAO", "CD_MOTIVO_EXCLUSAO", "DE_MOTIVO_EXCLUSAO", nullptr, "0", "4",
     "Relação de Motivos de Exclusão de Bolsas (Hemocomponentes)"},
};

// The literals hold accented captions and messages in UTF-8, so a Latin-1 conversion would break
// the comparisons.
QString L(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Sorts its own copy, so two lists can be compared whatever order the grid or the query gave. The
// order is that of text, where "10|" comes before "2|"; an expected list compared with the result
// has to be written in that order.
QStringList Ordenadas(QStringList linhas)
{
    linhas.sort();
    return linhas;
}

class ReferenceRegisters : public RegistrosBs {
protected:
    // Runs once for the suite, before the first test object exists, so it can rely on static state
    // alone.
    static void SetUpTestSuite() { Registro(); }
};

// One session goes through all registers in turn. Each pass must end back on the main form, since
// the next one starts from its menu.
TEST_F(ReferenceRegisters, EachRegisterFromTheMenuListsInsertsWithKeyZeroAndPrints)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    for (const Membro &m : Membros) {
        SCOPED_TRACE(m.tela);
        const QString chave = L(m.chave), descricao = L(m.descricao), dbeChave = QStringLiteral("dbe") + chave;
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), L(m.acao)));
        ASSERT_EQ(user->topForm(), L(m.tela));
        EXPECT_EQ(user->text(L(m.tela)), L(m.legenda));
        // A register opens without searching: the list is empty and the navigation panel hidden
        // until the user asks for rows.
        EXPECT_TRUE(Lista().isEmpty());
        EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));

        // A blank search lists every row of the table.
        PesquisaDescricao(QStringLiteral("  "));
        // Read from the table before the insert; it serves here to check the blank search and
        // later as the base for what the table must hold after the save.
        const QStringList antes = Linhas(L(m.tabela), chave, descricao);
        EXPECT_EQ(Ordenadas(Lista()), Ordenadas(antes));

        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
        EXPECT_EQ(user->focused(), dbeChave);
        EXPECT_EQ(user->text(dbeChave), L(m.chaveNova));
        // Where no code is given the key stays at 0, and that 0 is what makes the save draw a
        // number.
        if (m.codigo) {
            ASSERT_TRUE(user->type(dbeChave, L(m.codigo)));
        }
        // Typed in small letters and expected in capitals below, which checks the conversion along
        // with the save.
        ASSERT_TRUE(user->type(QStringLiteral("dbe") + descricao, QStringLiteral("novo registro")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        Responde(QStringLiteral("Registro salvo com sucesso!"));
        const QString salva = L(m.chaveSalva) + QStringLiteral("|NOVO REGISTRO");
        // The earlier rows plus exactly one: a second row, a lost row or a changed description
        // would all break the equality.
        const QStringList depois = Ordenadas(antes + QStringList{salva});
        EXPECT_EQ(Ordenadas(Linhas(L(m.tabela), chave, descricao)), depois);
        // The list searched again and stands on the saved row, with the key the save drew.
        EXPECT_TRUE(Lista().contains(salva));
        EXPECT_EQ(user->text(dbeChave), L(m.chaveSalva));
        // A disabled save button shows that the register has left the insert and is browsing
        // again.
        EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));

        const QString pdf = Texto(Imprime());
        EXPECT_TRUE(pdf.contains(L(m.titulo))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("NOVO REGISTRO"))) << pdf.toStdString();
        // The count is that of the whole table: for surgery types the two demo rows and the new
        // one give "Quantidade: 3".
        EXPECT_TRUE(pdf.contains(QStringLiteral("Quantidade: %1").arg(depois.size()))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("Emitido em ") + QDate::currentDate().toString("dd/MM/yyyy")));
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
        ASSERT_EQ(user->topForm(), QStringLiteral("MainForm"));
    }
}

// The typed text is trimmed and put in capitals, but the stored descriptions are compared as they
// are. "  eleti " becomes ELETI and finds ELETIVA.
TEST_F(ReferenceRegisters, TheSearchTrimsAndUpperCasesWhatIsTyped)
{
    AbreDoMenu(QStringLiteral("Bs_Cad_Tp_Cirurgia"), QStringLiteral("frmTipo_Cirurgia"));
    // Written straight into the table because the screen would store the description in capitals,
    // and the search needs a row in small letters to miss.
    Executa(QStringLiteral(
        "INSERT INTO BS_TIPO_CIRURGIA (CD_TIPO_CIRURGIA, DE_TIPO_CIRURGIA) VALUES (9, 'urgencia leve')"));
    const struct {
        const char *digitado;
        QStringList linhas;
    } casos[] = {
        {"  eleti ", {"1|ELETIVA"}},
        {"urgen", {"2|URGENCIA"}}, // the row stored in lower case is compared as stored
        {"%", {"1|ELETIVA", "2|URGENCIA", "9|urgencia leve"}},
        {"' OR 1=1 --", {}},
    };
    // A lone % acts as the wildcard and lists all three rows, the small-letter one included. The
    // text with the quote is taken as a description to look for and matches none.
    for (const auto &c : casos) {
        PesquisaDescricao(L(c.digitado));
        EXPECT_EQ(Ordenadas(Lista()), c.linhas) << c.digitado;
    }
}

TEST_F(ReferenceRegisters, AComponentTypeKeepsItsCodeOfLettersThroughSaveCancelAndDelete)
{
    AbreDoMenu(QStringLiteral("Bs_Cad_Tp_Componente"), QStringLiteral("frmTipo_Componente"));
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // A typed code is kept, in capitals, where the 0 of a new row would have been replaced by a
    // drawn number.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_COMPONENTE"), QStringLiteral("crio")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_TIPO_COMPONENTE"), QStringLiteral("crioprecipitado")));
    // The picked text itself is what the column stores, as the query below shows.
    ASSERT_TRUE(user->pick(QStringLiteral("dbcFLG_TIPO_COMPONENTE"), QStringLiteral("POR AFERESE")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_TIPO_COMPONENTE, DE_TIPO_COMPONENTE, FLG_TIPO_COMPONENTE FROM "
                                      "BS_TIPO_COMPONENTE WHERE CD_TIPO_COMPONENTE = 'CRIO'")),
              QStringList{"CRIO|CRIOPRECIPITADO|POR AFERESE"});
    // No search was made before the save, so the list holds the saved row alone.
    EXPECT_EQ(Lista(), QStringList{"CRIO|CRIOPRECIPITADO"});

    // "Alterar", then "Cancelar": the row comes back from the database by its code of letters.
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_TIPO_COMPONENTE"), QStringLiteral("OUTRO")));
    // The changed description was never saved, so the original can come back only if the lookup by
    // CRIO works; a key treated as a number would not find the row.
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_TIPO_COMPONENTE")), QStringLiteral("CRIO"));
    EXPECT_EQ(user->text(QStringLiteral("dbeDE_TIPO_COMPONENTE")), QStringLiteral("CRIOPRECIPITADO"));
    EXPECT_EQ(user->shownText(QStringLiteral("dbcFLG_TIPO_COMPONENTE")), QStringLiteral("POR AFERESE"));

    // The question names the row by its description, not its code. After "Sim" the row must be
    // gone from both the table and the list.
    ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
    Responde(QStringLiteral("Deseja excluir o tipo de componente CRIOPRECIPITADO ?"), QStringLiteral("Sim"));
    EXPECT_TRUE(
        Consulta(QStringLiteral("SELECT 1 FROM BS_TIPO_COMPONENTE WHERE CD_TIPO_COMPONENTE = 'CRIO'")).isEmpty());
    EXPECT_TRUE(Lista().isEmpty());
}

TEST_F(ReferenceRegisters, TheComponentRegisterChecksTheCodeFirstAndSpeaksThroughTheStandardBox)
{
    AbreDoMenu(QStringLiteral("Bs_Cad_Tp_Componente"), QStringLiteral("frmTipo_Componente"));
    // A box is compared as a whole: title, kind and text. This one answers "Alterar" when nothing
    // has been searched and no row is selected.
    const TCaixa nenhum{QStringLiteral("Informação"), QStringLiteral("information"),
                        QStringLiteral("Nenhum registro foi selecionado!")};
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_EQ(Caixa(), nenhum);
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));

    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    // The order of the checks shows in the first case, where both edits are empty and the code is
    // the one complained of. Blanks count as empty, as the second case shows for the code and the
    // third for the description. An emptied code is refused, unlike the 0 a new row starts with.
    const struct {
        const char *codigo, *descricao, *aviso, *foco;
    } casos[] = {
        {"", "", "O código do tipo de componente é obrigatório!", "dbeCD_TIPO_COMPONENTE"},
        {"  ", "PLASMA", "O código do tipo de componente é obrigatório!", "dbeCD_TIPO_COMPONENTE"},
        {"PC", " ", "A descrição do tipo de componente é obrigatória!", "dbeDE_TIPO_COMPONENTE"},
    };
    // All the cases share one insert, which a refused save leaves open with its values; both edits
    // are therefore typed anew each time.
    for (const auto &c : casos) {
        ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_COMPONENTE"), L(c.codigo)));
        ASSERT_TRUE(user->type(QStringLiteral("dbeDE_TIPO_COMPONENTE"), L(c.descricao)));
        ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
        EXPECT_EQ(Caixa(), (TCaixa{QStringLiteral("Aviso"), QStringLiteral("alert"), L(c.aviso)}));
        ASSERT_TRUE(user->answer(QStringLiteral("OK")));
        // Once the box is answered the focus goes to the edit that was refused, not back to the
        // button.
        EXPECT_EQ(user->focused(), L(c.foco));
    }
    EXPECT_TRUE(Consulta(QStringLiteral("SELECT 1 FROM BS_TIPO_COMPONENTE WHERE CD_TIPO_COMPONENTE = 'PC'")).isEmpty());
    // The last case left PC in the key edit, so the description is all that was lacking and the
    // same insert can now be saved.
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_TIPO_COMPONENTE"), QStringLiteral("PLAQUETAS")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    EXPECT_EQ(Caixa(),
              (TCaixa{QStringLiteral("Informação"), QStringLiteral("information"),
                      QStringLiteral("Registro salvo com sucesso!")}));
}

TEST_F(ReferenceRegisters, TheBloodTypeRegisterIgnoresAQuickInsertAndStaysOpenAfterSaving)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // Opened through the registry with the 10 that asks for a quick insert; the checks below show
    // this register starting on its list page with saving disabled all the same.
    NaSessao([] { MostraTelaModal(QStringLiteral("TfrmABORH"), 10, QString()); });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmABORH"));
    // As from the menu: the empty list, browsing.
    EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar")));
    EXPECT_FALSE(user->isEnabled(QStringLiteral("btnSalvar")));
    EXPECT_TRUE(user->isVisible(QStringLiteral("tsVisualizar")));

    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_ABORH"), QStringLiteral("a2+")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_ABORH"), QStringLiteral("a2 positivo")));
    // Each pair is the end of an edit's name and the value typed: {"A", "4"} puts 4 into dbeFLG_A.
    const char *reacoes[][2] = {{"A", "4"},  {"B", "0"},   {"AB", "0"}, {"D", "4"},
                                {"CH", "0"}, {"HAI", "0"}, {"HB", "4"}};
    for (const auto &r : reacoes)
        ASSERT_TRUE(user->type(QStringLiteral("dbeFLG_") + L(r[0]), L(r[1])));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // Saving does not close the screen, although it was opened with the quick-insert value.
    EXPECT_EQ(user->topForm(), QStringLiteral("frmABORH"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_ABORH, DE_ABORH, FLG_A, FLG_B, FLG_AB, FLG_D, FLG_CH, FLG_HAI, FLG_HB "
                                      "FROM BS_ABORH WHERE CD_ABORH = 'A2+'")),
              QStringList{"A2+|A2 POSITIVO|4|0|0|4|0|0|4"});
    EXPECT_EQ(Lista(), QStringList{"A2+|A2 POSITIVO"});
}

// The search dialog of a requisition's lookup, with "Novo" for the surgery types.
void AbrePesquisaDeCirurgias()
{
    // Has to run inside the session, hence its call through NaSessao. The fields are filled before
    // the dialog is shown: table and columns say what it searches, and vClasse_Novo names the
    // register that "Novo" opens.
    TfrmPesquisa_Simples *dialogo = frmPesquisa_Simples();
    dialogo->vDescricao = QStringLiteral("Tipos de Cirurgia");
    dialogo->vTabela = QStringLiteral("BS_TIPO_CIRURGIA");
    dialogo->vCampo_Codigo = QStringLiteral("CD_TIPO_CIRURGIA");
    dialogo->vCampo_Nome = QStringLiteral("DE_TIPO_CIRURGIA");
    dialogo->vClasse_Novo = QStringLiteral("TfrmTipo_Cirurgia");
    dialogo->showModal();
}

TEST_F(ReferenceRegisters, ALookupsNewEntryClosesTheRegisterOnlyOnceTheRowIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    NaSessao(AbrePesquisaDeCirurgias);
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples"));
    // The register comes up already inserting, on its edit page with the focus on the key;
    // "Incluir" is not clicked.
    ASSERT_TRUE(user->click(QStringLiteral("btnnovo")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmTipo_Cirurgia"));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeCD_TIPO_CIRURGIA"));

    // A code already used: the database refuses the row, which stays as typed.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_CIRURGIA"), QStringLiteral("1")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeDE_TIPO_CIRURGIA"), QStringLiteral("CARDIACA")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    // Code 1 belongs to ELETIVA, so the refusal is the database's primary key at work, not a check
    // of the screen.
    EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("Violação de chave primária")))
        << user->lastMessage().toStdString();
    ASSERT_TRUE(user->answer(QStringLiteral("OK")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmTipo_Cirurgia"));
    EXPECT_EQ(user->text(QStringLiteral("dbeDE_TIPO_CIRURGIA")), QStringLiteral("CARDIACA"));
    // The insert is still open after the refusal, so the user can correct the code and save again
    // without retyping the description.
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));

    // Back to 0, so that the save draws the key; 1 and 2 are taken and the row gets 3.
    ASSERT_TRUE(user->type(QStringLiteral("dbeCD_TIPO_CIRURGIA"), QStringLiteral("0")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    // Closed; the dialog searched again and offers the new row.
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples"));
    // Looks for a cell equal to CARDIACA in any column, so the grid's column order does not
    // matter.
    bool oferecido = false;
    for (const QStringList &linha : user->gridRows(QStringLiteral("frmPesquisa_Simples.dbgLista")))
        oferecido = oferecido || linha.contains(QStringLiteral("CARDIACA"));
    EXPECT_TRUE(oferecido);
    // The refused attempt left nothing behind: CARDIACA is there once, under 3, and row 1 still
    // reads ELETIVA.
    EXPECT_EQ(Linhas(QStringLiteral("BS_TIPO_CIRURGIA"), QStringLiteral("CD_TIPO_CIRURGIA"),
                     QStringLiteral("DE_TIPO_CIRURGIA")),
              (QStringList{"1|ELETIVA", "2|URGENCIA", "3|CARDIACA"}));
}

TEST_F(ReferenceRegisters, ARowThatBagsStillNameIsNotDeleted)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // The search text has to narrow the list to a single row, and the condition must name that
    // same row in the table: HEMOCENTRO finds HEMOCENTRO REGIONAL, which is CD_ORIGEM 1.
    const struct {
        const char *acao, *tela, *pesquisa, *pergunta, *tabela, *condicao;
    } casos[] = {
        {"Bs_Cad_Origem", "frmOrigem_Bolsa", "HEMOCENTRO", "Deseja excluir o local de origem HEMOCENTRO REGIONAL ?",
         "BS_ORIGEM", "CD_ORIGEM = 1"},
        {"Bs_Cad_Aborh", "frmABORH", "O POSITIVO", "Deseja excluir o tipo sanguíneo O POSITIVO ?", "BS_ABORH",
         "CD_ABORH = 'O+'"},
        {"Bs_Cad_Tp_Componente", "frmTipo_Componente", "PLASMA FRESCO",
         "Deseja excluir o tipo de componente PLASMA FRESCO CONGELADO ?", "BS_TIPO_COMPONENTE",
         "CD_TIPO_COMPONENTE = 'PFC'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        ASSERT_TRUE(user->clickMenuItem(QStringLiteral("pmnTopo"), L(c.acao)));
        PesquisaDescricao(L(c.pesquisa));
        // Stops here unless exactly one row is listed, since "Excluir" acts on the row the list
        // stands on and another might have no bags.
        ASSERT_EQ(Lista().size(), 1);
        ASSERT_TRUE(user->click(QStringLiteral("btnExcluir")));
        // The user does confirm, so it is the rows depending on this one that prevent the
        // deletion, not the answer.
        Responde(L(c.pergunta), QStringLiteral("Sim"));
        EXPECT_TRUE(user->lastMessage().contains(QStringLiteral("Existem outros registros que dependem")))
            << user->lastMessage().toStdString();
        ASSERT_TRUE(user->answer(QStringLiteral("OK")));
        // The row must survive in the table, and the list must go on showing it after the failed
        // delete.
        EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(L(c.tabela), L(c.condicao))),
                  QStringList{"1"});
        EXPECT_EQ(Lista().size(), 1);
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

} // namespace
} // namespace shelltest
