/*
 * Pins down how numbers, dates and variants become text under a display pattern. Each check passes
 * the value, the pattern and a FormatSettings, which supplies the separators, month names, long
 * date pattern and AM/PM texts. A default-constructed FormatSettings gives the Brazilian result,
 * so the tests that use one also fix those defaults. With an empty pattern, formatValue chooses
 * the form by the variant's type.
 */
#include "platform/text/display_format.h"

#include <gtest/gtest.h>

using namespace text;

TEST(DisplayFormat, NumbersFollowThePatternWithBrazilianSeparators)
{
    const FormatSettings fs;
    struct Case {
        double value;
        const char *pattern;
        const char *expected;
    };
    // Decimals round to the places in the pattern, with carry: 999.999 becomes 1.000,00. A # place
    // prints only when needed, so 3 shows no separator, and -0.001 rounds to zero and loses its
    // sign.
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.5, "#,##0.00", "0,50"},
        {-1234.5, "R$ #,##0.00", "R$ -1.234,50"},
        {42, "000000", "000042"},
        {3.14159, "0.##", "3,14"},
        {3, "0.##", "3"},
        {-0.001, "0.00", "0,00"},
        {999.999, "#,##0.00 ml", "1.000,00 ml"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern), fs), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(DisplayFormat, DatesUseTheDesktopLetters)
{
    const FormatSettings fs;
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 95));
    struct Case {
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy h:nn:ss", "5/3/24 14:07:09"},
        {"m/d/yy h:nn:ss", "3/5/24 14:07:09"},
        {"hh:mm", "14:07"}, // m right after an hour is minutes
        {"'Emitido em 'dd/mm/yyyy", "Emitido em 05/03/2024"},
        {"dd \"de\" mmmm \"de\" yyyy", "05 de março de 2024"},
        {"hhnnss.zzz", "140709.095"},
        {"dddd", "terça-feira"},
        {"ddddd", "05/03/2024"},  // the short date format
        {"h:nn ampm", "2:07 PM"}, // a twelve-hour clock with the settings' texts
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTime(t, QString::fromUtf8(c.pattern), fs), QString::fromUtf8(c.expected)) << c.pattern;
    // Hour 0 on a twelve-hour clock shows as 12, not 00.
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 30)), QStringLiteral("hh:nn ampm"), fs),
              QStringLiteral("12:30 AM"));
}

TEST(DisplayFormat, EachCallUsesTheSettingsItIsGiven)
{
    FormatSettings upper;
    // The month names count from zero, so index 2 is March.
    upper.shortMonthNames[2] = QStringLiteral("MAR");
    upper.longDateFormat = QStringLiteral("d 'de' mmm 'de' yyyy");
    upper.amText = QStringLiteral("da manhã");
    upper.decimalSeparator = u'.';
    upper.thousandSeparator = u' ';
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7));
    // Six d letters stand for longDateFormat, whose own mmm then picks up the replaced month name:
    // 5 de MAR de 2024.
    EXPECT_EQ(formatDateTime(t, QStringLiteral("dddddd, h ampm"), upper),
              QStringLiteral("5 de MAR de 2024, 9 da manhã"));
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.00"), upper), QStringLiteral("1 234.50"));
    // the defaults are untouched by another call's settings
    EXPECT_EQ(formatDateTime(t, QStringLiteral("dddddd mmm"), FormatSettings()), QStringLiteral("05/03/2024 mar"));
}

TEST(DisplayFormat, ValuesWithoutPatternUseTheirTypesDefault)
{
    const FormatSettings fs;
    EXPECT_EQ(formatValue(QVariant(QDate(2001, 12, 31)), {}, fs), QStringLiteral("31/12/2001"));
    EXPECT_EQ(formatValue(QVariant(2.5), {}, fs), QStringLiteral("2,5"));
    EXPECT_EQ(formatValue(QVariant(17), {}, fs), QStringLiteral("17"));
    // An invalid variant gives empty text rather than a zero or a date.
    EXPECT_EQ(formatValue(QVariant(), {}, fs), QString());
    EXPECT_EQ(formatValue(QVariant(QDateTime(QDate(2001, 12, 31), QTime(8, 5))), {}, fs),
              QStringLiteral("31/12/2001 08:05:00"));
}
