// Two sessions meet on one bag: the stock register's discard and a requisition's
// reservation, on the embedded engine and on a real server. Whatever the order, a bag is
// never both discarded and reserved, nor reserved twice.
#include "tests/firebird/firebird_server.h"
#include "tests/support/lock_wait.h"
#include "tests/support/test_database.h"
#include "tests/tables/bag_rows.h"


#include <future>

#include <gtest/gtest.h>

using namespace bagrows;

namespace {

// The stock register's discard as it is written when it checks the status it showed.
const QString discardIfInStock = QStringLiteral(
    "UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = '2026-12-17' WHERE CD_BOLSA = 'B1' AND FLG_STATUS = 'E'");
// The same by key only, from a screen loaded before the reservation.
const QString staleDiscard = QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D' WHERE CD_BOLSA = 'B1'");

struct Race {
    const char *what;
    QString first;      // runs first and holds the bag's row until it ends
    QString second;     // meets the held row
    bool firstCommits;  // or rolls back
    bool secondChanges; // whether the second may change anything
    const char *status; // the bag afterwards
    int reservations;   // lines holding it afterwards
};

const Race races[] = {
    {"a reservation meets a discard", discardIfInStock, NewLine(1), true, false, "D", 0},
    {"a discard meets a reservation", NewLine(1), discardIfInStock, true, false, "R", 1},
    {"a stale discard meets a reservation", NewLine(1), staleDiscard, true, false, "R", 1},
    {"a second reservation meets the first", NewLine(1), NewLine(2), true, false, "R", 1},
    {"a discard meets a reservation given up", NewLine(1), discardIfInStock, false, true, "D", 0},
    {"a reservation meets a discard given up", discardIfInStock, NewLine(1), false, true, "R", 1},
};

// What the second statement did: the error it raised, or the rows it changed.
struct Outcome {
    std::optional<fb::Error> error;
    qint64 rows = 0;
};

Outcome Execute(fb::Connection &c, const QString &sql, fb::Transaction &t)
{
    Outcome outcome;
    try {
        fb::Statement st(c, sql, &t);
        st.execute();
        outcome.rows = st.rowsAffected();
    } catch (const fb::Error &e) {
        outcome.error = e;
    }
    return outcome;
}

void RunRaces(const fb::ConnectionParams &params)
{
    fb::ConnectionParams patient = params;
    patient.lockTimeoutSeconds = 60; // the second waits for the first, however busy the machine
    for (const Race &race : races) {
        SCOPED_TRACE(race.what);
        fb::Connection first(params);
        fb::Connection second(patient);
        Exec(first, "DELETE FROM BS_REQ_BOLSA");
        Exec(first, "DELETE FROM BS_BOLSA");
        Exec(first, "INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B1', 'E')");
        testsupport::LockWaitWatch watch(params, second);

        fb::Transaction holder(first);
        holder.begin();
        Exec(first, race.first, &holder);
        fb::Transaction meeting(second);
        meeting.begin();
        auto met = std::async(std::launch::async, [&] { return Execute(second, race.second, meeting); });
        watch.waitUntilBlocked();
        if (race.firstCommits)
            holder.commit();
        else
            holder.rollback();
        const Outcome outcome = met.get();
        if (race.secondChanges)
            EXPECT_FALSE(outcome.error.has_value()) << outcome.error->message().toStdString();
        else
            EXPECT_TRUE(outcome.error.has_value() || outcome.rows == 0) << "the second changed the bag";
        if (outcome.error)
            meeting.rollback();
        else
            meeting.commit();

        EXPECT_EQ(Bag(first, "FLG_STATUS").toString(), race.status);
        EXPECT_EQ(Lines(first, "R"), race.reservations);
    }
}

TEST(BagStatusRace, EmbeddedEngine)
{
    testsupport::TestDatabase db("health");
    RunRaces(db.params());
}

TEST(BagStatusRace, TwoConnectionsToAServer)
{
    testsupport::FirebirdServer server;
    if (!server.start())
        GTEST_SKIP() << "Firebird server binary /usr/sbin/firebird is not installed (package firebird3.0-server)";
    RunRaces(server.serveCopyOf(testsupport::TestDatabase::templateFile("health")));
}

// A line's write to the bag that fails (here: the row stays held past the lock timeout)
// must not leave its mark behind, or a later statement of the same transaction would pass
// for a line's write.
TEST(BagStatusRace, AFailedLineWriteLeavesNoMark)
{
    testsupport::TestDatabase db("health");
    fb::Connection &holderConnection = db.connection();
    Exec(holderConnection, "INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B1', 'E')");
    Exec(holderConnection, NewLine(1));

    fb::Transaction holder(holderConnection);
    holder.begin();
    Exec(holderConnection, "UPDATE BS_BOLSA SET VOLUME = 300 WHERE CD_BOLSA = 'B1'", &holder);
    fb::ConnectionParams impatient = db.params();
    impatient.lockTimeoutSeconds = 1;
    fb::Connection other(impatient);
    fb::Transaction t(other);
    t.begin();
    const std::optional<QString> lineError = Fails(other, SetLine(1, "FLG_STATUS_BOLSA = 'E'"), &t);
    ASSERT_TRUE(lineError.has_value()) << "the line's write did not meet the held row";
    holder.rollback();

    fb::Statement mark(other,
                       "SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'BS_BOLSA_ESCRITA_DA_LINHA') FROM RDB$DATABASE", &t);
    mark.execute();
    ASSERT_TRUE(mark.next());
    EXPECT_FALSE(mark.value(0).isValid()) << mark.value(0).toString().toStdString();
    mark.close();
    const std::optional<QString> staleError =
        Fails(other, "UPDATE BS_BOLSA SET FLG_STATUS = 'E' WHERE CD_BOLSA = 'B1'", &t);
    ASSERT_TRUE(staleError.has_value()) << "a reserved bag was put back in stock";
    EXPECT_TRUE(staleError->contains("não pode passar de R (reservada) para E")) << staleError->toStdString();
    t.rollback();
    EXPECT_EQ(Bag(holderConnection, "FLG_STATUS").toString(), "R");
}

} // namespace
