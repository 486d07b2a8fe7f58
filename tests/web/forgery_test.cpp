// Forged messages against controls the user cannot reach through the page:
// popup entries whose opener is gone, page changes of a page control without
// tabs, and the texts of controls hidden by rights, which never reach the
// page until they show.

#include "guard_form.h"
#include "page_session.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;
using demo::GuardForm;

namespace {

class ForgeryTest : public ::testing::Test {
protected:
    TestServer server{demo::guardRegistry()};
    PageSession user{server, QStringLiteral("GuardForm")};

    void onScreen(const std::function<void(GuardForm &)> &change) { user.onScreen<GuardForm>(change); }
    QString mark() { return user.page().textOf(QStringLiteral("lblMark")); }
    int choose(const QString &menu, const QString &item)
    {
        return user.send(
            user.event(menu, QStringLiteral("click"), QJsonObject{{"item", user.page().itemOf(menu, item)}}));
    }
};

TEST_F(ForgeryTest, APopupEntryRunsOnlyWhileWhatOpensItCanBeReached)
{
    const struct {
        const char *what;
        std::function<void(GuardForm &)> setUp;
        const char *menu;
        const char *item;
        bool runs;
    } cases[] = {
        {"its menu button shows", {}, "pmnExport", "miPdf", true},
        {"its menu button is disabled", [](GuardForm &f) { f.btnExport->setEnabled(false); }, "pmnExport", "miPdf",
         false},
        {"its menu button's panel is hidden", [](GuardForm &f) { f.pnlTools->setVisible(false); }, "pmnExport", "miPdf",
         false},
        {"its menu button's panel is disabled", [](GuardForm &f) { f.pnlTools->setEnabled(false); }, "pmnExport",
         "miPdf", false},
        {"its menu button is gone", [](GuardForm &f) { f.btnExport->setDropdownMenu(nullptr); }, "pmnExport", "miPdf",
         false},
        {"the field it belongs to shows", {}, "pmnNote", "miClear", true},
        {"the field it belongs to is hidden", [](GuardForm &f) { f.edtNote->setVisible(false); }, "pmnNote", "miClear",
         false},
        {"the field it belongs to is disabled", [](GuardForm &f) { f.edtNote->setEnabled(false); }, "pmnNote",
         "miClear", false},
        {"only code opens it, and it is closed", {}, "pmnChoice", "miKeep", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        onScreen([&](GuardForm &f) {
            f.lblMark->setText({});
            for (Control *opener : std::initializer_list<Control *>{f.btnExport, f.pnlTools, f.edtNote}) {
                opener->setVisible(true);
                opener->setEnabled(true);
            }
            f.btnExport->setDropdownMenu(f.pmnExport);
            if (c.setUp)
                c.setUp(f);
        });
        EXPECT_EQ(choose(c.menu, c.item), c.runs ? 1 : 0);
        EXPECT_EQ(mark().isEmpty(), !c.runs) << mark().toStdString();
    }
}

TEST_F(ForgeryTest, APopupTheCodeOpensTakesOneChoiceUntilItCloses)
{
    ASSERT_EQ(user.click(QStringLiteral("btnChoose")), 1);
    EXPECT_TRUE(user.page().has("popup", QStringLiteral("\"id\":%1").arg(user.page().idOf("pmnChoice"))));
    EXPECT_EQ(choose("pmnChoice", "miKeep"), 1);
    EXPECT_EQ(choose("pmnChoice", "miKeep"), 0); // the choice closed it
    EXPECT_EQ(mark(), "keep;");

    // Opened again and closed by the user without a choice.
    ASSERT_EQ(user.click(QStringLiteral("btnChoose")), 1);
    EXPECT_EQ(user.send(user.event("pmnChoice", "close")), 1);
    EXPECT_EQ(choose("pmnChoice", "miKeep"), 0);
    EXPECT_EQ(mark(), "keep;");
}

TEST_F(ForgeryTest, PagesWithoutTabsChangeOnlyFromCode)
{
    EXPECT_EQ(user.send(user.event("pgcSteps", "select", 1)), 0);
    EXPECT_EQ(mark(), "");
    // The screen's own button changes the page.
    EXPECT_EQ(user.click("btnToDiscard"), 1);
    EXPECT_EQ(mark(), "page 1;");
    // With its tabs shown, the user changes pages.
    onScreen([](GuardForm &f) { f.pgcSteps->setTabsVisible(true); });
    EXPECT_EQ(user.send(user.event("pgcSteps", "select", 0)), 1);
    EXPECT_EQ(mark(), "page 1;page 0;");
}

TEST_F(ForgeryTest, HiddenControlsReachThePageWithoutTheirTextsUntilTheyShow)
{
    const QStringList secrets{"Excluir usuários", "Só administradores", "Estoque reservado"};
    auto traffic = [&] {
        QByteArray all;
        for (const QJsonObject &op : user.page().ops)
            all += QJsonDocument(op).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(all);
    };
    for (const QString &secret : secrets)
        EXPECT_FALSE(traffic().contains(secret)) << secret.toStdString();
    // Placed all the same, so that they can show later.
    EXPECT_EQ(user.page().node("btnAdmin").value("visible"), false);
    EXPECT_EQ(user.page().node("lblInside").value("kind"), "label");
    // A text changed while hidden stays on the server too.
    onScreen([](GuardForm &f) { f.lblInside->setText(QStringLiteral("Estoque bloqueado")); });
    EXPECT_FALSE(traffic().contains("Estoque bloqueado"));

    onScreen([](GuardForm &f) {
        f.btnAdmin->setVisible(true);
        f.pnlHidden->setVisible(true);
    });
    EXPECT_EQ(user.page().textOf("btnAdmin"), "Excluir usuários");
    EXPECT_TRUE(traffic().contains("Só administradores"));
    EXPECT_EQ(user.page().textOf("lblInside"), "Estoque bloqueado");
    // And a page that comes back after a reconnect gets them as they are now.
    user.reconnect();
    EXPECT_EQ(user.page().textOf("lblInside"), "Estoque bloqueado");
}

} // namespace
