// The same layer against a Firebird server on 127.0.0.1, started by the test itself.
#include "firebird_server.h"
#include "platform/firebird/error.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include <gtest/gtest.h>

namespace {

// Starts a server and creates a database for each test, since googletest builds a new fixture
// object every time. The test bodies open their own connections from params; those are destroyed
// before the server member is.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp returns at once and keeps the test body from running, so params is
        // never used without a server.
        if (!server.start())
            GTEST_SKIP() << "Firebird server binary /usr/sbin/firebird is not installed (package firebird3.0-server)";
        params.location = server.location(QStringLiteral("server.fdb"));
        params.user = QStringLiteral("SYSDBA");
        params.password = server.password();
        // Keeps the conflict case short: the blocked update gives up after one second.
        params.lockTimeoutSeconds = 1;
        fb::Connection::createDatabase(params, 8192, false);
    }
    testsupport::FirebirdServer server;
    fb::ConnectionParams params;
};

TEST_F(ServerTest, SameLayerWorksOverTcp)
{
    fb::Connection c(params);
    EXPECT_TRUE(c.serverVersion().contains("Firebird 3.0"));
    // 12 is the major on-disk structure version of Firebird 3 databases.
    EXPECT_EQ(c.odsVersion().major, 12);
    fb::executeScript(
        c,
        QStringLiteral(
            "CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(15,2), OBS BLOB SUB_TYPE 1, FOTO BLOB);\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER P_BI FOR P BEFORE INSERT AS BEGIN NEW.NOME = UPPER(NEW.NOME); END^\n"
            "SET TERM ; ^\n"));
    // 12 characters repeated 8000 times make 96000 characters, or 128000 bytes in UTF-8. Like the
    // photo, that is more than a 16-bit length can express, so a single short read or write would
    // cut it.
    const QString text = QString::fromUtf8("Conceição € ").repeated(8000);
    const QByteArray photo(150000, '\x7f');
    fb::Transaction t(c);
    t.begin();
    // Bound to t, the row stays invisible to other transactions until the commit below; the later
    // read names no transaction and so relies on that commit.
    fb::Statement insert(c, QStringLiteral("INSERT INTO P VALUES (:ID, :NOME, :VALOR, :OBS, :FOTO)"), &t);
    insert.setParam("ID", 1);
    insert.setParam("NOME", QString::fromUtf8("São João"));
    insert.setParam("VALOR", "1234.56");
    insert.setParam("OBS", text);
    insert.setParam("FOTO", photo);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);
    t.commit();

    fb::Statement read(c, QStringLiteral("SELECT NOME, VALOR, OBS, FOTO FROM P WHERE ID = :ID"));
    read.setParam("ID", 1);
    read.execute();
    ASSERT_TRUE(read.next());
    // The trigger's UPPER must also change ã to Ã, which works only if the text arrives in the
    // right character set.
    EXPECT_EQ(read.value(0).toString(), QString::fromUtf8("SÃO JOÃO"));
    // The text 1234.56 comes back as the exact scaled value 123456 with 2 decimals, not as a
    // double.
    EXPECT_EQ(read.value(1).value<fb::Numeric>(), fb::Numeric(123456, 2));
    EXPECT_EQ(read.value(2).toString(), text);
    EXPECT_EQ(read.value(3).toByteArray(), photo);
    EXPECT_FALSE(read.next());

    fb::Statement none(c, QStringLiteral("UPDATE P SET VALOR = 0 WHERE ID = 2"));
    none.execute();
    EXPECT_EQ(none.rowsAffected(), 0);

    // Conflict between two attachments, as on the embedded engine.
    fb::Transaction a(c);
    // Stays open to the end of the test, so its update keeps the row locked while the other
    // attachment tries to change it.
    a.begin();
    fb::Statement(c, QStringLiteral("UPDATE P SET VALOR = 1"), &a).execute();
    fb::Connection other(params);
    fb::Transaction b(other);
    b.begin();
    try {
        fb::Statement(other, QStringLiteral("UPDATE P SET VALOR = 2"), &b).execute();
        // Records the failure without leaving the test, unlike FAIL().
        ADD_FAILURE() << "no conflict";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.message().toStdString();
    }
}

TEST_F(ServerTest, WrongPasswordIsRejected)
{
    fb::ConnectionParams wrong = params;
    wrong.password = QStringLiteral("not-the-password");
    try {
        // Connecting happens in the constructor, so the rejection surfaces here and no connection
        // object comes to exist.
        fb::Connection c(wrong);
        FAIL() << "logged in";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isLoginRejected()) << e.message().toStdString();
    }
}

TEST_F(ServerTest, ServerGoneMidTransactionIsReported)
{
    fb::Connection c(params);
    // Runs without a transaction and so commits by itself; the table must exist before t begins.
    fb::Statement(c, QStringLiteral("CREATE TABLE K (N INTEGER)")).execute();
    fb::Transaction t(c);
    t.begin();
    fb::Statement(c, QStringLiteral("INSERT INTO K VALUES (1)"), &t).execute();
    // Stops the server while t is still active. The new statement may fail when it is prepared or
    // when it is executed, so both stand inside the try. Afterwards t and c are still destroyed,
    // with no server to answer them.
    server.stop();
    try {
        fb::Statement(c, QStringLiteral("INSERT INTO K VALUES (2)"), &t).execute();
        FAIL() << "statement ran without a server";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
}

} // namespace
