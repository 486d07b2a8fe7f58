/*
 * Orders and matches the QVariant values that fields store. compare() settles nulls first, then
 * numbers of mixed types by value, then different kinds by type id, and only then looks inside two
 * values of one type. same() builds on that order but is stricter for two fb::Numeric values,
 * which must also agree in their decimals.
 */
#include "platform/data/values.h"
#include "platform/firebird/numeric.h"
#include <cmath>

namespace data::values {

// The id of a registered type is handed out at run time, so it cannot be a case label; isNumber()
// tests it in the default branch.
static int numericTypeId()
{
    return QMetaType::fromType<fb::Numeric>().id();
}

// Bool is not counted, so true and the integer 1 are different kinds to compare() and same().
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return v.typeId() == numericTypeId();
    }
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

static bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

static fb::Numeric toNumeric(const QVariant &v)
{
    if (v.typeId() == numericTypeId())
        return v.value<fb::Numeric>();
    return fb::Numeric(v.toLongLong(), 0);
}

// Compares as double when either side is floating, as qint64 when both are integral, otherwise as
// fb::Numeric. An int 3 against a Numeric 2.50 becomes Numeric(3, 0) against 2.50 and gives 1,
// with no detour through double.
static int compareNumbers(const QVariant &a, const QVariant &b)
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

int compare(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Must come before the type id test, or an int 5 and a qint64 5 would come out unequal.
    if (isNumber(a) && isNumber(b))
        return compareNumbers(a, b);
    if (a.typeId() != b.typeId())
        return a.typeId() < b.typeId() ? -1 : 1;
    // Both sides have the same type from here on, so switching on a alone is enough.
    switch (a.typeId()) {
    case QMetaType::QString: {
        const int c =
            QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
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
    case QMetaType::Bool: return int(a.toBool()) - int(b.toBool());
    case QMetaType::QByteArray: {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
        return QVariant::compare(a, b) == QPartialOrdering::Less
            ? -1
            : (QVariant::compare(a, b) == QPartialOrdering::Greater ? 1 : 0);
    }
}

bool same(const QVariant &a, const QVariant &b)
{
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn;
    // Here 1.5 (15 with one decimal) and 1.50 (150 with two) differ, although their amounts are
    // equal.
    if (a.typeId() == numericTypeId() && b.typeId() == numericTypeId()) {
        const auto x = a.value<fb::Numeric>(), y = b.value<fb::Numeric>();
        return x.scaledValue() == y.scaledValue() && x.decimals() == y.decimals();
    }
    if (a.typeId() != b.typeId() && !(isNumber(a) && isNumber(b)))
        return false;
    return compare(a, b) == 0;
}

} // namespace data::values
