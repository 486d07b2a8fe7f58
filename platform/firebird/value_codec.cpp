/*
 * Converts between Firebird message buffers and QVariant. describe() reads the metadata once into
 * a MessageLayout of slots, and readValue() and writeValue() then work from a slot and a raw
 * buffer without asking the engine again. A write picks a helper by SQL type; the helper refuses
 * variant types that do not suit the column, checks range or length, and yields the bytes to
 * store. The null indicator is set to "has a value" last, once the conversion has succeeded.
 * Refusals are thrown as errors that name the parameter.
 */
#include "platform/firebird/value_codec.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/status.h"
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <iberror.h>
#include <limits>

namespace fb::detail {
namespace {

// Firebird counts days from 1858-11-17 (Julian day 2400001) and time in 1/10000 second.
constexpr qint64 dateBase = 2400001;

// Expects the code with its nullable bit already cleared, as describe() does; a code outside the
// list becomes SqlType::Null.
SqlType sqlTypeOf(unsigned type)
{
    switch (type) {
    case SQL_SHORT: return SqlType::SmallInt;
    case SQL_LONG: return SqlType::Integer;
    case SQL_INT64: return SqlType::BigInt;
    case SQL_FLOAT: return SqlType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return SqlType::Double;
    case SQL_TEXT: return SqlType::Char;
    case SQL_VARYING: return SqlType::VarChar;
    case SQL_TYPE_DATE: return SqlType::Date;
    case SQL_TYPE_TIME: return SqlType::Time;
    case SQL_TIMESTAMP: return SqlType::Timestamp;
    case SQL_BLOB: return SqlType::Blob;
    case SQL_BOOLEAN: return SqlType::Boolean;
    case SQL_ARRAY: return SqlType::Array;
    default: return SqlType::Null;
    }
}

// Ids of Firebird's character sets that need their own decoding.
const Charset *charsetOf(int id, const Charset &connection)
{
    if (id == 1) // OCTETS
        return nullptr;
    // The connection's set is the fallback for an id that Charset does not know, so a null result
    // from this function means raw bytes and nothing else.
    const Charset *set = Charset::byId(id);
    return set ? set : &connection; // NONE and the rest: as sent
}

// Text quoted in a conversion error; binary content is reduced to its size, such as <16 bytes>.
QString shown(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return v.toString();
}

[[noreturn]] void conversionError(const QVariant &v, const QString &param)
{
    // Owns the characters whose pointer goes into the error vector, so it has to live until
    // bindError has formatted the message.
    const QByteArray text = shown(v).toUtf8();
    throw bindError({{isc_convert_error, {text.constData()}}}, param);
}

[[noreturn]] void rangeError(const QString &param)
{
    throw bindError({{isc_arith_except}, {isc_numeric_out_of_range}}, param);
}

bool isNumericVariant(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Numeric>();
}

// Any accepted number, exactly, before scaling; integerOnly refuses fractions.
Numeric toNumeric(const QVariant &v, int decimals, bool integerOnly, const QString &param)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return Numeric(v.toBool() ? 1 : 0, 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt: return Numeric(v.toLongLong(), 0);
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // Casting a larger unsigned number to qint64 would wrap it: 18446744073709551615 would
        // become -1.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            rangeError(param);
        return Numeric(qint64(u), 0);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Infinity and NaN are refused for any column; the truncation test is for integer columns,
        // where 2.0 passes and 2.5 does not.
        if (!std::isfinite(d) || (integerOnly && d != std::trunc(d)))
            conversionError(v, param);
        // The double is converted at the column's own number of decimals. Non-finite input is
        // already gone, so a missing result is reported as out of range.
        const auto n = Numeric::fromDouble(d, decimals);
        if (!n)
            rangeError(param);
        return *n;
    }
    case QMetaType::QString: {
        const auto n = Numeric::parse(v.toString());
        if (!n || (integerOnly && !n->fitsDecimals(0)))
            conversionError(v, param);
        return *n;
    }
    default:
        // Numeric is a custom metatype whose id is assigned at run time, so it cannot be a case
        // label and is tested here.
        if (isNumericVariant(v)) {
            const Numeric n = v.value<Numeric>();
            if (integerOnly && !n.fitsDecimals(0))
                conversionError(v, param);
            return n;
        }
        conversionError(v, param);
    }
}

// Stores a number as an integer scaled by the column's decimals, which must then fit T. With 2
// decimals in a SMALLINT, 12.34 is stored as 1234, while 400.00 would need 40000, above 32767, and
// raises the range error. A column that is not numeric takes whole numbers, hence the negated
// isNumeric() for integerOnly.
template <typename T> void writeScaled(const Slot &slot, unsigned char *p, const QVariant &v, const QString &param)
{
    const Numeric n = toNumeric(v, slot.column.decimals, !slot.column.isNumeric(), param);
    const auto scaled = n.rescaled(slot.column.decimals);
    if (!scaled || scaled->scaledValue() < std::numeric_limits<T>::min() ||
        scaled->scaledValue() > std::numeric_limits<T>::max())
        rangeError(param);
    const T value = T(scaled->scaledValue());
    std::memcpy(p, &value, sizeof value);
}

double toDouble(const QVariant &v, const QString &param)
{
    if (isNumericVariant(v))
        return v.value<Numeric>().toDouble();
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            conversionError(v, param);
        return d;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    default: conversionError(v, param);
    }
}

// Gives the text bound to a CHAR or VARCHAR. Booleans and byte arrays are not in the list and end
// in a conversion error, since neither has one obvious text form.
QString textOf(const QVariant &v, const QString &param)
{
    if (isNumericVariant(v))
        return v.value<Numeric>().toString();
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::QChar: return QString(v.toChar());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return v.toString();
    case QMetaType::Double:
    // Writes the shortest digits that read back as the same double, so 0.1 gives "0.1" and not a
    // long tail of digits.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(Qt::ISODateWithMs);
    // Uses the date and time as the QDateTime's own zone shows them and writes no offset, in step
    // with toTimestamp().
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    default: conversionError(v, param);
    }
}

void writeText(const Slot &slot, unsigned char *p, const QVariant &v, const QString &param)
{
    static thread_local QByteArray bytes;
    bytes.clear();
    // Without a charset the column holds raw bytes, so a QByteArray is required; text would need
    // an encoding that the slot cannot name.
    if (!slot.charset) {
        if (v.typeId() != QMetaType::QByteArray)
            conversionError(v, param);
        bytes = v.toByteArray();
    } else {
        try {
            slot.charset->encodeInto(textOf(v, param), bytes);
        } catch (const Error &e) {
            throw withLine(e, QStringLiteral("parameter \"%1\"").arg(param));
        }
    }
    const bool varying = slot.sqlType == SQL_VARYING;
    const qsizetype room = slot.byteLength; // VARCHAR: without its 2-byte length prefix
    // Firebird itself drops trailing blanks that do not fit; anything else is truncation.
    while (bytes.size() > room && bytes.endsWith(' '))
        bytes.chop(1);
    if (bytes.size() > room) {
        // The byte counts are divided by the widest character to report limits in characters. A
        // VARCHAR(10) in a 4-byte set has room for 40 bytes, so a value of 48 bytes is reported as
        // 10 allowed and 12 given.
        const int perChar = slot.charset ? slot.charset->maxBytesPerChar() : 1;
        throw bindError({{isc_arith_except},
                         {isc_string_truncation},
                         {isc_trunc_limits, {}, {long(room / perChar), long(bytes.size() / perChar)}}},
                        param);
    }
    // A VARCHAR field is a 2-byte length followed by the data. What lies after the data is left as
    // it was, because the length marks the end.
    if (varying) {
        const quint16 length = quint16(bytes.size());
        std::memcpy(p, &length, sizeof length);
        std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
    } else {
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        // CHAR has no length of its own, so the rest of the field must be filled: blanks for text,
        // zero bytes for raw data.
        std::memset(p + bytes.size(), slot.charset ? ' ' : 0, size_t(room - bytes.size()));
    }
}

QDate toDate(const QVariant &v, const QString &param)
{
    QDate date;
    switch (v.typeId()) {
    case QMetaType::QDate: date = v.toDate(); break;
    case QMetaType::QDateTime: date = v.toDateTime().date(); break;
    case QMetaType::QString: date = QDate::fromString(v.toString().trimmed(), Qt::ISODate); break;
    default: conversionError(v, param);
    }
    // A QVariant holding a null QDate is itself valid, so isSqlNull() lets it through; it is
    // refused here and not stored as NULL.
    if (!date.isValid())
        conversionError(v, param);
    // QDate can hold years outside the range of a Firebird DATE, so a valid date may still fail
    // here, with an error of its own.
    if (date.year() < 1 || date.year() > 9999)
        throw bindError({{isc_date_range_exceeded}}, param);
    return date;
}

QTime toTime(const QVariant &v, const QString &param)
{
    QTime time;
    switch (v.typeId()) {
    case QMetaType::QTime: time = v.toTime(); break;
    case QMetaType::QString: time = QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs); break;
    default: conversionError(v, param);
    }
    if (!time.isValid())
        conversionError(v, param);
    return time;
}

// Wall-clock date and time, whatever the QDateTime's zone: the column has no zone.
std::pair<QDate, QTime> toTimestamp(const QVariant &v, const QString &param)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            conversionError(v, param);
        // The date goes back through toDate() for its year check; the time of a valid QDateTime
        // needs none.
        return {toDate(dt.date(), param), dt.time()};
    }
    case QMetaType::QDate: return {toDate(v, param), QTime(0, 0)};
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        static const QRegularExpression separator(QStringLiteral("[ T]"));
        // Cuts at the first blank or T, so both "date time" and the ISO form are read. Text
        // without either is a date alone and gets midnight.
        const qsizetype cut = t.indexOf(separator);
        if (cut < 0)
            return {toDate(t, param), QTime(0, 0)};
        const QTime time = QTime::fromString(t.mid(cut + 1).trimmed(), Qt::ISODateWithMs);
        if (!time.isValid())
            conversionError(v, param);
        try {
            // toDate() would quote just the part before the cut. Its error is replaced so that the
            // message shows the whole text that was bound; a year out of range therefore reads as
            // a conversion error here.
            return {toDate(t.left(cut), param), time};
        } catch (const Error &) {
            conversionError(v, param);
        }
    }
    default: conversionError(v, param);
    }
}

ISC_DATE iscDate(const QDate &d)
{
    // 1858-11-17 gives 0 and the day before it gives -1; ISC_DATE is signed, so earlier dates keep
    // their order.
    return ISC_DATE(d.toJulianDay() - dateBase);
}

ISC_TIME iscTime(const QTime &t)
{
    // Milliseconds become ten-thousandths of a second: 1.5 seconds after midnight is 1500 ms,
    // stored as 15000.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

} // namespace

MessageLayout describe(Firebird::IMessageMetadata *meta, const Charset &connectionCharset)
{
    Status st;
    MessageLayout layout;
    const unsigned count = meta->getCount(st.get());
    st.check();
    layout.fields.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Slot s;
        // The low bit marks a nullable field. SQL_LONG, for one, arrives as 496 or 497, and the
        // switches on sqlType match the even code.
        s.sqlType = meta->getType(st.get(), i) & ~1u;
        s.offset = meta->getOffset(st.get(), i);
        s.nullOffset = meta->getNullOffset(st.get(), i);
        s.byteLength = meta->getLength(st.get(), i);
        Column &c = s.column;
        c.name = connectionCharset.decode(QByteArray(meta->getField(st.get(), i)));
        c.alias = connectionCharset.decode(QByteArray(meta->getAlias(st.get(), i)));
        c.relation = connectionCharset.decode(QByteArray(meta->getRelation(st.get(), i)));
        c.type = sqlTypeOf(s.sqlType);
        c.subType = meta->getSubType(st.get(), i);
        // Firebird gives the scale as a power of ten: -2 for a NUMERIC(9,2), which becomes 2
        // decimals.
        c.decimals = -meta->getScale(st.get(), i);
        // For text the low byte is the character set and the byte above it the collation, which
        // would spoil the lookup by id.
        c.charsetId = int(meta->getCharSet(st.get(), i) & 0xFF);
        c.nullable = meta->isNullable(st.get(), i);
        c.byteLength = int(s.byteLength);
        st.check();
        const bool text = c.type == SqlType::Char || c.type == SqlType::VarChar;
        s.charset = (text || c.type == SqlType::Blob) ? charsetOf(c.charsetId, connectionCharset) : nullptr;
        // A CHAR(10) in a set of up to 4 bytes a character has a byteLength of 40 and a length of
        // 10. Raw and non-text fields keep their length in bytes.
        c.length = (text && s.charset) ? int(s.byteLength) / s.charset->maxBytesPerChar() : int(s.byteLength);
        s.numeric = c.isNumeric();
        // writeValue() dereferences the charset of a text BLOB, so a BLOB slot must not be left
        // without one, even where charsetOf() answered "raw bytes".
        if (c.type == SqlType::Blob && !s.charset)
            s.charset = &connectionCharset;
        layout.fields.append(s);
    }
    layout.length = meta->getMessageLength(st.get());
    st.check();
    return layout;
}

QVariant readValue(const Slot &slot, const unsigned char *buffer)
{
    // Tested before the data is touched, because the data bytes of a NULL field carry no value.
    if (isNullIn(slot, buffer))
        return QVariant();
    const unsigned char *p = buffer + slot.offset;
    const Column &c = slot.column;
    switch (slot.sqlType) {
    case SQL_SHORT: {
        qint16 v;
        // Copied out with memcpy, since reading through a cast pointer would rely on the alignment
        // and type of a plain byte buffer; the cases below do the same.
        std::memcpy(&v, p, sizeof v);
        // A numeric column keeps the stored integer beside its decimals: 1234 with 2 decimals is
        // 12.34, with no rounding through a double.
        return slot.numeric ? QVariant::fromValue(Numeric(v, c.decimals)) : QVariant(int(v));
    }
    case SQL_LONG: {
        qint32 v;
        std::memcpy(&v, p, sizeof v);
        return slot.numeric ? QVariant::fromValue(Numeric(v, c.decimals)) : QVariant(int(v));
    }
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
        return slot.numeric ? QVariant::fromValue(Numeric(v, c.decimals)) : QVariant(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(double(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case SQL_VARYING: {
        quint16 length;
        std::memcpy(&length, p, sizeof length);
        // The data starts after the 2-byte length, and that length, not slot.byteLength, bounds
        // the value.
        const char *data = reinterpret_cast<const char *>(p + 2);
        if (!slot.charset)
            return QVariant(QByteArray(data, length));
        return QVariant(slot.charset->decode(data, length));
    }
    case SQL_TEXT: {
        const char *data = reinterpret_cast<const char *>(p);
        if (!slot.charset)
            return QVariant(QByteArray(data, int(slot.byteLength)));
        // A CHAR(3) in a 4-byte set arrives as 12 bytes, so "abc" decodes to 12 characters, nine
        // of them padding, and is cut to 3. Blanks within the declared length stay.
        QString text = slot.charset->decode(data, int(slot.byteLength));
        // Multi-byte sets pad CHAR(n) to n * maxBytes bytes: keep n characters.
        if (slot.charset->maxBytesPerChar() > 1 && text.size() > c.length)
            text.truncate(c.length);
        return QVariant(text);
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return QVariant(QDate::fromJulianDay(d + dateBase));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        // The division drops the digit below a millisecond: 15007 becomes 1500 ms.
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(t / 10)));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        // UTC has no clock changes, so the stored wall-clock time comes back unshifted, and
        // toTimestamp() writes the same date and time again.
        return QVariant(QDateTime(QDate::fromJulianDay(ts.timestamp_date + dateBase),
                                  QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)), Qt::UTC));
    }
    case SQL_BOOLEAN: return QVariant(*p != 0);
    // A BLOB lands here too, since the message holds its id and not its content. The result looks
    // like NULL, so a caller must tell the two apart with isNullIn().
    default: return QVariant();
    }
}

void writeValue(const Slot &slot, unsigned char *buffer, const QVariant &value, const QString &param,
                QByteArray *blobData)
{
    // The indicator is a short: -1 is written for NULL and 0 for a value, and isNullIn() takes
    // anything but 0 as NULL.
    short *nullFlag = reinterpret_cast<short *>(buffer + slot.nullOffset);
    if (isSqlNull(value)) {
        *nullFlag = -1;
        // The data bytes keep whatever they held, which does not matter once the indicator says
        // NULL.
        return;
    }
    unsigned char *p = buffer + slot.offset;
    switch (slot.sqlType) {
    case SQL_SHORT: writeScaled<qint16>(slot, p, value, param); break;
    case SQL_LONG: writeScaled<qint32>(slot, p, value, param); break;
    case SQL_INT64: writeScaled<qint64>(slot, p, value, param); break;
    case SQL_FLOAT: {
        const double d = toDouble(value, param);
        // Checked while still a double, because converting a value beyond float's range is
        // undefined. 1e39 is refused here; 0.1 passes and is rounded to the nearest float.
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            rangeError(param);
        const float f = float(d);
        std::memcpy(p, &f, sizeof f);
        break;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double d = toDouble(value, param);
        if (!std::isfinite(d))
            rangeError(param);
        std::memcpy(p, &d, sizeof d);
        break;
    }
    case SQL_TEXT:
    case SQL_VARYING: writeText(slot, p, value, param); break;
    case SQL_TYPE_DATE: {
        const ISC_DATE d = iscDate(toDate(value, param));
        std::memcpy(p, &d, sizeof d);
        break;
    }
    case SQL_TYPE_TIME: {
        const ISC_TIME t = iscTime(toTime(value, param));
        std::memcpy(p, &t, sizeof t);
        break;
    }
    case SQL_TIMESTAMP: {
        const auto [date, time] = toTimestamp(value, param);
        ISC_TIMESTAMP ts{iscDate(date), iscTime(time)};
        std::memcpy(p, &ts, sizeof ts);
        break;
    }
    case SQL_BOOLEAN: {
        // QVariant::toBool() would turn 5 or "no" into true, so anything but a real boolean is
        // refused first.
        if (value.typeId() != QMetaType::Bool)
            conversionError(value, param);
        *p = value.toBool() ? 1 : 0;
        break;
    }
    case SQL_BLOB: {
        // The kind of BLOB decides the variant type: text takes a QString and encodes it, binary
        // takes a QByteArray as it is. Neither branch touches the id in the buffer, and both need
        // blobData to point at an array.
        if (slot.column.isTextBlob()) {
            if (value.typeId() != QMetaType::QString)
                conversionError(value, param);
            try {
                *blobData = slot.charset->encode(value.toString());
            } catch (const Error &e) {
                throw withLine(e, QStringLiteral("parameter \"%1\"").arg(param));
            }
        } else {
            if (value.typeId() != QMetaType::QByteArray)
                conversionError(value, param);
            *blobData = value.toByteArray();
        }
        break;
    }
    case SQL_NULL: break; // "? IS NULL": only the indicator matters
    default: throw bindError({{isc_convert_error, {"ARRAY"}}}, param);
    }
    *nullFlag = 0;
}

} // namespace fb::detail
