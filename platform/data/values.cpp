#include "platform/data/values.h"
#include "platform/firebird/numeric.h"
#include <QRegularExpression>
#include <cmath>

namespace data::values {

static int numericTypeId() { return QMetaType::fromType<fb::Numeric>().id(); }

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return v.typeId() == numericTypeId();
    }
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

static bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

static fb::Numeric toNumeric(const QVariant& v)
{
    if (v.typeId() == numericTypeId())
        return v.value<fb::Numeric>();
    return fb::Numeric(v.toLongLong(), 0);
}

static int compareNumbers(const QVariant& a, const QVariant& b)
{
    const bool aDouble = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Float;
    const bool bDouble = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Float;
    if (aDouble || bDouble) {
        const double x = a.typeId() == numericTypeId() ? a.value<fb::Numeric>().toDouble() : a.toDouble();
        const double y = b.typeId() == numericTypeId() ? b.value<fb::Numeric>().toDouble() : b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (isIntegral(a) && isIntegral(b)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const fb::Numeric x = toNumeric(a), y = toNumeric(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

int compare(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b))
        return compareNumbers(a, b);
    if (a.typeId() != b.typeId())
        return a.typeId() < b.typeId() ? -1 : 1;
    switch (a.typeId()) {
    case QMetaType::QString: {
        const int c = QString::compare(a.toString(), b.toString(),
                                       caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case QMetaType::QDate: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case QMetaType::QTime: {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case QMetaType::Bool:
        return int(a.toBool()) - int(b.toBool());
    case QMetaType::QByteArray: {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
        return QVariant::compare(a, b) == QPartialOrdering::Less ? -1
             : (QVariant::compare(a, b) == QPartialOrdering::Greater ? 1 : 0);
    }
}

bool same(const QVariant& a, const QVariant& b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn;
    if (a.typeId() == numericTypeId() && b.typeId() == numericTypeId()) {
        const auto x = a.value<fb::Numeric>(), y = b.value<fb::Numeric>();
        return x.scaledValue() == y.scaledValue() && x.decimals() == y.decimals();
    }
    if (a.typeId() != b.typeId() && !(isNumber(a) && isNumber(b)))
        return false;
    return compare(a, b) == 0;
}

std::optional<QDate> parseDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            if (d.year() < 1950 && QLatin1String(format) == QLatin1String("dd/MM/yy"))
                d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

std::optional<QTime> parseTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"hh:mm:ss", "hh:mm", "hh:mm:ss.zzz", "h:mm", "h:mm:ss"}) {
        const QTime v = QTime::fromString(t, QString::fromLatin1(format));
        if (v.isValid())
            return v;
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'T', u' ');
    const int space = t.indexOf(u' ');
    const auto date = parseDate(space < 0 ? t : t.left(space));
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (space >= 0) {
        const auto parsed = parseTime(t.mid(space + 1));
        if (!parsed)
            return std::nullopt;
        time = *parsed;
    }
    return QDateTime(*date, time, Qt::UTC);
}

std::optional<QString> normalizeDecimal(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    const QString t = text.trimmed();
    if (plain.match(t).hasMatch())
        return QString(t).replace(u',', u'.');
    if (grouped.match(t).hasMatch())
        return QString(t).remove(u'.').replace(u',', u'.');
    return std::nullopt;
}

} // namespace data::values
