// What one client, from one address or many, may do to keep others out, against
// a real server whose caps are small: after each abuse a visitor gets the page
// and a session at once. The server's clock is the test's, so a grace passes
// when the test says so and nothing waits it out.

#include "demo_app.h"
#include "test_server.h"
#include "web_client.h"

#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;

namespace {

QString signature(const QUrlQuery &parameters)
{
    return parameters.queryItemValue("sig");
}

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

    void start(const std::function<void(ServerSettings &)> &tune = {})
    {
        server = std::make_unique<TestServer>(demo::registry(), [&](ServerSettings &s) {
            s.maxSessions = 6; // two per address
            s.maxConnections = 12; // four per address
            s.keepAliveIdle = std::chrono::minutes(5);
            s.requestHeadTimeout = std::chrono::minutes(5);
            if (tune)
                tune(s);
        });
        port = server->port();
        ASSERT_NE(port, 0);
        server->sessions().setClock([this] { return clock; });
    }

    SessionManager &sessions() { return server->sessions(); }

    // A page from `from` (the path carries its link) and its socket, until the
    // session waits for the user or the page was refused.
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
                       int(std::max<qint64>(0, 2000 - spent.elapsed()))))
            return ::testing::AssertionFailure() << "no session within 2 s";
        if (!page.has("form", "MainForm"))
            return ::testing::AssertionFailure() << "the session was refused";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<TestServer> server;
    quint16 port = 0;
    qint64 clock = 1'000'000'000;
};

TEST_F(AvailabilityTest, AfterEachAbuseAVisitorGetsThePageAndASession)
{
    const struct {
        const char *what;
        std::function<void(ServerSettings &)> tune;
        std::function<Held(AvailabilityTest &)> abuse;
        QByteArray visitorHeaders;
    } cases[] = {
        {"every slot taken from three addresses, every socket closed",
         {},
         [](AvailabilityTest &t) {
             Held held;
             for (int address = 2; address <= 4; ++address)
                 for (int i = 0; i < 2; ++i)
                     held.pages.push_back(t.openPage(loopback(address)));
             EXPECT_EQ(t.sessions().sessionCount(), 6);
             held.pages.clear();
             EXPECT_TRUE(waitUntil([&] { return t.sessions().attachedCount() == 0; }));
             // Within the grace the slots stay theirs, for their pages to come back.
             EXPECT_FALSE(t.visitorGetsIn());
             t.clock += t.server->server().settings().socketLostGrace.count() + 1;
             return held;
         }},
        {"one signed link loaded again and again",
         [](ServerSettings &s) { s.linkOf = signature; },
         [](AvailabilityTest &t) {
             Held held;
             for (int i = 0; i < 10; ++i)
                 held.pages.push_back(t.openPage(loopback(2), "/?user=u1&ts=1&sig=ab12"));
             EXPECT_EQ(t.sessions().sessionCount(), 1);
             EXPECT_EQ(std::count_if(held.pages.begin(), held.pages.end(),
                                     [](const auto &p) { return p->has("end", "já está aberto"); }),
                       9);
             held.pages.clear();
             return held;
         }},
        {"page loads without sockets from the visitor's own address",
         [](ServerSettings &s) { s.maxPendingPagesPerAddress = 5; },
         [](AvailabilityTest &t) {
             for (int i = 0; i < 200; ++i)
                 EXPECT_EQ(request(t.port, getRequest("/")).status, 200);
             EXPECT_EQ(t.sessions().pendingPageCount(), 5);
             return Held{};
         }},
        {"page loads without sockets from many addresses",
         [](ServerSettings &s) {
             s.maxPendingPagesPerAddress = 5;
             s.maxPendingPages = 20;
         },
         [](AvailabilityTest &t) {
             for (int address = 2; address <= 21; ++address)
                 for (int i = 0; i < 10; ++i)
                     EXPECT_EQ(request(t.port, getRequest("/"), loopback(address)).status, 200);
             EXPECT_EQ(t.sessions().pendingPageCount(), 20);
             return Held{};
         }},
        {"page loads through a listed proxy, each naming another client",
         [](ServerSettings &s) {
             s.trustedProxies = {"127.0.0.9"};
             s.maxPendingPages = 20;
         },
         [](AvailabilityTest &t) {
             for (int client = 1; client <= 200; ++client)
                 EXPECT_EQ(request(t.port,
                                   getRequest("/", QStringLiteral("X-Forwarded-For: 198.51.100.%1\r\n")
                                                       .arg(client % 250)
                                                       .toLatin1()),
                                   loopback(9))
                               .status,
                           200);
             EXPECT_EQ(t.sessions().pendingPageCount(), 20);
             return Held{};
         },
         "X-Forwarded-For: 203.0.113.1\r\n"},
        {"sessions through a listed proxy from one client",
         [](ServerSettings &s) { s.trustedProxies = {"127.0.0.1"}; },
         [](AvailabilityTest &t) {
             // The proxy's client holds its share; the proxy's other clients are not held with it.
             Held held;
             for (int i = 0; i < 3; ++i)
                 held.pages.push_back(t.openPage(QHostAddress::LocalHost, "/", "X-Forwarded-For: 198.51.100.1\r\n"));
             EXPECT_EQ(t.sessions().sessionCount(), 2);
             EXPECT_TRUE(held.pages.back()->has("end", "Servidor inativo"));
             return held;
         },
         "X-Forwarded-For: 203.0.113.1\r\n"},
        {"idle connections from three addresses, answered or never asked",
         [](ServerSettings &s) { s.maxConnectionsPerAddress = 4; },
         [](AvailabilityTest &t) {
             Held held;
             for (int address = 2; address <= 4; ++address)
                 for (int i = 0; i < 6; ++i) {
                     auto socket = connectFrom(t.port, loopback(address));
                     EXPECT_TRUE(socket);
                     if (socket && i % 2 == 0) {
                         socket->write(getRequest("/files/css/web.css"));
                         readAnswer(*socket, 1000);
                     }
                     if (socket)
                         held.sockets.push_back(std::move(socket));
                 }
             EXPECT_TRUE(waitUntil([&] { return t.server->server().openConnections() == 12; }));
             return held;
         }},
        {"an over-long request head and an over-long address",
         {},
         [](AvailabilityTest &t) {
             EXPECT_EQ(request(t.port, getRequest("/?user=" + QByteArray(17 * 1024, 'a')), loopback(2)).status, 414);
             EXPECT_EQ(request(t.port, getRequest("/", "Cookie: " + QByteArray(20 * 1024, 'c') + "\r\n"), loopback(2))
                           .status,
                       431);
             return Held{};
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.tune);
        const Held held = c.abuse(*this);
        EXPECT_TRUE(visitorGetsIn(QHostAddress::LocalHost, c.visitorHeaders));
        server.reset();
    }
}

} // namespace
