/*
 * Checks when changes made in an fb::Transaction last, when they are undone, and which errors
 * other attachments get meanwhile. The tests share one pattern: change the single row of K in a
 * transaction, end it in some way, then read N outside that transaction. Conflicts use two
 * attachments to the same database, the first holding the row while the second tries to update it.
 */
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/lock_wait.h"
#include "tests/support/test_database.h"
#include <future>
#include <gtest/gtest.h>

namespace {

// Each test starts with one committed row whose N is 0, so reading 0 later means the change was
// undone.
class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::Statement(db.connection(), QStringLiteral("CREATE TABLE K (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"))
            .execute();
        fb::Statement(db.connection(), QStringLiteral("INSERT INTO K VALUES (1, 0)")).execute();
    }
    fb::ConnectionParams quickParams() const
    {
        fb::ConnectionParams p = db.params();
        p.lockTimeoutSeconds = 1;
        return p;
    }
    // Reads without the caller's transaction, so it sees only committed values. A missing row
    // gives -1, which no test writes.
    static int valueOf(fb::Connection &c)
    {
        fb::Statement q(c, QStringLiteral("SELECT N FROM K WHERE ID = 1"));
        q.execute();
        return q.next() ? q.value(0).toInt() : -1;
    }
    testsupport::ScratchDatabase db;
};

TEST_F(TransactionTest, RollbackAndDestructionUndo)
{
    fb::Connection &c = db.connection();
    {
        // Goes out of scope while still active; its destructor must roll the 5 back.
        fb::Transaction t(c);
        t.begin();
        fb::Statement(c, QStringLiteral("UPDATE K SET N = 5"), &t).execute();
        EXPECT_TRUE(t.isActive());
    }
    EXPECT_EQ(valueOf(c), 0);
    fb::Transaction t(c);
    t.begin();
    fb::Statement(c, QStringLiteral("UPDATE K SET N = 6"), &t).execute();
    t.rollback();
    EXPECT_EQ(valueOf(c), 0);
    // The same object can begin again after a rollback.
    t.begin();
    fb::Statement(c, QStringLiteral("UPDATE K SET N = 7"), &t).execute();
    t.commit();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(valueOf(c), 7);
    // Only execute() fails here; building a statement on an ended transaction does not throw.
    fb::Statement s(c, QStringLiteral("UPDATE K SET N = 8"), &t);
    EXPECT_THROW(s.execute(), fb::Error); // its transaction is not active
}

// Firebird 3 reports a row still locked when the timeout runs out as an update conflict.
TEST_F(TransactionTest, ClosingTheConnectionRollsBackWhatIsOpen)
{
    fb::Connection other(db.params());
    fb::Transaction t(other);
    t.begin();
    fb::Statement(other, QStringLiteral("UPDATE K SET N = 9"), &t).execute();
    // Closes with t still active. The transaction object outlives its attachment and must learn
    // that it has ended, so that its own destructor has nothing left to undo.
    other.close();
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(other.isOpen());
    // On a closed connection the constructor already throws, with no execute() needed.
    EXPECT_THROW(fb::Statement(other, QStringLiteral("SELECT 1 FROM RDB$DATABASE")), fb::Error);
    EXPECT_EQ(valueOf(db.connection()), 0);
}

TEST_F(TransactionTest, WaitingForALockedRowEndsInAConflictAfterTheTimeout)
{
    fb::Transaction a(db.connection());
    a.begin();
    fb::Statement(db.connection(), QStringLiteral("UPDATE K SET N = 1"), &a).execute();

    // Waits one second for the row that a holds until the end of the test.
    fb::Connection other(quickParams());
    fb::Transaction b(other);
    b.begin();
    try {
        fb::Statement(other, QStringLiteral("UPDATE K SET N = 2"), &b).execute();
        FAIL() << "no conflict";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.message().toStdString();
        // The same error answers to both questions, because the engine puts "deadlock" before the
        // conflict. Code that treats the two differently must test for the conflict first.
        EXPECT_TRUE(e.isDeadlock());
        EXPECT_TRUE(e.message().startsWith("deadlock\nupdate conflicts with concurrent update"));
    }
}

TEST_F(TransactionTest, WriterThatWaitedForACommittedChangeGetsAnUpdateConflict)
{
    fb::Transaction a(db.connection());
    a.begin();
    fb::Statement(db.connection(), QStringLiteral("UPDATE K SET N = 1"), &a).execute();

    fb::ConnectionParams params = db.params();
    // Long enough that the commit below, and not the timeout, ends the wait.
    params.lockTimeoutSeconds = 60;
    fb::Connection other(params);
    testsupport::LockWaitWatch watch(db.params(), other);
    // The other session waits on its own thread until the first one commits.
    auto waiting = std::async(std::launch::async, [&other]() -> std::optional<fb::Error> {
        // This transaction lives on the worker's thread and is rolled back when the lambda
        // returns. The error is returned by value so that the main thread can check it.
        fb::Transaction b(other);
        b.begin();
        try {
            fb::Statement(other, QStringLiteral("UPDATE K SET N = 2"), &b).execute();
        } catch (const fb::Error &e) {
            return e;
        }
        return std::nullopt;
    });
    // The commit must wait until the other session is blocked. Had it come before b began, the
    // second update would simply succeed and there would be no conflict.
    watch.waitUntilBlocked();
    a.commit();
    // Also waits for the worker to finish with the other connection.
    const std::optional<fb::Error> error = waiting.get();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->isUpdateConflict()) << error->message().toStdString();
    EXPECT_TRUE(error->message().contains("update conflicts with concurrent update")) << error->message().toStdString();
}

TEST_F(TransactionTest, LostConnectionIsReported)
{
    fb::Connection victim(db.params());
    fb::Transaction t(victim);
    t.begin();
    fb::Statement(victim, QStringLiteral("UPDATE K SET N = 3"), &t).execute();
    // Asks the victim for its own attachment number, which the statement below needs to find it.
    fb::Statement id(victim, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"), &t);
    id.execute();
    ASSERT_TRUE(id.next());
    const QVariant attachment = id.value(0);
    id.close();

    // Deleting a row of MON$ATTACHMENTS is Firebird's way to end another attachment from SQL.
    fb::Statement kill(db.connection(), QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    kill.setParam("ID", attachment);
    kill.execute();
    try {
        fb::Statement(victim, QStringLiteral("UPDATE K SET N = 4"), &t).execute();
        FAIL() << "dead connection worked";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
    // The victim had set N to 3 without committing; the engine undoes that along with the
    // attachment.
    EXPECT_EQ(valueOf(db.connection()), 0);
}

} // namespace
