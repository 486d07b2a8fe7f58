// Decimal texts as typed here, and the row position a list shows.
#include "platform/text/decimal_text.h"
#include "platform/text/position_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalText, ReadsCommaOrPointDecimalsAndGroupsOnlyBeforeAComma)
{
    struct {
        const char *typed;
        const char *normal;
    } cases[] = {
        {"1234,5", "1234.5"},
        {"1234.5", "1234.5"},
        {" -0,25 ", "-0.25"},
        {"1.234,5", "1234.5"},
        {"1.234.567,89", "1234567.89"},
        {"1.234", "1.234"}, // one point and no comma: decimals, as programs write them
        {",5", ".5"},
        {"12", "12"},
        {"1.2.3,4", nullptr}, // points that are not thousands
        {"1,234,5", nullptr},
        {"12a", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const auto normal = text::normalizeDecimal(QString::fromUtf8(c.typed));
        if (c.normal)
            EXPECT_EQ(normal, std::optional<QString>(QString::fromUtf8(c.normal))) << c.typed;
        else
            EXPECT_FALSE(normal) << c.typed;
    }
}

TEST(PositionText, RowOverCountAndNoneWithoutRows)
{
    struct {
        int row;
        int count;
        const char *text;
    } cases[] = {
        {1, 30, "1/30"}, {30, 30, "30/30"}, {0, 0, "0/0"}, {1, 0, "0/0"}, {0, 5, "0/0"}, {-1, -1, "0/0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::positionText(c.row, c.count), QString::fromUtf8(c.text)) << c.row << "/" << c.count;
}

} // namespace
