/*
 * Checks fb::Numeric, a decimal held as a 64-bit scaled integer plus a count of decimals. The
 * cases cover parsing, rescaling, printing, comparison, conversion from double and passage through
 * QVariant. Results that cannot be represented come back as an empty optional.
 */
#include "platform/firebird/numeric.h"
#include <QVariant>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Numeric, ParsesPlainDecimalsOnly)
{
    struct Case {
        const char *text;
        bool ok;
        qint64 value;
        int decimals;
    };
    // 123.45 is held as 12345 with 2 decimals. 9223372036854775808 is one more than qint64 can
    // hold, so it is refused, not wrapped.
    const Case cases[] = {
        {"123.45", true, 12345, 2},
        {"-0.5", true, -5, 1},
        {" +7 ", true, 7, 0},
        {".5", true, 5, 1},
        {"3.", true, 3, 0},
        {"9223372036854775807", true, std::numeric_limits<qint64>::max(), 0},
        {"1,50", false, 0, 0},
        {"", false, 0, 0},
        {"-", false, 0, 0},
        {"1e3", false, 0, 0},
        {"1.2.3", false, 0, 0},
        {"abc", false, 0, 0},
        {"9223372036854775808", false, 0, 0},
        {"0.1234567890123456789", false, 0, 0},
    };
    for (const Case &c : cases) {
        const auto n = fb::Numeric::parse(QString::fromUtf8(c.text));
        // Must stop the test on a mismatch, because the checks below dereference the optional.
        ASSERT_EQ(n.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n->scaledValue(), c.value) << c.text;
            EXPECT_EQ(n->decimals(), c.decimals) << c.text;
        }
    }
}

TEST(Numeric, RescalesRoundingHalfAwayFromZero)
{
    struct Case {
        fb::Numeric from;
        int decimals;
        const char *expected;
    };
    // -0.005 goes away from zero to -0.01, while 0.004 falls to 0.00.
    const Case cases[] = {
        {{12345, 3}, 2, "12.35"}, {{-12345, 3}, 2, "-12.35"}, {{12344, 3}, 2, "12.34"},
        {{5, 0}, 2, "5.00"},      {{-5, 3}, 2, "-0.01"},      {{4, 3}, 2, "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.from.rescaled(c.decimals)->toString(), QString::fromUtf8(c.expected)) << c.expected;
    // Two more decimals would multiply the largest qint64 by 100, so there is no result.
    EXPECT_FALSE(fb::Numeric(std::numeric_limits<qint64>::max(), 0).rescaled(2).has_value());
}

TEST(Numeric, PrintsComparesAndTravelsInQVariant)
{
    // Needed before the QVariant checks below: QVariant turns a custom type into text or double
    // only through registered converters.
    fb::Numeric::registerMetaType();
    // The smallest qint64 has no positive counterpart, so printing cannot simply negate the value
    // first.
    EXPECT_EQ(fb::Numeric(std::numeric_limits<qint64>::min(), 2).toString(), "-92233720368547758.08");
    // The whole part is 0 and carries no sign, so the minus must be printed separately.
    EXPECT_EQ(fb::Numeric(-5, 2).toString(), "-0.05");
    EXPECT_EQ(fb::Numeric(15, 1), fb::Numeric(150, 2));
    EXPECT_TRUE(fb::Numeric(149, 2) < fb::Numeric(15, 1));
    EXPECT_EQ(fb::Numeric::fromDouble(0.1 + 0.2, 2)->toString(), "0.30");
    // The double nearest 1.005 lies slightly below it; rounding its exact binary value would give
    // 1.00. The same holds for 2.675 below.
    EXPECT_EQ(fb::Numeric::fromDouble(1.005, 2)->toString(), "1.01");
    EXPECT_EQ(fb::Numeric::fromDouble(-2.675, 2)->toString(), "-2.68");
    EXPECT_EQ(fb::Numeric::fromDouble(1e-30, 2)->toString(), "0.00");
    EXPECT_FALSE(fb::Numeric::fromDouble(1e19, 0).has_value());
    EXPECT_FALSE(fb::Numeric::fromDouble(std::nan(""), 2).has_value());
    const QVariant v = QVariant::fromValue(fb::Numeric(12345, 2));
    EXPECT_EQ(v.toString(), "123.45");
    EXPECT_DOUBLE_EQ(v.toDouble(), 123.45);
    // Equality goes by value across different scales: 1234500 with 4 decimals is also 123.45.
    EXPECT_EQ(v, QVariant::fromValue(fb::Numeric(1234500, 4)));
}

} // namespace
