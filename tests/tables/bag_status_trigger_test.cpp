// The bag's status follows the requisition lines that hold it (triggers on BS_REQ_BOLSA).
#include "bloodbank/u_recusas_requisicao.h"
#include "tests/support/test_database.h"
#include "tests/tables/bag_rows.h"

#include <gtest/gtest.h>

namespace {
using namespace bagrows;

// Checks, against a test database, that the triggers keep a bag's row in BS_BOLSA in step with the
// lines that hold it in BS_REQ_BOLSA. The tests write lines through Line, SetLine or plain SQL and
// read the bag back through Bag, so the status they find was put there by the database. Fails runs
// a statement that may be refused and hands back the error text. GoogleTest builds a new fixture
// object for each test, and SetUp has to store the bags in stock before a line can reserve one.
class BagStatus : public ::testing::Test {
protected:
    testsupport::TestDatabase db{"health"};

    void SetUp() override
    {
        // The discard type and reason the lines name (the bag's codes must exist).
        Run("INSERT INTO BS_TIPO_EXCLUSAO (CD_TIPO_EXCLUSAO, DE_TIPO_EXCLUSAO) VALUES (1, 'DESCARTE')");
        // Type 1 and reason 2 are different numbers, so a trigger that swapped the two columns
        // would show up where the tests read them back.
        Run("INSERT INTO BS_MOTIVO_EXCLUSAO (CD_MOTIVO_EXCLUSAO, DE_MOTIVO_EXCLUSAO) VALUES (2, 'BOLSA VIOLADA')");
        Run("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B1', 'E')");
        Run("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B2', 'E')");
    }

    void Run(const QString &sql) { bagrows::Exec(db.connection(), sql); }
    // An empty result means the statement was accepted. The call is qualified because a plain
    // Fails would find this member instead of the helper.
    std::optional<QString> Fails(const QString &sql) { return bagrows::Fails(db.connection(), sql); }
    QVariant Bag(const QString &column, const QString &bag = "B1")
    {
        return bagrows::Bag(db.connection(), column, bag);
    }

    void Line(int requisicao, const QString &bag = "B1", const QString &status = "R")
    {
        // The first arg fills %1 with the number, then the two-argument arg fills %2 and %3 in one
        // pass. Line(3, "B2") gives VALUES (1, 3, 'B2', 'R').
        Run(QStringLiteral("INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, "
                           "FLG_STATUS_BOLSA) VALUES (1, %1, '%2', '%3')")
                .arg(requisicao)
                .arg(bag, status));
    }

    // The assignments are the text of the SET part, so one call can change the status together
    // with the dates it needs.
    void SetLine(int requisicao, const QString &assignments) { Run(bagrows::SetLine(requisicao, assignments)); }
};
} // namespace

TEST_F(BagStatus, TheBagTakesEachStateOfItsLine)
{
    struct Step {
        QString assignments;
        QString bagStatus;
    };
    Line(1);
    EXPECT_EQ(Bag("FLG_STATUS").toString(), "R");
    // The steps build on each other and cannot be reordered freely: each one starts from the
    // status the previous one left on the same line. The installations and discards bring their
    // date along, since the database refuses them without it.
    const QList<Step> steps = {
        {"FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-16', HORA_INSTALACAO = '10:30'", "I"},
        {"FLG_STATUS_BOLSA = 'R', DATA_INSTALACAO = NULL, HORA_INSTALACAO = NULL", "R"}, // installation undone
        {"FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = '2026-12-17'", "D"},
        {"FLG_STATUS_BOLSA = 'R', DATA_EXCLUSAO = NULL", "R"}, // discard undone
        {"FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-16', HORA_INSTALACAO = '10:30'", "I"},
        {"FLG_STATUS_BOLSA = 'E'", "E"},
        {"FLG_STATUS_BOLSA = 'R'", "R"}, // return undone
        {"FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = '2026-12-17', CD_TIPO_EXCLUSAO = 1, "
         "CD_MOTIVO_EXCLUSAO = 2",
         "D"},
    };
    for (const Step &s : steps) {
        SetLine(1, s.assignments);
        EXPECT_EQ(Bag("FLG_STATUS").toString(), s.bagStatus) << s.assignments.toStdString();
    }
}

TEST_F(BagStatus, InstallationAndDiscardColumnsFollowTheLine)
{
    Line(1);
    SetLine(1, "FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-16', HORA_INSTALACAO = '10:30'");
    EXPECT_EQ(Bag("DT_INSTALACAO").toDate(), QDate(2026, 12, 16));
    EXPECT_EQ(Bag("HR_INSTALACAO").toTime(), QTime(10, 30));

    // The status is not among the assignments, so the bag has to follow a change of the time alone
    // while the line stays installed.
    SetLine(1, "HORA_INSTALACAO = '11:00'");
    EXPECT_EQ(Bag("HR_INSTALACAO").toTime(), QTime(11, 0)) << "a corrected time reaches the bag";

    SetLine(1,
            "FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = '2026-12-17', CD_TIPO_EXCLUSAO = 1, "
            "CD_MOTIVO_EXCLUSAO = 2");
    EXPECT_EQ(Bag("DT_EXCLUSAO").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(Bag("CD_TIPO_EXCLUSAO").toInt(), 1);
    EXPECT_EQ(Bag("CD_MOTIVO_EXCLUSAO").toInt(), 2);

    // The line keeps its own installation and discard dates here, as only its status is written.
    // The bag's dates must be cleared all the same.
    SetLine(1, "FLG_STATUS_BOLSA = 'E'");
    // The check relies on a NULL column coming back as an invalid QVariant.
    EXPECT_FALSE(Bag("DT_EXCLUSAO").isValid()) << "a bag back in stock is neither installed nor discarded";
    EXPECT_FALSE(Bag("DT_INSTALACAO").isValid());
}

TEST_F(BagStatus, RefusalsLeaveEverythingAsItWas)
{
    struct Case {
        const char *what;
        QString sql;
        QString message;
    };
    Line(1); // B1 reserved by requisition 1
    Line(2, "B2");
    // The return puts B2 back in stock, without which the next reservation would be refused. B2
    // then has two lines, 2 returned and 3 reserved.
    SetLine(2, "FLG_STATUS_BOLSA = 'E'");
    Line(3, "B2"); // B2 returned by 2, then reserved by 3
    // Each statement must be refused, so the cases leave the rows alone and do not depend on their
    // order.
    const QList<Case> cases = {
        {"a second reservation of a bag not in stock",
         "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA) VALUES (1, 9, 'B1')",
         "A bolsa B1 não está em estoque"},
        {"a line for a bag that does not exist",
         "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA) VALUES (1, 9, 'XX')",
         "Bolsa XX não cadastrada"},
        {"undoing a return when the bag is no longer in stock",
         "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'R' WHERE CD_REQUISICAO = 2", "A bolsa B2 não está em estoque"},
        {"moving a line to a bag that is reserved elsewhere",
         "UPDATE BS_REQ_BOLSA SET CD_BOLSA = 'B1' WHERE CD_REQUISICAO = 3", "A bolsa B1 não está em estoque"},
        {"deleting a line that is not a reservation", "DELETE FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 2",
         "não está reservada nesta requisição"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> erro = Fails(c.sql);
        // An ASSERT, because the next line dereferences the optional and must not run when it is
        // empty.
        ASSERT_TRUE(erro.has_value()) << c.what;
        EXPECT_TRUE(erro->contains(c.message)) << c.what << ": " << erro->toStdString();
    }
    // Both bags still carry the reservation made before the cases, B1 by requisition 1 and B2 by
    // requisition 3.
    EXPECT_EQ(Bag("FLG_STATUS", "B1").toString(), "R");
    EXPECT_EQ(Bag("FLG_STATUS", "B2").toString(), "R");
}

TEST_F(BagStatus, DeletingAReservationPutsTheBagBackInStock)
{
    Line(1);
    Run("DELETE FROM BS_REQ_BOLSA WHERE CD_REQUISICAO = 1");
    EXPECT_EQ(Bag("FLG_STATUS").toString(), "E");
    // Reserving B1 again shows that the release counts for the triggers too, beyond what the
    // column reads.
    Line(2);
    EXPECT_EQ(Bag("FLG_STATUS").toString(), "R") << "the bag can be reserved again";
}

TEST_F(BagStatus, MovingALineToAnotherBagReleasesTheFirst)
{
    Line(1);
    // One UPDATE has to change two bags: the line stays reserved, the old bag goes back to E and
    // the new one becomes R.
    SetLine(1, "CD_BOLSA = 'B2'");
    EXPECT_EQ(Bag("FLG_STATUS", "B1").toString(), "E");
    EXPECT_EQ(Bag("FLG_STATUS", "B2").toString(), "R");
}

// Whatever road writes a line, it takes a status only with what that status needs: an
// installation its date and a bag still valid on it, a discard its date; and a finalised
// requisition holds no reservation, in either order of the writes.
TEST_F(BagStatus, ALineTakesAStatusOnlyWithWhatItNeeds)
{
    // The expiry on the 10th sets the boundary for the cases: an installation on the 10th passes,
    // on the 11th or 12th it is refused.
    Run("UPDATE BS_BOLSA SET DT_VALIDADE = '2026-12-10' WHERE CD_BOLSA = 'B1'");
    Line(1);
    struct Case {
        const char *what;
        QString sql;
        const char *message; // "" when it is written
    };
    const QList<Case> cases = {
        {"an installation without its date", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'I' WHERE CD_REQUISICAO = 1",
         "Informe a data da instalação da bolsa B1."},
        {"an installation after the bag expired",
         "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-11' WHERE CD_REQUISICAO = 1",
         "A bolsa B1 já estava vencida na data da instalação e não pode ser instalada."},
        {"a discard without its date", "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'D' WHERE CD_REQUISICAO = 1",
         "Informe a data do desprezo da bolsa B1."},
        {"a line inserted installed without its date",
         "INSERT INTO BS_REQ_BOLSA (CD_UNIDADE, CD_REQUISICAO, CD_BOLSA, FLG_STATUS_BOLSA) VALUES (1, 2, 'B2', 'I')",
         "Informe a data da instalação da bolsa B2."},
        {"an installation on the day the bag expires",
         "UPDATE BS_REQ_BOLSA SET FLG_STATUS_BOLSA = 'I', DATA_INSTALACAO = '2026-12-10' WHERE CD_REQUISICAO = 1", ""},
        {"an installed line moved past the expiry",
         "UPDATE BS_REQ_BOLSA SET DATA_INSTALACAO = '2026-12-12' WHERE CD_REQUISICAO = 1",
         "A bolsa B1 já estava vencida na data da instalação e não pode ser instalada."},
    };
    for (const Case &c : cases) {
        const std::optional<QString> erro = Fails(c.sql);
        // An empty message starts with the terminating zero, which marks the case that must be
        // accepted.
        if (!*c.message) {
            EXPECT_FALSE(erro.has_value()) << c.what << ": " << erro.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(erro.has_value()) << c.what;
        EXPECT_TRUE(erro->contains(QString::fromUtf8(c.message))) << c.what << ": " << erro->toStdString();
    }
    EXPECT_EQ(Bag("FLG_STATUS").toString(), "I");
    // The refused move to the 12th left the date of the accepted installation on the bag.
    EXPECT_EQ(Bag("DT_INSTALACAO").toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(Bag("FLG_STATUS", "B2").toString(), "E");

    // Requisition 5 holds B2 reserved: it is not finalised until the bag is used.
    Run("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, FLG_STATUS_REQ) VALUES (1, 5, 'A')");
    Line(5, "B2");
    // The same statement runs twice: refused while B2 is reserved, accepted once the line has
    // become a discard.
    const QString finaliza = "UPDATE BS_REQUISICAO SET FLG_STATUS_REQ = 'F' WHERE CD_REQUISICAO = 5";
    std::optional<QString> erro = Fails(finaliza);
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(erro->contains("A requisição 5 não pode ser finalizada: a bolsa B2 ainda está reservada."))
        << erro->toStdString();
    SetLine(5, "FLG_STATUS_BOLSA = 'D', DATA_EXCLUSAO = '2026-12-17'");
    Run(finaliza);
    // Finalised, neither an undo nor a new line reserves a bag in it.
    Run("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B3', 'E')");
    // Both roads to a reservation are tried, an UPDATE of the old line and an INSERT of a new one.
    // SetLine is qualified because the fixture's own SetLine runs the statement and returns
    // nothing to loop over.
    for (const QString &sql : {bagrows::SetLine(5, "FLG_STATUS_BOLSA = 'R', DATA_EXCLUSAO = NULL"), NewLine(5, "B3")}) {
        erro = Fails(sql);
        ASSERT_TRUE(erro.has_value()) << sql.toStdString();
        EXPECT_TRUE(erro->contains("A requisição 5 está finalizada")) << erro->toStdString();
    }
    EXPECT_EQ(Bag("FLG_STATUS", "B2").toString(), "D");
    EXPECT_EQ(Bag("FLG_STATUS", "B3").toString(), "E");
}

// A bag stored with a blank status (NULL or empty, as older rows may hold) is in stock:
// a line reserves it.
TEST_F(BagStatus, ABlankStatusIsInStock)
{
    for (const char *status : {"NULL", "''"}) {
        SCOPED_TRACE(status);
        // The second round finds the line and the bag of the first. The lines go first, so that B9
        // is no longer held when its row is deleted and stored again.
        Run(QStringLiteral("DELETE FROM BS_REQ_BOLSA"));
        Run(QStringLiteral("DELETE FROM BS_BOLSA WHERE CD_BOLSA = 'B9'"));
        // The value carries its own quotes, so NULL goes in as the SQL keyword and not as a text.
        Run(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B9', %1)").arg(status));
        Line(1, "B9");
        EXPECT_EQ(Bag("FLG_STATUS", "B9").toString(), "R");
    }
}

// The requisition screens refuse in the words of the database's own exceptions.
TEST_F(BagStatus, TheScreensRefuseInTheDatabasesWords)
{
    // Pairs the name of a database exception with the sentence the screens use. Rewording one side
    // alone breaks the test.
    const std::pair<const char *, QString> casos[] = {
        {"E_BS_REQ_BOLSA_EXCLUSAO", RecusaRequisicao::SoReservadasExcluidas},
        {"E_BS_REQ_BOLSA_TROCA", RecusaRequisicao::SoReservadasTrocadas},
        {"E_BS_REQUISICAO_EXCLUSAO", RecusaRequisicao::ComBolsasUsadas},
    };
    // RDB$EXCEPTIONS is Firebird's system table of exceptions, so the comparison is with the text
    // stored in the database.
    for (const auto &[excecao, frase] : casos)
        EXPECT_EQ(bagrows::Value(db.connection(), QStringLiteral("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE "
                                                                 "RDB$EXCEPTION_NAME = '%1'")
                                                      .arg(QLatin1String(excecao)))
                      .toString(),
                  frase)
            << excecao;
}
