// The test fixture itself: each database kind builds from its scripts, and every test
// database is a private copy.
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

namespace {

// Leaves out views, which have a VIEW_BLR, and system tables; a NULL system flag counts as a user
// table. Returns -1 when no row comes back, so a failed read isn't taken for an empty database.
int userTables(fb::Connection &c)
{
    fb::Statement q(
        c,
        QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    q.execute();
    return q.next() ? q.value(0).toInt() : -1;
}

TEST(TestDatabase, EveryKindBuildsFromItsScripts)
{
    const struct {
        const char *kind;
        QStringList extra;
    } kinds[] = {{"health", {}}, {"health", {"db/demo"}}, {"log", {}}, {"photos", {}}, {"reports", {}}};
    for (const auto &k : kinds) {
        const QString kind = QString::fromUtf8(k.kind);
        testsupport::TestDatabase db(kind, k.extra);
        const bool hasScripts = !testsupport::scriptFiles(kind).isEmpty();
        // Checks both directions: a kind with scripts must have tables, and a kind without any
        // must have none.
        EXPECT_EQ(userTables(db.connection()) > 0, hasScripts) << k.kind;
        EXPECT_TRUE(db.path().startsWith(db.dir()));
    }
}

// Both databases are open together, so a table made in a would show up in b if they shared a file.
TEST(TestDatabase, EachInstanceIsAPrivateCopy)
{
    testsupport::ScratchDatabase a;
    testsupport::ScratchDatabase b;
    EXPECT_NE(a.path(), b.path());
    fb::Statement(a.connection(), QStringLiteral("CREATE TABLE ONLY_IN_A (X INTEGER)")).execute();
    EXPECT_EQ(userTables(a.connection()), 1);
    EXPECT_EQ(userTables(b.connection()), 0);
    // A script path that doesn't exist must throw, not be skipped.
    EXPECT_THROW(testsupport::TestDatabase("health", {"db/no-such-file.sql"}), fb::Error);
}

} // namespace
