#pragma once
// Turning field values into printed text. Patterns follow the conventions users know from the
// desktop layout editor: numbers "#,##0.00" (',' groups thousands, '.' marks decimals, '0' a fixed
// digit, '#' an optional one, anything else is kept as text, as in "R$ #,##0.00"), dates and times
// "dd/mm/yyyy hh:nn:ss" (d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz; an m right
// after an hour is minutes; text between quotes is kept). The separators and names come from
// FormatSettings, which every print receives by value: no formats are shared between sessions.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList shortMonthNames;  // 12 entries
    QStringList longMonthNames;
    QStringList shortDayNames;    // 7 entries, Sunday first
    QStringList longDayNames;

    // Brazilian Portuguese separators and names.
    static FormatSettings brazilian();
};

QString formatNumber(double value, const QString& pattern, const FormatSettings& fs);
QString formatDateTime(const QDateTime& value, const QString& pattern, const FormatSettings& fs);
// Any field value; an empty pattern gives the default text of its type (dates in the short date
// format, numbers with the decimal separator). Null gives an empty text.
QString formatValue(const QVariant& value, const QString& pattern, const FormatSettings& fs);

}  // namespace report
