#pragma once
// Value helpers shared inside the layer: comparing, ordering and parsing QVariant values
// the way fields store them (null = invalid QVariant).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace data::values {

inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
bool isNumber(const QVariant& v);
bool isText(const QVariant& v);

// Total order: null first, then numbers (exact across int, qint64 and fb::Numeric), text
// (optionally without regard to case), dates and times, booleans; mixed kinds by type id.
int compare(const QVariant& a, const QVariant& b, bool caseInsensitive = false);
// Same value and, for text, same characters (null equals only null).
bool same(const QVariant& a, const QVariant& b);

// Texts the users type: "dd/MM/yyyy" or "yyyy-MM-dd", times "hh:mm[:ss[.zzz]]".
std::optional<QDate> parseDate(const QString& text);
std::optional<QTime> parseTime(const QString& text);
std::optional<QDateTime> parseDateTime(const QString& text);
// A decimal text with '.' or ',' as separator ("1234.5", "1234,5", "1.234,5").
std::optional<QString> normalizeDecimal(const QString& text);

} // namespace data::values
