// A register screen built on the screen scaffolding, driven as a user: the list of a
// table class's rows, insert and save through the class's provider, search by the
// description kind, and a row the database refuses kept for the user to correct.

#include "tipo_componente_screen.h"

#include "platform/data/clientdataset.h"
#include "platform/firebird/statement.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace registertest {
namespace {

class RegisterScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<testsupport::TestDatabase>(QStringLiteral("health"),
                                                         QStringList{QStringLiteral("db/demo")});
        DefineBanco(db->params());
        user = std::make_unique<web::TestDriver>(Registro());
        ASSERT_EQ(user->topForm(), QStringLiteral("frmTipoComponente"));
    }
    void TearDown() override
    {
        user.reset();
        db.reset();
    }

    // The codes the list shows, in its order.
    QStringList codes() const
    {
        QStringList out;
        for (const QStringList &row : user->gridRows(QStringLiteral("grdLista")))
            out << row.value(0);
        return out;
    }

    // The row of the table as "description|kind", read by another attachment.
    QString stored(const QString &code) const
    {
        fb::Statement st(
            db->connection(),
            QStringLiteral(
                "SELECT DE_TIPO_COMPONENTE, FLG_TIPO_COMPONENTE FROM BS_TIPO_COMPONENTE WHERE CD_TIPO_COMPONENTE = :CD"));
        st.setParam(QStringLiteral("CD"), code);
        st.execute();
        return st.next() ? st.value(0).toString() + QLatin1Char('|') + st.value(1).toString() : QString();
    }

    int pendingChanges()
    {
        int pending = -1;
        user->run([&] {
            for (web::Form *f : web::Session::current()->openForms())
                if (auto *tela = dynamic_cast<TfrmTipoComponente *>(f))
                    pending = tela->Tipos.cds->changeCount();
        });
        return pending;
    }

    std::unique_ptr<testsupport::TestDatabase> db;
    std::unique_ptr<web::TestDriver> user;
};

TEST_F(RegisterScreen, ListsEveryRowWithTheClassRules)
{
    EXPECT_EQ(codes(), (QStringList{"CH", "CP", "CPAF", "PFC"}));
    EXPECT_EQ(user->text("dbeDescricao"), "CONCENTRADO DE HEMACIAS");
    EXPECT_EQ(user->shownText("dbcTipo"), "TRANSFUSIONAL");
    EXPECT_EQ(user->properties("dbeCodigo").value("maxLength").toInt(), 15); // the class's size
    ASSERT_TRUE(user->clickRow("grdLista", 3));
    EXPECT_EQ(user->text("dbeDescricao"), "PLASMA FRESCO CONGELADO");
}

TEST_F(RegisterScreen, InsertsAndSavesThroughTheClassProvider)
{
    ASSERT_TRUE(user->click("btnIncluir"));
    EXPECT_EQ(user->focused(), "dbeCodigo");
    ASSERT_TRUE(user->type("dbeCodigo", "GRA"));
    ASSERT_TRUE(user->type("dbeDescricao", "GRANULOCITOS"));
    ASSERT_TRUE(user->pick("dbcTipo", "POR AFERESE"));
    ASSERT_TRUE(user->click("btnSalvar"));
    EXPECT_EQ(user->lastMessage(), "Registro salvo.");
    EXPECT_EQ(stored("GRA"), "GRANULOCITOS|POR AFERESE");
    EXPECT_EQ(codes(), (QStringList{"CH", "CP", "CPAF", "GRA", "PFC"}));
    EXPECT_EQ(pendingChanges(), 0);
}

TEST_F(RegisterScreen, SearchesByDescription)
{
    struct Case {
        const char *typed;
        QStringList codes;
    };
    const Case cases[] = {
        {"plaq", {"CP", "CPAF"}},
        {"CONCENTRADO", {"CH", "CP"}},
        {"nenhum", {}},
        {"", {"CH", "CP", "CPAF", "PFC"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(user->type("edtPesquisa", QString::fromUtf8(c.typed)));
        ASSERT_TRUE(user->click("btnPesquisar"));
        EXPECT_EQ(codes(), c.codes) << c.typed;
    }
}

// A code that is already there: the database refuses the row, the user is told, and
// what was typed stays pending for a correction; corrected, the same save goes through.
TEST_F(RegisterScreen, ARowTheDatabaseRefusesIsKeptForTheUserToCorrect)
{
    ASSERT_TRUE(user->click("btnIncluir"));
    ASSERT_TRUE(user->type("dbeCodigo", "CH"));
    ASSERT_TRUE(user->type("dbeDescricao", "OUTRO CONCENTRADO"));
    const int before = int(user->messages().size());
    ASSERT_TRUE(user->click("btnSalvar"));
    ASSERT_EQ(user->messages().size(), before + 1);
    EXPECT_NE(user->lastMessage(), "Registro salvo.");
    EXPECT_EQ(pendingChanges(), 1);
    EXPECT_EQ(stored("CH"), "CONCENTRADO DE HEMACIAS|TRANSFUSIONAL");
    user->answer("OK");
    ASSERT_TRUE(user->type("dbeCodigo", "CH2"));
    ASSERT_TRUE(user->click("btnSalvar"));
    EXPECT_EQ(user->lastMessage(), "Registro salvo.");
    EXPECT_EQ(stored("CH2"), "OUTRO CONCENTRADO|");
}

} // namespace
} // namespace registertest
