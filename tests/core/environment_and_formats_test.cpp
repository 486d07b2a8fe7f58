/*
 * Checks the process's text formats and its start-up settings against fixed expected values. The
 * format tests compare the text helpers with the pattern engine, which receives the same
 * Formatos() settings as an argument. The settings tests build a TAmbiente directly with
 * MontaAmbiente, then install one with ConfiguraAmbiente and read it back through Ambiente(). That
 * last step changes state shared by the whole process, so the test needs to make the first
 * ConfiguraAmbiente call in it.
 */
#include "core/shell/u_ambiente.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Formatos, WriteDatesTimesAndMoneyTheBrazilianWay)
{
    EXPECT_EQ(DataParaTexto(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // A default QDate is null, and its text is empty.
    EXPECT_EQ(DataParaTexto(QDate()), QString());
    EXPECT_EQ(HoraParaTexto(QTime(7, 5, 9)), QStringLiteral("07:05"));
    EXPECT_EQ(HoraParaTexto(QTime(19, 5, 9), true), QStringLiteral("19:05:09"));
    // A time of exactly midnight is left out, so only the date remains; 14:30:01 below is written
    // with its seconds.
    EXPECT_EQ(DataHoraParaTexto(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DataHoraParaTexto(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 1))), QStringLiteral("05/03/2024 14:30:01"));
    EXPECT_EQ(NumeroParaTexto(1234567.5, 2), QStringLiteral("1.234.567,50"));
    // A value that rounds to zero loses its sign: -0.001 at two places is 0,00, not -0,00.
    EXPECT_EQ(NumeroParaTexto(-0.001, 2), QStringLiteral("0,00"));
    EXPECT_EQ(NumeroParaTexto(-12.5, 1, false), QStringLiteral("-12,5"));
    EXPECT_EQ(MoedaParaTexto(1234.5), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(MoedaParaTexto(-3), QStringLiteral("-R$ 3,00"));
    EXPECT_EQ(NomeMes(3, true), QStringLiteral("MARÇO"));
    EXPECT_EQ(NomeMes(12, false), QStringLiteral("DEZ"));
    EXPECT_EQ(NomeMes(13, false), QString());
    EXPECT_EQ(Formatos().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(Formatos().currencyString, QStringLiteral("R$ "));
}

// The process's formats are settings of the one display-format engine, so a pattern reads
// them as every other text does.
TEST(Formatos, AreTheSettingsOfTheDisplayFormats)
{
    const QDateTime momento(QDate(2024, 3, 3), QTime(19, 5, 9));
    EXPECT_EQ(text::formatDateTime(momento, QStringLiteral("d mmm yyyy, mmmm"), Formatos()),
              QStringLiteral("3 MAR 2024, MARÇO"));
    // 3 March 2024 is a Sunday. Day names are in lower case, the short one with a dot, while month
    // names are in upper case without one.
    EXPECT_EQ(text::formatDateTime(momento, QStringLiteral("ddd dddd"), Formatos()), QStringLiteral("dom. domingo"));
    EXPECT_EQ(text::formatValue(QTime(19, 5, 9), Formatos().shortTimeFormat, Formatos()), QStringLiteral("19:05"));
    EXPECT_EQ(VarianteParaTexto(QVariant(2.5)), QStringLiteral("2,5"));
    EXPECT_EQ(VarianteParaTexto(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(VarianteParaTexto(QVariant(momento)), QStringLiteral("03/03/2024 19:05:09"));
    EXPECT_EQ(VarianteParaTexto(QVariant()), QString());
}

TEST(ConfiguraAmbiente, FirstArgumentDesignInAnyCaseSwitchesDevelopmentMode)
{
    // The whole of argument 1 must match, so "designer" and a "design" in third place both leave
    // the mode off.
    struct {
        QStringList argumentos;
        bool desenvolvimento;
    } casos[] = {
        {{QStringLiteral("srv"), QStringLiteral("design")}, true},
        {{QStringLiteral("srv"), QStringLiteral("DESIGN")}, true},
        {{QStringLiteral("srv")}, false},
        {{QStringLiteral("srv"), QStringLiteral("designer")}, false},
        {{QStringLiteral("srv"), QStringLiteral("-x"), QStringLiteral("design")}, false},
    };
    for (const auto &c : casos) {
        const TAmbiente a =
            MontaAmbiente({c.argumentos, QStringLiteral("/srv/arquivos"), QStringLiteral("/dev/arquivos")});
        EXPECT_EQ(a.ModoDesenvolvimento, c.desenvolvimento) << c.argumentos.join(u' ').toStdString();
        // 1800000 ms is 30 minutes and 30000 ms is 30 seconds.
        EXPECT_EQ(a.TempoLimiteAjaxMs, c.desenvolvimento ? 1800000 : 30000);
        EXPECT_EQ(a.PastaArquivos,
                  c.desenvolvimento ? QStringLiteral("/dev/arquivos") : QStringLiteral("/srv/arquivos"));
    }
}

TEST(ConfiguraAmbiente, OnlyTheFirstCallSetsTheEnvironment)
{
    const TParametrosAmbiente design{{QStringLiteral("bancosangue"), QStringLiteral("DeSiGn")},
                                     QStringLiteral("/srv/arquivos"),
                                     QStringLiteral("/home/dev/arquivos")};
    const TParametrosAmbiente producao{{QStringLiteral("bancosangue")}, QStringLiteral("/srv/outra"), QString()};
    bool primeira = false;
    bool segunda = true;
    // Each thread is joined before the next starts, which fixes the order of the calls; the checks
    // then read the result from a third thread.
    std::thread a([&] { primeira = ConfiguraAmbiente(design); });
    a.join();
    std::thread b([&] { segunda = ConfiguraAmbiente(producao); });
    b.join();
    EXPECT_TRUE(primeira);
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(Ambiente().ModoDesenvolvimento);
    EXPECT_EQ(Ambiente().TempoLimiteAjaxMs, 1800000);
    EXPECT_EQ(Ambiente().PastaArquivos, QStringLiteral("/home/dev/arquivos"));
}

} // namespace
