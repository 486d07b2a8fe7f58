// What one client, from one address or many, may do to keep others out, against a real
// server in a process of its own whose open-file limit is small (its caps come from that
// limit: 24 sessions, 8 per address; 32 connections, 10 per address): after each abuse a
// visitor gets the page and a session within 2 s. The server's counters tell what the abuse
// did, and its sessions' clock is moved on when a grace has to pass, so nothing waits it out.

#include "server_process.h"
#include "web_client.h"

#include "platform/web/capacity.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace web;
using namespace webtest;

namespace {

constexpr qint64 openFiles = 256;

QHostAddress loopback(int n)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(n)); // Linux routes all of 127/8 to lo
}

// What an abuse keeps open while the visitor comes.
struct Held {
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<std::unique_ptr<PageClient>> pages;
};

class AvailabilityTest : public ::testing::Test {
public: // the table's abuses act on the fixture
    static void SetUpTestSuite() { ensureApplication(); }

    void start(const QStringList &options)
    {
        server = std::make_unique<ServerProcess>(options, openFiles);
        port = server->port();
        ASSERT_NE(port, 0) << server->log().constData();
    }

    // The caps the server took from its limit.
    static Capacity caps() { return capacityFor(ServerSettings{}, ProcessLimits{openFiles, -1}); }

    // A page from `from` (the path carries its link) and its socket, until the session
    // waits for the user or the page was refused.
    std::unique_ptr<PageClient> openPage(const QHostAddress &from, const QByteArray &path = "/",
                                         const QByteArray &extra = {})
    {
        const HttpAnswer load = request(port, getRequest(path, extra), from);
        EXPECT_EQ(load.status, 200);
        auto page = std::make_unique<PageClient>(port, sessionOf(load));
        EXPECT_TRUE(waitUntil([&] { return page->has("idle") || page->has("end"); }));
        return page;
    }

    // A visitor gets the page and a session within 2 s.
    ::testing::AssertionResult visitorGetsIn(const QHostAddress &from = QHostAddress::LocalHost,
                                             const QByteArray &extra = {})
    {
        QElapsedTimer spent;
        spent.start();
        const HttpAnswer load = request(port, getRequest("/", extra), from);
        if (load.status != 200)
            return ::testing::AssertionFailure() << "the page load was answered " << load.status;
        PageClient page(port, sessionOf(load));
        if (!waitUntil([&] { return page.has("form", "MainForm") || page.has("end"); },
                       std::chrono::milliseconds(std::max<qint64>(0, 2000 - spent.elapsed()))))
            return ::testing::AssertionFailure() << "no session within 2 s";
        if (!page.has("form", "MainForm"))
            return ::testing::AssertionFailure() << "the session was refused";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<ServerProcess> server;
    quint16 port = 0;
};

TEST_F(AvailabilityTest, AfterEachAbuseAVisitorGetsThePageAndASession)
{
    const Capacity cap = caps();
    ASSERT_EQ(cap.sessions, 24);
    ASSERT_EQ(cap.sessionsPerAddress, 8);
    ASSERT_EQ(cap.connections, 32);
    ASSERT_EQ(cap.connectionsPerAddress, 10);
    const struct {
        const char *what;
        QStringList options;
        std::function<Held(AvailabilityTest &)> abuse;
        QByteArray visitorHeaders;
    } cases[] = {
        {"every slot taken from three addresses, every socket closed",
         {},
         [&](AvailabilityTest &t) {
             Held held;
             for (int address = 2; address <= 4; ++address)
                 for (int i = 0; i < cap.sessionsPerAddress; ++i)
                     held.pages.push_back(t.openPage(loopback(address)));
             EXPECT_EQ(t.server->counters().sessions, cap.sessions);
             held.pages.clear();
             EXPECT_TRUE(waitUntil([&] { return t.server->counters().attached == 0; }));
             // Within the grace the slots stay theirs, for their pages to come back.
             EXPECT_FALSE(t.visitorGetsIn());
             t.server->command("advance " + QByteArray::number(ServerSettings{}.socketLostGrace.count() + 1));
             return held;
         }},
        {"one signed link loaded again and again, its sockets closed",
         {"--signed-links"},
         [](AvailabilityTest &t) {
             Held held;
             for (int i = 0; i < 10; ++i)
                 held.pages.push_back(t.openPage(loopback(2), "/?user=u1&ts=1&sig=ab12"));
             EXPECT_EQ(t.server->counters().sessions, 1);
             EXPECT_EQ(std::count_if(held.pages.begin(), held.pages.end(),
                                     [](const auto &p) { return p->has("end", "já está aberto"); }),
                       9);
             held.pages.clear();
             for (int i = 0; i < 10; ++i)
                 EXPECT_TRUE(t.openPage(loopback(2), "/?user=u1&ts=1&sig=ab12")->has("end", "já está aberto"));
             EXPECT_EQ(t.server->counters().sessions, 1);
             return held;
         }},
        {"page loads without sockets from the visitor's own address",
         {"--max-pending-pages-per-address=5"},
         [](AvailabilityTest &t) {
             for (int i = 0; i < 200; ++i)
                 EXPECT_EQ(request(t.port, getRequest("/")).status, 200);
             EXPECT_EQ(t.server->counters().pending, 5);
             return Held{};
         }},
        {"page loads without sockets from many addresses",
         {"--max-pending-pages-per-address=5", "--max-pending-pages=20"},
         [](AvailabilityTest &t) {
             for (int address = 2; address <= 21; ++address)
                 for (int i = 0; i < 10; ++i)
                     EXPECT_EQ(request(t.port, getRequest("/"), loopback(address)).status, 200);
             EXPECT_EQ(t.server->counters().pending, 20);
             return Held{};
         }},
        {"page loads through a listed proxy, each naming another client",
         {"--trusted-proxy=127.0.0.9", "--max-pending-pages=20"},
         [](AvailabilityTest &t) {
             for (int client = 1; client <= 200; ++client)
                 EXPECT_EQ(
                     request(
                         t.port,
                         getRequest("/",
                                    QStringLiteral("X-Forwarded-For: 198.51.100.%1\r\n").arg(client % 250).toLatin1()),
                         loopback(9))
                         .status,
                     200);
             EXPECT_EQ(t.server->counters().pending, 20);
             return Held{};
         },
         "X-Forwarded-For: 203.0.113.1\r\n"},
        {"sessions through a listed proxy from one client",
         {"--trusted-proxy=127.0.0.1"},
         [&](AvailabilityTest &t) {
             // The proxy's client holds its share; the proxy's other clients are not held with it.
             Held held;
             for (int i = 0; i <= cap.sessionsPerAddress; ++i)
                 held.pages.push_back(t.openPage(QHostAddress::LocalHost, "/", "X-Forwarded-For: 198.51.100.1\r\n"));
             EXPECT_EQ(t.server->counters().sessions, cap.sessionsPerAddress);
             EXPECT_TRUE(held.pages.back()->has("end", "Servidor inativo"));
             return held;
         },
         "X-Forwarded-For: 203.0.113.1\r\n"},
        {"idle connections from four addresses, answered or never asked",
         {"--patient-sockets"},
         [&](AvailabilityTest &t) {
             Held held;
             for (int address = 2; address <= 5; ++address)
                 for (int i = 0; i < cap.connectionsPerAddress + 2; ++i) {
                     auto socket = connectFrom(t.port, loopback(address));
                     EXPECT_TRUE(socket);
                     if (socket && i % 2 == 0) {
                         socket->write(getRequest("/files/css/web.css"));
                         readAnswer(*socket, 1000);
                     }
                     if (socket)
                         held.sockets.push_back(std::move(socket));
                 }
             EXPECT_TRUE(waitUntil([&] { return t.server->counters().connections == cap.connections; }));
             return held;
         }},
        {"an over-long request head and an over-long address",
         {},
         [](AvailabilityTest &t) {
             EXPECT_EQ(request(t.port, getRequest("/?user=" + QByteArray(17 * 1024, 'a')), loopback(2)).status, 414);
             EXPECT_EQ(
                 request(t.port, getRequest("/", "Cookie: " + QByteArray(20 * 1024, 'c') + "\r\n"), loopback(2)).status,
                 431);
             return Held{};
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.options);
        if (HasFatalFailure())
            return;
        const Held held = c.abuse(*this);
        EXPECT_TRUE(visitorGetsIn(QHostAddress::LocalHost, c.visitorHeaders)) << server->log().right(2000).constData();
        server.reset();
    }
}

} // namespace
