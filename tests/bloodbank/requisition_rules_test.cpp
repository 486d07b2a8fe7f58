// The database's own guards of a requisition's record: a line changes its bag only while
// it is a reservation, a requisition whose bags were used cannot be deleted, and a second
// session meeting a bag another one holds is told so by the bag's number.
#include "core/routines/u_trata_erros.h"
#include "tests/firebird/firebird_server.h"
#include "tests/support/lock_wait.h"
#include "tests/support/test_database.h"
#include "tests/tables/bag_rows.h"

#include <future>

#include <gtest/gtest.h>

using namespace bagrows;

namespace {

class RequisitionRules : public ::testing::Test {
protected:
    testsupport::TestDatabase db{"health"};

    void SetUp() override
    {
        for (const char *bag : {"B1", "B2"})
            Run(QStringLiteral("INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('%1', 'E')").arg(bag));
        Run("INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, FLG_STATUS_REQ) VALUES (1, 1, 'A')");
    }

    void Run(const QString &sql) { Exec(db.connection(), sql); }
    QString Status(const QString &bag) { return Bag(db.connection(), "FLG_STATUS", bag).toString(); }
};

TEST_F(RequisitionRules, OnlyAReservationChangesItsBag)
{
    struct Case {
        const char *line;    // the line's status before the change
        bool changes;        // whether the line may take B2 instead of B1
        const char *b1, *b2; // the bags' statuses afterwards
    };
    const Case cases[] = {
        {"R", true, "E", "R"},
        {"I", false, "I", "E"},
        {"D", false, "D", "E"},
        {"E", false, "E", "E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Run(NewLine(1));
        if (QString::fromUtf8(c.line) != u"R")
            Run(SetLine(1, StatusWithItsDate(QString::fromUtf8(c.line))));
        const std::optional<QString> error = Fails(db.connection(), SetLine(1, "CD_BOLSA = 'B2'"));
        EXPECT_EQ(!error.has_value(), c.changes) << error.value_or(QString()).toStdString();
        if (error) {
            EXPECT_EQ(
                TrataErroAtualizacao(*error).Texto,
                QStringLiteral("A bolsa B1 não está reservada nesta requisição e não pode ser trocada por outra."));
        }
        EXPECT_EQ(Status("B1"), c.b1);
        EXPECT_EQ(Status("B2"), c.b2);
        // Back to a clean slate: the line reserved again, on whichever bag it holds, and gone.
        Run(SetLine(1, "FLG_STATUS_BOLSA = 'R'"));
        Run("DELETE FROM BS_REQ_BOLSA");
    }
}

TEST_F(RequisitionRules, ARequisitionWithUsedBagsCannotBeDeleted)
{
    struct Case {
        const char *line; // "" for a requisition without lines
        bool deleted;
    };
    const Case cases[] = {{"", true}, {"R", true}, {"I", false}, {"D", false}, {"E", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Run("UPDATE OR INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, FLG_STATUS_REQ) VALUES (1, 1, 'A') "
            "MATCHING (CD_UNIDADE, CD_REQUISICAO)");
        if (*c.line) {
            Run(NewLine(1));
            Run(SetLine(1, StatusWithItsDate(QString::fromUtf8(c.line))));
        }
        const std::optional<QString> error =
            Fails(db.connection(), "DELETE FROM BS_REQUISICAO WHERE CD_UNIDADE = 1 AND CD_REQUISICAO = 1");
        EXPECT_EQ(!error.has_value(), c.deleted);
        if (error) {
            const TMensagemErro shown = TrataErroAtualizacao(*error);
            EXPECT_EQ(shown.Tipo, TipoMensagem::Alerta);
            EXPECT_EQ(shown.Texto,
                      QStringLiteral("Esta requisição possui bolsas instaladas, desprezadas ou "
                                     "devolvidas e não pode ser excluída!"));
        }
        EXPECT_EQ(Value(db.connection(), "SELECT COUNT(*) FROM BS_REQUISICAO").toInt(), c.deleted ? 0 : 1);
        // The lines go: a reservation first gives its bag back.
        Run(SetLine(1, "FLG_STATUS_BOLSA = 'R'"));
        Run("DELETE FROM BS_REQ_BOLSA");
        EXPECT_EQ(Status("B1"), "E");
    }
}

// A second session reserves the bag a first one holds: it waits; whether the first
// commits (update conflict) or keeps holding past the lock timeout, the second is told
// the database's own sentence naming the bag, as an alert without the engine's lines.
void SecondReservationOfAHeldBag(const fb::ConnectionParams &params)
{
    const QString expected = QStringLiteral("A bolsa B1 não está em estoque e não pode ser usada nesta requisição.");
    for (const bool firstCommits : {true, false}) {
        SCOPED_TRACE(firstCommits ? "the first commits" : "the first holds past the timeout");
        fb::Connection first(params);
        Exec(first, "DELETE FROM BS_REQ_BOLSA");
        fb::ConnectionParams secondParams = params;
        secondParams.lockTimeoutSeconds = firstCommits ? 60 : 1;
        fb::Connection second(secondParams);
        testsupport::LockWaitWatch watch(params, second);
        fb::Transaction holder(first);
        holder.begin();
        Exec(first, NewLine(1), &holder);
        fb::Transaction meeting(second);
        meeting.begin();
        auto met = std::async(std::launch::async, [&] { return Fails(second, NewLine(2), &meeting); });
        if (firstCommits) {
            watch.waitUntilBlocked();
            holder.commit();
        }
        const std::optional<QString> error = met.get();
        meeting.rollback();
        if (!firstCommits)
            holder.rollback();
        ASSERT_TRUE(error.has_value());
        const TMensagemErro shown = TrataErroAtualizacao(*error);
        EXPECT_EQ(shown.Tipo, TipoMensagem::Alerta);
        EXPECT_EQ(shown.Texto, expected) << error->toStdString();
    }
}

TEST_F(RequisitionRules, ASecondReservationOfAHeldBagNamesTheBag)
{
    SecondReservationOfAHeldBag(db.params());
}

TEST(RequisitionRulesOnAServer, ASecondReservationOfAHeldBagNamesTheBag)
{
    testsupport::FirebirdServer server;
    if (!server.start())
        GTEST_SKIP() << "Firebird server binary /usr/sbin/firebird is not installed (package firebird3.0-server)";
    const fb::ConnectionParams params = server.serveCopyOf(testsupport::TestDatabase::templateFile("health"));
    {
        fb::Connection c(params);
        Exec(c, "INSERT INTO BS_BOLSA (CD_BOLSA, FLG_STATUS) VALUES ('B1', 'E')");
        Exec(c, "INSERT INTO BS_REQUISICAO (CD_UNIDADE, CD_REQUISICAO, FLG_STATUS_REQ) VALUES (1, 1, 'A')");
    }
    SecondReservationOfAHeldBag(params);
}

} // namespace
