// The attachments the sessions share: one given back is handed out again while it is
// young and alive; an old one is closed; a dead one is never handed out.
#include "platform/firebird/attachment_pool.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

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
    fb::Statement(db.connection(), QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(id))
        .execute();
    now += fb::AttachmentPool::checkAfter;
    auto replaced = pool.take(db.params());
    EXPECT_NE(attachmentId(*replaced), id);
    EXPECT_EQ(pool.keptCount(), 0);

    std::vector<std::unique_ptr<fb::Connection>> many;
    for (int i = 0; i < fb::AttachmentPool::maxKeptPerSettings + 3; ++i)
        many.push_back(pool.take(db.params()));
    for (auto &c : many)
        pool.giveBack(std::move(c));
    EXPECT_EQ(pool.keptCount(), fb::AttachmentPool::maxKeptPerSettings);
    pool.clear();
    EXPECT_EQ(pool.keptCount(), 0);
}

} // namespace
