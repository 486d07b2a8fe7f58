/*
 * Sends blobs through bound parameters and checks that they come back whole, with empty and NULL
 * kept apart. One test writes its rows in an explicit transaction, commits, and reads them with a
 * separate statement in ID order, which matches the order of its cases. The other reads a blob
 * from the inserting statement itself, through RETURNING.
 */
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/test_database.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(Blob, TextAndBinaryOfAnySizeRoundTrip)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QStringLiteral("CREATE TABLE F (ID INTEGER, T BLOB SUB_TYPE 1, B BLOB SUB_TYPE 0)"))
        .execute();

    QByteArray binary(300 * 1024 + 7, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(42);
    for (char &c : binary)
        c = char(gen.bounded(256));
    const QString text = QString::fromUtf8("Conceição € ").repeated(20000); // > 64 KB, many segments
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {{text, binary}, {QString(), QByteArray()}, {QStringLiteral("x"), QByteArray(1, '\0')}};

    fb::Transaction t(db.connection());
    t.begin();
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO F VALUES (:ID, :T, :B)"), &t);
    int id = 0;
    for (const auto &c : cases) {
        insert.setParam("ID", id++);
        insert.setParam("T", c.text);
        insert.setParam("B", c.bytes);
        insert.execute();
    }
    // id is 3 after the loop, so the NULL row sorts behind the three cases.
    insert.setParam("ID", id);
    insert.setParam("T", QVariant());
    insert.setParam("B", QVariant());
    insert.execute();
    // The reading statement isn't given t, so the rows have to be committed before it runs.
    t.commit();

    fb::Statement read(db.connection(), QStringLiteral("SELECT T, B FROM F ORDER BY ID"));
    read.execute();
    for (const auto &c : cases) {
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.value(0).toString(), c.text);
        // A NULL would also convert to an empty byte array; only the type shows that the empty
        // blob stayed a value.
        EXPECT_EQ(read.value(1).typeId(), QMetaType::QByteArray);
        EXPECT_EQ(read.value(1).toByteArray(), c.bytes);
    }
    ASSERT_TRUE(read.next());
    EXPECT_FALSE(read.value(0).isValid());
    EXPECT_FALSE(read.value(1).isValid());
    EXPECT_FALSE(read.next());
}

TEST(Blob, ReturningBlobIsReadableAfterItsOwnTransactionCommitted)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QStringLiteral("CREATE TABLE F (ID INTEGER, T BLOB SUB_TYPE 1)")).execute();
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO F VALUES (1, :T) RETURNING T"));
    insert.setParam("T", QString::fromUtf8("São João"));
    insert.execute();
    // The RETURNING row is available straight after execute(), with no call to next().
    EXPECT_EQ(insert.value(0).toString(), QString::fromUtf8("São João"));
}

} // namespace
