// What a broken or hostile page may send: each message is dropped (with a log
// line), the session keeps working, and nothing runs twice or out of bounds.

#include "demo_app.h"

#include "platform/web/protocol.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"
#include "platform/web/test_driver.h"
#include "tests/support/wait_until.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace web;

namespace {

// Ids of the main form and one of its controls, as the page knows them.
struct Ids {
    int form = 0;
    int count = 0;
    int hidden = 0;
};

Ids idsOf(TestDriver &user)
{
    Ids ids;
    user.run([&] {
        auto *f = Session::current()->form<demo::MainForm>();
        ids = {f->id(), f->btnCount->id(), f->btnHidden->id()};
    });
    return ids;
}

QByteArray click(qint64 seq, int form, int control)
{
    return QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})")
        .arg(seq)
        .arg(form)
        .arg(control)
        .toUtf8();
}

TEST(WebBadInput, MalformedAndForgedMessagesAreDroppedAndTheSessionGoesOn)
{
    TestDriver user(demo::registry());
    const Ids ids = idsOf(user);
    const QByteArray huge = "{\"seq\":900,\"form\":1,\"control\":1,\"type\":\"click\",\"value\":\"" +
        QByteArray(MaxEventBytes, 'a') + "\"}";
    const QByteArray cases[] = {
        "",
        "not json",
        "[1,2,3]",
        "{\"seq\":901}",
        click(-5, ids.form, ids.count),
        click(902, 0, ids.count),
        "{\"seq\":903.5,\"form\":1,\"control\":1,\"type\":\"click\"}",
        // Beyond every integer type: refused without converting them (the sanitized run checks).
        "{\"seq\":1e300,\"form\":1,\"control\":1,\"type\":\"click\"}",
        QStringLiteral(R"({"seq":903,"form":4.4e113,"control":%1,"type":"click"})").arg(ids.count).toUtf8(),
        QStringLiteral(R"({"seq":903,"form":%1,"control":3e40,"type":"click"})").arg(ids.form).toUtf8(),
        QStringLiteral(R"({"seq":904,"form":%1,"control":%2,"type":"explode"})").arg(ids.form).arg(ids.count).toUtf8(),
        QStringLiteral(R"({"seq":905,"form":%1,"control":%2,"type":"keydown","key":"Q"})")
            .arg(ids.form)
            .arg(ids.count)
            .toUtf8(),
        click(906, 999999, ids.count),    // unknown form
        click(907, ids.form, 999999),     // unknown control
        click(908, ids.form, ids.hidden), // hidden control: a right the user lacks
        QStringLiteral(R"({"seq":909,"form":%1,"control":0,"type":"close"})").arg(ids.form).toUtf8(),
        huge,
    };
    for (const QByteArray &message : cases)
        user.sendRaw(message);
    EXPECT_EQ(user.text("lblAnswer"), "");
    EXPECT_EQ(user.text("lblCount"), "0");
    EXPECT_EQ(user.openForms(), QStringList{"MainForm"}); // the main form has no close button
    // Still answering, with sequence numbers above the forged ones.
    EXPECT_TRUE(user.click("btnCount"));
}

TEST(WebBadInput, AResentEventRunsOnce)
{
    TestDriver user(demo::registry());
    const Ids ids = idsOf(user);
    user.sendRaw(click(500, ids.form, ids.count));
    user.sendRaw(click(500, ids.form, ids.count));
    user.sendRaw(click(499, ids.form, ids.count));
    EXPECT_EQ(user.text("lblCount"), "1");
}

TEST(WebBadInput, AFloodBeyondTheQueueLimitIsDropped)
{
    ServerSettings settings;
    settings.maxPendingEvents = 8;
    TestDriver user(demo::registry(), {}, settings);
    const Ids ids = idsOf(user);
    const QString id = user.session()->id();
    // The session is kept busy until the whole flood has piled up in front of it.
    std::promise<void> busy;
    std::promise<void> flooded;
    user.manager().run(id, user.nextSeq(), [&busy, done = flooded.get_future().share()] {
        busy.set_value();
        done.wait();
    });
    busy.get_future().wait();
    for (int i = 0; i < 200; ++i)
        user.manager().receive(id, click(user.nextSeq(), ids.form, ids.count));
    flooded.set_value();
    user.run([] {});
    EXPECT_EQ(user.text("lblCount"), "8");
}

TEST(WebBadInput, MessagesForUnknownSessionsAreDropped)
{
    TestDriver user(demo::registry());
    user.manager().receive("00000000000000000000000000000000", click(1, 1, 1));
    struct Unknown : Channel {
        QByteArray told;
        void send(const QByteArray &batch) override { told += batch; }
    };
    auto channel = std::make_shared<Unknown>();
    EXPECT_TRUE(user.manager().attach("00000000000000000000000000000000", channel).isEmpty());
    EXPECT_TRUE(channel->told.contains("expired"));
    EXPECT_TRUE(user.click("btnCount"));
}

TEST(WebBadInput, ReconnectResendsTheStateAndOldEventsStayDone)
{
    TestDriver user(demo::registry());
    const Ids ids = idsOf(user);
    user.sendRaw(click(600, ids.form, ids.count));
    ASSERT_TRUE(user.click("btnModal"));
    // The page comes back on a new socket: the same session with its modal.
    // Written by the session thread, read here: guarded.
    struct Sink : Channel {
        void send(const QByteArray &b) override
        {
            std::lock_guard lock(mutex);
            received.append(b);
        }
        QList<QByteArray> batches()
        {
            std::lock_guard lock(mutex);
            return received;
        }
        std::mutex mutex;
        QList<QByteArray> received;
    };
    auto sink = std::make_shared<Sink>();
    ASSERT_EQ(user.manager().attach(user.session()->id(), sink), user.session()->id());
    user.manager().receive(user.session()->id(), click(600, ids.form, ids.count));
    user.manager().run(user.session()->id(), user.nextSeq(), [] {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return sink->batches().size() >= 2; }));
    const QByteArray state = sink->batches().first();
    EXPECT_TRUE(state.contains("\"op\":\"reset\""));
    EXPECT_TRUE(state.contains("\"OuterForm\""));
    EXPECT_TRUE(state.contains("\"MainForm\""));
    // The resent click was not run again: the count is read on the session's thread.
    std::promise<int> count;
    user.manager().run(user.session()->id(), user.nextSeq(),
                       [&] { count.set_value(Session::current()->form<demo::MainForm>()->count); });
    std::future<int> counted = count.get_future();
    ASSERT_EQ(counted.wait_for(testsupport::waitLimit), std::future_status::ready);
    EXPECT_EQ(counted.get(), 1);
}

} // namespace
