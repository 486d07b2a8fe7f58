// The attachments the sessions share (on the sessions' own login): one given back is handed
// out again while it is young and alive; an old one, one with a transaction still active
// and one that died in failed work are closed; a dead one is never handed out; threads
// never hold one at once. Each keeps the SELECT statements it prepared for their next use.
#include "platform/firebird/attachment_pool.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/grants.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace {

qint64 attachmentId(fb::Connection &c)
{
    fb::Statement st(c, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    st.execute();
    return st.next() ? st.value(0).toLongLong() : -1;
}

class AttachmentPoolTest : public ::testing::Test {
protected:
    fb::AttachmentPool::Clock::time_point now = fb::AttachmentPool::Clock::now();
    fb::AttachmentPool pool{[this] { return now; }};
    testsupport::TestDatabase db{"none-such-folder"};
};

TEST_F(AttachmentPoolTest, AnAttachmentGivenBackIsTheNextOneHandedOut)
{
    auto first = pool.take(db.params());
    const qint64 id = attachmentId(*first);
    // Another setting is another attachment.
    fb::ConnectionParams quick = db.params();
    quick.lockTimeoutSeconds = 1;
    auto other = pool.take(quick);
    EXPECT_NE(attachmentId(*other), id);
    pool.giveBack(std::move(other));
    pool.giveBack(std::move(first));
    EXPECT_EQ(pool.keptCount(), 2);
    now += fb::AttachmentPool::checkAfter + std::chrono::seconds(1);
    auto again = pool.take(db.params());
    EXPECT_EQ(attachmentId(*again), id);
    EXPECT_EQ(again->params(), db.params());
    EXPECT_EQ(pool.keptCount(), 1);
    // Past its lifetime a kept one is closed; the next taker gets a new one.
    pool.giveBack(std::move(again));
    now += fb::AttachmentPool::idleLifetime;
    auto fresh = pool.take(db.params());
    EXPECT_EQ(pool.keptCount(), 0);
    EXPECT_NE(attachmentId(*fresh), id);
}

TEST_F(AttachmentPoolTest, ADeadAttachmentIsReplacedAndOnlySoManyAreKept)
{
    auto doomed = pool.take(db.params());
    const qint64 id = attachmentId(*doomed);
    pool.giveBack(std::move(doomed));
    // The database ends the attachment while it is kept (a server restarted, a link gone).
    fb::Statement(db.adminConnection(),
                  QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id))
        .execute();
    now += fb::AttachmentPool::checkAfter;
    auto replaced = pool.take(db.params());
    EXPECT_NE(attachmentId(*replaced), id);
    EXPECT_EQ(pool.keptCount(), 0);

    // Only so many unused ones are kept.
    for (int i = 0; i < fb::AttachmentPool::maxKeptPerSettings + 3; ++i)
        pool.giveBack(std::make_unique<fb::Connection>(db.params()));
    EXPECT_EQ(pool.keptCount(), fb::AttachmentPool::maxKeptPerSettings);
    pool.clear();
    EXPECT_EQ(pool.keptCount(), 0);
}

TEST_F(AttachmentPoolTest, WithManyBusyATakerGetsTheOneGivenBackRatherThanANewOne)
{
    std::vector<std::unique_ptr<fb::Connection>> busy;
    for (int i = 0; i < fb::AttachmentPool::busyBeforeWaiting; ++i)
        busy.push_back(pool.take(db.params()));
    const qint64 id = attachmentId(*busy.back());
    std::promise<qint64> taken;
    std::thread taker([&] {
        auto c = pool.take(db.params());
        taken.set_value(attachmentId(*c));
        pool.giveBack(std::move(c));
    });
    pool.giveBack(std::move(busy.back()));
    EXPECT_EQ(taken.get_future().get(), id);
    taker.join();
}

TEST_F(AttachmentPoolTest, NoAttachmentIsKeptWithATransactionActiveNorDeadAfterFailedWork)
{
    fb::Statement(db.adminConnection(), QStringLiteral("CREATE TABLE T (N INTEGER)")).execute();
    fb::grantWorkingRights(db.adminConnection(), testsupport::systemLogin().user);
    const auto rows = [&] {
        fb::Statement count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM T"));
        count.execute();
        return count.next() ? count.value(0).toInt() : -1;
    };
    // Given back in the middle of a transaction: the work is undone with the attachment,
    // never handed to the next one who asks.
    auto working = pool.take(db.params());
    const qint64 id = attachmentId(*working);
    fb::Transaction open(*working);
    open.begin();
    fb::Statement(*working, QStringLiteral("INSERT INTO T VALUES (1)"), &open).execute();
    pool.giveBack(std::move(working));
    EXPECT_EQ(pool.keptCount(), 0);
    EXPECT_FALSE(open.isActive());
    EXPECT_EQ(rows(), 0);
    auto next = pool.take(db.params());
    EXPECT_NE(attachmentId(*next), id);

    // Work that failed: a dead attachment is closed at once, a live one is kept.
    const qint64 doomed = attachmentId(*next);
    fb::Statement(db.adminConnection(),
                  QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(doomed))
        .execute();
    pool.giveBack(std::move(next), fb::AttachmentPool::After::Failure);
    EXPECT_EQ(pool.keptCount(), 0);
    auto live = pool.take(db.params());
    pool.giveBack(std::move(live), fb::AttachmentPool::After::Failure);
    EXPECT_EQ(pool.keptCount(), 1);
}

// Sessions take and give back from threads of their own, more of them than are served at
// once: no attachment is ever held by two, and every one's work is there.
TEST_F(AttachmentPoolTest, ThreadsNeverHoldOneAttachmentAtOnce)
{
    fb::Statement(db.adminConnection(), QStringLiteral("CREATE TABLE W (WORKER INTEGER, N INTEGER)")).execute();
    fb::grantWorkingRights(db.adminConnection(), testsupport::systemLogin().user);
    const int workers = fb::AttachmentPool::busyBeforeWaiting + 4;
    const int rounds = 40;
    std::mutex heldMutex;
    std::set<qint64> held;
    std::atomic<int> sharedSeen = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int n = 0; n < rounds; ++n) {
                auto c = pool.take(db.params());
                const qint64 id = attachmentId(*c);
                {
                    std::lock_guard lock(heldMutex);
                    if (!held.insert(id).second)
                        ++sharedSeen;
                }
                fb::Transaction t(*c);
                t.begin();
                fb::Statement insert(*c, QStringLiteral("INSERT INTO W VALUES (:W, :N)"), &t);
                insert.setParam(QStringLiteral("W"), w);
                insert.setParam(QStringLiteral("N"), n);
                insert.execute();
                t.commit();
                {
                    std::lock_guard lock(heldMutex);
                    held.erase(id);
                }
                pool.giveBack(std::move(c));
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(sharedSeen.load(), 0);
    fb::Statement count(db.connection(), QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT WORKER) FROM W"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), workers * rounds);
    EXPECT_EQ(count.value(1).toInt(), workers);
    EXPECT_LE(pool.keptCount(), fb::AttachmentPool::maxKeptPerSettings);
}

} // namespace

namespace {

// How many statements of `sql` attachment `id` holds prepared, as another attachment sees it.
int preparedOn(const fb::ConnectionParams &observer, qint64 id, const QString &sql)
{
    fb::Connection look(observer);
    fb::Statement st(look,
                     QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :A "
                                    "AND MON$SQL_TEXT = :S"));
    st.setParam(QStringLiteral("A"), id);
    st.setParam(QStringLiteral("S"), sql);
    st.execute();
    return st.next() ? st.value(0).toInt() : -1;
}

TEST(KeptStatements, ASelectIsPreparedOnceAndAStatementThatChangesRowsIsNeverKept)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QStringLiteral("CREATE TABLE K (ID INTEGER, N INTEGER)")).execute();
    fb::Connection c(db.params());
    c.keepPreparedStatements(2);
    const qint64 id = attachmentId(c);
    const QString select = QStringLiteral("SELECT N FROM K WHERE ID = ?");
    const QString insert = QStringLiteral("INSERT INTO K (ID, N) VALUES (?, ?)");
    for (int n = 1; n <= 3; ++n) {
        fb::Statement add(c, QStringLiteral("INSERT INTO K (ID, N) VALUES (:ID, :N)"));
        add.setParam(QStringLiteral("ID"), 1);
        add.setParam(QStringLiteral("N"), n);
        add.execute();
        fb::Statement read(c, QStringLiteral("SELECT N FROM K WHERE ID = :ID"));
        read.setParam(QStringLiteral("ID"), 1);
        read.execute();
        int rows = 0;
        while (read.next())
            ++rows;
        // The kept statement reads what is there now.
        EXPECT_EQ(rows, n);
    }
    EXPECT_EQ(preparedOn(db.params(), id, select), 1);
    EXPECT_EQ(preparedOn(db.params(), id, insert), 0);
    // Past its room, the statement kept longest ago is freed.
    for (const char *other : {"SELECT COUNT(*) FROM K", "SELECT MAX(N) FROM K"}) {
        fb::Statement st(c, QString::fromLatin1(other));
        st.execute();
    }
    EXPECT_EQ(preparedOn(db.params(), id, select), 0);
    EXPECT_EQ(preparedOn(db.params(), id, QStringLiteral("SELECT COUNT(*) FROM K")), 1);
}

} // namespace
