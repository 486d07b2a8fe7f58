// Which page a session belongs to, and when a session whose page is gone gives
// its slot back: a reload resumes its session, a signed link has one page, and a
// lost socket keeps its slot while slots are plenty or its grace lasts. The
// server's clock is the test's, and the server's own counters tell what happened.

#include "demo_app.h"
#include "test_server.h"
#include "web_client.h"

#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;

namespace {

QString signature(const QUrlQuery &parameters)
{
    return parameters.queryItemValue("sig");
}

class SessionSlotsTest : public ::testing::Test {
protected:
    void start(const std::function<void(ServerSettings &)> &tune = {})
    {
        server = std::make_unique<TestServer>(demo::registry(), [&](ServerSettings &s) {
            s.pageGoneGrace = std::chrono::milliseconds(100);
            if (tune)
                tune(s);
        });
        port = server->port();
        ASSERT_NE(port, 0);
        sessions().setClock([this] { return clock; });
    }

    SessionManager &sessions() { return server->sessions(); }
    qint64 lostGrace() const { return server->server().settings().socketLostGrace.count(); }

    // A page load of `path` and its socket (naming the tab's `previous` session), until it
    // waits for the user or was refused.
    std::unique_ptr<PageClient> openPage(const QByteArray &path = "/", const QString &previous = {})
    {
        const HttpAnswer load = request(port, getRequest(path));
        EXPECT_EQ(load.status, 200);
        auto page = std::make_unique<PageClient>(port, sessionOf(load), QString(), previous);
        EXPECT_TRUE(waitUntil([&] { return page->has("idle") || page->has("end"); }));
        return page;
    }
    static QString idOf(const PageClient &page)
    {
        return QUrlQuery(page.socket.requestUrl()).queryItemValue("session");
    }
    // The page leaves as a reloading tab does: it says so, and its socket closes.
    void leave(std::unique_ptr<PageClient> &page, bool saysSo)
    {
        const int attached = sessions().attachedCount();
        if (saysSo)
            page->socket.sendTextMessage(R"({"page":"gone"})");
        page.reset();
        ASSERT_TRUE(waitUntil([&] { return sessions().attachedCount() == attached - 1; }));
    }

    std::unique_ptr<TestServer> server;
    quint16 port = 0;
    qint64 clock = 1'000'000'000;
};

TEST_F(SessionSlotsTest, AReloadResumesItsSessionWithWhatItShowed)
{
    start([](ServerSettings &s) { s.linkOf = signature; });
    for (const QByteArray path : {QByteArray("/"), QByteArray("/?user=u1&ts=1&sig=ab12")})
        for (const bool saysSo : {true, false}) {
            SCOPED_TRACE(path.constData());
            SCOPED_TRACE(saysSo ? "the page said it went away" : "its socket was merely lost");
            auto page = openPage(path);
            const QString id = idOf(*page);
            page->click(page->idOf("MainForm"), page->idOf("btnCount"), 1);
            ASSERT_TRUE(waitUntil([&] { return page->textOf("lblCount") == "1"; }));
            leave(page, saysSo);

            auto reloaded = openPage(path, id);
            // The page learns the session's id, and numbers its events on from its last one.
            EXPECT_TRUE(reloaded->has("session", id));
            EXPECT_TRUE(reloaded->has("session", "\"seq\":1"));
            EXPECT_TRUE(reloaded->has("reset"));
            EXPECT_EQ(reloaded->textOf("lblCount"), "1");
            EXPECT_EQ(sessions().sessionCount(), 1);
            // Well past the page-gone grace, the session is still the page's.
            clock += 10'000;
            sessions().endGoneSessions();
            reloaded->click(reloaded->idOf("MainForm"), reloaded->idOf("btnCount"), 2);
            EXPECT_TRUE(waitUntil([&] { return reloaded->textOf("lblCount") == "2"; }));
            EXPECT_TRUE(sessions().isLive(id));
            sessions().end(id);
            ASSERT_TRUE(waitUntil([&] { return sessions().sessionCount() == 0; }));
        }
}

TEST_F(SessionSlotsTest, ASignedLinkHasOnePageAtATime)
{
    start([](ServerSettings &s) { s.linkOf = signature; });
    const QByteArray link = "/?user=u1&ts=1&sig=ab12";
    auto first = openPage(link);
    const QString firstId = idOf(*first);
    ASSERT_TRUE(first->has("form", "MainForm"));

    // A second tab on the link, and a duplicated tab that names the first's session: the
    // first page still lives, and keeps its session.
    for (const QString &previous : {QString(), firstId}) {
        auto second = openPage(link, previous);
        EXPECT_TRUE(second->has("end", "já está aberto em outra janela")) << previous.toStdString();
        EXPECT_FALSE(second->has("form"));
    }
    EXPECT_EQ(sessions().sessionCount(), 1);
    // Another link is another user's page.
    auto other = openPage("/?user=u2&ts=1&sig=cd34");
    EXPECT_TRUE(other->has("form", "MainForm"));

    // Once the first page said it went away, a new page on the link starts afresh.
    leave(first, true);
    auto next = openPage(link);
    EXPECT_TRUE(next->has("form", "MainForm"));
    EXPECT_TRUE(waitUntil([&] { return !sessions().isLive(firstId); }));
}

TEST_F(SessionSlotsTest, ALostSocketGivesItsSlotBackOnlyWhenSlotsAreShortAndItsGraceHasPassed)
{
    start([](ServerSettings &s) {
        s.maxSessions = 20; // one slot kept free
        s.maxSessionsPerAddress = 20;
    });
    auto lostLongAgo = openPage();
    const QString longAgo = idOf(*lostLongAgo);
    leave(lostLongAgo, false);
    clock += lostGrace() + 1;
    std::vector<std::unique_ptr<PageClient>> pages;
    while (sessions().sessionCount() < 19) {
        pages.push_back(openPage());
        sessions().endGoneSessions();
        // Slots are plenty: past its grace, it keeps its slot for its page.
        ASSERT_TRUE(sessions().isLive(longAgo));
    }
    // The last free slot is taken: the session gone longest gives its slot back.
    pages.push_back(openPage());
    EXPECT_TRUE(waitUntil([&] { return !sessions().isLive(longAgo) && sessions().sessionCount() == 19; }));

    // Within its grace a lost socket keeps its slot even with every slot taken: the
    // visitor is turned away, until the grace has passed.
    pages.push_back(openPage());
    const QString lostLately = idOf(*pages.front());
    leave(pages.front(), false);
    pages.erase(pages.begin());
    clock += lostGrace() - 1;
    auto visitor = openPage();
    EXPECT_TRUE(visitor->has("end", "Servidor inativo tente mais tarde."));
    EXPECT_TRUE(sessions().isLive(lostLately));
    clock += 2;
    visitor = openPage();
    EXPECT_TRUE(visitor->has("form", "MainForm"));
    EXPECT_FALSE(sessions().isLive(lostLately));
    EXPECT_EQ(sessions().sessionCount(), 20);
}

} // namespace
