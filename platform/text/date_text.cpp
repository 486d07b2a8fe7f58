/*
 * Reads user-typed dates and times by matching trimmed text against fixed patterns, then letting
 * QDate and QTime check the ranges. A date with a time is cut at its first separator, and each
 * half goes through the single-value parser. A failure comes back as a Parsed with no value and a
 * message quoting the text.
 */
#include "platform/text/date_text.h"

#include <QRegularExpression>

namespace text {

namespace {

template <typename T> Parsed<T> refused(const QString &why)
{
    return {std::nullopt, why};
}

QString noSuchDate(const QString &t)
{
    return QStringLiteral("\"%1\" não é uma data válida: essa data não existe no calendário.").arg(t);
}

} // namespace

Parsed<QDate> parseDate(const QString &text)
{
    // The year takes any number of digits here so that "01/01/45" gets the message about four
    // digits instead of the general one.
    static const QRegularExpression typed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d+)$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString t = text.trimmed();
    int year = 0, month = 0, day = 0;
    if (const auto m = typed.match(t); m.hasMatch()) {
        if (m.capturedLength(3) != 4)
            return refused<QDate>(
                QStringLiteral("\"%1\" não é uma data válida: o ano deve ter quatro dígitos (dd/mm/aaaa).").arg(t));
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
    } else if (const auto m = iso.match(t); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        return refused<QDate>(QStringLiteral("\"%1\" não é uma data válida (use dd/mm/aaaa).").arg(t));
    }
    // The patterns check only the shape; QDate refuses "31/04/2024" or month 13.
    const QDate date(year, month, day);
    if (!date.isValid())
        return refused<QDate>(noSuchDate(t));
    return {date, {}};
}

Parsed<QTime> parseTime(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
    const QString t = text.trimmed();
    if (const auto m = clock.match(t); m.hasMatch()) {
        // Digits after the point are a fraction, so ".5" is padded to "500" ms. Missing seconds
        // and milliseconds are empty captures, which read as 0.
        const int ms = m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
        if (time.isValid())
            return {time, {}};
    }
    return refused<QTime>(QStringLiteral("\"%1\" não é uma hora válida (use hh:mm ou hh:mm:ss).").arg(t));
}

Parsed<QDateTime> parseDateTime(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("[ T]"));
    const QString t = text.trimmed();
    const qsizetype cut = t.indexOf(separator);
    const Parsed<QDate> date = parseDate(cut < 0 ? t : t.left(cut));
    if (!date.ok())
        return refused<QDateTime>(date.error);
    // Extra blanks before the time are dropped; "2024-03-05T" leaves nothing and means midnight.
    const QString timePart = cut < 0 ? QString() : t.mid(cut + 1).trimmed();
    if (timePart.isEmpty())
        return {QDateTime(*date.value, QTime(0, 0), Qt::UTC), {}};
    const Parsed<QTime> time = parseTime(timePart);
    // The time's own message is replaced, so the user sees the whole text quoted.
    if (!time.ok())
        return refused<QDateTime>(
            QStringLiteral("\"%1\" não é uma data e hora válida (use dd/mm/aaaa hh:mm:ss).").arg(t));
    return {QDateTime(*date.value, *time.value, Qt::UTC), {}};
}

} // namespace text
