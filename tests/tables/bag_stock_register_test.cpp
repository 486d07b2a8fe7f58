// The stock register writes the bag's row by its key; its status moves only along the
// bag's life (triggers on BS_BOLSA): a discard of a bag in stock and the cancellation of
// that discard, each only while no requisition line stands in the way.
#include "tests/support/test_database.h"
#include "tests/tables/bag_rows.h"

#include <gtest/gtest.h>

using namespace bagrows;

namespace {

// The register's statements, as its provider writes them: by key only.
const QString discard =
    QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = 'D', DT_EXCLUSAO = '2026-12-17' WHERE CD_BOLSA = 'B1'");
// Clears the discard's date, type and reason with the status. Nothing in the WHERE looks at the
// current status, so refusing a wrong moment is left to the triggers.
const QString cancelDiscard = QStringLiteral(
    "UPDATE BS_BOLSA SET FLG_STATUS = 'E', DT_EXCLUSAO = NULL, CD_TIPO_EXCLUSAO = NULL, CD_MOTIVO_EXCLUSAO = NULL "
    "WHERE CD_BOLSA = 'B1'");
// The value is pasted in as SQL, so a letter must bring its quotes: "'E'" sets the letter, while
// "NULL" sets no value.
QString setStatus(const QString &value)
{
    return QStringLiteral("UPDATE BS_BOLSA SET FLG_STATUS = %1 WHERE CD_BOLSA = 'B1'").arg(value);
}

// These four are only texts, built once and run later by the cases. They all speak of requisition
// 1, so the later ones change the line that this one inserts.
const QString reserve = NewLine(1);
// The date is needed, as the database refuses an installation without it.
const QString install = SetLine(1, "FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-16'");
const QString lineDiscards = SetLine(1, "FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = '2026-12-16'");
const QString lineReturns = SetLine(1, "FLG_STATUS_BOLSA = 'E'");

TEST(BagStockRegister, StatusChangesOnlyAlongTheBagsLife)
{
    const struct {
        const char *what;
        const char *initial; // the new bag's status, as SQL
        // Run in order before the statement under test. For the returning line, the bag goes E, R,
        // E, D and the cancellation then takes it back to E, although the line is still in the
        // table.
        QStringList before;  // steps that bring the bag where the case needs it
        QString statement;
        // May be just a fragment, such as "de I (instalada) para D", that has to occur somewhere
        // in the error text.
        const char *refusal; // part of the message; nullptr when accepted
        // An empty text stands for NULL as well as for an empty status, because the final query
        // turns NULL into ''.
        const char *status;  // the bag's status afterwards
    } cases[] = {
        {"discard of a bag in stock", "'E'", {}, discard, nullptr, "D"},
        {"discard of a bag whose status is NULL", "NULL", {}, discard, nullptr, "D"},
        {"discard of a bag whose status is empty", "''", {}, discard, nullptr, "D"},
        {"cancelling the register's own discard", "'E'", {discard}, cancelDiscard, nullptr, "E"},
        {"discard after a line gave the bag back", "'E'", {reserve, lineReturns}, discard, nullptr, "D"},
        {"cancelling it: a returning line holds nothing",
         "'E'",
         {reserve, lineReturns, discard},
         cancelDiscard,
         nullptr,
         "E"},
        {"other columns of a reserved bag",
         "'E'",
         {reserve},
         "UPDATE BS_BOLSA SET VOLUME = 250 WHERE CD_BOLSA = 'B1'",
         nullptr,
         "R"},
        {"the same blank written another way", "NULL", {}, setStatus("''"), nullptr, ""},
        {"a stale screen puts a reserved bag back in stock",
         "'E'",
         {reserve},
         setStatus("'E'"),
         "A situação da bolsa B1 não pode passar de R (reservada) para E (em estoque).",
         "R"},
        {"a stale discard of a bag reserved meanwhile",
         "'E'",
         {reserve},
         discard,
         "A situação da bolsa B1 não pode passar de R (reservada) para D (desprezada).",
         "R"},
        {"a stale discard of an installed bag", "'E'", {reserve, install}, discard, "de I (instalada) para D", "I"},
        {"the register undoes a line's discard",
         "'E'",
         {reserve, lineDiscards},
         cancelDiscard,
         "O desprezo da bolsa B1 está ligado a uma requisição e só pode ser cancelado nela.",
         "D"},
        {"the register reserves", "'E'", {}, setStatus("'R'"), "de E (em estoque) para R (reservada)", "E"},
        {"the register reserves a discarded bag", "'E'", {discard}, setStatus("'R'"), "de D (desprezada) para R", "D"},
        {"an unknown letter", "'E'", {}, setStatus("'X'"), "de E (em estoque) para X.", "E"},
        {"the status blanked", "'E'", {}, setStatus("NULL"), "de E (em estoque) para vazia.", "E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A database object per case lets each one insert B1 anew, with no lines left from the
        // case before.
        testsupport::TestDatabase db("health");
        fb::Connection &con = db.connection();
        Exec(con, QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B1', %1)").arg(c.initial));
        for (const QString &step : c.before)
            Exec(con, step);
        const std::optional<QString> error = Fails(con, c.statement);
        if (c.refusal) {
            // A failed ASSERT leaves the whole test function, so the cases after it are not run.
            ASSERT_TRUE(error.has_value()) << "accepted";
            EXPECT_TRUE(error->contains(QString::fromUtf8(c.refusal))) << error->toStdString();
        } else {
            // The message is evaluated only when the expectation fails, and then the optional
            // holds an error to dereference.
            EXPECT_FALSE(error.has_value()) << error->toStdString();
        }
        // Checked after refusals too: a refused statement must leave the status as the earlier
        // steps made it.
        EXPECT_EQ(Bag(con, "COALESCE(FLG_STATUS, '')").toString(), c.status);
    }
}

TEST(BagStockRegister, ANewBagEntersTheStock)
{
    testsupport::TestDatabase db("health");
    // Blank statuses are accepted just like E, while a bag cannot be born reserved, installed or
    // discarded.
    const struct {
        const char *status;
        bool accepted;
    } cases[] = {{"'E'", true}, {"NULL", true}, {"''", true}, {"'R'", false}, {"'I'", false}, {"'D'", false}};
    int bag = 0;
    for (const auto &c : cases) {
        // The counter gives each case its own key, N1 to N6, so one database serves them all and
        // no insert collides with an earlier one.
        const QString code = QStringLiteral("N%1").arg(++bag);
        const std::optional<QString> error =
            Fails(db.connection(),
                  QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('%1', %2)").arg(code, c.status));
        EXPECT_EQ(!error.has_value(), c.accepted) << c.status;
        if (error) {
            // The message must name the refused bag; for the status R that is N4.
            EXPECT_TRUE(error->contains(QStringLiteral("A bolsa %1 só pode ser cadastrada em estoque").arg(code)))
                << error->toStdString();
        }
    }
}

} // namespace
