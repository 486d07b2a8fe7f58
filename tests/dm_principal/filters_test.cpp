// Filters of the search panels: one condition per typed value, its values as parameters
// of the statement that then runs on the main database.

#include "tela_de_teste.h"

#include "core/data/u_dm_principal.h"
#include "core/data/u_dm_principal_filtros.h"

namespace dmtest {
namespace {

// Each test begins with a reception session already running, which gives it the data module that
// dm() returns inside NaSessao().
class Filters : public shelltest::SessaoTest {
protected:
    void SetUp() override
    {
        SessaoTest::SetUp();
        IniciaRecepcao();
        // A fatal assertion in SetUp() makes the test framework skip the test body, so a session
        // that failed to start is reported here and not as a series of odd filter results.
        ASSERT_FALSE(user->ended());
    }
};

TEST_F(Filters, ATypedValueBecomesOneConditionWithParameters)
{
    struct Caso {
        const char *campo, *tipo, *atual, *valor;
        const char *filtro;
        QVariantList valores; // of the parameters added, in order
        int linhas;           // of "SELECT ... FROM CADMUN" + filter; -1: not run
    };
    // A comma makes an IN list with one parameter per item, a % makes a LIKE, anything else an
    // equality. Names are upper-cased and each part quoted, so M.UF becomes "M"."UF" and needs the
    // alias M of the statement below. " SAO PAULO" keeps its space and matches no row, which
    // leaves 1 where the first case finds 2. Under a numeric type whole numbers become 64-bit
    // integers, while 2.5 stays a double.
    const Caso casos[] = {
        {"MUNICIPIO",
         "S",
         "",
         "CAMPINAS,SAO PAULO",
         " WHERE (\"MUNICIPIO\" IN (:FILTRO_1, :FILTRO_2))",
         {"CAMPINAS", "SAO PAULO"},
         2},
        // the IN items are taken as they are between the commas
        {"MUNICIPIO",
         "S",
         "",
         "CAMPINAS, SAO PAULO",
         " WHERE (\"MUNICIPIO\" IN (:FILTRO_1, :FILTRO_2))",
         {"CAMPINAS", " SAO PAULO"},
         1},
        {"MUNICIPIO", "S", "", "  SAO%  ", " WHERE (\"MUNICIPIO\" LIKE :FILTRO_1)", {"SAO%"}, 1},
        // an empty type is text
        {"uf", "", "", " SP ", " WHERE (\"UF\" = :FILTRO_1)", {"SP"}, 3},
        {"M.UF",
         "S",
         " WHERE M.CEP IS NOT NULL",
         "SP",
         " WHERE M.CEP IS NOT NULL AND (\"M\".\"UF\" = :FILTRO_1)",
         {"SP"},
         3},
        {"CD_MUNICIPIO",
         "I",
         "",
         "3509502,3550308",
         " WHERE (\"CD_MUNICIPIO\" IN (:FILTRO_1, :FILTRO_2))",
         {qint64(3509502), qint64(3550308)},
         2},
        {"CD_MUNICIPIO", "n", "", "3509502", " WHERE (\"CD_MUNICIPIO\" = :FILTRO_1)", {qint64(3509502)}, 1},
        {"CD_MUNICIPIO",
         "-",
         "",
         "2,5",
         " WHERE (\"CD_MUNICIPIO\" IN (:FILTRO_1, :FILTRO_2))",
         {qint64(2), qint64(5)},
         -1},
        {"CD_MUNICIPIO", "I", "", "2.5", " WHERE (\"CD_MUNICIPIO\" = :FILTRO_1)", {2.5}, -1},
        // a blank value leaves the filter as it was
        {"MUNICIPIO", "S", " WHERE (X = 1)", "   ", " WHERE (X = 1)", {}, -1},
        {"MUNICIPIO", "S", "", "", "", {}, -1},
    };
    for (const Caso &c : casos) {
        QString filtro;
        QVariantList valores;
        int linhas = -1;
        // The data module is used only inside NaSessao(); the results are copied to locals and
        // checked after it returns.
        NaSessao([&] {
            data::ClientDataSet &leitor = *dm()->cdsAux;
            leitor.close();
            // cdsAux is shared by all cases, and the parameters of the previous one would push the
            // numbering past FILTRO_1.
            leitor.params().clear();
            // The text comes back as the result while the values are added to the parameter list
            // passed last, so both must go to the same dataset.
            filtro = dm()->MontaFiltro(QString::fromLatin1(c.campo), QString::fromLatin1(c.tipo),
                                       QString::fromLatin1(c.atual), QString::fromLatin1(c.valor), leitor.params());
            for (const data::Param &p : leitor.params())
                valores << p.value();
            // Cases marked -1 check the text and values only; linhas then keeps its initial -1 and
            // the comparison below still holds.
            if (c.linhas >= 0) {
                leitor.setCommandText(QStringLiteral("SELECT M.CD_MUNICIPIO FROM CADMUN M") + filtro);
                leitor.open();
                linhas = leitor.recordCount();
                leitor.close();
            }
        });
        EXPECT_EQ(filtro, QString::fromLatin1(c.filtro)) << c.valor;
        EXPECT_EQ(valores, c.valores) << c.valor;
        EXPECT_EQ(linhas, c.linhas) << c.valor;
    }
}

// Conditions of one search, and the statement's own parameters, never share a name.
TEST_F(Filters, EveryConditionTakesParametersOfItsOwn)
{
    QString filtro;
    QStringList nomes;
    int linhas = -1;
    NaSessao([&] {
        data::ClientDataSet &leitor = *dm()->cdsAux;
        leitor.close();
        // Setting the statement first creates its FILTRO_1, so the name is taken when the
        // conditions are built and they start at FILTRO_2.
        leitor.setCommandText(QStringLiteral("SELECT CD_MUNICIPIO FROM CADMUN WHERE CEP <> :FILTRO_1"));
        leitor.params().paramByName(QStringLiteral("FILTRO_1")).setValue(QStringLiteral("0"));
        // The current filter is a single space, not empty, so the condition is joined with AND and
        // can follow the WHERE the statement already has. That space is kept, hence the two spaces
        // in the expected text.
        filtro = dm()->MontaFiltro(QStringLiteral("UF"), QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("SP"),
                                   leitor.params());
        filtro = dm()->MontaFiltro(QStringLiteral("MUNICIPIO"), QStringLiteral("S"), filtro,
                                   QStringLiteral("CAMPINAS,RIBEIRAO PRETO"), leitor.params());
        nomes = leitor.params().names();
        // The text is replaced after the values were set, so parameters must keep their values by
        // name across the change; otherwise the count of 2 would not come out.
        leitor.setCommandText(QStringLiteral("SELECT CD_MUNICIPIO FROM CADMUN WHERE CEP <> :FILTRO_1") + filtro);
        leitor.open();
        linhas = leitor.recordCount();
        leitor.close();
    });
    EXPECT_EQ(filtro, QStringLiteral("  AND (\"UF\" = :FILTRO_2) AND (\"MUNICIPIO\" IN (:FILTRO_3, :FILTRO_4))"));
    EXPECT_EQ(nomes, (QStringList{"FILTRO_1", "FILTRO_2", "FILTRO_3", "FILTRO_4"}));
    EXPECT_EQ(linhas, 2);
}

TEST_F(Filters, ANumericFilterRefusesAValueThatIsNotANumber)
{
    bool conversao = false;
    NaSessao([&] {
        data::Params parametros;
        try {
            // The first item is a valid number and the second is not, so each item of a list has
            // to be converted, not just the first.
            dm()->MontaFiltro(QStringLiteral("CD_UNIDADE"), QStringLiteral("I"), QString(), QStringLiteral("1,X"),
                              parametros);
        } catch (const data::Error &e) {
            conversao = e.isConversionError();
        }
    });
    EXPECT_TRUE(conversao);
}

// These are free functions that work on text alone, so the test needs no session and no fixture.
TEST(FilterClauses, WhereOrAndByWhatTheTextHolds)
{
    struct Caso {
        const char *texto;
        const char *clausula;
        const char *condicao;
    };
    // ClausulaWhere gives only the joining word, whereas AdicionaCondicao gives the joined result:
    // with an upper-case WHERE in the text it appends to it, and without one it returns the new
    // clause alone, leaving the text out.
    const Caso casos[] = {
        {"SELECT * FROM CADMUN", " WHERE ", " WHERE (A = 1)"},
        {"SELECT * FROM CADMUN WHERE UF = 'SP'", " AND ", "SELECT * FROM CADMUN WHERE UF = 'SP' AND (A = 1)"},
        // ClausulaWhere upper-cases the text; AdicionaCondicao compares as written
        {"select * from cadmun where uf = 'SP'", " AND ", " WHERE (A = 1)"},
        {"", " WHERE ", " WHERE (A = 1)"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ClausulaWhere(QString::fromLatin1(c.texto)), QString::fromLatin1(c.clausula)) << c.texto;
        EXPECT_EQ(AdicionaCondicao(QString::fromLatin1(c.texto), QStringLiteral("(A = 1)")),
                  QString::fromLatin1(c.condicao))
            << c.texto;
    }
}

} // namespace
} // namespace dmtest
