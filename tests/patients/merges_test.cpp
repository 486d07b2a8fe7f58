// The operations of the address and medicine registers that rewrite other tables, through
// the test driver on a fixture that names the row that goes in every table they rewrite
// (donors and address histories included): the neighbourhood, street and medicine merges
// and the street code change move every reference and delete the old row; a trigger that
// fails one of their statements leaves every table as it was; they show and run only with
// the register's "EXC" right.

#include "pacientes_fixture.h"

#include "core/data/u_dm_principal.h"
#include "platform/web/protocol.h"
#include "platform/web/session.h"

#include <QJsonDocument>

namespace shelltest {
namespace {

// Adds to the demo rows one row per rewritten table, all naming neighbourhood 00020, and most of
// them street 3 as well. The tests take a Referencias() snapshot, run an operation through the
// screen and compare with a second snapshot, so a table missing from SetUp or from Referencias()
// would go unchecked.
class Reescritas : public CadastrosPaciente {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the UPDATE statements below change rows it loads,
        // namely patient 2, donor 1 and street 3.
        CadastrosPaciente::SetUp();
        // A second Centro, named by a row of every table the neighbourhood merge rewrites.
        Executa(QStringLiteral("INSERT INTO REGIAO (CD_BAIRRO, DESCRICAO, CD_MUNICIPIO) VALUES ('00020', "
                               "'CENTRO VELHO', '3509502')"));
        // The patient's address text and CEP are left as the demo has them, so they differ from
        // street 3's. A neighbourhood merge must leave that text alone, while a street merge must
        // overwrite it.
        Executa(QStringLiteral("UPDATE CADSOCIAL SET CD_BAIRRO = '00020', CD_LOGRADOURO = 3 WHERE NMATRICULA = 2"));
        // Family '0002' is the key by which Referencias() finds this household again, so the two
        // must change together.
        Executa(QStringLiteral("INSERT INTO DOMICILIO (SEGMENTO, AREA, MICROAREA, FAMILIA, CD_LOGRADOURO, ENDERECO, "
                               "CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES ('02', '0002', '02', '0002', 3, 'HEITOR "
                               "PENTEADO', '00020', '13087-000', '3509502')"));
        // The donor carries a full copy of street 3's address, name and CEP included, so a street
        // merge has something to replace here.
        Executa(QStringLiteral("UPDATE BS_DOADOR SET CD_BAIRRO = '00020', CD_LOGRADOURO = 3, ENDERECO = 'HEITOR "
                               "PENTEADO', CEP = '13087-000' WHERE CD_DOADOR = 1"));
        Executa(QStringLiteral("INSERT INTO VS_ESTABELECIMENTO (ID_ESTABELECIMENTO, CD_LOGRADOURO, ENDERECO, "
                               "CD_BAIRRO, CEP, CD_MUNICIPIO) VALUES (1, 3, 'HEITOR PENTEADO', '00020', '13087-000', "
                               "'3509502')"));
        // This table and the next are given a neighbourhood but no street, so the street
        // operations have nothing to move in them.
        Executa(QStringLiteral("INSERT INTO ZOONOSE (ID_ZOONOSE, CD_BAIRRO) VALUES (1, '00020')"));
        Executa(QStringLiteral("INSERT INTO VIG_EPIDEMIOLOGICA (ID_VIG_EPIDEMIOLOGICA, CD_BAIRRO) VALUES (1, "
                               "'00020')"));
        // Street 3 itself lies in the neighbourhood that goes. The merge must therefore rewrite
        // the street register too, and a change of the street's code must carry 00020 over to the
        // new row.
        Executa(QStringLiteral("UPDATE RUAS SET CD_BAIRRO = '00020' WHERE CD_LOGRADOURO = 3"));
        // The old address is deliberately unlike any street's name. If a merge copied the kept
        // street's address into the history instead of moving the code alone, this text would be
        // lost and the tests would show it.
        Executa(QStringLiteral("INSERT INTO PSF_HISTORICO (ID_PSF_HISTORICO, NMATRICULA, CD_LOGRADOURO, ENDERECO, "
                               "CD_BAIRRO) VALUES (1, 2, 3, 'ENDERECO ANTIGO', '00020')"));
    }
    // Every referring row of the fixture, "table.column=value", to compare before and after.
    QStringList Referencias()
    {
        // A line is the table's name and its cells joined by a bar, such as ZOONOSE|00020. The
        // lines come in the order of the queries, and one test compares the whole list, so a query
        // added here needs its expected line there as well.
        QStringList linhas;
        // Rows are picked by keys the operations leave alone, or by both the old and the new key:
        // street 3 becomes 500 in the code change, so IN (3, 500) finds the same street before and
        // after. The queries that can return several rows are ordered, which keeps the comparison
        // stable.
        for (const char *sql : {"SELECT 'CADSOCIAL', CD_BAIRRO, CD_LOGRADOURO, ENDERECO, CEP, CD_MUNICIPIO FROM "
                                "CADSOCIAL WHERE NMATRICULA = 2",
                                "SELECT 'DOMICILIO', CD_BAIRRO, CD_LOGRADOURO, ENDERECO, CEP, CD_MUNICIPIO FROM "
                                "DOMICILIO WHERE FAMILIA = '0002'",
                                "SELECT 'BS_DOADOR', CD_BAIRRO, CD_LOGRADOURO, ENDERECO, CEP, CD_MUNICIPIO FROM "
                                "BS_DOADOR WHERE CD_DOADOR = 1",
                                "SELECT 'VS_ESTABELECIMENTO', CD_BAIRRO, CD_LOGRADOURO, ENDERECO, CEP, CD_MUNICIPIO "
                                "FROM VS_ESTABELECIMENTO",
                                "SELECT 'ZOONOSE', CD_BAIRRO FROM ZOONOSE",
                                "SELECT 'VIG_EPIDEMIOLOGICA', CD_BAIRRO FROM VIG_EPIDEMIOLOGICA",
                                "SELECT 'RUAS', CD_BAIRRO FROM RUAS WHERE CD_LOGRADOURO IN (3, 500)",
                                "SELECT 'PSF_HISTORICO', CD_BAIRRO, CD_LOGRADOURO, ENDERECO FROM PSF_HISTORICO",
                                "SELECT 'REGIAO', CD_BAIRRO FROM REGIAO WHERE CD_BAIRRO IN ('00001', '00020') "
                                "ORDER BY 2",
                                "SELECT 'RUAS.CODIGOS', CD_LOGRADOURO, NOME, CEP FROM RUAS WHERE CD_LOGRADOURO IN (2, "
                                "3, 500) ORDER BY 2"})
            linhas << Consulta(QLatin1String(sql));
        return linhas;
    }
    // The list's rows by their first cell, the first clicked, the second Ctrl-clicked: the
    // second one stays.
    void Escolhe(const QString &Sai, const QString &Fica)
    {
        // The list is read afresh on each call, because a search or an earlier merge may have
        // changed the row numbers.
        const QStringList lista = Lista();
        // The whole first cell is compared, so looking for street 2 cannot stop at a longer code
        // that merely contains a 2.
        const auto linha = [&](const QString &codigo) {
            for (int i = 0; i < lista.size(); ++i)
                if (lista[i].section(u'|', 0, 0) == codigo)
                    return i;
            // A code that is not listed gives -1, which is no row; if the selection then fails,
            // the assertion prints the list to show what was there.
            return -1;
        };
        ASSERT_TRUE(user->selectRows(QStringLiteral("dbgLista"), {linha(Sai), linha(Fica)}))
            << lista.join(u'\n').toStdString();
    }
};

// Goes through the merge in three stages on one screen: a wrong selection, a refused confirmation
// and a confirmed one. The first two must leave the snapshot untouched before the third is allowed
// to change it.
TEST_F(Reescritas, ANeighbourhoodMergeMovesEveryReferenceToTheKeptOne)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmBairros"), 0, QStringLiteral("frmBairros")));
    // The search text has to bring up both CENTRO and CENTRO VELHO, since the two rows are
    // selected from the same list.
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("CENTRO")));
    // One row, then three: the instructions, and nothing changes.
    const QStringList antes = Referencias();
    ASSERT_TRUE(user->clickRow(QStringLiteral("dbgLista"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // The expected text is built by the application's own function, so this checks which message
    // appears and for which register, not how it is worded. The confirmation below is compared the
    // same way.
    EXPECT_EQ(NovasMensagens(), QStringList{Tdm::UnificarMontaMensagem(QStringLiteral("BAIRROS"))});
    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("00020"), QStringLiteral("00001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // The question names both, with the patients' count of each; "Não" changes nothing.
    EXPECT_EQ(user->lastMessage(),
              Tdm::UnificarMontaConfirmacao(QStringLiteral("00020"), QStringLiteral("CENTRO VELHO com 1 referência(s)"),
                                            QStringLiteral("00001"), QStringLiteral("CENTRO com 1 referência(s)")));
    ASSERT_TRUE(user->answer(QStringLiteral("Não")));
    EXPECT_EQ(Referencias(), antes);

    // The two rows are not selected again: answering "Não" leaves the selection in place, and the
    // same click asks once more.
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    // The counts are those taken before the move. CENTRO is still given 1 reference here, although
    // with patient 2 added it now has 2.
    Responde(QStringLiteral("Bairro unificado\r\rBairro: CENTRO VELHO com 1 referência(s)\r\rSubstituído pelo: "
                            "CENTRO com 1 referência(s)"));
    // The neighbourhood code is the one thing that changes: 00020 becomes 00001, while street
    // codes, address texts and CEPs stay. REGIAO shows a single line because the row of 00020 is
    // gone, and both streets keep their own codes.
    EXPECT_EQ(
        Referencias(),
        (QStringList{"CADSOCIAL|00001|3|AV. ANCHIETA|13015-904|3509502",
                     "DOMICILIO|00001|3|HEITOR PENTEADO|13087-000|3509502",
                     "BS_DOADOR|00001|3|HEITOR PENTEADO|13087-000|3509502",
                     "VS_ESTABELECIMENTO|00001|3|HEITOR PENTEADO|13087-000|3509502", "ZOONOSE|00001",
                     "VIG_EPIDEMIOLOGICA|00001", "RUAS|00001", "PSF_HISTORICO|00001|3|ENDERECO ANTIGO", "REGIAO|00001",
                     "RUAS.CODIGOS|2|MARIA MONTEIRO|13025-151", "RUAS.CODIGOS|3|HEITOR PENTEADO|13087-000"}));
    // The list on the page must be refreshed by the merge itself, as the test does not search
    // again.
    EXPECT_FALSE(Lista().join(u'\n').contains(QStringLiteral("CENTRO VELHO")));
    // The log line names the code that went first and the code that stayed second, which is the
    // one trace of the direction of the merge.
    EXPECT_TRUE(LinhasLog().last().contains(QStringLiteral("UNIFICOU O BAIRRO 00020 NO BAIRRO 00001")));
}

// Unlike the neighbourhood merge, this one also replaces the address text stored with each
// reference. Two merges are chained, so patient 2 goes from street 3 to 2 and then to 13015904.
TEST_F(Reescritas, AStreetMergeCopiesTheKeptAddressAndMovesEveryReference)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 0, QStringLiteral("frmLogradouros")));
    // An empty search text is used because the three streets needed below have no common name to
    // search for.
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
    // A street imported from the postal service never goes: clicked first, it is refused.
    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("13015904"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // The refusal comes in place of the question, so there is nothing to answer before the next
    // selection.
    EXPECT_EQ(NovasMensagens(),
              QStringList{"O logradouro 13015904 foi importado via ws dos correios! \r\rEle não pode ser unificado!"});

    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("3"), QStringLiteral("2")));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // The question's opening is enough here; the names and counts are checked in full in the
    // closing message.
    EXPECT_TRUE(RespondePergunta(QStringLiteral("Sim")).startsWith(QStringLiteral("Substituir o cadastro: ")));
    EXPECT_EQ(NovasMensagens(),
              QStringList{"Logradouro unificado\r\rLogradouro: HEITOR PENTEADO com 1 "
                          "referência(s)\r\rSubstituído pelo: MARIA MONTEIRO com 1 referência(s)"});
    // The address copies take the kept street's name, CEP, neighbourhood and municipality;
    // the address history keeps the address it had.
    const QStringList depois = Referencias();
    // Single lines are looked up instead of comparing the whole list, since rows a street merge
    // does not concern are in the snapshot too. The history line shows the difference: its street
    // becomes 2, but it keeps neighbourhood 00020 and its old text, while the address copies go to
    // 00002.
    for (const char *linha :
         {"CADSOCIAL|00002|2|MARIA MONTEIRO|13025-151|3509502", "DOMICILIO|00002|2|MARIA MONTEIRO|13025-151|3509502",
          "BS_DOADOR|00002|2|MARIA MONTEIRO|13025-151|3509502",
          "VS_ESTABELECIMENTO|00002|2|MARIA MONTEIRO|13025-151|3509502", "PSF_HISTORICO|00020|2|ENDERECO ANTIGO",
          "RUAS.CODIGOS|2|MARIA MONTEIRO|13025-151"})
        EXPECT_TRUE(depois.contains(QLatin1String(linha))) << linha << "\n" << depois.join(u'\n').toStdString();
    // Street 3 must be gone from the register, not just left without references.
    EXPECT_FALSE(depois.contains(QStringLiteral("RUAS.CODIGOS|3|HEITOR PENTEADO|13087-000")));

    // With the roles swapped, a street from the postal service may stay.
    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("2"), QStringLiteral("13015904")));
    // What is refused above depends on which street goes, not on the pair: here 2 goes and the
    // imported street stays, so the question appears.
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    RespondePergunta(QStringLiteral("Sim"));
    EXPECT_EQ(NovasMensagens().size(), 1);
    // Both patients end with the name, CEP and neighbourhood of 13015904. For patient 2 this also
    // proves that an address already rewritten by one merge is rewritten again by the next.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_LOGRADOURO, ENDERECO, CEP, CD_BAIRRO FROM CADSOCIAL WHERE "
                                      "NMATRICULA IN (2, 3) ORDER BY NMATRICULA")),
              (QStringList{"13015904|AVENIDA ANCHIETA|13015-904|00001", "13015904|AVENIDA ANCHIETA|13015-904|00001"}));
}

// The new code is a whole number 1..2147483647, trimmed; anything else, or a code in use,
// is refused before anything is written.
TEST_F(Reescritas, AStreetsCodeChangeTakesItsRowAndItsReferencesToTheNewCode)
{
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmLogradouros"), 0, QStringLiteral("frmLogradouros")));
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    // Leaving the code box runs the search, which makes street 3 the one the code change will act
    // on.
    DigitaESai(QStringLiteral("edCodigo"), QStringLiteral("3"));
    const QStringList antes = Referencias();
    // The refusals sit at the edges of the rule: 0 is one below the lowest code, 2147483648 one
    // above the largest signed 32-bit number, and 5.0 is numeric but not written as a whole
    // number. Code 1 passes the format test and fails because another street has it.
    const struct {
        const char *digitado, *mensagem;
    } recusados[] = {{"abc", "Código inválido!"}, {"0", "Código inválido!"},
                     {"-5", "Código inválido!"},  {"2147483648", "Código inválido!"},
                     {"5.0", "Código inválido!"}, {"1", "Já existe um logradouro com esse código!"}};
    // A failed ASSERT leaves the lambda alone, not the test, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE. The lambda has to return void for ASSERT to compile.
    const auto troca = [this](const char *digitado) {
        ASSERT_TRUE(user->click(QStringLiteral("btnTroca")));
        ASSERT_EQ(user->topForm(), QStringLiteral("frmCaixaTexto"));
        ASSERT_TRUE(user->type(QStringLiteral("memTexto"), QLatin1String(digitado)));
        ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
    };
    for (const auto &r : recusados) {
        ASSERT_NO_FATAL_FAILURE(troca(r.digitado));
        EXPECT_EQ(NovasMensagens(), QStringList{QString::fromUtf8(r.mensagem)}) << r.digitado;
    }
    // One comparison after the six refusals is enough: a write by any of them would still show
    // here.
    EXPECT_EQ(Referencias(), antes);

    ASSERT_NO_FATAL_FAILURE(troca(" 500 "));
    // A successful change says nothing; the new code on the screen is the user's sign that it
    // worked.
    EXPECT_TRUE(NovasMensagens().isEmpty());
    // The search box must follow the street to 500. Had it kept 3, the list would be searching for
    // a code that no longer exists.
    EXPECT_EQ(user->text(QStringLiteral("edCodigo")), QStringLiteral("500"));
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().startsWith(QStringLiteral("500|AVENIDA|HEITOR PENTEADO|CENTRO VELHO|13087-000")));
    // The row under the new code must carry the other columns over unchanged, including
    // neighbourhood 00020.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_TIPOLOGR, NOME, CD_BAIRRO, CEP, CD_MUNICIPIO FROM RUAS WHERE "
                                      "CD_LOGRADOURO = 500")),
              QStringList{"2|HEITOR PENTEADO|00020|13087-000|3509502"});
    // These are the tables of the fixture that hold a street code. RUAS is among them to prove
    // that the old row is gone and not merely copied.
    for (const char *tabela : {"CADSOCIAL", "DOMICILIO", "BS_DOADOR", "VS_ESTABELECIMENTO", "PSF_HISTORICO", "RUAS"})
        EXPECT_EQ(
            Consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CD_LOGRADOURO = 3").arg(QLatin1String(tabela))),
            QStringList{"0"})
            << tabela;
    // No rows left under code 3 would also be true if the reference had been emptied or deleted;
    // this shows that patient 2 really arrived at 500.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM CADSOCIAL WHERE CD_LOGRADOURO = 500")), QStringList{"1"});
}

// A merge can leave a patient with the same medicine twice. Patient 1 has medicines 1 and 2, which
// would both become 1, so one item has to go; patient 3 has just medicine 2 and must keep an item
// that now names 1.
TEST_F(Reescritas, AMedicinesMergeMovesPrescriptionsAndKeepsOneItemPerPatient)
{
    // Patient 1 takes both; patient 3 only the one that goes.
    for (const char *paciente : {"1", "3"})
        Executa(QStringLiteral("INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (%1, '2', "
                               "2)")
                    .arg(QLatin1String(paciente)));
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(
        Abre(QStringLiteral("TfrmOutros_Medicamentos"), 0, QStringLiteral("frmOutros_Medicamentos")));
    // Both medicines have DIPIRONA in their description, so one search lists the row that goes and
    // the row that stays.
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("DIPIRONA")));
    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("2"), QStringLiteral("1")));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // Two continuous-use items name medicine 2 at this point, those of patients 1 and 3, yet the
    // count reads 1: those items are not part of it.
    EXPECT_EQ(
        user->lastMessage(),
        QStringLiteral("Deseja realmente substituir o medicamento: \r\r2-DIPIRONA SODICA GOTAS 500MG/ML com 1 "
                       "referência(s)\r\rPelo medicamento: \r\r1-DIPIRONA GOTAS 500MG/ML com 1 referência(s)\r\r\r"
                       "Atenção, pois esta alteração não terá como ser desfeita!\r\rConfirma mesmo assim?"));
    ASSERT_TRUE(user->answer(QStringLiteral("Sim")));
    Responde(QStringLiteral("Unificação realizada com sucesso!"));
    // Prescriptions are moved but not thinned out: the two prescriptions remain, each with its
    // item now naming medicine 1.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT ID_RECEITA, ITEM, CD_MEDICAMENTO FROM RECEITA_ITEM WHERE CD_MEDICAMENTO "
                                      "IS NOT NULL ORDER BY 1, 2")),
              (QStringList{"1|1|1", "2|1|1"}));
    // Patient 1 is left with one line instead of two. Patient 3's item was inserted as item 2 with
    // medicine 2 and reads back as item 1 with medicine 1.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT NMATRICULA, CD_ITEM, CD_MEDICAMENTO FROM CADSOCIAL_CONTINUO WHERE "
                                      "CD_MEDICAMENTO IS NOT NULL ORDER BY 1")),
              (QStringList{"1|1|1", "3|1|1"}));
    // Medicine 2 is deleted, and medicine 3, which took no part, is still there.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_MEDICAMENTO FROM CADEST_OUTROS ORDER BY 1")), (QStringList{"1", "3"}));
}

// Every operation runs whole or not at all: a trigger that refuses one of its statements (the
// delete of the row that goes, or the last table rewritten) leaves every table as it was,
// and the user is told. Each trigger refuses only its own case's rows.
TEST_F(Reescritas, AFailingStatementLeavesEveryTableUnchanged)
{
    // The exception has to exist before the triggers, because their bodies name it.
    CriaExcecao(QStringLiteral("E_TESTE_RECUSA"), QStringLiteral("Comando recusado pelo teste"));
    // The first text is the middle of a CREATE TRIGGER statement, from the table's name to the
    // condition; the loop below adds the rest. A code change has no row that stays, hence the null
    // in its case.
    const struct {
        const char *gatilho, *classe, *tela, *sai, *fica;
        bool troca;
    } casos[] = {
        {"REGIAO BEFORE DELETE AS BEGIN IF (OLD.CD_BAIRRO = '00020')", "TfrmBairros", "frmBairros", "00020", "00001",
         false},
        {"RUAS BEFORE DELETE AS BEGIN IF (OLD.CD_LOGRADOURO = 3)", "TfrmLogradouros", "frmLogradouros", "3", "2",
         false},
        {"PSF_HISTORICO BEFORE UPDATE AS BEGIN IF (NEW.CD_LOGRADOURO = 500)", "TfrmLogradouros", "frmLogradouros", "3",
         nullptr, true},
        {"CADEST_OUTROS BEFORE DELETE AS BEGIN IF (OLD.CD_MEDICAMENTO = 2)", "TfrmOutros_Medicamentos",
         "frmOutros_Medicamentos", "2", "1", false},
    };
    int n = 0;
    // The first case becomes CREATE TRIGGER T_TESTE_RECUSA_1 FOR REGIAO BEFORE DELETE AS BEGIN IF
    // (OLD.CD_BAIRRO = '00020') THEN EXCEPTION E_TESTE_RECUSA; END. The four triggers exist
    // together for the whole test; the history one waits for code 500, so the merge of street 3
    // into 2 passes it and reaches its own refused delete.
    for (const auto &c : casos)
        ExecutaComoDono(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA_%1 FOR %2 THEN EXCEPTION E_TESTE_RECUSA; END")
                            .arg(++n)
                            .arg(QLatin1String(c.gatilho)));
    // Gives the medicine merge a continuous-use item to rewrite before its last statement fails,
    // so that there is work to undo.
    Executa(QStringLiteral("INSERT INTO CADSOCIAL_CONTINUO (NMATRICULA, CD_ITEM, CD_MEDICAMENTO) VALUES (3, '2', 2)"));
    // Adds the three medicine tables, which Referencias() does not read.
    const auto tudo = [this] {
        return Referencias() + Consulta(QStringLiteral("SELECT * FROM RECEITA_ITEM ORDER BY 1, 2")) +
            Consulta(
                   QStringLiteral("SELECT NMATRICULA, CD_ITEM, CD_MEDICAMENTO FROM CADSOCIAL_CONTINUO ORDER BY 1, 2")) +
            Consulta(QStringLiteral("SELECT CD_MEDICAMENTO FROM CADEST_OUTROS ORDER BY 1"));
    };
    // One snapshot serves the four cases, because a case that rolls back properly leaves the next
    // one the same starting data.
    const QStringList antes = tudo();
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gatilho);
        ASSERT_NO_FATAL_FAILURE(Abre(QLatin1String(c.classe), 0, QLatin1String(c.tela)));
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
        // The code change takes its value from the text form and asks no question, so it goes
        // straight from "OK" to the error message.
        if (c.troca) {
            ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
            DigitaESai(QStringLiteral("edCodigo"), QLatin1String(c.sai));
            ASSERT_TRUE(user->click(QStringLiteral("btnTroca")));
            // This must be the code the history trigger watches for; with another number the
            // change would succeed.
            ASSERT_TRUE(user->type(QStringLiteral("memTexto"), QStringLiteral("500")));
            ASSERT_TRUE(user->click(QStringLiteral("btnOk")));
        } else {
            ASSERT_NO_FATAL_FAILURE(Escolhe(QLatin1String(c.sai), QLatin1String(c.fica)));
            ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
            RespondePergunta(QStringLiteral("Sim"));
        }
        const QStringList mensagens = NovasMensagens();
        // Exactly one message, so that a success message shown along with the error would fail the
        // test.
        ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u'\n').toStdString();
        EXPECT_TRUE(mensagens.first().contains(QStringLiteral("Comando recusado pelo teste")))
            << mensagens.first().toStdString();
        EXPECT_EQ(tudo(), antes);
        // The screen is closed so that the next case opens its own register with nothing left
        // above or below it.
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
}

// Merges and code changes cannot be undone and have no right of their own: they follow the
// register's "EXC" right, which the handler reads again.
TEST_F(Reescritas, WithoutTheDeleteRightTheOperationsHideAndAForgedClickIsDropped)
{
    // The reception profile may insert and change addresses, not delete them.
    ASSERT_NO_FATAL_FAILURE(IniciaRecepcao());
    for (const auto &[classe, tela] :
         {std::pair{"TfrmBairros", "frmBairros"}, std::pair{"TfrmLogradouros", "frmLogradouros"},
          std::pair{"TfrmOutros_Medicamentos", "frmOutros_Medicamentos"}}) {
        ASSERT_NO_FATAL_FAILURE(Abre(QLatin1String(classe), 0, QLatin1String(tela)));
        // A visible insert button shows that the profile does reach this register, so the hidden
        // buttons come from the missing delete right and not from a lack of access.
        EXPECT_TRUE(user->isVisible(QStringLiteral("btnIncluir"))) << classe;
        EXPECT_FALSE(user->isVisible(QStringLiteral("btnExcluir"))) << classe;
        EXPECT_FALSE(user->isVisible(QStringLiteral("btnUnificar"))) << classe;
        // Among the three registers, the code change is looked for on the street one.
        if (QLatin1String(classe) == u"TfrmLogradouros") {
            EXPECT_FALSE(user->isVisible(QStringLiteral("btnTroca")));
        }
        ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QString()));
        // Two rows are selected so that the merge would have what it needs; the missing right is
        // then what stands in its way.
        ASSERT_TRUE(user->selectRows(QStringLiteral("dbgLista"), {0, 1}));
        // The page cannot click it; a forged event is dropped by the session.
        EXPECT_FALSE(user->click(QStringLiteral("btnUnificar")));
        // The event carries the next sequence number and the real ids of the form and the button,
        // so it cannot be dropped for being malformed or out of order, which would prove nothing
        // about the hidden button.
        const QJsonObject forjado{{"seq", double(user->nextSeq())},
                                  {"form", user->properties(QLatin1String(tela)).value("id")},
                                  {"control", user->properties(QStringLiteral("btnUnificar")).value("id")},
                                  {"type", "click"}};
        // Sent raw because the driver's own click has just refused the hidden button and would
        // never reach the session.
        user->sendRaw(QJsonDocument(forjado).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(NovasMensagens().isEmpty()) << classe;
        ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    }
    // Five is the demo's four neighbourhoods plus the one SetUp adds, so none was merged away.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM REGIAO")), QStringList{"5"});

    // A right taken away while the screen shows: the handler asks the rights again.
    user.reset();
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    ASSERT_NO_FATAL_FAILURE(Abre(QStringLiteral("TfrmBairros"), 0, QStringLiteral("frmBairros")));
    ASSERT_TRUE(user->isVisible(QStringLiteral("btnUnificar")));
    // The right goes after the screen has been drawn, so the button stays visible and clickable.
    // Hiding it cannot help here, and the handler's own reading of the rights is what gets tested.
    Executa(QStringLiteral("UPDATE PERMISSAO SET EXC = 'N' WHERE CODIGO = 1 AND OPCAO = 'acCadBairro'"));
    ASSERT_NO_FATAL_FAILURE(PesquisaDescricao(QStringLiteral("CENTRO")));
    ASSERT_NO_FATAL_FAILURE(Escolhe(QStringLiteral("00020"), QStringLiteral("00001")));
    ASSERT_TRUE(user->click(QStringLiteral("btnUnificar")));
    // The handler stops without a word: neither the question nor an error is shown.
    EXPECT_TRUE(NovasMensagens().isEmpty());
    // A depth of 1 is the register's screen alone, so no confirmation is waiting on top of it.
    EXPECT_EQ(user->modalDepth(), 1);
    EXPECT_EQ(Consulta(QStringLiteral("SELECT COUNT(*) FROM REGIAO WHERE CD_BAIRRO = '00020'")), QStringList{"1"});
}

} // namespace
} // namespace shelltest
