#pragma once
// Values turned into the text a field, a grid or a report shows. Patterns follow the conventions
// users know from the desktop layout editor: numbers "#,##0.00" (',' groups thousands, '.' marks
// decimals, '0' a fixed digit, '#' an optional one, anything else is kept as text, as in
// "R$ #,##0.00"), dates and times "dd/mm/yyyy hh:nn:ss" (d dd ddd dddd, ddddd the short date,
// dddddd the long date, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz, ampm; an m right after an
// hour is minutes; text between quotes is kept).
//
// The separators, formats and names come from FormatSettings, which every call receives by value
// or const reference: there is no process-wide format state to change under a running session.
// A default FormatSettings holds the Brazilian conventions.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace text {

struct FormatSettings {
    QChar thousandSeparator = u'.';
    QChar decimalSeparator = u',';
    QString currencyString = QStringLiteral("R$ ");
    int currencyDecimals = 2;
    QChar dateSeparator = u'/';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dd/mm/yyyy");
    QChar timeSeparator = u':';
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString amText = QStringLiteral("AM"); // "ampm" before noon
    QString pmText = QStringLiteral("PM");
    QStringList shortMonthNames = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                   QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                   QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                                   QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    QStringList longMonthNames = {QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
                                  QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
                                  QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
                                  QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    // Sunday first.
    QStringList shortDayNames = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
                                 QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"),
                                 QStringLiteral("sáb")};
    QStringList longDayNames = {QStringLiteral("domingo"),      QStringLiteral("segunda-feira"),
                                QStringLiteral("terça-feira"),  QStringLiteral("quarta-feira"),
                                QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"),
                                QStringLiteral("sábado")};
};

QString formatNumber(double value, const QString &pattern, const FormatSettings &fs);
QString formatDateTime(const QDateTime &value, const QString &pattern, const FormatSettings &fs);
// Any field value; an empty pattern gives the default text of its type (dates in the short date
// format, a date and time with the long time unless at midnight, times in the long time format,
// numbers with the decimal separator). Null gives an empty text.
QString formatValue(const QVariant &value, const QString &pattern, const FormatSettings &fs);

} // namespace text
