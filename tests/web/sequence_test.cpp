// Sequence numbers as a hostile or broken page may send them: far ahead, again
// after a reconnect, faster than the session takes them, and refused events by
// the hundred. No number blocks the session, and no event runs late.

#include "demo_app.h"
#include "page_session.h"

#include <QJsonDocument>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    void start(const std::function<void(ServerSettings &)> &tune = {})
    {
        server = std::make_unique<TestServer>(demo::registry(), tune);
        user = std::make_unique<PageSession>(*server, QStringLiteral("MainForm"));
    }
    QString count() { return user->page().textOf("lblCount"); }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<PageSession> user;
};

TEST_F(SequenceTest, ANumberFarAheadIsDroppedAndLaterEventsStillRun)
{
    start([](ServerSettings &s) { s.sequenceWindow = 100; });
    const QJsonObject click = user->event("btnCount", "click");
    const struct {
        const char *what;
        std::function<qint64()> seq;
    } cases[] = {
        {"a trillion", [] { return qint64(1'000'000'000'000); }},
        {"the largest the page may send", [] { return qint64(8'000'000'000'000'000); }},
        {"just past the window", [&] { return user->lastSeq() + 101; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 far = c.seq();
        const int before = count().toInt();
        user->post(click, far);
        // Taken in order: once the next one is answered, the far one was dropped unanswered.
        EXPECT_EQ(user->send(click), 1);
        EXPECT_EQ(user->page().doneOf(far), -1);
        EXPECT_EQ(count().toInt(), before + 1);
    }
    // The far end of the window is still in it.
    const qint64 edge = user->lastSeq() + 100;
    user->post(click, edge);
    EXPECT_TRUE(waitUntil([&] { return user->page().doneOf(edge) == 1; }));
}

TEST_F(SequenceTest, ARefusedEventMovesTheSequenceOnAndNeverRunsLate)
{
    start();
    const QJsonObject hidden = user->event("btnHidden", "click");
    ASSERT_EQ(user->send(hidden), 0);
    const qint64 refused = user->lastSeq();
    // The right comes later; the page reconnects and resends what it thinks unanswered.
    user->onScreen<demo::MainForm>([](demo::MainForm &f) { f.btnHidden->setVisible(true); });
    user->reconnect();
    user->post(user->event("btnHidden", "click"), refused);
    EXPECT_EQ(user->send(user->event("btnCount", "click")), 1);
    EXPECT_EQ(user->page().doneOf(refused), -1);
    EXPECT_EQ(user->page().textOf("lblAnswer"), "");
    // A new click does run.
    EXPECT_EQ(user->send(user->event("btnHidden", "click")), 1);
    EXPECT_EQ(user->page().textOf("lblAnswer"), "VIOLADO");
}

TEST_F(SequenceTest, EventsAFloodDroppedAreGivenUpNotRunLate)
{
    start([](ServerSettings &s) { s.maxPendingEvents = 4; });
    // The session is busy while the clicks come: four wait, the rest are dropped.
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    server->sessions().run(user->id(), user->nextSeq(), [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return go; });
    });
    QJsonObject click = user->event("btnCount", "click");
    std::vector<qint64> flood;
    for (int i = 0; i < 20; ++i) {
        flood.push_back(user->nextSeq());
        click["seq"] = double(flood.back());
        server->sessions().receive(user->id(), QJsonDocument(click).toJson(QJsonDocument::Compact));
    }
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    released.notify_all();
    EXPECT_TRUE(waitUntil([&] { return user->page().idleSeq() >= flood.back(); }));
    EXPECT_EQ(count(), "4");
    // The page comes back and sends again what it had no answer for: none of it runs now.
    // (Three of them, so that they and the next click fit in the session's short queue.)
    user->reconnect();
    for (const qint64 seq : {flood[4], flood[12], flood.back()})
        user->post(click, seq);
    EXPECT_EQ(user->send(click), 1);
    EXPECT_EQ(count(), "5");
}

TEST_F(SequenceTest, RefusedEventsAreAnsweredOneByOneExceptInAFlood)
{
    start();
    const QJsonObject hidden = user->event("btnHidden", "click");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(user->send(hidden), 0) << i;
    // A flood: far fewer answers than events, and one "idle" that answers them all.
    const qint64 first = user->lastSeq() + 1;
    for (int i = 0; i < 300; ++i)
        user->post(hidden, user->nextSeq());
    const qint64 last = user->lastSeq();
    EXPECT_TRUE(waitUntil([&] { return user->page().idleSeq() >= last; }));
    int answered = 0;
    for (qint64 seq = first; seq <= last; ++seq)
        answered += user->page().doneOf(seq) >= 0 ? 1 : 0;
    EXPECT_LT(answered, 100);
    // The session answers the user as usual.
    EXPECT_EQ(user->send(user->event("btnCount", "click")), 1);
}

} // namespace
