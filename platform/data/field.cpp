#include "platform/data/field.h"
#include "platform/data/dataset.h"
#include "platform/data/error.h"
#include "platform/data/values.h"
#include "platform/firebird/numeric.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace data {

namespace {

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo;
}

QString numberText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

Field::Field(const QString& fieldName, FieldType type, int size, FieldKind kind)
    : m_fieldName(fieldName), m_name(fieldName), m_type(type), m_kind(kind), m_size(size)
{
    fb::Numeric::registerMetaType();
}

Field::~Field() = default;

bool Field::isText() const { return isTextType(m_type); }

void Field::setFieldKind(FieldKind kind)
{
    if (m_dataSet && m_dataSet->isActive())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_kind = kind;
}

void Field::setSize(int size)
{
    if (m_dataSet && m_dataSet->isActive())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (size != 0 && !isText() && m_type != FieldType::Blob)
        throw Error(QStringLiteral("Invalid field size"));
    if (size < 0)
        throw Error(QStringLiteral("Invalid field size"));
    m_size = size;
}

void Field::setScale(int scale)
{
    if (m_dataSet && m_dataSet->isActive())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_scale = scale;
}

// --- conversion ---

QVariant Field::convert(const QVariant& value) const
{
    if (values::isNull(value))
        return {};
    const QString label = displayLabel();
    const bool isString = value.typeId() == QMetaType::QString;
    const QString text = isString ? value.toString() : QString();
    auto invalid = [&](const char* what) {
        return Error(QStringLiteral("'%1' is not a valid %2").arg(value.toString(), QLatin1String(what)));
    };
    auto range = [&](const QString& v, qint64 lo, qint64 hi) {
        return Error(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                         .arg(v, label).arg(lo).arg(hi));
    };
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        QString s;
        if (isString)
            s = text;
        else if (value.typeId() == QMetaType::QDate)
            s = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (values::isNumber(value))
            s = numberText(value);
        else
            s = value.toString();
        if (s.isEmpty())
            return {};   // empty text is null, as the rest of the system expects
        if (m_size > 0 && m_type != FieldType::Memo && s.size() > m_size)
            throw Error(QStringLiteral("Value of field '%1' is longer than its %2 characters")
                            .arg(label).arg(m_size));
        return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        qint64 n = 0;
        bool ok = true;
        if (isString) {
            if (text.trimmed().isEmpty())
                return {};
            n = text.trimmed().toLongLong(&ok);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            ok = std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
            n = ok ? qint64(d) : 0;
        } else if (value.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
            const auto num = value.value<fb::Numeric>();
            const auto whole = num.rescaled(0);
            ok = whole && num.fitsDecimals(0);
            n = ok ? whole->scaledValue() : 0;
        } else if (value.typeId() == QMetaType::Bool) {
            n = value.toBool() ? 1 : 0;
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            throw invalid("integer value");
        const qint64 lo = m_type == FieldType::SmallInt ? -32768
                        : m_type == FieldType::Integer ? std::numeric_limits<qint32>::min()
                                                       : std::numeric_limits<qint64>::min();
        const qint64 hi = m_type == FieldType::SmallInt ? 32767
                        : m_type == FieldType::Integer ? std::numeric_limits<qint32>::max()
                                                       : std::numeric_limits<qint64>::max();
        if (n < lo || n > hi)
            throw range(QString::number(n), lo, hi);
        return m_type == FieldType::BigInt ? QVariant(n) : QVariant(int(n));
    }
    case FieldType::Float: {
        if (isString) {
            if (text.trimmed().isEmpty())
                return {};
            const auto normal = values::normalizeDecimal(text);
            if (!normal)
                throw invalid("floating point value");
            return normal->toDouble();
        }
        if (value.typeId() == QMetaType::fromType<fb::Numeric>().id())
            return value.value<fb::Numeric>().toDouble();
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw invalid("floating point value");
        return d;
    }
    case FieldType::Numeric: {
        std::optional<fb::Numeric> num;
        if (isString) {
            if (text.trimmed().isEmpty())
                return {};
            if (const auto normal = values::normalizeDecimal(text))
                num = fb::Numeric::parse(*normal);
            if (!num)
                throw invalid("floating point value");
        } else if (value.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
            num = value.value<fb::Numeric>();
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            num = fb::Numeric::fromDouble(value.toDouble(), m_scale);
            if (!num)
                throw invalid("floating point value");
        } else {
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            if (!ok)
                throw invalid("floating point value");
            num = fb::Numeric(n, 0);
        }
        const auto scaled = num->rescaled(m_scale);
        if (!scaled)
            throw Error(QStringLiteral("%1 is not a valid value for field '%2'").arg(num->toString(), label));
        if (m_precision > 0 && m_precision < 19) {
            qint64 limit = 1;
            for (int i = 0; i < m_precision; ++i)
                limit *= 10;
            if (scaled->scaledValue() >= limit || scaled->scaledValue() <= -limit)
                throw Error(QStringLiteral("%1 is not a valid value for field '%2'").arg(num->toString(), label));
        }
        return QVariant::fromValue(*scaled);
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().isValid() ? value : throw invalid("date");
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (isString && text.trimmed().isEmpty())
            return {};
        if (const auto d = values::parseDate(value.toString()))
            return *d;
        throw invalid("date");
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        if (isString && text.trimmed().isEmpty())
            return {};
        if (const auto t = values::parseTime(value.toString()))
            return *t;
        throw invalid("time");
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid())
                throw invalid("date and time");
            return dt.timeSpec() == Qt::UTC ? dt : QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
        if (isString && text.trimmed().isEmpty())
            return {};
        if (const auto dt = values::parseDateTime(value.toString()))
            return *dt;
        throw invalid("date and time");
    }
    case FieldType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        if (values::isNumber(value))
            return value.toLongLong() != 0;
        const QString t = value.toString().trimmed().toUpper();
        if (t.isEmpty())
            return {};
        if (t == u"TRUE" || t == u"T" || t == u"1")
            return true;
        if (t == u"FALSE" || t == u"F" || t == u"0")
            return false;
        throw invalid("boolean value");
    }
    case FieldType::Blob:
        if (value.typeId() == QMetaType::QByteArray)
            return value.toByteArray().isEmpty() ? QVariant() : value;
        return isString ? (text.isEmpty() ? QVariant() : QVariant(text.toUtf8())) : value;
    case FieldType::Unknown:
        break;
    }
    return value;
}

// --- values ---

static DataSet& owner(const Field& f)
{
    if (!f.dataSet())
        throw Error(QStringLiteral("Field '%1' has no dataset").arg(f.fieldName()));
    return *f.dataSet();
}

QVariant Field::value() const { return m_dataSet ? m_dataSet->currentValue(*this) : QVariant(); }

void Field::assign(const QVariant& converted)
{
    DataSet& ds = owner(*this);
    if (m_readOnly && ds.state() != DataSetState::CalcFields)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(displayLabel()));
    if (m_events.onValidate) {
        const QVariant before = ds.currentValue(*this);
        ds.storeValue(*this, converted);
        try {
            m_events.onValidate(*this);
        } catch (...) {
            ds.storeValue(*this, before);
            throw;
        }
    } else {
        ds.storeValue(*this, converted);
    }
    if (m_events.onChange)
        m_events.onChange(*this);
}

void Field::setValue(const QVariant& value) { assign(convert(value)); }
bool Field::isNull() const { return values::isNull(value()); }
void Field::clear() { assign(QVariant()); }

QString Field::asString() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return values::isNumber(v) ? numberText(v) : v.toString();
    }
}

void Field::setAsString(const QString& text) { setValue(text); }

int Field::asInteger() const
{
    const qint64 n = asLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                        .arg(n).arg(displayLabel()).arg(std::numeric_limits<int>::min())
                        .arg(std::numeric_limits<int>::max()));
    return int(n);
}

void Field::setAsInteger(int v) { setValue(v); }

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return 0;
    if (v.typeId() == QMetaType::fromType<fb::Numeric>().id()) {
        const auto n = v.value<fb::Numeric>();
        if (!n.fitsDecimals(0))
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(n.toString()));
        return n.rescaled(0)->scaledValue();
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d != std::trunc(d))
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(numberText(v)));
        return qint64(d);
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
}

void Field::setAsLargeInt(qint64 v) { setValue(v); }

double Field::asFloat() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return 0;
    if (v.typeId() == QMetaType::fromType<fb::Numeric>().id())
        return v.value<fb::Numeric>().toDouble();
    if (v.typeId() == QMetaType::QString) {
        const auto normal = values::normalizeDecimal(v.toString());
        if (!normal)
            throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return normal->toDouble();
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

void Field::setAsFloat(double v) { setValue(v); }

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default:
        if (const auto dt = values::parseDateTime(v.toString()))
            return *dt;
        throw Error(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    }
}

void Field::setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
QDate Field::asDate() const { return asDateTime().date(); }
void Field::setAsDate(const QDate& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool || values::isNumber(v))
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"1")
        return true;
    if (t == u"FALSE" || t == u"F" || t == u"0")
        return false;
    throw Error(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
}

void Field::setAsBoolean(bool v) { setValue(v); }

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

QString Field::text() const
{
    if (m_events.onGetText) {
        QString t = asString();
        m_events.onGetText(const_cast<Field&>(*this), t, false);
        return t;
    }
    return asString();
}

void Field::setText(const QString& text)
{
    if (m_events.onSetText)
        m_events.onSetText(*this, text);
    else
        setAsString(text);
}

// "#,0.00" style: as many decimals as '0's after the '.', group separators when the pattern
// has ','; the separators are those of the process's default QLocale (pt_BR: "1.234,56").
static QString formatNumber(double v, const QString& pattern)
{
    const int point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.mid(point + 1).count(u'0'));
    QLocale locale;
    locale.setNumberOptions(pattern.contains(u',') ? QLocale::DefaultNumberOptions
                                                   : QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', decimals);
}

QString Field::displayText() const
{
    if (m_events.onGetText) {
        QString t = asString();
        m_events.onGetText(const_cast<Field&>(*this), t, true);
        return t;
    }
    const QVariant v = value();
    if (!m_displayFormat.isEmpty() && values::isNumber(v))
        return formatNumber(asFloat(), m_displayFormat);
    return asString();
}

// --- old and new values ---

QVariant Field::oldValue() const { return m_dataSet ? m_dataSet->oldValueOf(*this) : QVariant(); }
QVariant Field::newValue() const { return m_dataSet ? m_dataSet->newValueOf(*this) : QVariant(); }
bool Field::hasNewValue() const { return m_dataSet && m_dataSet->hasNewValueOf(*this); }
void Field::setNewValue(const QVariant& value) { owner(*this).setNewValueOf(*this, convert(value)); }

} // namespace data
