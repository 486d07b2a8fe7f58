/*
 * Feeds SQL texts to fb::parseNamedParams and compares the rewritten text, the parameter names and
 * the order in which the placeholders use them. This is text handling alone; no statement is
 * prepared.
 */
#include "platform/firebird/named_params.h"
#include <gtest/gtest.h>

namespace {

struct Rewrite {
    const char *sql;
    const char *rewritten;
    // Holds a repeated name once, in upper case and in order of first use: :a, :B, :A give A and
    // B.
    QStringList names;
    // One index into names for each ? in the text: :a, :B, :A give 0, 1, 0.
    QList<int> positions;
};

TEST(NamedParams, RewritesOnlyRealParameters)
{
    // Colons inside quotes or comments, doubled, or followed by a blank must stay as written. In
    // EXECUTE BLOCK the header's :P becomes a placeholder, but the :P after AS is the block's own
    // variable.
    const Rewrite cases[] = {
        {"SELECT * FROM T WHERE A = :A", "SELECT * FROM T WHERE A = ?", {"A"}, {0}},
        {"UPDATE T SET A = :a, B = :B WHERE A = :A", "UPDATE T SET A = ?, B = ? WHERE A = ?", {"A", "B"}, {0, 1, 0}},
        {"SELECT ':X' FROM T WHERE B = :Y", "SELECT ':X' FROM T WHERE B = ?", {"Y"}, {0}},
        {"SELECT 'it''s :X' FROM T", "SELECT 'it''s :X' FROM T", {}, {}},
        {"SELECT \"A:B\" FROM T WHERE C = :C_1$", "SELECT \"A:B\" FROM T WHERE C = ?", {"C_1$"}, {0}},
        {"SELECT A -- :NOT\nFROM T WHERE A = :P", "SELECT A -- :NOT\nFROM T WHERE A = ?", {"P"}, {0}},
        {"SELECT /* :NOT */ A FROM T", "SELECT /* :NOT */ A FROM T", {}, {}},
        {"SELECT A FROM T WHERE B = 1::INTEGER", "SELECT A FROM T WHERE B = 1::INTEGER", {}, {}},
        {"SELECT A FROM T WHERE B = : X", "SELECT A FROM T WHERE B = : X", {}, {}},
        {"SELECT 'unterminated :X", "SELECT 'unterminated :X", {}, {}},
        // PSQL bodies use :VAR for their own variables.
        {"CREATE TRIGGER TG FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END",
         "CREATE TRIGGER TG FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END",
         {},
         {}},
        {"EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS BEGIN R = :P; SUSPEND; END",
         "EXECUTE BLOCK (P INTEGER = ?) RETURNS (R INTEGER) AS BEGIN R = :P; SUSPEND; END",
         {"P"},
         {0}},
    };
    for (const Rewrite &c : cases) {
        const fb::NamedParams p = fb::parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.rewritten)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
        EXPECT_EQ(p.positions, c.positions) << c.sql;
    }
}

} // namespace
