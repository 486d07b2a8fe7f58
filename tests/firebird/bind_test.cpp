// Binding converts every value to the column's type exactly or refuses it.
#include "platform/firebird/error.h"
#include "platform/firebird/numeric.h"
#include "platform/firebird/statement.h"
#include "tests/support/test_database.h"
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Each case inserts only ID and one other column, so every column except ID has to stay nullable.
// A NOT NULL on any of the rest would make all the accepted inserts fail.
constexpr const char *table =
    "CREATE TABLE B (ID INTEGER NOT NULL, SI SMALLINT, I INTEGER, BI BIGINT, N NUMERIC(9,2),"
    " N18 NUMERIC(18,4), DP DOUBLE PRECISION, FL FLOAT, C CHAR(3), V VARCHAR(5), DT DATE, TM TIME,"
    " TS TIMESTAMP, BO BOOLEAN, BB BLOB SUB_TYPE 0, TB BLOB SUB_TYPE 1)";

// One row of the case list: column goes into the SQL text as it stands, value is what gets bound,
// and expected is what a later SELECT must give. ok comes last with a default so that accepted
// rows can leave it out.
struct Binding {
    const char *column;
    QVariant value;
    QVariant expected; // invalid with ok=true means NULL
    bool ok = true;
};

// Takes the number without its decimal point, then the count of decimals: num(150, 2) stands for
// 1.50 and num(5, 0) for 5.
QVariant num(qint64 v, int decimals)
{
    return QVariant::fromValue(fb::Numeric(v, decimals));
}

// An invalid variant, the same value that stands for NULL in expected. Only ok = false tells the
// two apart, and in refused rows expected is never compared.
const QVariant bad;

// Rows sit at the edges of each type. SMALLINT takes 32767 but not 70000, and 2.0 but not 1.5.
// Text is trimmed for numbers, so " 42 " gives 42, yet a decimal comma is refused. NUMERIC rounds
// surplus decimals: "1.005" becomes 1.01 and "-0.004" becomes 0. "21474836.48" fails in N because
// it needs 2147483648 hundredths, one more than 32 bits hold. CHAR(3) pads "ab" to three
// characters and drops surplus trailing blanks, but refuses "abcd".
std::vector<Binding> cases()
{
    // The 6 milliseconds show whether fractions of a second survive in TS. The same value bound to
    // DT must lose its time and keep only the date.
    const QDateTime ts(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
    return {
        {"SI", 32767, 32767},
        {"SI", -32768, -32768},
        {"SI", 70000, bad, false},
        {"SI", "12", 12},
        {"SI", "abc", bad, false},
        {"SI", 1.5, bad, false},
        {"SI", 2.0, 2},
        {"SI", "1,50", bad, false},
        {"SI", QDate(2024, 1, 1), bad, false},
        {"SI", "", bad, false},
        {"I", " 42 ", 42},
        {"I", qint64(2147483648LL), bad, false},
        {"I", true, 1},
        {"I", QVariant(), QVariant()},
        {"I", num(500, 2), 5},
        {"I", num(550, 2), bad, false},
        {"I", std::numeric_limits<qulonglong>::max(), bad, false},
        {"BI", "9223372036854775807", std::numeric_limits<qint64>::max()},
        {"BI", 1e19, bad, false},
        {"N", "1.50", num(150, 2)},
        {"N", "1,50", bad, false},
        {"N", "1.005", num(101, 2)},
        {"N", 12.345, num(1235, 2)},
        {"N", "21474836.48", bad, false},
        {"N", num(5, 0), num(500, 2)},
        {"N", 7, num(700, 2)},
        {"N", "abc", bad, false},
        {"N", "-0.004", num(0, 2)},
        {"N18", "123456789012.3456", num(1234567890123456LL, 4)},
        {"DP", "1.5", 1.5},
        {"DP", "1,5", bad, false},
        {"DP", num(15, 1), 1.5},
        {"FL", 1e39, bad, false},
        {"FL", 0.5, 0.5},
        {"C", "ab", "ab "},
        {"C", "abcd", bad, false},
        {"C", "abc   ", "abc"},
        {"V", QString::fromUtf8("Conceição"), bad, false},
        {"V", QString::fromUtf8("São"), QString::fromUtf8("São")},
        {"V", 12, "12"},
        {"V", 0.1, "0.1"},
        {"V", QByteArray("ab"), bad, false},
        {"DT", QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {"DT", "2024-02-30", bad, false},
        {"DT", "2023-02-29", bad, false},
        {"DT", "31/12/2024", bad, false},
        {"DT", "2024-12-31", QDate(2024, 12, 31)},
        {"DT", QDate(), bad, false},
        {"DT", ts, QDate(2024, 1, 2)},
        {"DT", 20240101, bad, false},
        {"TM", QTime(13, 45, 30, 123), QTime(13, 45, 30, 123)},
        {"TM", "25:00", bad, false},
        {"TM", "13:45", QTime(13, 45)},
        {"TS", ts, ts},
        {"TS", "2024-01-02 03:04:05", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
        {"TS", "2024-13-01 00:00", bad, false},
        {"TS", QDate(2024, 5, 6), QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {"BO", true, true},
        {"BO", "yes", bad, false},
        {"BB", QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3)},
        {"BB", "text", bad, false},
        {"TB", QString::fromUtf8("Conceição"), QString::fromUtf8("Conceição")},
        {"TB", QByteArray("x"), bad, false},
    };
}

// Timestamps come back with the stored wall-clock fields; compare those.
bool same(const QVariant &actual, const QVariant &expected)
{
    // The expected type picks the branch, and actual is then converted, so a plain date would pass
    // as midnight. A NULL read by mistake still fails, since it converts to an invalid date.
    if (expected.typeId() == QMetaType::QDateTime)
        return actual.toDateTime().date() == expected.toDateTime().date() &&
            actual.toDateTime().time() == expected.toDateTime().time();
    if (!expected.isValid())
        return !actual.isValid();
    // In Qt 6 this comparison converts between number types but not between text and numbers. An
    // int can therefore match a wider integer column, while {"V", 12, "12"} passes only if text
    // comes back.
    return actual == expected;
}

// All rows share one table and are told apart by ID. A refused row must fail at binding, fail
// again at execution and leave no record; an accepted one is inserted and read back by a second
// statement. Most mismatches are only recorded, so one bad row doesn't hide the rows after it.
TEST(Bind, ConvertsExactlyOrRefusesAndWritesNothing)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QString::fromUtf8(table)).execute();
    int id = 0;
    for (const Binding &c : cases()) {
        // Counted for refused rows too, so no earlier insert can share the ID that the COUNT below
        // looks for.
        ++id;
        const QString where = QStringLiteral("%1 <- %2").arg(c.column, c.value.toString());
        // A column name can't be a parameter, so it is put into the text; the value itself goes
        // through :V.
        fb::Statement insert(db.connection(),
                             QStringLiteral("INSERT INTO B (ID, %1) VALUES (:ID, :V)").arg(QLatin1String(c.column)));
        insert.setParam("ID", id);
        if (!c.ok) {
            // A value bound before must not survive a failed bind.
            insert.setParam("V", QVariant());
            try {
                // The refusal has to come from here and not from execute(), with the parameter's
                // name in quotes in the message.
                insert.setParam("V", c.value);
                ADD_FAILURE() << "accepted " << where.toStdString();
            } catch (const fb::Error &e) {
                EXPECT_EQ(e.kind(), fb::Error::Kind::Bind) << where.toStdString();
                EXPECT_TRUE(e.message().contains("\"V\"")) << e.message().toStdString();
            }
            // The failed bind must leave V unset. If the earlier NULL were still bound, this would
            // insert a row with an empty column.
            EXPECT_THROW(insert.execute(), fb::Error) << where.toStdString();
            fb::Statement count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM B WHERE ID = :ID"));
            count.setParam("ID", id);
            count.execute();
            ASSERT_TRUE(count.next());
            EXPECT_EQ(count.value(0).toInt(), 0) << where.toStdString();
            continue;
        }
        try {
            insert.setParam("V", c.value);
            insert.execute();
        } catch (const fb::Error &e) {
            ADD_FAILURE() << where.toStdString() << ": " << e.message().toStdString();
            continue;
        }
        fb::Statement read(db.connection(),
                           QStringLiteral("SELECT %1 FROM B WHERE ID = :ID").arg(QLatin1String(c.column)));
        read.setParam("ID", id);
        read.execute();
        ASSERT_TRUE(read.next());
        const QVariant actual = read.value(0);
        EXPECT_TRUE(same(actual, c.expected))
            << where.toStdString() << " read " << actual.toString().toStdString() << " (" << actual.typeName() << ")";
    }
}

// Having no value is kept distinct from having NULL, which must be bound explicitly with an
// invalid QVariant.
TEST(Bind, UnsetParameterIsAnErrorNeverNull)
{
    testsupport::ScratchDatabase db;
    fb::Statement(db.connection(), QString::fromUtf8(table)).execute();
    fb::Statement insert(db.connection(), QStringLiteral("INSERT INTO B (ID, I) VALUES (:ID, :I)"));
    insert.setParam("ID", 1);
    EXPECT_THROW(insert.execute(), fb::Error);
    // The failed execute() keeps ID bound, so supplying the one absent value is enough to go on.
    insert.setParam("I", 5);
    insert.execute();
    // Drops the values of the successful run; without it a further execute() would still have both
    // parameters bound.
    insert.clearParams();
    EXPECT_THROW(insert.execute(), fb::Error);
    // A name that doesn't occur in the SQL is refused instead of being ignored.
    EXPECT_THROW(insert.setParam("NOPE", 1), fb::Error);
}

// :X and :x fold into the single name X, so one setParam() fills all three places. With 41 the sum
// is 42, the text is "41", and 41 > 0 keeps the only row of RDB$DATABASE.
TEST(Bind, RepeatedNameTakesOneValue)
{
    testsupport::ScratchDatabase db;
    fb::Statement q(
        db.connection(),
        QStringLiteral("SELECT CAST(:X AS INTEGER) + 1, CAST(:x AS VARCHAR(10)) FROM RDB$DATABASE WHERE :X > 0"));
    EXPECT_EQ(q.paramNames(), QStringList{"X"});
    q.setParam("X", 41);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
    EXPECT_EQ(q.value(1).toString(), "41");
}

} // namespace
