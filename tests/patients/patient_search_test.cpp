// The patient screen's list page through the test driver, as the administrator in unit 1:
// the search by its nine boxes (a number wins and empties the rest; a name by its phonetic
// key, a one-letter key by the name itself; floating patients only when opened from the
// floating screen), the refusals of a bad number, a bad date and no box filled, the list
// keeping its place, and the patient loaded with its chart, medicines and plans.

#include "tela_paciente_fixture.h"

#include "core/shell/u_registro_telas.h"
#include "platform/web/dbcontrols/caption_review.h"

namespace shelltest {
namespace {

using PatientSearch = TelaPaciente;

TEST_F(PatientSearch, TheBoxesSearchAsTheyAreFilledAndANumberWinsOverThem)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    EXPECT_EQ(user->focused(), QStringLiteral("edPaciente"));
    const struct {
        QMap<QString, QString> caixas;
        QStringList matriculas;
        const char *porque;
    } casos[] = {
        {{{"edNome", "thereza cristina"}}, {"5", "6"}, "one woman under two spellings, ordered by name"},
        {{{"edNome", "TERESA CRISTINA DE SOUSA"}}, {"5", "6"}, "a third spelling meets both"},
        {{{"edNome", "A"}}, {"2"}, "a one-letter key searches the name's first letter"},
        {{{"edNome", "CARLOS"}}, {}, "the floating patient is left out"},
        {{{"edNascimento", "14/08/1975"}}, {"5", "6"}, "the birth date"},
        {{{"edMae", "antonia de"}}, {"5", "6"}, "the mother's name by its beginning"},
        {{{"edNome", "TEREZA"}, {"edMae", "ANTONIA DE SOUSA"}}, {"6"}, "every box filled counts"},
        {{{"edSegmento", "01"}, {"edArea", "0002"}}, {"6"}, "the sector codes"},
        {{{"edMunicipal", "NINGUEM"}}, {}, "nothing found"},
        {{{"edPaciente", "3"}, {"edNome", "TEREZA"}, {"edMae", "ANTONIA"}}, {"3"}, "the number wins"},
        {{{"edPaciente", " 1 "}}, {"1"}, "blanks around a number"},
    };
    for (const auto &c : casos) {
        ASSERT_NO_FATAL_FAILURE(PesquisaPor(c.caixas));
        EXPECT_EQ(Matriculas(), c.matriculas) << c.porque;
        EXPECT_FALSE(user->exists(QStringLiteral("MessageBox"))) << c.porque;
        if (c.caixas.contains(QStringLiteral("edPaciente"))) {
            for (const char *caixa : {"edNome", "edMae", "edMunicipal"})
                EXPECT_TRUE(user->text(QLatin1String(caixa)).isEmpty()) << caixa;
        }
    }
    // The list shows what the chart of the registration unit says and the age in years.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "1"}}));
    ASSERT_EQ(Lista().size(), 1);
    EXPECT_TRUE(Lista().first().startsWith(QStringLiteral("1|JOSE CARLOS DE OLIVEIRA|M|15/03/1970|")));
    EXPECT_TRUE(Lista().first().contains(QStringLiteral("|HM-0001|01|0001|01|0001|AV. ANCHIETA|100|CENTRO|")));
}

TEST_F(PatientSearch, ABadNumberABadDateOrNoBoxAtAllQueriesNothing)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edNome", "TEREZA"}}));
    ASSERT_EQ(Matriculas(), (QStringList{"5", "6"}));
    const struct {
        QMap<QString, QString> caixas;
        const char *mensagem, *foco;
    } casos[] = {
        {{{"edPaciente", "12A"}}, "Nº de matrícula/prontuário inválido!", "edPaciente"},
        {{{"edPaciente", "99999999999999999999"}}, "Nº de matrícula/prontuário inválido!", "edPaciente"},
        {{{"edPaciente", "-4"}}, "Nº de matrícula/prontuário inválido!", "edPaciente"},
        {{{"edNascimento", "31/02/2000"}}, "Data inválida!", "edNascimento"},
        {{{"edNome", "   "}}, "Preencha pelo menos um parâmetro para a pesquisa!", nullptr},
        {{}, "Preencha pelo menos um parâmetro para a pesquisa!", nullptr},
    };
    for (const auto &c : casos) {
        // What the list showed stays until a search answers.
        ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edNome", "TEREZA"}}));
        ASSERT_NO_FATAL_FAILURE(PesquisaPor(c.caixas));
        Responde(QString::fromUtf8(c.mensagem));
        if (c.foco) {
            EXPECT_EQ(user->focused(), QLatin1String(c.foco)) << c.mensagem;
        }
        EXPECT_TRUE(NaPagina(QStringLiteral("tsVisualizar"))) << c.mensagem;
    }
}

TEST_F(PatientSearch, TheListKeepsItsPlaceAndTheRecordFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edNome", "TEREZA"}}));
    ASSERT_TRUE(user->click(QStringLiteral("btnUltimo")));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("2/2"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("6"));
    // Searched again, the list stands on the same row; on its last row when it got shorter.
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("2/2"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NMATRICULA")), QStringLiteral("6"));
    Executa(QStringLiteral("UPDATE CADSOCIAL SET NOME = 'MARIA THEREZA', NOME_FONETICO = 'MARIATEREZA' WHERE "
                           "NMATRICULA = 6"));
    ASSERT_TRUE(user->click(QStringLiteral("btnPesquisa")));
    EXPECT_EQ(user->text(QStringLiteral("lblRegistro")), QStringLiteral("1/1"));
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("NOME")), QStringLiteral("TEREZA CRISTINA DE SOUZA"));

    // Loading: the record, its chart in the registration unit, its medicines, its charts.
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "1"}}));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUni"), QStringLiteral("USOMUN")), QStringLiteral("HM-0001"));
    EXPECT_EQ(user->text(QStringLiteral("dbeFISICO")), QStringLiteral("HM-0001"));
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgUsoContinuo")).size(), 2);
    EXPECT_EQ(user->gridRows(QStringLiteral("dbgProntuariosFisicos")).size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("cdsPacFot"), QStringLiteral("NMATRICULA")), QStringLiteral("<vazio>"));
    // Insurer without plans: the plan is hidden.
    EXPECT_FALSE(user->isVisible(QStringLiteral("dblCD_PLANO")));
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "6"}}));
    EXPECT_TRUE(user->isVisible(QStringLiteral("dblCD_PLANO")));
    EXPECT_EQ(Valor(QStringLiteral("cdsPacUni"), QStringLiteral("USOMUN")), QStringLiteral("<vazio>"));
    // A change in a box closes the list it no longer answers.
    ASSERT_TRUE(user->type(QStringLiteral("edNome"), QStringLiteral("PEDRO")));
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_FALSE(user->isVisible(QStringLiteral("pnNavegar")));
}

TEST_F(PatientSearch, TheFloatingScreensDoorFindsFloatingPatientsAndMakesThemResident)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "4"}}));
    EXPECT_TRUE(Matriculas().isEmpty());
    ASSERT_TRUE(user->click(QStringLiteral("btnSair")));
    // Opened for one patient: searched, straight into its change, closed by "Cancelar".
    NaSessao([] {
        MostraTelaModal(QStringLiteral("TfrmPaciente"), 3, QString(), [](web::Form &tela) {
            DefineTextoTela(tela, QStringLiteral("edPaciente"), QStringLiteral("4"));
        });
    });
    ASSERT_EQ(user->topForm(), QStringLiteral("frmPaciente"));
    EXPECT_EQ(Matriculas(), QStringList{"4"});
    EXPECT_EQ(Valor(QStringLiteral("cdsPaciente"), QStringLiteral("FLG_FLUTUANTE")), QStringLiteral("F"));
    EXPECT_TRUE(user->isEnabled(QStringLiteral("btnSalvar")));
    ASSERT_TRUE(user->click(QStringLiteral("btnCancelar")));
    EXPECT_NE(user->topForm(), QStringLiteral("frmPaciente"));
}

// Every caption stands before its field and names it; no column name shows as a caption;
// every field, check box and grid of the seven pages is named for a screen reader.
TEST_F(PatientSearch, EveryFieldIsNamedForAClerkAndAScreenReader)
{
    ASSERT_NO_FATAL_FAILURE(AbrePacientes());
    ASSERT_NO_FATAL_FAILURE(PesquisaPor({{"edPaciente", "6"}}));
    QStringList achados;
    NaSessao([&] { achados = web::reviewOpenForms(); });
    EXPECT_EQ(achados, QStringList());
    ASSERT_TRUE(user->click(QStringLiteral("btnIncluir")));
    NaSessao([&] { achados = web::reviewOpenForms(); });
    EXPECT_EQ(achados, QStringList());
}

} // namespace
} // namespace shelltest
