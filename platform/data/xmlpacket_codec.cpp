/*
 * Translates column types and stored values to the texts of an XML data packet and back. For
 * writing, typeNameOf() gives a column's spelling and textOf() a value's; for reading, columnOf()
 * must run first, because the encoding and the checker it puts in the Column steer valueOf(). What
 * cannot be written raises XmlPacketError with CannotWrite, while valueOf() raises a plain Error
 * without a position, which the packet reader catches and rethrows as BadValue with row, field and
 * line.
 */
#include "platform/data/xmlpacket_p.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/numeric.h"
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

namespace data {

// Each problem shares the one error code BadDataPacket; problem() tells them apart. The detail is
// inserted last, so a percent sign and digit inside it are not taken for a placeholder.
XmlPacketError::XmlPacketError(Problem problem, const QString &detail, qint64 line)
    : Error(ErrorCode::BadDataPacket,
            line > 0 ? QStringLiteral("XML data packet, line %1: %2").arg(line).arg(detail)
                     : QStringLiteral("XML data packet: %1").arg(detail)),
      m_problem(problem), m_line(line)
{
}

namespace xmlpacket {
namespace {

// Shared by textOf() and readDate(), so that both directions keep the same spelling.
const QString dateFormat = QStringLiteral("yyyyMMdd");

// Milliseconds follow the seconds without a separator ("14:05:09123").
QString timeText(const QTime &t)
{
    // The padding to three digits matters: 7 ms after 14:05:09 must give "14:05:09007", since
    // readTime() takes either three digits of milliseconds or none.
    return t.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
}

std::optional<QTime> readTime(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)(\\d\\d\\d)?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the form; QTime checks the ranges, so "24:00:00" matches and is
    // still refused. Missing milliseconds leave an empty capture, which toInt() turns into 0.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return t.isValid() ? std::optional(t) : std::nullopt;
}

std::optional<QDate> readDate(const QString &text)
{
    if (text.size() != 8)
        return std::nullopt;
    // Eight characters are not enough: "20240230" has the right length but is no calendar date, so
    // it gives nullopt.
    const QDate d = QDate::fromString(text, dateFormat);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

// XML 1.0 carries tab, line breaks and every character from U+0020 on, except lone
// surrogates and U+FFFE/U+FFFF; anything else would make a file no reader opens.
bool xmlCanCarry(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Steps over the low half of a valid pair; otherwise the next round would refuse it as
            // a lone surrogate.
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    }
    return true;
}

XmlPacketError cannotWrite(const QString &detail)
{
    return XmlPacketError(XmlPacketError::Problem::CannotWrite, detail);
}

// Builds the error for the caller to throw. It names the field and the text but no line, because
// the position in the document is known only to the reader.
Error unreadable(const Column &column, const QString &text, const char *what)
{
    return Error(ErrorCode::BadDataPacket, QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)),
                 {.field = column.def.name, .value = text});
}

QByteArray base64(const Column &column, const QString &text)
{
    // Without the abort option Qt would skip bad characters and return damaged bytes. Characters
    // outside Latin-1 become '?', which is not in the base64 alphabet, so they are refused too.
    // The message quotes only the first 40 characters, as the text may be a whole blob.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw unreadable(column, text.left(40), "base64 value");
    return *decoded;
}

} // namespace

// One spelling per type, each of which columnOf() maps back to the same type. A spelling changed
// here must be changed there as well.
TypeName typeNameOf(FieldType type)
{
    switch (type) {
    case FieldType::String: return {QStringLiteral("string"), {}};
    case FieldType::FixedChar: return {QStringLiteral("string"), QStringLiteral("FixedChar")};
    case FieldType::Memo: return {QStringLiteral("bin.hex"), QStringLiteral("WideText")};
    case FieldType::Blob: return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
    case FieldType::SmallInt: return {QStringLiteral("i2"), {}};
    case FieldType::Integer: return {QStringLiteral("i4"), {}};
    case FieldType::BigInt: return {QStringLiteral("i8"), {}};
    case FieldType::Float: return {QStringLiteral("r8"), {}};
    case FieldType::Numeric: return {QStringLiteral("fixed"), {}};
    case FieldType::Date: return {QStringLiteral("date"), {}};
    case FieldType::Time: return {QStringLiteral("time"), {}};
    case FieldType::DateTime: return {QStringLiteral("dateTime"), {}};
    case FieldType::Boolean: return {QStringLiteral("boolean"), {}};
    case FieldType::Unknown: break;
    }
    throw cannotWrite(QStringLiteral("a field of unknown type cannot be written"));
}

// The caller has to leave nulls out: a null given here would be written as a real value, such as 0
// for an integer or FALSE for a boolean.
QString textOf(FieldType type, const QVariant &value)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar: {
        const QString s = value.toString();
        if (!xmlCanCarry(s))
            throw cannotWrite(QStringLiteral("the text '%1' has a character XML cannot carry").arg(s.left(40)));
        return s;
    }
    case FieldType::Memo: {
        const QString s = value.toString();
        if (!xmlCanCarry(s)) // a lone surrogate has no UTF-16 form a reader takes back
            throw cannotWrite(QStringLiteral("a memo has a character XML cannot carry"));
        // The encoder writes no byte order mark unless asked to, so "A" becomes the bytes 41 00
        // and the text "QQA=".
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        return QString::fromLatin1(QByteArray(utf16(s)).toBase64());
    }
    case FieldType::Blob: return QString::fromLatin1(value.toByteArray().toBase64());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: return QString::number(value.toLongLong());
    case FieldType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            throw cannotWrite(QStringLiteral("the float %1 is not a number a packet carries").arg(d));
        // The fewest digits that read back as the same double: 0.1 is written as "0.1", not with
        // 17 digits.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Numeric: return value.value<fb::Numeric>().toString();
    case FieldType::Date: return value.toDate().toString(dateFormat);
    case FieldType::Time: return timeText(value.toTime());
    case FieldType::DateTime: {
        // Date and time are taken as the value shows them and no zone is written; valueOf() puts
        // the same clock reading back as UTC.
        const QDateTime dt = value.toDateTime();
        return dt.date().toString(dateFormat) + u'T' + timeText(dt.time());
    }
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Unknown: break;
    }
    throw cannotWrite(QStringLiteral("a field of unknown type cannot be written"));
}

// Takes type and subtype without regard to case, and fills the definition completely before the
// checker is built from it.
std::optional<Column> columnOf(const QString &name, const QString &fieldType, const QString &subType, int width,
                               int decimals, bool required)
{
    Column c;
    c.def.name = name;
    c.def.required = required;
    const QString t = fieldType.toLower();
    const QString sub = subType.toLower();
    // A string.uni column with WIDTH 40 therefore gets a size of 20 characters.
    if (t == u"string" || t == u"string.uni") {
        // string.uni counts its WIDTH in bytes of UTF-16.
        c.def.size = t == u"string.uni" ? width / 2 : width;
        c.def.type = sub == u"fixedchar" || sub == u"fixedwidechar" ? FieldType::FixedChar : FieldType::String;
    } else if (t == u"bin.hex") {
        if (sub == u"widetext") {
            c.def.type = FieldType::Memo;
            c.encoding = Encoding::WideText;
        } else if (sub == u"text") {
            c.def.type = FieldType::Memo;
            c.encoding = Encoding::AnsiText;
        } else {
            // Any other subtype, or none at all, is read as bytes, so a bin.hex column is not
            // refused for its subtype.
            c.def.type = FieldType::Blob;
            c.encoding = Encoding::Binary;
        }
    } else if (t == u"i2" || t == u"ui1") {
        // Unsigned types go to the next wider signed one, which holds their whole range: ui1 up to
        // 255 in SmallInt, ui2 up to 65535 in Integer, ui4 up to 4294967295 in BigInt.
        c.def.type = FieldType::SmallInt;
    } else if (t == u"i4" || t == u"ui2") {
        c.def.type = FieldType::Integer;
    } else if (t == u"i8" || t == u"ui4") {
        c.def.type = FieldType::BigInt;
    } else if (t == u"r8" || t == u"r4") {
        c.def.type = FieldType::Float;
    } else if (t == u"fixed" || t == u"fixedfmt") {
        c.def.type = FieldType::Numeric;
        c.def.precision = width;
        c.def.scale = decimals;
    } else if (t == u"date") {
        c.def.type = FieldType::Date;
    } else if (t == u"time") {
        c.def.type = FieldType::Time;
    } else if (t == u"datetime" || t == u"sqldatetime") {
        c.def.type = FieldType::DateTime;
    } else if (t == u"boolean") {
        c.def.type = FieldType::Boolean;
    } else {
        return std::nullopt;
    }
    // Only the two text types keep a size; the WIDTH of a Numeric is already in its precision.
    if (c.def.type != FieldType::String && c.def.type != FieldType::FixedChar)
        c.def.size = 0;
    // Built last, from the finished definition. Holding it by unique_ptr means a Column can be
    // moved but not copied.
    c.checker = std::make_unique<Field>(name, c.def.type, c.def.size);
    c.checker->setPrecision(c.def.precision);
    c.checker->setScale(c.def.scale);
    return c;
}

// Works in two steps: the switch parses the text strictly into a typed value, then the column's
// checker applies the field's limits.
QVariant valueOf(const Column &column, const QString &text)
{
    // This holds for text columns too, so an empty string does not survive a round trip: it comes
    // back as null.
    if (text.isEmpty())
        return {};
    QVariant typed;
    switch (column.def.type) {
    case FieldType::String:
    case FieldType::FixedChar: typed = text; break;
    case FieldType::Memo:
        if (column.encoding == Encoding::AnsiText) {
            typed = fb::Charset::win1252().decode(base64(column, text));
        } else {
            const QByteArray bytes = base64(column, text);
            // Stateless makes an incomplete sequence at the end an error instead of a remainder
            // kept for a next call.
            QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
            // The decoder converts only when its result is turned into a QString, so hasError()
            // has a meaning only after this line.
            const QString s = utf16(bytes);
            if (utf16.hasError() || bytes.size() % 2 != 0)
                throw unreadable(column, text.left(40), "UTF-16 text");
            typed = s;
        }
        break;
    case FieldType::Blob: typed = base64(column, text); break;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        // toLongLong() ignores blanks around the number; comparing with the trimmed text refuses "
        // 5". Float and Numeric follow the same rule.
        if (!ok || text.trimmed() != text)
            throw unreadable(column, text, "integer");
        // All three integer types go on as qint64; 70000 passes here even for a SmallInt, and its
        // range is left to the checker.
        typed = n;
        break;
    }
    case FieldType::Float: {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || !std::isfinite(d) || text.trimmed() != text)
            throw unreadable(column, text, "float");
        typed = d;
        break;
    }
    case FieldType::Numeric: {
        const auto n = fb::Numeric::parse(text);
        if (!n || text.trimmed() != text)
            throw unreadable(column, text, "exact number");
        // With scale 2, "12.345" is refused here.
        if (!n->fitsDecimals(column.def.scale)) // would round: the packet says otherwise
            throw unreadable(column, text, "number with that many decimals");
        typed = QVariant::fromValue(*n);
        break;
    }
    case FieldType::Date: {
        const auto d = readDate(text);
        if (!d)
            throw unreadable(column, text, "date (yyyymmdd)");
        typed = *d;
        break;
    }
    case FieldType::Time: {
        const auto t = readTime(text);
        if (!t)
            throw unreadable(column, text, "time (hh:mm:sszzz)");
        typed = *t;
        break;
    }
    case FieldType::DateTime: {
        // A text without T is a date alone and means midnight, so "20240131" gives 2024-01-31
        // 00:00. With a T the time must follow: "20240131T" is refused.
        const qsizetype sep = text.indexOf(u'T');
        const auto d = sep < 0 ? readDate(text) : readDate(text.left(sep));
        const auto t = sep < 0 ? std::optional(QTime(0, 0)) : readTime(text.mid(sep + 1));
        if (!d || !t)
            throw unreadable(column, text, "date and time (yyyymmddThh:mm:sszzz)");
        typed = QDateTime(*d, *t, Qt::UTC);
        break;
    }
    case FieldType::Boolean: {
        const QString u = text.toUpper();
        if (u != u"TRUE" && u != u"FALSE")
            throw unreadable(column, text, "boolean");
        typed = u == u"TRUE";
        break;
    }
    // columnOf() sets a known type in each branch that yields a column, so its columns do not get
    // here.
    case FieldType::Unknown: break;
    }
    // The field's own rules: a text longer than its width, an integer out of its range, a
    // decimal with more digits than its precision.
    return column.checker->convert(typed);
}

// RowState is refused in any case of letters, because the reader takes that attribute as the state
// of the row and not as a field.
bool isWritableName(const QString &name)
{
    if (name.isEmpty() || name.compare(u"RowState", Qt::CaseInsensitive) == 0)
        return false;
    // An XML name cannot begin with a digit, a hyphen or a dot: "2ND" is refused, "_2ND" passes.
    if (!name[0].isLetter() && name[0] != u'_')
        return false;
    // A colon is refused because XML uses it for namespace prefixes. The test sees single UTF-16
    // units, so letters beyond U+FFFF, stored as surrogate pairs, are refused as well.
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.')
            return false;
    return true;
}

} // namespace xmlpacket
} // namespace data
