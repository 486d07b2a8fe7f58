/*
 * Turns values into display text by walking a pattern. formatValue picks a route by the variant's
 * type, fills in a default pattern where dates and times have none, and hands over to formatNumber
 * or formatDateTime. Both take separators from the settings passed in, and formatDateTime also
 * takes names and nested date formats from them, so the functions keep no state between calls.
 */
#include "platform/text/display_format.h"

#include <algorithm>
#include <cmath>

namespace text {

// With the default settings, 1234.5 in "R$ #,##0.00" keeps "R$ " as prefix, becomes "1234.50", and
// comes out as "R$ 1.234,50".
QString formatNumber(double value, const QString &pattern, const FormatSettings &fs)
{
    // The number part is the run from the first digit placeholder to the last; around it is plain text.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return pattern;
    const QString numberPart = pattern.mid(first, last - first + 1);
    const qsizetype point = numberPart.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? numberPart : numberPart.left(point);
    const QString fracPart = point < 0 ? QString() : numberPart.mid(point + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int maxFrac = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));

    // Works on the absolute value so that a sign cannot upset the padding and grouping below.
    // Rounds to the most decimals the pattern allows, always with "." whatever the locale.
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString intDigits = digits, fracDigits;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intDigits = digits.left(dot);
        fracDigits = digits.mid(dot + 1);
    }
    // Drops zeros that only "#" asked for: 1.5 in "0.0##" goes from "1.500" to "1.5".
    while (fracDigits.size() > minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    // Without a "0" before the point, a zero integer part vanishes: 0.5 in "#.00" gives ",50".
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    // Going from right to left keeps the remaining positions valid: "1234567" gets separators at
    // 4, then at 1. Padding zeros are already in place and are grouped too.
    if (grouping)
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, fs.thousandSeparator);

    QString out = intDigits;
    if (!fracDigits.isEmpty())
        out += fs.decimalSeparator + fracDigits;
    // The sign depends on the rounded digits, so -0.001 in "0.00" shows "0,00", not "-0,00".
    const bool negative = value < 0 &&
        std::any_of(out.cbegin(), out.cend(), [](QChar ch) { return ch.isDigit() && ch != QLatin1Char('0'); });
    return pattern.left(first) + (negative ? QStringLiteral("-") : QString()) + out + pattern.mid(last + 1);
}

QString formatDateTime(const QDateTime &value, const QString &pattern, const FormatSettings &fs)
{
    const QDate d = value.date();
    const QTime t = value.time();
    auto pad = [](int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); };
    const QLatin1String amPm("ampm");
    // Must be known before the walk, since "ampm" usually follows the hour it affects: 14:05 in
    // "hh:nn ampm" gives "02:05 PM". Hours 0 and 12 both show as 12.
    const bool twelveHour = pattern.contains(amPm, Qt::CaseInsensitive);
    const int hour = twelveHour && t.hour() % 12 == 0 ? 12 : (twelveHour ? t.hour() % 12 : t.hour());
    QString out;
    // Stays set across separators and quoted text, and the next other letter clears it, so "mm" is
    // minutes in "hh:mm" but the month in "dd/mm".
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        // Tested before the runs, or the "m" letters of "ampm" would be read as months.
        if (QStringView(pattern).mid(i, 4).compare(amPm, Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? fs.amText : fs.pmText;
            afterHour = false;
            i += 4;
            continue;
        }
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == lower)
            ++run;
        // Quoted text runs to the next quote of the same kind, or to the end of the pattern if
        // there is none.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        // Five or more letters format the value again with the settings' own date pattern. That
        // pattern must not lead back to itself, or the recursion would not end.
        if (lower == QLatin1Char('d')) {
            // QDate counts Monday as 1 and Sunday as 7; the remainder turns Sunday into index 0 of
            // the name lists.
            const int dow = d.dayOfWeek() % 7; // Sunday first
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += pad(d.day(), 2);
            else if (run == 3)
                out += fs.shortDayNames.value(dow);
            else if (run == 4)
                out += fs.longDayNames.value(dow);
            else
                out += formatDateTime(value, run == 5 ? fs.shortDateFormat : fs.longDateFormat, fs);
        } else if (lower == QLatin1Char('m') && (afterHour && run <= 2)) {
            // Only one or two letters can mean minutes; "mmm" is a month name even after an hour.
            out += run == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
        } else if (lower == QLatin1Char('m')) {
            if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += pad(d.month(), 2);
            else if (run == 3)
                out += fs.shortMonthNames.value(d.month() - 1);
            else
                out += fs.longMonthNames.value(d.month() - 1);
        } else if (lower == QLatin1Char('y')) {
            out += run <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
        } else if (lower == QLatin1Char('h')) {
            out += run == 1 ? QString::number(hour) : pad(hour, 2);
        } else if (lower == QLatin1Char('n')) {
            out += run == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
        } else if (lower == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : pad(t.second(), 2);
        } else if (lower == QLatin1Char('z')) {
            out += run == 1 ? QString::number(t.msec()) : pad(t.msec(), 3);
        } else if (c == QLatin1Char('/')) {
            out += QString(run, fs.dateSeparator);
        } else if (c == QLatin1Char(':')) {
            out += QString(run, fs.timeSeparator);
        } else {
            out += pattern.mid(i, run);
        }
        if (lower == QLatin1Char('h'))
            afterHour = true;
        else if (lower.isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

QString formatValue(const QVariant &value, const QString &pattern, const FormatSettings &fs)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        // UTC has no clock changes, so midnight exists on every date.
        return formatDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC),
                              pattern.isEmpty() ? fs.shortDateFormat : pattern, fs);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight counts as "no time given" in the default text; an explicit pattern still shows
        // it.
        QString def = fs.shortDateFormat;
        if (dt.time() != QTime(0, 0))
            def += QLatin1Char(' ') + fs.longTimeFormat;
        return formatDateTime(dt, pattern.isEmpty() ? def : pattern, fs);
    }
    case QMetaType::QTime:
        // The date is only a carrier for the time; a pattern with date letters would show 1
        // January 2000.
        return formatDateTime(QDateTime(QDate(2000, 1, 1), value.toTime()),
                              pattern.isEmpty() ? fs.longTimeFormat : pattern, fs);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return pattern.isEmpty() ? value.toString() : formatNumber(value.toDouble(), pattern, fs);
    case QMetaType::Double:
    case QMetaType::Float: {
        if (!pattern.isEmpty())
            return formatNumber(value.toDouble(), pattern, fs);
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as "0,3".
        QString text = QString::number(value.toDouble(), 'g', 15);
        return text.replace(QLatin1Char('.'), fs.decimalSeparator);
    }
    // The user-type test matters because a QString also converts to a number; without it the text
    // "1.5" would come out as "1,5".
    default:
        // Exact decimals of the database layer: a type of its own that converts to a number and
        // writes itself with '.'.
        if (value.metaType().id() >= QMetaType::User &&
            QMetaType::canConvert(value.metaType(), QMetaType::fromType<double>())) {
            if (!pattern.isEmpty())
                return formatNumber(value.toDouble(), pattern, fs);
            // Uses the type's own text, so its digits do not pass through a double as they do with
            // a pattern.
            return value.toString().replace(QLatin1Char('.'), fs.decimalSeparator);
        }
        return value.toString();
    }
}

} // namespace text
