// The server in a process of its own, against what that process can hold: a
// low open-file limit and a page that never reads its answers. Sessions are
// refused before a resource runs out, and the process never grows or falls
// over; the sessions it holds go on.

#include "server_process.h"
#include "web_client.h"

#include "platform/web/capacity.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <limits>

using namespace web;
using namespace webtest;

namespace {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "process_limits_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

TEST(Capacity, SessionsAndConnectionsFitTheLimits)
{
    ServerSettings defaults;
    const struct {
        const char *what;
        ProcessLimits limits;
        int maxConnectionsPerAddress;
        Capacity expected;
    } cases[] = {
        {"a generous limit: the settings' own caps", {1'048'576, -1}, 0, {1500, 500, 5000}},
        {"a common limit of 1024", {1024, -1}, 0, {224, 74, 168}},
        {"a low limit", {256, -1}, 0, {32, 10, 24}},
        {"nothing left after the process's own", {100, -1}, 0, {0, 0, 0}},
        {"few threads left", {1'048'576, 264}, 0, {1500, 500, 100}},
        {"no threads left", {1'048'576, 10}, 0, {1500, 500, 0}},
        {"an address share set", {1'048'576, -1}, 200, {1500, 200, 5000}},
        {"an address share above half", {1024, -1}, 200, {224, 112, 168}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ServerSettings s = defaults;
        s.maxConnectionsPerAddress = c.maxConnectionsPerAddress;
        const Capacity got = capacityFor(s, c.limits);
        EXPECT_EQ(got.connections, c.expected.connections);
        EXPECT_EQ(got.connectionsPerAddress, c.expected.connectionsPerAddress);
        EXPECT_EQ(got.sessions, c.expected.sessions);
    }
}

TEST(Capacity, TheOpenFileLimitIsRaisedToTheHardLimit)
{
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    const ProcessLimits limits = prepareProcessLimits();
    EXPECT_EQ(limits.openFiles,
              qint64(before.rlim_max == RLIM_INFINITY ? std::numeric_limits<int>::max() : before.rlim_max));
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
}

// A session as a browser opens one: the page, then its socket.
struct OpenedSession {
    std::unique_ptr<PageClient> page;
    bool refused = false;
};

OpenedSession openSession(quint16 port)
{
    OpenedSession s;
    const HttpAnswer load = request(port, getRequest("/", "Connection: close\r\n"));
    if (load.status == 503)
        return {nullptr, true};
    s.page = std::make_unique<PageClient>(port, sessionOf(load));
    waitUntil([&] { return s.page->has("idle") || s.page->has("end") || s.page->closed; });
    s.refused = s.page->has("end", "Servidor inativo tente mais tarde.");
    return s;
}

TEST(ProcessLimits, UnderALowOpenFileLimitSessionsAreRefusedBeforeTheProcessFails)
{
    ensureApplication();
    const qint64 openFiles = 400;
    ServerProcess server({}, openFiles);
    ASSERT_NE(server.port(), 0) << server.log().constData();
    std::vector<OpenedSession> sessions;
    for (int i = 0; i < 1000; ++i) {
        OpenedSession s = openSession(server.port());
        ASSERT_TRUE(s.refused || (s.page && s.page->has("idle"))) << "session " << i << "\n"
                                                                  << server.log().constData();
        if (s.refused)
            break;
        sessions.push_back(std::move(s));
    }
    ASSERT_FALSE(sessions.empty());
    EXPECT_TRUE(server.isRunning());
    EXPECT_LT(server.openDescriptors(), openFiles);
    // Every session it took still answers, the first as the last.
    for (OpenedSession *s : {&sessions.front(), &sessions.back()}) {
        PageClient &page = *s->page;
        page.click(page.idOf("MainForm"), page.idOf("btnCount"), 1);
        EXPECT_TRUE(waitUntil([&] { return page.has("set", "\"text\":\"1\""); }));
    }
    // Refused again as long as they stay, with the page of the busy server.
    EXPECT_TRUE(openSession(server.port()).refused);
    EXPECT_TRUE(server.isRunning());
}

TEST(ProcessLimits, APageThatNeverReadsIsLetGoBeforeTheServerGrows)
{
    ensureApplication();
    ServerProcess server({"--guard", "--max-outgoing-kb=256", "--max-pending-events=5000"});
    ASSERT_NE(server.port(), 0) << server.log().constData();
    const HttpAnswer load = request(server.port(), getRequest("/"));
    const QString id = sessionOf(load);
    ASSERT_FALSE(id.isEmpty());
    int form = 0;
    int report = 0;
    {
        // The ids the page knows, from a page that reads; it leaves again.
        PageClient reader(server.port(), id);
        ASSERT_TRUE(waitUntil([&] { return reader.has("idle"); }));
        form = reader.idOf("GuardForm");
        report = reader.idOf("btnReport");
    }
    const qint64 before = server.residentKiB();
    ASSERT_GT(before, 0);
    // Each click asks for a 64 KiB answer; 2,000 of them would be 128 MiB waiting for the page.
    SilentSocket flood(server.port(), id);
    ASSERT_TRUE(flood.isOpen());
    const qint64 ceiling = before + 48 * 1024;
    qint64 peak = before;
    for (int seq = 1; seq <= 2000 && flood.isOpen(); ++seq)
        flood.send(QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})")
                       .arg(seq)
                       .arg(form)
                       .arg(report)
                       .toUtf8());
    EXPECT_TRUE(waitUntil(
        [&] {
            peak = std::max(peak, server.residentKiB());
            return !flood.isOpen() || peak > ceiling;
        }));
    EXPECT_FALSE(flood.isOpen()) << server.log().right(3000).constData();
    EXPECT_LE(peak, ceiling) << "grew from " << before << " KiB";
    EXPECT_TRUE(waitUntil([&] { return server.log().contains("bytes waiting for the page"); }))
        << server.log().constData();

    // The session stays for the page to come back, and gets its whole state again
    // once it has worked through the clicks it took in (slowly under a memory checker).
    PageClient back(server.port(), id);
    EXPECT_TRUE(waitUntil([&] { return back.has("reset") && back.has("idle"); }, std::chrono::minutes(2)));
    EXPECT_TRUE(back.has("form", "GuardForm"));
}

} // namespace
