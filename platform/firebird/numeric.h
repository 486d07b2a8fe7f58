#pragma once
// fb::Numeric: an exact decimal for NUMERIC/DECIMAL columns, a scaled 64-bit integer.
//
// value 12345 with decimals 2 is 123.45. Registered with QMetaType (converters to and
// from QString and double included), so it travels in QVariant: QVariant::toString() and
// toDouble() work on it. Texts use '.' as the decimal separator; a comma is rejected,
// never read as zero (the UI layer owns locale parsing).
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace fb {

class Numeric {
public:
    constexpr Numeric() = default;
    constexpr Numeric(qint64 scaledValue, int decimals) : value_(scaledValue), decimals_(decimals) {}

    qint64 scaledValue() const { return value_; }
    int decimals() const { return decimals_; }

    // "-12.345", "+7", ".5", "3." with optional surrounding blanks; nullopt when the text is
    // not a plain decimal number or does not fit 64 bits (at most 18 decimals).
    static std::optional<Numeric> parse(const QString &text);
    // The double's shortest decimal text rounded half away from zero to the given decimals
    // (1.005 gives 1.01); nullopt when not finite or too big.
    static std::optional<Numeric> fromDouble(double value, int decimals);

    // Same number with the given decimals: adding decimals is exact; removing them rounds half
    // away from zero (as Firebird does on assignment). nullopt on 64-bit overflow.
    std::optional<Numeric> rescaled(int decimals) const;
    // True when no non-zero digit is dropped by rescaling to the given decimals.
    bool fitsDecimals(int decimals) const;

    QString toString() const; // "-123.45"; always `decimals` digits after the point
    double toDouble() const;

    // Numeric comparison across decimals (1.5 == 1.50).
    friend bool operator==(const Numeric &a, const Numeric &b);
    friend bool operator!=(const Numeric &a, const Numeric &b) { return !(a == b); }
    friend bool operator<(const Numeric &a, const Numeric &b);

    // Registers the QVariant converters; cheap to call many times.
    static void registerMetaType();

private:
    qint64 value_ = 0;
    int decimals_ = 0;
};

} // namespace fb

// Relocatable: QVariant keeps it inline instead of allocating.
Q_DECLARE_TYPEINFO(fb::Numeric, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(fb::Numeric)
