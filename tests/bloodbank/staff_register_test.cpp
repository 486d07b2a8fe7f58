// The staff register on the demo's database: from the menu it lists and inserts an
// employee with the next number, the municipality picked from its search; the name is
// required, a duplicate name only warns; a surname finds every employee holding it; the
// list prints with the municipality's header; a lookup's "Novo" shows only the record page
// and closes on a save or on "Cancelar".

#include "registers_fixture.h"

#include "core/shell/u_registro_telas.h"

namespace shelltest {
namespace {

// The tests share one starting point: the demo holds exactly employees 1 and 2. The number 3 given
// to a saved employee, the counts of 2 and the printed quantity all rest on it, so another demo
// employee would change them.
class StaffRegister : public RegistrosBs {
protected:
    static void SetUpTestSuite() { Registro(); }
    void AbreFuncionarios() { AbreDoMenu(QStringLiteral("Bs_Cad_Funcionarios"), QStringLiteral("frmFuncionarios")); }
    // Reads the table and not the screen, so it shows what was really saved. The order by code
    // puts the highest number last, which the last test uses to find the new employee.
    QStringList Funcionarios()
    {
        return Consulta(QStringLiteral("SELECT CD_FUNC, NOME FROM CADFUNC ORDER BY CD_FUNC"));
    }
};

TEST_F(StaffRegister, FromTheMenuAnEmployeeIsInsertedWithTheNextNumberAndPrinted)
{
    AbreFuncionarios();
    EXPECT_EQ(user->text(QStringLiteral("frmFuncionarios")), QStringLiteral(".: Cadastro de Funcionários"));
    EXPECT_TRUE(Lista().isEmpty());
    // The list stays empty until a search is made, and an empty description then brings every
    // employee.
    PesquisaDescricao(QString());
    EXPECT_EQ(Lista(), (QStringList{"1|JOAO PEREIRA LIMA|BIOMEDICO", "2|ANA PAULA ROCHA|TECNICA DE ENFERMAGEM"}));

    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    // The box is not touched again, so the "S" expected in the saved row comes from this initial
    // state.
    EXPECT_TRUE(user->properties(QStringLiteral("dbxFLG_ATIVO")).value("checked").toBool());
    // Counted before the name is left, because the duplicate warning comes at that moment; an
    // unused name must bring no message.
    const auto mensagens = user->messages().size();
    // Typed in lower case and expected in capitals in the table, as is the job title below.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("carla mendes"));
    EXPECT_EQ(user->messages().size(), mensagens) << user->lastMessage().toStdString();
    ASSERT_TRUE(user->pick(QStringLiteral("dbcSEXO"), QStringLiteral("F")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeCARGO"), QStringLiteral("motorista")));
    // Day first: 10/05/1990 must reach the table as 1990-05-10, the tenth of May.
    ASSERT_TRUE(user->type(QStringLiteral("dbeDATANASCIMENTO"), QStringLiteral("10/05/1990")));
    ASSERT_TRUE(user->type(QStringLiteral("dbeRG"), QStringLiteral("12345678")));

    // The municipality from its search: the code goes into the row, its name follows.
    ASSERT_TRUE(user->click(QStringLiteral("btnBusca_Municipio")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPesquisa_Simples"));
    ASSERT_TRUE(user->type(QStringLiteral("edConteudo"), QStringLiteral("RIBEIRAO")));
    // The form's name before the control keeps the click in the search window, whatever the screen
    // beneath it calls its own buttons.
    ASSERT_TRUE(user->click(QStringLiteral("frmPesquisa_Simples.btnPesquisa")));
    ASSERT_TRUE(user->clickRow(QStringLiteral("frmPesquisa_Simples.dbgLista"), 0));
    ASSERT_TRUE(user->click(QStringLiteral("btnok")));
    ASSERT_EQ(user->topForm(), QStringLiteral("frmFuncionarios"));
    EXPECT_EQ(user->text(QStringLiteral("dbeCD_MUNICIPIO")), QStringLiteral("3543402"));
    EXPECT_EQ(user->text(QStringLiteral("dbeMUNICIPIO")), QStringLiteral("RIBEIRAO PRETO"));
    EXPECT_EQ(user->focused(), QStringLiteral("btnSalvar"));

    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CD_FUNC, NOME, SEXO, CARGO, DATANASCIMENTO, RG, CD_MUNICIPIO, FLG_ATIVO "
                                      "FROM CADFUNC WHERE CD_FUNC = 3")),
              QStringList{"3|CARLA MENDES|F|MOTORISTA|1990-05-10|12345678|3543402|S"});
    // No search is made after the save, so the list must have taken in the new row by itself.
    EXPECT_TRUE(Lista().contains(QStringLiteral("3|CARLA MENDES|MOTORISTA")));

    const QString pdf = Texto(Imprime());
    // The quantity is the two demo employees plus the one just saved, and the birth date is
    // printed day first again.
    for (const char *texto : {"PREFEITURA MUNICIPAL DE CAMPINAS", "Relação de Funcionários", "Data nascimento",
                              "CARLA MENDES", "10/05/1990", "Quantidade: 3"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto << "\n" << pdf.toStdString();
}

TEST_F(StaffRegister, TheNameIsRequiredAndADuplicateOnlyWarns)
{
    AbreFuncionarios();
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("O nome do funcionário é obrigatório!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    // The refused save wrote nothing, and the same new row is still open for the name typed next.
    EXPECT_EQ(Funcionarios().size(), 2);

    // The exact name of an employee.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("ana paula rocha"));
    // The warning comes on leaving the field, before any save, and finds the name despite the
    // lower case. It does not block: the save below makes employee 3 a second ANA PAULA ROCHA.
    Responde(QStringLiteral("Já existe funcionário com o mesmo nome!"));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(Funcionarios(), (QStringList{"1|JOAO PEREIRA LIMA", "2|ANA PAULA ROCHA", "3|ANA PAULA ROCHA"}));

    // Changing an employee never warns of his own name.
    const int avisos = int(user->messages().size());
    ASSERT_TRUE(user->click(QStringLiteral("btnAlterar")));
    EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    // Employees 2 and 3 now share this name, so another row holds it whichever is being changed;
    // typing it again unchanged still brings no message.
    DigitaESai(QStringLiteral("dbeNOME"), QStringLiteral("ANA PAULA ROCHA"));
    EXPECT_EQ(user->messages().size(), avisos);
}

TEST_F(StaffRegister, ASurnameFindsEveryEmployeeHoldingItAnywhere)
{
    // This name begins with the surname that employee 2 has at the end, so one search covers both
    // positions.
    Executa(QStringLiteral("INSERT INTO CADFUNC (CD_FUNC, NOME, CARGO, FLG_ATIVO) VALUES (7, 'ROCHA MARIA SILVA', "
                           "'MOTORISTA', 'S')"));
    AbreFuncionarios();
    // The first case also has lower case and outer spaces, which must not stop the match; the last
    // finds nobody.
    const struct {
        const char *digitado;
        QStringList linhas;
    } casos[] = {
        {" rocha ", {"2|ANA PAULA ROCHA|TECNICA DE ENFERMAGEM", "7|ROCHA MARIA SILVA|MOTORISTA"}},
        {"LIMA", {"1|JOAO PEREIRA LIMA|BIOMEDICO"}},
        {"SOUZA", {}},
    };
    for (const auto &c : casos) {
        PesquisaDescricao(QString::fromUtf8(c.digitado));
        QStringList lista = Lista();
        // Sorted so that the screen's own order does not matter. The sort is by text, which suits
        // one-digit numbers; "10|" would come before "2|".
        lista.sort();
        EXPECT_EQ(lista, c.linhas) << c.digitado;
        EXPECT_EQ(user->isVisible(QStringLiteral("pnNavegar")), !c.linhas.isEmpty()) << c.digitado;
    }
}

TEST_F(StaffRegister, ALookupsNewEntryShowsOnlyTheRecordPageAndClosesOnSaveOrCancel)
{
    // The screen is not opened from the menu here, so the test starts the session itself.
    ASSERT_NO_FATAL_FAILURE(IniciaAdministrador());
    // A failed ASSERT inside the lambda leaves only the lambda, and the test goes on after the
    // call.
    const auto abre = [this] {
        // Opened this way the screen is already on a new record, so the name can be typed without
        // "Incluir".
        NaSessao([] { MostraTelaModal(QStringLiteral("TfrmFuncionarios"), 10, QString()); });
        ASSERT_EQ(user->topForm(), QStringLiteral("frmFuncionarios"));
        EXPECT_TRUE(NaPagina(QStringLiteral("tsCadastro")));
        EXPECT_FALSE(user->isVisible(QStringLiteral("tsVisualizar")));
        // The list's tab cannot be chosen.
        EXPECT_FALSE(user->select(QStringLiteral("pgcPrincipal"), 1));
        EXPECT_EQ(user->focused(), QStringLiteral("dbeNOME"));
    };
    abre();
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("DESISTENTE")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    EXPECT_EQ(Funcionarios().size(), 2);

    abre();
    ASSERT_TRUE(user->type(QStringLiteral("dbeNOME"), QStringLiteral("PEDRO ALVES")));
    ASSERT_TRUE(user->click(QStringLiteral("btnSalvar")));
    Responde(QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(user->topForm(), QStringLiteral("MainForm"));
    // The entry cancelled before took no number, so this one is still 3.
    EXPECT_EQ(Funcionarios().last(), QStringLiteral("3|PEDRO ALVES"));
}

} // namespace
} // namespace shelltest
