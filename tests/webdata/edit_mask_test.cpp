// Field masks as the registers declare them, translated for the page, and the
// values stored from what the page sends.

#include "platform/web/dbcontrols/edit_mask.h"
#include "platform/web/dbcontrols/field_text.h"

#include <gtest/gtest.h>

namespace {

// A field mask has three parts split by semicolons: the pattern, whether literals are stored ("1"
// yes, "0" no), and the character shown for a blank.
TEST(EditMask, TranslatesFieldMasksOfTheRegisters)
{
    struct Case {
        const char *field;
        const char *mask;
        bool keep;
    };
    // The leading "!" and the backslashes do not reach the page: "99999\-999" becomes "99999-999".
    // An empty mask keeps the defaults, literals stored and "_" as blank.
    const Case cases[] = {
        {"!99/99/9999;1;_", "99/99/9999", true},
        {"99999\\-999;1;_", "99999-999", true},
        {"!\\(999\\)9999-9999;1;_", "(999)9999-9999", true},
        {"!99.999.999/9999-99;1;_", "99.999.999/9999-99", true},
        {"!999.999.999-99;0;_", "999.999.999-99", false},
        {"", "", true},
    };
    for (const Case &c : cases) {
        const auto m = web::EditMask::fromFieldMask(QString::fromUtf8(c.field));
        EXPECT_EQ(m.mask, QString::fromUtf8(c.mask)) << c.field;
        EXPECT_EQ(m.keepLiterals, c.keep) << c.field;
        EXPECT_EQ(m.blank, QLatin1Char('_')) << c.field;
    }
}

// What is stored depends on the mask's second part, not on whether the typed text already had its
// dots and dashes.
TEST(EditMask, StoresWithOrWithoutLiteralsWhateverTheTypingLookedLike)
{
    struct Case {
        const char *field;
        const char *typed;
        const char *stored;
    };
    // With "1" the bare digits gain the literals; with "0" typed literals are removed. A mask left
    // with nothing but blanks stores an empty text, not its punctuation.
    const Case cases[] = {
        {"!999.999.999-99;1;_", "12345678909", "123.456.789-09"},
        {"!999.999.999-99;1;_", "123.456.789-09", "123.456.789-09"},
        {"!999.999.999-99;0;_", "123.456.789-09", "12345678909"},
        {"99999\\-999;1;_", "01310-100", "01310-100"},
        {"!999.999.999-99;1;_", "___.___.___-__", ""},
        {"!99/99/9999;1;_", "", ""},
    };
    for (const Case &c : cases) {
        const auto m = web::EditMask::fromFieldMask(QString::fromUtf8(c.field));
        EXPECT_EQ(m.store(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.field << " " << c.typed;
    }
}

TEST(DateCompletion, FillsTheMissingMonthAndYearOnLeaving)
{
    // A fixed day, passed in, keeps the results independent of the clock.
    const QDate today(2026, 12, 17);
    struct Case {
        const char *typed;
        const char *completed;
    };
    // Completion needs the day: "05/__/____" takes month 12 and year 2026, while "__/03/____"
    // stays as it is. So does "5/3", which lacks the full shape of the mask.
    const Case cases[] = {
        {"05/__/____", "05/12/2026"}, {"05/03/____", "05/03/2026"}, {"05/03/2020", "05/03/2020"},
        {"__/__/____", "__/__/____"}, {"__/03/____", "__/03/____"}, {"5/3", "5/3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(web::completeDateText(QString::fromUtf8(c.typed), today), QString::fromUtf8(c.completed)) << c.typed;
}

} // namespace
