// Databases that connect on first use hold an attachment of the process only while they
// work, on the sessions' login: two of them used in turn share one; a transaction, or code
// that asked for the connection itself, keeps it, and no session on another thread sees its
// work before it is committed; an attachment that died in failed work goes no further; the
// connect handlers run once per connect.
#include "platform/data/database.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/grants.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

#include <thread>

using namespace data;

namespace {

class SharedAttachmentTest : public ::testing::Test {
protected:
    // A session's database: connects on first use with the test database's parameters.
    std::unique_ptr<Database> sessionDatabase()
    {
        auto db = std::make_unique<Database>();
        db->events().beforeConnect.connect([this](Database &d) {
            ++beforeConnects;
            d.setParams(test.params());
        });
        db->events().afterConnect.connect([this](Database &) { ++afterConnects; });
        return db;
    }
    // The attachment a statement of `db` runs on.
    static qint64 attachmentOf(Database &db)
    {
        QueryDataSet q(&db);
        q.setSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        q.open();
        return q.fields().at(0)->value().toLongLong();
    }

    static int countOf(Database &db)
    {
        QueryDataSet q(&db);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM T"));
        q.open();
        return q.fields().at(0)->value().toInt();
    }
    void SetUp() override
    {
        fb::Statement(test.adminConnection(), QStringLiteral("CREATE TABLE T (N INTEGER)")).execute();
        fb::grantWorkingRights(test.adminConnection(), testsupport::systemLogin().user);
    }

    // The sessions' own login, as the default run's settings name it.
    testsupport::TestDatabase test{"none-such-folder"};
    int beforeConnects = 0;
    int afterConnects = 0;
};

TEST_F(SharedAttachmentTest, DatabasesUsedInTurnShareAnAttachmentAndATransactionKeepsItsOwn)
{
    auto a = sessionDatabase();
    auto b = sessionDatabase();
    EXPECT_FALSE(a->isConnected());
    const qint64 first = attachmentOf(*a);
    EXPECT_TRUE(a->isConnected());
    EXPECT_EQ(attachmentOf(*b), first);
    EXPECT_EQ(attachmentOf(*a), first);
    // Each connected once, however many statements it ran.
    EXPECT_EQ(beforeConnects, 2);
    EXPECT_EQ(afterConnects, 2);
    // The sessions' login, not the administrator's.
    QueryDataSet user(b.get());
    user.setSQL(QStringLiteral("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE"));
    user.open();
    EXPECT_EQ(user.fields().at(0)->value().toString(), testsupport::systemLogin().user);

    // While its transaction is open, a database keeps its attachment: another session,
    // working on its own thread meanwhile, never gets it nor sees the uncommitted row.
    a->startTransaction();
    const qint64 held = attachmentOf(*a);
    QueryDataSet insert(a.get());
    insert.setSQL(QStringLiteral("INSERT INTO T VALUES (1)"));
    insert.execSQL();
    bool tookIt = false;
    int seen = 0;
    std::thread([&] {
        auto other = sessionDatabase();
        for (int i = 0; i < 20; ++i) {
            tookIt = tookIt || attachmentOf(*other) == held;
            seen = std::max(seen, countOf(*other));
        }
    }).join();
    EXPECT_FALSE(tookIt);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(attachmentOf(*a), held);
    a->rollback();
    EXPECT_EQ(countOf(*b), 0);
    a->startTransaction();
    insert.execSQL();
    a->commit();
    EXPECT_EQ(countOf(*b), 1);

    // A disconnect lets go; the next use connects again, handlers and all.
    a->disconnect();
    EXPECT_FALSE(a->isConnected());
    attachmentOf(*a);
    EXPECT_EQ(beforeConnects, 4);
    EXPECT_EQ(afterConnects, 4);
}

// An attachment that died under a session's transaction is not handed to the next session.
TEST_F(SharedAttachmentTest, AnAttachmentThatDiedInFailedWorkGoesNoFurther)
{
    auto a = sessionDatabase();
    a->startTransaction();
    const qint64 doomed = attachmentOf(*a);
    fb::Statement(test.adminConnection(),
                  QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(doomed))
        .execute();
    EXPECT_ANY_THROW(attachmentOf(*a));
    EXPECT_ANY_THROW(a->rollback());
    EXPECT_FALSE(a->inTransaction());
    // The next session, at once, works on a live attachment.
    auto b = sessionDatabase();
    const qint64 next = attachmentOf(*b);
    EXPECT_NE(next, doomed);
    EXPECT_NE(attachmentOf(*a), doomed);
}

TEST_F(SharedAttachmentTest, CodeThatAskedForTheConnectionKeepsItUntilTheDisconnect)
{
    auto a = sessionDatabase();
    auto b = sessionDatabase();
    fb::Connection &own = a->connection();
    fb::Statement st(own, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    st.execute();
    ASSERT_TRUE(st.next());
    const qint64 id = st.value(0).toLongLong();
    st.close();
    EXPECT_EQ(attachmentOf(*a), id);
    EXPECT_NE(attachmentOf(*b), id);
    EXPECT_TRUE(own.isOpen());
}

} // namespace
