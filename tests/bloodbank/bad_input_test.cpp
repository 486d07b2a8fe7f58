// What the user types that the database cannot take never reaches the user as the engine's
// English: characters outside WIN1252 (an emoji, a CJK letter), a text longer than its
// column, a number beyond its column's range, a list of more than 1,500 numbers. Each gets
// a Portuguese sentence naming the field, the screen keeps what was typed, and nothing is
// written. Searches and record fields of the blood bank's screens, from the menu of the
// development run's administrator.

#include "registers_fixture.h"

namespace shelltest {
namespace {

const QString Emoji = QStringLiteral("ANA \U0001F600");
const QString Cjk = QStringLiteral("MOTORISTA \u6F22");

// "1,2,...,n"
QString Numeros(int n)
{
    QStringList numeros;
    for (int i = 1; i <= n; ++i)
        numeros << QString::number(i);
    return numeros.join(QLatin1Char(','));
}

// A screen of the menu, the field typed in, what is typed, and the message it gets.
struct Caso {
    const char *acao, *tela, *campo;
    QString digitado, mensagem;
    const char *outro = nullptr; // a field typed before, which keeps its text
};

class BadInput : public RegistrosBs {
protected:
    static void SetUpTestSuite() { Registro(); }

    // Every table a case could write, whole.
    QStringList Banco()
    {
        return Consulta(QStringLiteral("SELECT * FROM CADFUNC ORDER BY CD_FUNC")) +
            Consulta(QStringLiteral("SELECT * FROM BS_REQUISICAO ORDER BY CD_UNIDADE, CD_REQUISICAO")) +
            Consulta(QStringLiteral("SELECT * FROM BS_BOLSA ORDER BY CD_BOLSA"));
    }
    // The case's screen from the menu, in a fresh session; the case as the failures name it.
    std::string Abre(const Caso &c)
    {
        user.reset();
        AbreDoMenu(QString::fromLatin1(c.acao), QString::fromLatin1(c.tela));
        return std::string(c.tela) + " " + c.campo + " " + c.digitado.left(20).toStdString();
    }
    // Runs `acao` and gives the messages it showed, each answered.
    template <class Acao> QStringList Mensagens(Acao acao)
    {
        const qsizetype antes = user->messages().size();
        acao();
        const QStringList novas = user->messages().mid(antes);
        for (qsizetype i = 0; i < novas.size(); ++i)
            user->answer(QStringLiteral("OK"));
        return novas;
    }
};

// A search's text goes to the database only as a parameter: refused, the search box keeps
// the text and the focus, the list stays as it was, and nothing is written.
TEST_F(BadInput, ASearchTextTheDatabaseCannotTakeIsToldNamingTheSearchField)
{
    const Caso casos[] = {
        {"Bs_Cad_Funcionarios", "frmFuncionarios", "edNome", Emoji,
         "O campo \"Nome\" tem caracteres que o sistema não aceita (emojis, símbolos ou letras de outros alfabetos). "
         "Apague-os e tente novamente."},
        {"Bs_Cad_Funcionarios", "frmFuncionarios", "edNome", QString(59, u'A'),
         "O texto do campo \"Nome\" é longo demais: informe no máximo 58 caracteres."},
        // A search by more than its box names the field the refused value came from.
        {"Bs_Doacao", "frmDoacoes", "edPaciente", QStringLiteral("MARIA \u6F22"),
         "O campo \"Paciente\" tem caracteres que o sistema não aceita (emojis, símbolos ou letras de outros "
         "alfabetos). Apague-os e tente novamente."},
        {"Bs_Requisicao", "frmRequisicoes", "edPaciente", QStringLiteral("JOSE \u6F22"),
         "O campo \"Paciente\" tem caracteres que o sistema não aceita (emojis, símbolos ou letras de outros "
         "alfabetos). Apague-os e tente novamente."},
        {"Bs_Requisicao", "frmRequisicoes", "edCodigoReq", Numeros(1501),
         "A lista do campo \"Código da Requisição\" tem valores demais: informe no máximo 1.500 de cada vez."},
        {"Bs_Requisicao", "frmRequisicoes", "edCodigoReq", QStringLiteral("99999999999"),
         "O número do campo \"Código da Requisição\" está fora do limite aceito. Confira o valor e tente novamente."},
    };
    for (const Caso &c : casos) {
        const std::string oque = Abre(c);
        ASSERT_FALSE(HasFatalFailure()) << oque;
        const QStringList antes = Banco();
        ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1)) << oque;
        const QStringList listados = Lista();
        const QString campo = QString::fromLatin1(c.campo);
        ASSERT_TRUE(user->type(campo, c.digitado)) << oque;
        EXPECT_EQ(Mensagens([&] { user->click(QStringLiteral("btnPesquisa")); }), QStringList{c.mensagem}) << oque;
        EXPECT_EQ(user->text(campo), c.digitado) << oque;
        EXPECT_EQ(user->focused(), campo) << oque;
        EXPECT_EQ(Lista(), listados) << oque;
        EXPECT_EQ(Banco(), antes) << oque;
    }
    // A list of as many numbers as the engine takes is searched as any other.
    Abre({"Bs_Requisicao", "frmRequisicoes", "edCodigoReq"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(user->select(QStringLiteral("pgcPrincipal"), 1));
    ASSERT_TRUE(user->type(QStringLiteral("edCodigoReq"), Numeros(1500)));
    EXPECT_EQ(Mensagens([&] { user->click(QStringLiteral("btnPesquisa")); }), QStringList());
    EXPECT_EQ(Lista().size(), Consulta(QStringLiteral("SELECT 1 FROM BS_REQUISICAO WHERE CD_UNIDADE = 1")).size());
}

// Typed into a record's field, a value its column cannot hold is refused at once, naming the
// field: the record stays in edit with everything else typed, and the refused value is never
// written, not even by the save that follows.
TEST_F(BadInput, ARecordFieldRefusesWhatItsColumnCannotHoldAndTheSaveWritesNoneOfIt)
{
    const Caso casos[] = {
        {"Bs_Cad_Funcionarios", "frmFuncionarios", "dbeNOME", Emoji,
         "O campo \"Nome\" não aceita o caractere \"\U0001F600\": emojis, símbolos e letras de outros alfabetos não "
         "podem ser gravados.",
         "dbeRG"},
        {"Bs_Cad_Funcionarios", "frmFuncionarios", "dbeCARGO", Cjk,
         "O campo \"Cargo\" não aceita o caractere \"\u6F22\": emojis, símbolos e letras de outros alfabetos não "
         "podem ser gravados.",
         "dbeRG"},
        {"Bs_Cad_Funcionarios", "frmFuncionarios", "dbeCARGO", QString(41, u'C'),
         "O texto digitado tem 41 caracteres; o campo \"Cargo\" aceita no máximo 40.", "dbeRG"},
        {"Bs_Entrada_Bolsa", "frmBolsas", "dbeCD_ORIGEM", QStringLiteral("99999999999"),
         "O número 99999999999 está fora do limite do campo \"Origem\" (de -2147483648 a 2147483647).",
         "dbeINICIAIS_DOADOR"},
    };
    for (const Caso &c : casos) {
        const std::string oque = Abre(c);
        ASSERT_FALSE(HasFatalFailure()) << oque;
        const QStringList antes = Banco();
        ASSERT_TRUE(user->click(QStringLiteral("btnIncluir"))) << oque;
        const QString outro = QString::fromLatin1(c.outro);
        ASSERT_TRUE(user->type(outro, QStringLiteral("ABC123"))) << oque;
        const QString campo = QString::fromLatin1(c.campo);
        EXPECT_EQ(Mensagens([&] { user->type(campo, c.digitado); }), QStringList{c.mensagem}) << oque;
        EXPECT_EQ(user->text(outro), QStringLiteral("ABC123")) << oque << ": what was typed before stays";
        EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar"))) << oque << ": the record is still being edited";
        EXPECT_FALSE(user->properties(campo).value("error").toString().isEmpty()) << oque << ": the field is marked";
        // The save that follows has nothing of the refused text to write; what the register
        // asks for itself (a name, a code) it asks for, and nothing is written.
        Mensagens([&] { user->click(QStringLiteral("btnSalvar")); });
        EXPECT_EQ(Banco(), antes) << oque;
    }
}

} // namespace
} // namespace shelltest
