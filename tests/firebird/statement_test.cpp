/*
 * Exercises fb::Statement on a scratch database: column descriptions, affected rows, RETURNING,
 * procedures, cursors, errors and repeated use with new parameters. A statement is prepared when
 * constructed, takes its parameters, is executed and then read row by row with next(). Where no
 * transaction is passed, each statement commits on its own, which lets later statements and other
 * attachments see its effect.
 */
#include "platform/firebird/error.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/test_database.h"
#include <gtest/gtest.h>

namespace {

// Gives each test a new table S with rows 1 and 2. Only ID and NOME are filled, so VALOR starts as
// NULL, which the RETURNING test relies on.
class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run("CREATE TABLE S (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, SIGLA CHAR(2),"
            " VALOR NUMERIC(15,2), OBS BLOB SUB_TYPE 1, FOTO BLOB SUB_TYPE 0, DT DATE)");
        run("INSERT INTO S (ID, NOME) VALUES (1, 'um')");
        run("INSERT INTO S (ID, NOME) VALUES (2, 'dois')");
    }
    // Executes without parameters or a transaction, so the effect is committed on return. Errors
    // pass through as fb::Error, which the error test catches.
    void run(const char *sql) { fb::Statement(db.connection(), QString::fromUtf8(sql)).execute(); }
    testsupport::ScratchDatabase db;
};

TEST_F(StatementTest, DescribesEveryColumn)
{
    fb::Statement q(db.connection(), QStringLiteral("SELECT ID, NOME AS N, SIGLA, VALOR, OBS, FOTO, DT, 1 + 1 FROM S"));
    struct Expected {
        const char *name;
        const char *alias;
        fb::SqlType type;
        int subType;
        int length;
        int decimals;
        bool nullable;
    };
    // Text columns report their declared length and the others their storage size. NUMERIC(15,2)
    // is a BIGINT of 8 bytes with subtype 1 and 2 decimals; a blob's 8 bytes are its identifier,
    // not its content.
    const Expected expected[] = {
        {"ID", "ID", fb::SqlType::Integer, 0, 4, 0, false},
        {"NOME", "N", fb::SqlType::VarChar, 0, 30, 0, false},
        {"SIGLA", "SIGLA", fb::SqlType::Char, 0, 2, 0, true},
        {"VALOR", "VALOR", fb::SqlType::BigInt, 1, 8, 2, true},
        {"OBS", "OBS", fb::SqlType::Blob, 1, 8, 0, true},
        {"FOTO", "FOTO", fb::SqlType::Blob, 0, 8, 0, true},
        {"DT", "DT", fb::SqlType::Date, 0, 4, 0, true},
        {"ADD", "ADD", fb::SqlType::BigInt, 0, 8, 0, false}, // dialect 3: INTEGER + INTEGER is BIGINT
    };
    // Must stop on a mismatch, because the loop indexes expected by column number.
    ASSERT_EQ(q.columnCount(), int(std::size(expected)));
    for (int i = 0; i < q.columnCount(); ++i) {
        const fb::Column &c = q.column(i);
        const Expected &e = expected[i];
        // The name is the table's own column, the alias what the query calls it: NOME AS N gives
        // NOME and N. Without AS both are equal.
        EXPECT_EQ(c.name, e.name) << i;
        EXPECT_EQ(c.alias, e.alias) << i;
        // Column 7 is the expression 1 + 1, which belongs to no table.
        EXPECT_EQ(c.relation, i < 7 ? "S" : "") << i;
        EXPECT_EQ(c.type, e.type) << i;
        EXPECT_EQ(c.subType, e.subType) << i;
        EXPECT_EQ(c.length, e.length) << i;
        EXPECT_EQ(c.decimals, e.decimals) << i;
        EXPECT_EQ(c.nullable, e.nullable) << i;
    }
    EXPECT_TRUE(q.column(3).isNumeric());
    EXPECT_TRUE(q.column(4).isTextBlob());
    // The lookup ignores case and accepts either the alias or the column's own name; an unknown
    // name gives -1.
    EXPECT_EQ(q.columnIndex("n"), 1);
    EXPECT_EQ(q.columnIndex("NOME"), 1);
    EXPECT_EQ(q.columnIndex("NADA"), -1);
}

TEST_F(StatementTest, CountsAffectedRowsAndAnUpdateOfNoRowIsZero)
{
    struct Case {
        const char *sql;
        qint64 rows;
    };
    // The order matters, as each case sees what the earlier ones committed. After key 3 is
    // inserted the table holds 1, 2 and 3, so deleting ID > 1 removes two rows.
    const Case cases[] = {
        {"UPDATE S SET VALOR = 1 WHERE ID = 1", 1},
        {"UPDATE S SET VALOR = 2", 2},
        {"UPDATE S SET VALOR = 3 WHERE ID = 999", 0},
        {"INSERT INTO S (ID, NOME) VALUES (3, 'tres')", 1},
        {"DELETE FROM S WHERE ID > 1", 2},
        {"DELETE FROM S WHERE ID = 999", 0},
    };
    for (const Case &c : cases) {
        fb::Statement s(db.connection(), QString::fromUtf8(c.sql));
        s.execute();
        EXPECT_EQ(s.rowsAffected(), c.rows) << c.sql;
    }
}

TEST_F(StatementTest, ReturningGivesOneRow)
{
    fb::Statement s(db.connection(),
                    QStringLiteral("UPDATE S SET VALOR = :V WHERE ID = :ID RETURNING OLD.VALOR, NEW.VALOR, NOME"));
    s.setParam("V", "10.50");
    s.setParam("ID", 1);
    s.execute();
    EXPECT_EQ(s.rowsAffected(), 1);
    // The single RETURNING row can be read straight after execute(), before any next().
    ASSERT_TRUE(s.hasRow());
    // The old VALOR was NULL, which is given as an invalid QVariant.
    EXPECT_FALSE(s.value(0).isValid());
    EXPECT_EQ(s.value(1).value<fb::Numeric>(), fb::Numeric(1050, 2));
    EXPECT_EQ(s.value("NOME").toString(), "um");
    // next() still yields that row once, so an ordinary while loop handles it like a cursor of one
    // row.
    EXPECT_TRUE(s.next());
    EXPECT_FALSE(s.next());
}

TEST_F(StatementTest, ProceduresGiveTheirRowsOnceOrAsACursor)
{
    fb::executeScript(db.connection(),
                      QStringLiteral("SET TERM ^ ;\n"
                                     "CREATE PROCEDURE DOBRO (N INTEGER) RETURNS (R INTEGER) AS BEGIN R = N * 2; END^\n"
                                     "CREATE PROCEDURE ATE (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1;"
                                     " WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END^\n"
                                     "SET TERM ; ^\n"));
    fb::Statement exec(db.connection(), QStringLiteral("EXECUTE PROCEDURE DOBRO(:N)"));
    EXPECT_EQ(exec.kind(), fb::StatementKind::ExecProcedure);
    exec.setParam("N", 21);
    exec.execute();
    // An executed procedure's output is readable without next(): 21 doubled is 42. The loop below
    // then counts that same row exactly once.
    EXPECT_EQ(exec.value("R").toInt(), 42);
    int rows = 0;
    while (exec.next())
        ++rows;
    EXPECT_EQ(rows, 1);

    fb::Statement select(db.connection(), QStringLiteral("SELECT I FROM ATE(:N)"));
    EXPECT_EQ(select.kind(), fb::StatementKind::Select);
    select.setParam("N", 3);
    select.execute();
    QList<int> seen;
    while (select.next())
        seen.append(select.value(0).toInt());
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
}

TEST_F(StatementTest, WithoutTransactionEachStatementCommitsOnItsOwn)
{
    run("INSERT INTO S (ID, NOME) VALUES (10, 'dez')");
    // A second attachment can see the row only if the insert was really committed.
    fb::Connection other(db.params());
    fb::Statement q(other, QStringLiteral("SELECT NOME FROM S WHERE ID = 10"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "dez");
    EXPECT_FALSE(q.next());
    // Reading past the last row throws; an invalid QVariant would be mistaken for NULL.
    EXPECT_THROW(q.value(0), fb::Error);
    EXPECT_THROW(q.value("NADA"), fb::Error);
}

TEST_F(StatementTest, ServerErrorsKeepCodesAndEnglishLines)
{
    try {
        // Key 1 already exists from SetUp.
        run("INSERT INTO S (ID, NOME) VALUES (1, 'de novo')");
        FAIL();
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_EQ(e.kind(), fb::Error::Kind::Database);
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.sqlState(), "23000");
        EXPECT_TRUE(e.message().contains("violation of PRIMARY or UNIQUE KEY constraint")) << e.message().toStdString();
    }
    try {
        run("SELECT NADA FROM S");
        FAIL();
    } catch (const fb::Error &e) {
        // The whole text is compared: the engine's lines joined by line breaks. Column 8 is where
        // NADA starts, after the seven characters of "SELECT ".
        EXPECT_EQ(e.message(), "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNADA\nAt line 1, column 8");
    }
    try {
        // NOME is left out and has no default, so its NOT NULL constraint fails.
        run("INSERT INTO S (ID) VALUES (5)");
        FAIL();
    } catch (const fb::Error &e) {
        EXPECT_TRUE(e.isNotNullViolation()) << e.message().toStdString();
    }
}

TEST_F(StatementTest, CatalogueQueriesTakeParameters)
{
    fb::Statement total(
        db.connection(),
        QStringLiteral(
            "SELECT COUNT(*) AS TOTAL FROM RDB$INDEX_SEGMENTS I INNER JOIN RDB$RELATION_CONSTRAINTS C"
            " ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    fb::Statement field(
        db.connection(),
        QStringLiteral(
            "SELECT I.RDB$FIELD_NAME AS CAMPO FROM RDB$INDEX_SEGMENTS I INNER JOIN RDB$RELATION_CONSTRAINTS C"
            " ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME AND C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    // One prepared statement serves both tables. COUNT(*) returns a row even when nothing matches,
    // so next() succeeds for NADA too, with 0.
    for (const auto &[table, count] : {std::pair{"S", 1}, std::pair{"NADA", 0}}) {
        total.setParam("TABELA", table);
        total.execute();
        ASSERT_TRUE(total.next());
        EXPECT_EQ(total.value("TOTAL").toInt(), count) << table;
        // Ends the cursor before the same statement is executed again with another parameter.
        total.close();
    }
    field.setParam("TABELA", "S");
    field.execute();
    ASSERT_TRUE(field.next());
    // Names in the system tables are padded with blanks to a fixed width.
    EXPECT_EQ(field.value("CAMPO").toString().trimmed(), "ID");

    fb::Statement now(db.connection(),
                      QStringLiteral("SELECT CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    now.execute();
    ASSERT_TRUE(now.next());
    // The clock's values change with each run, so only the Qt types they map to are checked.
    EXPECT_EQ(now.value(0).typeId(), QMetaType::QDate);
    EXPECT_EQ(now.value(1).typeId(), QMetaType::QTime);
    EXPECT_EQ(now.value(2).typeId(), QMetaType::QDateTime);
}

TEST_F(StatementTest, ReportsServerAndOnDiskVersions)
{
    EXPECT_TRUE(db.connection().serverVersion().contains("Firebird 3.0"))
        << db.connection().serverVersion().toStdString();
    const fb::OdsVersion ods = db.connection().odsVersion();
    EXPECT_EQ(ods.major, 12);
    EXPECT_EQ(ods.minor, 0);
}

} // namespace
