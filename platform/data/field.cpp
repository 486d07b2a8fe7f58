/*
 * Converts, checks and formats the value of one column; the value itself lives in the dataset,
 * which the field asks by passing itself. The typed setters lead through setValue() to convert(),
 * which yields the representation the field type uses or throws, and then to assign(), which
 * checks read-only, stores and fires the events. The typed getters start from value() and convert
 * on the way out, giving zero, false or an empty result for null. text() and displayText() let
 * handlers replace the formatted text. Size, scale and kind can change just while the dataset is
 * closed.
 */
#include "platform/data/field.h"
#include "platform/data/dataset.h"
#include "platform/data/error.h"
#include "platform/data/values.h"
#include "platform/firebird/charset.h"
#include "platform/firebird/error.h"
#include "platform/firebird/numeric.h"
#include "platform/text/date_text.h"
#include "platform/text/decimal_text.h"
#include "platform/text/display_format.h"
#include <cmath>
#include <limits>

namespace data {

namespace {

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

QString numberText(const QVariant &v)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3, not
    // 0.30000000000000004.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The field goes in by its display label; a field without a dataset leaves that part empty.
ErrorSubject subjectOf(const Field &f, const QString &valueText = {})
{
    return {.dataSet = f.dataSet() ? f.dataSet()->name() : QString(), .field = f.displayLabel(), .value = valueText};
}

// "'x' is not a valid integer value" and the like.
Error notValid(const Field &f, ErrorCode code, const QString &valueText, const char *what)
{
    return Error(code, QStringLiteral("'%1' is not a valid %2").arg(valueText, QLatin1String(what)),
                 subjectOf(f, valueText));
}

Error outOfRange(const Field &f, const QString &valueText, qint64 low, qint64 high)
{
    // The limits go into the subject as well as the text, for callers that word the error
    // themselves.
    ErrorSubject s = subjectOf(f, valueText);
    s.low = QString::number(low);
    s.high = QString::number(high);
    return Error(ErrorCode::ValueOutOfRange,
                 QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                     .arg(valueText, s.field, s.low, s.high),
                 s);
}

// A decimal with more digits than the field holds.
Error tooLarge(const Field &f, const QString &valueText)
{
    return Error(ErrorCode::ValueOutOfRange,
                 QStringLiteral("%1 is not a valid value for field '%2'").arg(valueText, f.displayLabel()),
                 subjectOf(f, valueText));
}

} // namespace

Field::Field(const QString &fieldName, FieldType type, int size, FieldKind kind)
    : m_fieldName(fieldName), m_name(fieldName), m_type(type), m_kind(kind), m_size(size)
{
    fb::Numeric::registerMetaType();
}

Field::~Field() = default;

bool Field::isText() const
{
    return isTextType(m_type);
}

// Returns -1 when there is nothing to object to on this side: the field has no character set, or
// the set is one this layer cannot read. Otherwise the character set's own answer for the text is
// passed on.
qsizetype Field::firstUnstorable(const QString &text) const
{
    if (m_charset.isEmpty())
        return -1;
    try {
        return fb::Charset::byName(m_charset).firstUnencodable(text);
    } catch (const fb::Error &) {
        return -1; // a set this layer does not read: the database decides
    }
}

// Changes of a field's shape wait for its dataset to be closed.
static void checkClosed(const Field &f)
{
    // A field that belongs to no dataset passes.
    if (f.dataSet() && f.dataSet()->isActive())
        throw Error(ErrorCode::OpenDataSet, QStringLiteral("Cannot perform this operation on an open dataset"),
                    {.dataSet = f.dataSet()->name(), .field = f.fieldName()});
}

void Field::setFieldKind(FieldKind kind)
{
    checkClosed(*this);
    m_kind = kind;
}

void Field::setSize(int size)
{
    checkClosed(*this);
    // Zero is accepted for every type; another size needs a text or Blob field.
    if (size < 0 || (size != 0 && !isText() && m_type != FieldType::Blob))
        throw Error(ErrorCode::InvalidFieldSize, QStringLiteral("Invalid field size"), {.field = m_fieldName});
    m_size = size;
}

void Field::setScale(int scale)
{
    checkClosed(*this);
    m_scale = scale;
}

// --- conversion ---

QVariant Field::convert(const QVariant &value) const
{
    // Null stays null whatever the type. The switch below goes by the field's type first and the
    // incoming type second, and a throw leaves the dataset untouched, since the callers convert
    // before they store.
    if (values::isNull(value))
        return {};
    const QString label = displayLabel();
    const bool isString = value.typeId() == QMetaType::QString;
    const QString typed = isString ? value.toString() : QString();
    const ErrorSubject about = subjectOf(*this, value.toString());
    auto invalid = [&](ErrorCode code, const char *what) { return notValid(*this, code, value.toString(), what); };
    // Dates and times typed as text are refused with the text module's reason.
    auto unreadable = [&](ErrorCode code, const QString &why) { return Error(code, why, about); };
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        QString s;
        if (isString)
            s = typed;
        else if (value.typeId() == QMetaType::QDate)
            s = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (values::isNumber(value))
            s = numberText(value);
        else
            s = value.toString();
        if (s.isEmpty())
            return {}; // empty text is null, as the rest of the system expects
        // The length counts UTF-16 units. Too long a text is refused, not cut: 'ABCD' does not go
        // into a field of size 3. Size 0 sets no limit, and a Memo ignores its size.
        if (m_size > 0 && m_type != FieldType::Memo && s.size() > m_size)
            throw Error(ErrorCode::ValueTooLong,
                        QStringLiteral("Value of field '%1' is longer than its %2 characters").arg(label).arg(m_size),
                        about);
        return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        qint64 n = 0;
        bool ok = true;
        if (isString) {
            // Blank text means null here, not a bad number.
            if (typed.trimmed().isEmpty())
                return {};
            n = typed.trimmed().toLongLong(&ok);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            // The bound stays just under 2^63 (about 9.22e18) so that the cast below cannot
            // overflow; 12.0 passes as 12, while 12.5, infinity and NaN are refused.
            ok = std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
            n = ok ? qint64(d) : 0;
        } else if (value.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
            const auto num = value.value<fb::Numeric>();
            const auto whole = num.rescaled(0);
            // Both tests are needed: the value must fit at scale 0 and must lose no decimals
            // there, so 12.50 is refused and not rounded.
            ok = whole && num.fitsDecimals(0);
            n = ok ? whole->scaledValue() : 0;
        } else if (value.typeId() == QMetaType::Bool) {
            n = value.toBool() ? 1 : 0;
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            throw invalid(ErrorCode::InvalidInteger, "integer value");
        // Range comes after reading, so the error tells the cases apart: 40000 typed into a
        // SmallInt is ValueOutOfRange with -32768 and 32767 as its limits, 'abc' is
        // InvalidInteger.
        const qint64 lo = m_type == FieldType::SmallInt ? -32768
            : m_type == FieldType::Integer              ? std::numeric_limits<qint32>::min()
                                                        : std::numeric_limits<qint64>::min();
        const qint64 hi = m_type == FieldType::SmallInt ? 32767
            : m_type == FieldType::Integer              ? std::numeric_limits<qint32>::max()
                                                        : std::numeric_limits<qint64>::max();
        if (n < lo || n > hi)
            throw outOfRange(*this, QString::number(n), lo, hi);
        // SmallInt and Integer both end as int and BigInt as qint64, whatever came in.
        return m_type == FieldType::BigInt ? QVariant(n) : QVariant(int(n));
    }
    case FieldType::Float: {
        if (isString) {
            if (typed.trimmed().isEmpty())
                return {};
            const auto normal = text::normalizeDecimal(typed);
            if (!normal)
                throw invalid(ErrorCode::InvalidFloat, "floating point value");
            return normal->toDouble();
        }
        if (value.typeId() == QMetaType::fromType<fb::Numeric>().id())
            return value.value<fb::Numeric>().toDouble();
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Infinity and NaN convert without complaint, hence the second test.
        if (!ok || !std::isfinite(d))
            throw invalid(ErrorCode::InvalidFloat, "floating point value");
        return d;
    }
    case FieldType::Numeric: {
        // Four sources lead to one decimal: typed text, an existing decimal, a double taken at the
        // field's scale, and anything else read as a whole number at scale 0. The checks on scale
        // and precision below then apply to them alike.
        std::optional<fb::Numeric> num;
        if (isString) {
            if (typed.trimmed().isEmpty())
                return {};
            if (const auto normal = text::normalizeDecimal(typed))
                num = fb::Numeric::parse(*normal);
            if (!num)
                throw invalid(ErrorCode::InvalidFloat, "floating point value");
        } else if (value.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
            num = value.value<fb::Numeric>();
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            num = fb::Numeric::fromDouble(value.toDouble(), m_scale);
            if (!num)
                throw invalid(ErrorCode::InvalidFloat, "floating point value");
        } else {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (!ok)
                throw invalid(ErrorCode::InvalidFloat, "floating point value");
            num = fb::Numeric(n, 0);
        }
        const auto scaled = num->rescaled(m_scale);
        if (!scaled)
            throw tooLarge(*this, num->toString());
        // Precision counts all digits, decimals included. With precision 5 and scale 2 the limit
        // is 100000: 999.99 is 99999 and passes, 1000.00 is 100000 and is refused. From 19 digits
        // on the limit would overflow 64 bits, so no check is made beyond rescaled().
        if (m_precision > 0 && m_precision < 19) {
            qint64 limit = 1;
            for (int i = 0; i < m_precision; ++i)
                limit *= 10;
            if (scaled->scaledValue() >= limit || scaled->scaledValue() <= -limit)
                throw tooLarge(*this, num->toString());
        }
        return QVariant::fromValue(*scaled);
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().isValid() ? value : throw invalid(ErrorCode::InvalidDate, "date");
        // The time of day is dropped.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (isString && typed.trimmed().isEmpty())
            return {};
        const auto d = text::parseDate(value.toString());
        if (!d.ok())
            throw unreadable(ErrorCode::InvalidDate, d.error);
        return *d.value;
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        if (isString && typed.trimmed().isEmpty())
            return {};
        const auto t = text::parseTime(value.toString());
        if (!t.ok())
            throw unreadable(ErrorCode::InvalidTime, t.error);
        return *t.value;
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid())
                throw invalid(ErrorCode::InvalidDate, "date and time");
            // The clock reading is relabelled as UTC, not converted: 10:00 local time stays 10:00,
            // so no time zone or daylight-saving shift moves it.
            return dt.timeSpec() == Qt::UTC ? dt : QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        if (isString && typed.trimmed().isEmpty())
            return {};
        const auto dt = text::parseDateTime(value.toString());
        if (!dt.ok())
            throw unreadable(ErrorCode::InvalidDate, dt.error);
        return *dt.value;
    }
    case FieldType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (values::isNumber(value))
            return value.toLongLong() != 0;
        const QString t = value.toString().trimmed().toUpper();
        if (t.isEmpty())
            return {};
        // Just these spellings count, in either case and with blanks around them; other text, such
        // as YES, is refused instead of being read as false.
        if (t == u"TRUE" || t == u"T" || t == u"1")
            return true;
        if (t == u"FALSE" || t == u"F" || t == u"0")
            return false;
        throw invalid(ErrorCode::InvalidBoolean, "boolean value");
    }
    case FieldType::Blob:
        // Empty content is null, as with text; typed text is stored as its UTF-8 bytes, the form
        // asBytes() also gives.
        if (value.typeId() == QMetaType::QByteArray)
            return value.toByteArray().isEmpty() ? QVariant() : value;
        return isString ? (typed.isEmpty() ? QVariant() : QVariant(typed.toUtf8())) : value;
    case FieldType::Unknown: break;
    }
    // Reached by Unknown fields, which take the value as it comes.
    return value;
}

// --- values ---

static DataSet &owner(const Field &f)
{
    // Writing needs a dataset to store into, so it throws here; value() returns null instead.
    if (!f.dataSet())
        throw Error(ErrorCode::FieldWithoutDataSet, QStringLiteral("Field '%1' has no dataset").arg(f.fieldName()),
                    {.field = f.fieldName()});
    return *f.dataSet();
}

QVariant Field::value() const
{
    return m_dataSet ? m_dataSet->currentValue(*this) : QVariant();
}

// Stores a value that convert() has already brought to the field's type, or null. With a
// validation handler the value is stored first, because the handler reads it through the field
// itself; if the handler throws, the earlier value goes back and the exception continues to the
// caller. onChange fires last, after acceptance, so a refused value does not reach it.
void Field::assign(const QVariant &converted)
{
    DataSet &ds = owner(*this);
    // While calculated fields are being worked out, read-only fields may be written.
    if (m_readOnly && ds.state() != DataSetState::CalcFields)
        throw Error(ErrorCode::ReadOnlyField, QStringLiteral("Field '%1' cannot be modified").arg(displayLabel()),
                    {.dataSet = ds.name(), .field = displayLabel()});
    if (m_events.onValidate.isConnected()) {
        const QVariant before = ds.currentValue(*this);
        ds.storeValue(*this, converted);
        try {
            m_events.onValidate.fire(*this);
        } catch (...) {
            ds.storeValue(*this, before);
            throw;
        }
    } else {
        ds.storeValue(*this, converted);
    }
    m_events.onChange.fire(*this);
}

void Field::setValue(const QVariant &value)
{
    assign(convert(value));
}
bool Field::isNull() const
{
    return values::isNull(value());
}
void Field::clear()
{
    // Goes through assign(), so read-only, validation and change events apply to clearing as well.
    assign(QVariant());
}

QString Field::asString() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is left out, so 00:00:00 shows the date alone and 00:00:01
        // shows both.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return values::isNumber(v) ? numberText(v) : v.toString();
    }
}

void Field::setAsString(const QString &text)
{
    setValue(text);
}

int Field::asInteger() const
{
    // Reads as 64 bits first, so that a BigInt beyond int is refused with its range instead of
    // wrapping around.
    const qint64 n = asLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw outOfRange(*this, QString::number(n), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return int(n);
}

void Field::setAsInteger(int v)
{
    setValue(v);
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    // Null reads as 0, the same as a stored zero; isNull() tells them apart.
    if (values::isNull(v))
        return 0;
    if (v.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
        const auto n = v.value<fb::Numeric>();
        if (!n.fitsDecimals(0))
            throw notValid(*this, ErrorCode::InvalidInteger, n.toString(), "integer value");
        return n.rescaled(0)->scaledValue();
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A fraction is refused, not rounded: 12.5 throws where 12.0 gives 12.
        if (d != std::trunc(d))
            throw notValid(*this, ErrorCode::InvalidInteger, numberText(v), "integer value");
        return qint64(d);
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw notValid(*this, ErrorCode::InvalidInteger, v.toString(), "integer value");
        return n;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw notValid(*this, ErrorCode::InvalidInteger, v.toString(), "integer value");
    return n;
}

void Field::setAsLargeInt(qint64 v)
{
    setValue(v);
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return 0;
    if (v.typeId() == QMetaType::fromType<fb::Numeric>().id())
        return v.value<fb::Numeric>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        // Text goes through the same reading as typed input in convert().
        const auto normal = text::normalizeDecimal(v.toString());
        if (!normal)
            throw notValid(*this, ErrorCode::InvalidFloat, v.toString(), "floating point value");
        return normal->toDouble();
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw notValid(*this, ErrorCode::InvalidFloat, v.toString(), "floating point value");
    return d;
}

void Field::setAsFloat(double v)
{
    setValue(v);
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    // A time alone gets this fixed date, so asDate() on a Time field returns it and not an empty
    // date.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default: {
        const auto dt = text::parseDateTime(v.toString());
        if (!dt.ok())
            throw Error(ErrorCode::InvalidDate, dt.error, subjectOf(*this, v.toString()));
        return *dt.value;
    }
    }
}

void Field::setAsDateTime(const QDateTime &v)
{
    // An invalid date and time is stored as null, so passing back an empty asDateTime() clears the
    // field.
    setValue(v.isValid() ? QVariant(v) : QVariant());
}
QDate Field::asDate() const
{
    return asDateTime().date();
}
void Field::setAsDate(const QDate &v)
{
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    // Null counts as false; text that is neither true nor false throws.
    if (values::isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool || values::isNumber(v))
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"1")
        return true;
    if (t == u"FALSE" || t == u"F" || t == u"0")
        return false;
    throw notValid(*this, ErrorCode::InvalidBoolean, v.toString(), "boolean value");
}

void Field::setAsBoolean(bool v)
{
    setValue(v);
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

QString Field::text() const
{
    if (m_events.onGetText) {
        QString t = asString();
        // The handler starts from the plain text and may replace it; the flag is false here and
        // true in displayText(), so a handler can tell the two calls apart. The cast is needed
        // because handlers take a modifiable field.
        m_events.onGetText(const_cast<Field &>(*this), t, false);
        return t;
    }
    return asString();
}

void Field::setText(const QString &text)
{
    // A handler takes over completely: nothing is stored unless it assigns the field itself.
    if (m_events.onSetText)
        m_events.onSetText(*this, text);
    else
        setAsString(text);
}

QString Field::displayText() const
{
    if (m_events.onGetText) {
        QString t = asString();
        m_events.onGetText(const_cast<Field &>(*this), t, true);
        return t;
    }
    const QVariant v = value();
    const bool dateOrTime =
        v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime || v.typeId() == QMetaType::QDateTime;
    // Reached without a handler: the format is applied to numbers, dates and times; text and other
    // types show as asString() gives them.
    if (!m_displayFormat.isEmpty() && (values::isNumber(v) || dateOrTime))
        return text::formatValue(v, m_displayFormat, text::FormatSettings());
    return asString();
}

// --- old and new values ---

QVariant Field::oldValue() const
{
    return m_dataSet ? m_dataSet->oldValueOf(*this) : QVariant();
}
QVariant Field::newValue() const
{
    return m_dataSet ? m_dataSet->newValueOf(*this) : QVariant();
}
bool Field::hasNewValue() const
{
    return m_dataSet && m_dataSet->hasNewValueOf(*this);
}
void Field::setNewValue(const QVariant &value)
{
    // Skips assign(): the value is converted, but the field's read-only flag and its validate and
    // change events are not consulted here.
    owner(*this).setNewValueOf(*this, convert(value));
}

} // namespace data
