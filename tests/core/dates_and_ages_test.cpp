#include "core/shell/u_ambiente.h"
#include "core/routines/u_datas.h"

#include <gtest/gtest.h>

namespace {

TEST(IdadeAnos, CountsWholeYearsAroundTheBirthday)
{
    struct {
        const char *referencia;
        const char *nascimento;
        int anos;
    } casos[] = {
        {"09/03/2024", "10/03/1950", 73}, // the day before the birthday
        {"10/03/2024", "10/03/1950", 74}, // the birthday
        {"09/04/2024", "10/03/1950", 74},
        {"28/02/2023", "29/02/2020", 2}, // born on 29 February, not yet in a common year
        {"01/03/2023", "29/02/2020", 3},
        {"29/02/2024", "29/02/2020", 4},
        {"31/12/2024", "01/01/2024", 0},
        {"1/3/2024", "10/03/2000", 23}, // one-digit day and month
        {"", "10/03/1950", 0},
        {"10/03/2024", "  ", 0},
        {"31/02/2024", "10/03/1950", 0}, // not a date
        {"10-03-2024", "10/03/1950", 0},
        {"10/03/24", "10/03/1950", 0}, // a two-digit year is not a date, not 1924 nor 2024
        {"10/03/2024", "10/03/50", 0},
        {"2024-03-10", "10/03/1950", 74}, // the form programs write
    };
    for (const auto &c : casos)
        EXPECT_EQ(IdadeAnos(QString::fromUtf8(c.referencia), QString::fromUtf8(c.nascimento)), c.anos)
            << c.referencia << " " << c.nascimento;
}

TEST(IdadeExtenso, IsACalendarDifferenceThatNeverGoesNegative)
{
    struct {
        const char *a;
        const char *b;
        const char *texto;
    } casos[] = {
        {"09/04/2024", "10/03/1950", "74A 0M 30D"}, // the arithmetic of days gave "74A 1M -1D"
        {"10/03/1950", "09/04/2024", "74A 0M 30D"}, // either order
        {"10/04/2024", "10/03/1950", "74A 1M 0D"},
        {"09/03/2024", "10/03/1950", "73A 11M 28D"}, // February 2024 has 29 days
        {"01/03/2023", "31/01/2023", "0A 1M 1D"},    // 31 Jan + 1 month is the end of February
        {"28/02/2023", "31/01/2023", "0A 0M 28D"},
        {"31/03/2023", "31/01/2023", "0A 2M 0D"},
        {"30/04/2023", "31/03/2023", "0A 0M 30D"}, // April has no 31st
        {"01/05/2023", "31/03/2023", "0A 1M 1D"},
        {"28/02/2021", "29/02/2020", "0A 11M 30D"}, // agrees with IdadeAnos: not yet one year
        {"01/03/2021", "29/02/2020", "1A 0M 1D"},
        {"01/01/2024", "01/01/2023", "1A 0M 0D"},   // 365 days of a common year
        {"31/12/2024", "01/01/2024", "0A 11M 30D"}, // 365 days of a leap year
        {"05/06/2024", "05/06/2024", "0A 0M 0D"},
        {"", "05/06/2024", "0A 0M 0D"},
        {"05/06/2024", "abc", "0A 0M 0D"},
        {"05/06/24", "05/06/2020", "0A 0M 0D"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(IdadeExtenso(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), QString::fromUtf8(c.texto))
            << c.a << " " << c.b;
}

TEST(IdadeExtenso, DaysStayWithinAMonthForEveryDayOfTwoYears)
{
    const QDate nascimento(2019, 1, 31);
    for (QDate dia(2023, 1, 1); dia < QDate(2025, 1, 1); dia = dia.addDays(1)) {
        const QString texto = IdadeExtenso(DataParaTexto(dia), DataParaTexto(nascimento));
        const QStringList partes = texto.split(QLatin1Char(' '));
        ASSERT_EQ(partes.size(), 3) << texto.toStdString();
        const int meses = partes[1].chopped(1).toInt();
        const int dias = partes[2].chopped(1).toInt();
        EXPECT_TRUE(meses >= 0 && meses < 12 && dias >= 0 && dias < 31) << texto.toStdString();
        EXPECT_EQ(partes[0].chopped(1).toInt(), IdadeAnos(DataParaTexto(dia), DataParaTexto(nascimento)));
    }
}

TEST(DataVazia, KnowsTheEmptyAndZeroDates)
{
    for (const char *t : {"", "  ", "/  /", " /  /     ", "//", "30.12.1899", "12.30.1899", "30/12/1899", "12/30/1899",
                          "30121899", "12301899", "00/00/0000", "00.00.0000", "00000000"}) {
        EXPECT_TRUE(DataVazia(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(DataPreenchida(QString::fromUtf8(t))) << t;
    }
    for (const char *t : {"01/01/1900", "31/12/1899", "1"})
        EXPECT_TRUE(DataPreenchida(QString::fromUtf8(t))) << t;
}

TEST(DataSQL, WritesMonthFirstInQuotes)
{
    EXPECT_EQ(DataSQL(QDate(2024, 4, 9)), QStringLiteral("'04/09/2024'"));
    EXPECT_EQ(DataSQL(QDateTime(QDate(1950, 12, 31), QTime(23, 59))), QStringLiteral("'12/31/1950'"));
}

TEST(AvisoNascimento, WarnsOfABirthInTheFutureOrOverAHundredYearsAgo)
{
    const QDate hoje = QDate::currentDate();
    for (const QDate &valida : {hoje, hoje.addYears(-30), hoje.addYears(-100)})
        EXPECT_EQ(AvisoNascimento(valida), QString()) << valida.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(AvisoNascimento(hoje.addYears(-101)),
              QStringLiteral("Verifique a data de nascimento do paciente! Idade: 101 anos"));
    EXPECT_EQ(AvisoNascimento(hoje.addYears(2)),
              QStringLiteral("Verifique a data de nascimento do paciente! Idade: -2 anos"));
    // Tomorrow: still this year's age, but no one is born yet.
    EXPECT_TRUE(AvisoNascimento(hoje.addDays(1)).startsWith(QStringLiteral("Verifique a data de nascimento")));
}

} // namespace
