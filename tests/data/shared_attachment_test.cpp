// Databases that connect on first use hold an attachment of the process only while they
// work: two of them used in turn share one; a transaction, or code that asked for the
// connection itself, keeps it; the connect handlers run once per connect.
#include "platform/data/database.h"
#include "platform/data/querydataset.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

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

    testsupport::TestDatabase test{"none-such-folder"};
    int beforeConnects = 0;
    int afterConnects = 0;
};

TEST_F(SharedAttachmentTest, DatabasesUsedInTurnShareAnAttachmentAndATransactionKeepsItsOwn)
{
    fb::Statement(test.connection(), QStringLiteral("CREATE TABLE T (N INTEGER)")).execute();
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

    // While its transaction is open, a database keeps its attachment; the other works on another.
    a->startTransaction();
    const qint64 held = attachmentOf(*a);
    const qint64 other = attachmentOf(*b);
    EXPECT_NE(other, held);
    QueryDataSet insert(a.get());
    insert.setSQL(QStringLiteral("INSERT INTO T VALUES (1)"));
    insert.execSQL();
    EXPECT_EQ(attachmentOf(*a), held);
    a->rollback();
    QueryDataSet count(b.get());
    count.setSQL(QStringLiteral("SELECT COUNT(*) FROM T"));
    count.open();
    EXPECT_EQ(count.fields().at(0)->value().toInt(), 0);

    // A disconnect lets go; the next use connects again, handlers and all.
    a->disconnect();
    EXPECT_FALSE(a->isConnected());
    attachmentOf(*a);
    EXPECT_EQ(beforeConnects, 3);
    EXPECT_EQ(afterConnects, 3);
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
