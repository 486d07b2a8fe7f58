/*
 * Runs encodeBarCode over a table of texts, some that a symbology can hold and some that it must
 * refuse with DataError. For accepted texts it also checks the geometry of the returned pattern.
 */
#include "platform/report/bar_code.h"
#include "platform/report/error.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportBarCode, EncodesWhatTheSymbologyHoldsAndRefusesTheRest)
{
    const struct {
        Symbology symbology;
        const char *text;
        bool valid;
    } cases[] = {
        {Symbology::Code39, "12345", true},
        {Symbology::Code39, "BOLSA-01 $/+%.", true},
        {Symbology::Code39, "12*3", false},
        {Symbology::Code39, "çã", false},
        {Symbology::Code39, "", false},
        {Symbology::Code128, "Bolsa-001", true},
        {Symbology::Ean13, "789123456789", true},
        {Symbology::Ean13, "78912345678X", false},
        {Symbology::Interleaved2of5, "1234", true},
        {Symbology::Interleaved2of5, "12A", false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A refused text yields no pattern to measure, so the loop moves on.
        if (!c.valid) {
            EXPECT_THROW(encodeBarCode(c.symbology, text), DataError) << c.text;
            continue;
        }
        const BarPattern p = encodeBarCode(c.symbology, text);
        EXPECT_GT(p.bars.size(), 5u) << c.text;
        for (const BarPattern::Bar &bar : p.bars) {
            EXPECT_GE(bar.x, 0) << c.text;
            // The small allowance absorbs floating-point rounding when the last bar ends exactly
            // at the pattern's width.
            EXPECT_LE(bar.x + bar.width, p.width + 1e-6) << c.text;
        }
    }
}
