/*
 * Keeps decimals exact by doing the work on a scaled 64-bit integer. Text and doubles both enter
 * through parse(), which gathers digits under an overflow test; fromDouble() then passes the
 * result to rescaled(), the one place where scales change. Comparisons first bring both operands
 * to the finer of their two scales. Input that does not fit comes back as nullopt instead of a
 * wrapped number.
 */
#include "platform/firebird/numeric.h"
#include <QLocale>
#include <cmath>
#include <limits>
#include <mutex>

namespace fb {
namespace {

// 10^18 is the largest power of ten a qint64 can hold, so pow10() must not be asked for more.
constexpr int maxDecimals = 18;

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// value / 10^n rounded half away from zero.
qint64 divideRounded(qint64 value, int n)
{
    const qint64 divisor = pow10(n);
    const qint64 q = value / divisor;
    const qint64 r = value % divisor;
    // The remainder takes the sign of value, hence the magnitude. 12345 with n = 1 gives q = 1234
    // and r = 5; 2 * 5 >= 10 makes it 1235, and -12345 gives -1235. With n = 0 the remainder is 0
    // and value is unchanged.
    if (2 * (r < 0 ? -r : r) >= divisor)
        return value < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

std::optional<Numeric> Numeric::parse(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 value = 0;
    int decimals = 0;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before the multiplication, because signed overflow is undefined behaviour.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
        ++digits;
        if (point && ++decimals > maxDecimals)
            return std::nullopt;
    }
    // Catches "", "-" and ".", which reach this point without a digit.
    if (digits == 0)
        return std::nullopt;
    return Numeric(negative ? -value : value, decimals);
}

std::optional<Numeric> Numeric::fromDouble(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > maxDecimals)
        return std::nullopt;
    // Round the shortest text that reads back as this double, not its binary expansion:
    // 1.005 is stored as 1.00499999..., yet whoever wrote 1.005 expects 1.01.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    // One digit past the wanted decimals settles the rounding, and a longer tail could exceed what
    // parse() accepts. 1.005 to 2 decimals keeps "1.005", and 1005 becomes 101.
    if (point >= 0)
        text.truncate(point + 1 + std::min(decimals + 1, maxDecimals));
    const auto parsed = parse(text);
    return parsed ? parsed->rescaled(decimals) : std::nullopt;
}

std::optional<Numeric> Numeric::rescaled(int decimals) const
{
    if (decimals < 0 || decimals > maxDecimals)
        return std::nullopt;
    if (decimals <= decimals_)
        return Numeric(divideRounded(value_, decimals_ - decimals), decimals);
    const qint64 factor = pow10(decimals - decimals_);
    qint64 result;
    if (__builtin_mul_overflow(value_, factor, &result))
        return std::nullopt;
    return Numeric(result, decimals);
}

bool Numeric::fitsDecimals(int decimals) const
{
    return decimals >= decimals_ || value_ % pow10(decimals_ - decimals) == 0;
}

QString Numeric::toString() const
{
    // Work on the magnitude as unsigned so the most negative value prints too.
    const bool negative = value_ < 0;
    const quint64 magnitude = negative ? 0 - quint64(value_) : quint64(value_);
    QString digits = QString::number(magnitude);
    if (decimals_ > 0) {
        // Guarantees a digit before the point: 5 with 2 decimals is padded to "005" and becomes
        // "0.05".
        if (digits.size() <= decimals_)
            digits.prepend(QString(decimals_ - digits.size() + 1, u'0'));
        digits.insert(digits.size() - decimals_, u'.');
    }
    return negative ? u'-' + digits : digits;
}

double Numeric::toDouble() const
{
    return double(value_) / double(pow10(decimals_));
}

bool operator==(const Numeric &a, const Numeric &b)
{
    // Going to the finer scale only adds zeros, so no rounding can make different numbers look
    // equal.
    const int decimals = std::max(a.decimals_, b.decimals_);
    const auto x = a.rescaled(decimals);
    const auto y = b.rescaled(decimals);
    if (x && y)
        return x->value_ == y->value_;
    return false; // one side overflows at the finer scale: they cannot be equal
}

bool operator<(const Numeric &a, const Numeric &b)
{
    const int decimals = std::max(a.decimals_, b.decimals_);
    const auto x = a.rescaled(decimals);
    const auto y = b.rescaled(decimals);
    if (x && y)
        return x->value_ < y->value_;
    return a.toDouble() < b.toDouble();
}

void Numeric::registerMetaType()
{
    static std::once_flag once;
    // QMetaType refuses a second converter for the same pair of types, so repeated calls must not
    // register again.
    std::call_once(once, [] {
        QMetaType::registerConverter<Numeric, QString>(&Numeric::toString);
        QMetaType::registerConverter<Numeric, double>(&Numeric::toDouble);
    });
}

} // namespace fb
