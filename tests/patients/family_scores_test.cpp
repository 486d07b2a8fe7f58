// The family scores' rules as tables: the Coelho points, class and shown risk from the
// member counts, the sanitation and the members per room; the members-per-room factor; the
// EVFam class from the number of "Sim" answers, an unanswered question counting nothing.

#include "patients/u_escalas_familia.h"
#include "tests/support/qstring_printer.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

TEST(FamilyScores, CoelhoPointsClassAndShownRisk)
{
    const struct {
        QMap<QString, int> contagens;
        bool saneamento;
        const char *fator;
        int pontos;
        const char *risco, *classe;
    } casos[] = {
        // One bedridden (3), one unemployed (2), poor sanitation (3), and the rooms.
        {{{"QT_PAC_ACAMADO", 1}, {"QT_PAC_DESEMPREGADO", 1}}, true, "3", 11, "R03", "R03"},
        {{{"QT_PAC_ACAMADO", 1}, {"QT_PAC_DESEMPREGADO", 1}}, true, "0", 8, "R02", "R02"},
        {{{"QT_PAC_ACAMADO", 1}, {"QT_PAC_DESEMPREGADO", 1}}, true, "", 8, "R02", "R02"},
        {{{"QT_PAC_HIPERTENSO", 2}, {"QT_PAC_DIABETICO", 2}}, false, "", 4, "Nenhum", "R00"},
        {{{"QT_PAC_HIPERTENSO", 2}, {"QT_PAC_MAIOR_70", 1}}, false, "2", 5, "R01", "R01"},
        {{{"QT_PAC_DEF_FISICO", 1}, {"QT_PAC_DEF_MENTAL", 1}}, false, "", 6, "R01", "R01"},
        {{{"QT_PAC_DESNUTRIDO", 2}, {"QT_PAC_DEP_QUIMICO", 1}}, false, "", 8, "R02", "R02"},
        {{{"QT_PAC_ANALFABETO", 1}, {"QT_PAC_MENOR_6MESES", 1}}, true, "3", 8, "R02", "R02"},
        {{}, false, "", 0, "Nenhum", "R00"},
    };
    for (const auto &c : casos) {
        const int pontos = PontosCoelho([&](const QString &coluna) { return c.contagens.value(coluna); },
                                        c.saneamento, QLatin1String(c.fator));
        EXPECT_EQ(pontos, c.pontos) << c.fator;
        EXPECT_EQ(RiscoCoelho(pontos), QLatin1String(c.risco));
        EXPECT_EQ(ClasseCoelho(pontos), QLatin1String(c.classe));
    }
}

TEST(FamilyScores, MembersPerRoomChooseTheFactorOrLeaveIt)
{
    const struct {
        int habitantes, comodos;
        const char *fator, *legenda;
    } casos[] = {{4, 3, "3", "Maior que 1"}, {3, 3, "2", "Igual a 1"},  {2, 3, "0", "Menor que 1"},
                 {0, 3, "", "Indefinido"},   {3, 0, "", "Indefinido"}};
    for (const auto &c : casos) {
        EXPECT_EQ(FatorHabitanteComodo(c.habitantes, c.comodos), QLatin1String(c.fator))
            << c.habitantes << "/" << c.comodos;
        EXPECT_EQ(LegendaFator(QLatin1String(c.fator)), QLatin1String(c.legenda));
    }
}

TEST(FamilyScores, EvfamCountsSimAnswersAndClassifiesThem)
{
    const struct {
        int sim;
        bool semResposta;
        const char *classe, *nome;
    } casos[] = {{4, false, "B", "Baixa"}, {5, false, "M", "Moderada"}, {6, true, "M", "Moderada"},
                 {7, false, "A", "Alta"},  {14, false, "A", "Alta"},    {0, true, "B", "Baixa"}};
    for (const auto &c : casos) {
        // The first c.sim questions "Sim", one left unanswered when asked, the rest "Não".
        QMap<QString, QString> respostas;
        for (const TPerguntaEVFam &p : PerguntasEVFam)
            respostas[QLatin1String(p.Coluna)] = p.Tag <= c.sim ? QStringLiteral("S") : QStringLiteral("N");
        if (c.semResposta)
            respostas[QLatin1String(PerguntasEVFam[13].Coluna)] = QString();
        const int sim = RespostasSim([&](const QString &coluna) { return respostas.value(coluna); });
        EXPECT_EQ(sim, c.sim);
        EXPECT_EQ(Vulnerabilidade(sim).Classe, QLatin1String(c.classe));
        EXPECT_EQ(Vulnerabilidade(sim).Nome, QLatin1String(c.nome));
    }
}

} // namespace
