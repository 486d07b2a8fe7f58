#pragma once
// Value helpers shared inside the layer: comparing and ordering QVariant values the way
// fields store them (null = invalid QVariant). Texts are read by platform/text.
#include <QString>
#include <QVariant>

namespace data::values {

inline bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}
bool isNumber(const QVariant &v);
bool isText(const QVariant &v);

// Total order: null first, then numbers (exact across int, qint64 and fb::Numeric), text
// (optionally without regard to case), dates and times, booleans; mixed kinds by type id.
int compare(const QVariant &a, const QVariant &b, bool caseInsensitive = false);
// Same value and, for text, same characters (null equals only null).
bool same(const QVariant &a, const QVariant &b);

} // namespace data::values
