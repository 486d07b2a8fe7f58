/*
 * Checks how an SQL script is split into statements and how it runs against a scratch database.
 * The splitting cases need only text. The running case depends on its order: the first script
 * creates and commits two rows, the second fails on one of their keys, and the final count shows
 * what the failure left behind.
 */
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

namespace {

TEST(Script, SplitsOnTerminatorOutsideTextAndComments)
{
    // Nine lines give five statements: comments are dropped, and the two SET TERM lines only
    // change the terminator. The last statement needs no terminator.
    const QString script = QStringLiteral("/* header; with ; */\n"
                                          "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
                                          "-- a comment; here\n"
                                          "INSERT INTO A VALUES ('a;b');\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'x;'; END^\n"
                                          "SET TERM ; ^\n"
                                          "INSERT INTO \"A;\" VALUES (1);\n"
                                          "COMMIT");
    const QList<fb::ScriptStatement> s = fb::splitScript(script);
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s[0].sql, "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].sql, "INSERT INTO A VALUES ('a;b')");
    EXPECT_EQ(s[2].sql, "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'x;'; END");
    EXPECT_EQ(s[2].line, 6);
    EXPECT_EQ(s[3].sql, "INSERT INTO \"A;\" VALUES (1)");
    EXPECT_EQ(s[4].sql, "COMMIT");
}

TEST(Script, RejectsUnterminatedTextAndComments)
{
    // Text, a comment or a quoted name left open would swallow the rest of the script, so
    // splitting throws.
    for (const char *script : {"SELECT 'x FROM T;", "/* open", "SELECT \"X FROM T;"})
        EXPECT_THROW(fb::splitScript(QString::fromUtf8(script)), fb::Error) << script;
}

TEST(Script, RunsDdlWithTriggersAndDataThenReportsTheFailingLine)
{
    testsupport::ScratchDatabase db;
    // Row 1 is inserted without X, so its value 'auto' proves that the trigger was created whole,
    // inner semicolon included.
    fb::executeScript(
        db.connection(),
        QStringLiteral("SET SQL DIALECT 3;\n"
                       "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY, X VARCHAR(10));\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS BEGIN IF (NEW.X IS NULL) THEN NEW.X = 'auto'; END^\n"
                       "SET TERM ; ^\n"
                       "INSERT INTO A (ID) VALUES (1);\n"
                       "INSERT INTO A (ID, X) VALUES (2, 'São João');\n"
                       "COMMIT;\n"));
    fb::Statement q(db.connection(), QStringLiteral("SELECT X FROM A ORDER BY ID"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "auto");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("São João"));
    q.close();

    try {
        fb::executeScript(db.connection(),
                          QStringLiteral("INSERT INTO A (ID) VALUES (3);\n\nINSERT INTO A (ID) VALUES (1);\n"));
        FAIL() << "duplicate key accepted";
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_TRUE(e.message().contains("script line 3")) << e.message().toStdString();
    }
    // The failed script's data is rolled back as a whole.
    fb::Statement count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM A"));
    // Two rows are keys 1 and 2. A count of 3 would mean that key 3 outlived the failure.
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toLongLong(), 2);
}

} // namespace
