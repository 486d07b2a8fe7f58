// What a client may do to the server's connections and session slots: keep
// connections open and idle, hold its address's share of them, load pages and
// never open their sockets. Nobody is kept out by one address.

#include "demo_app.h"
#include "test_server.h"
#include "web_client.h"

#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;

namespace {

const QHostAddress otherAddress(QStringLiteral("127.0.0.2")); // Linux routes all of 127/8 to lo

class ConnectionsTest : public ::testing::Test {
protected:
    void start(const std::function<void(ServerSettings &)> &tune = {})
    {
        server = std::make_unique<TestServer>(demo::registry(), [&](ServerSettings &s) {
            s.keepAliveIdle = std::chrono::milliseconds(300);
            s.requestHeadTimeout = std::chrono::milliseconds(2000);
            if (tune)
                tune(s);
        });
        port = server->port();
        ASSERT_NE(port, 0);
    }

    std::unique_ptr<TestServer> server;
    quint16 port = 0;
};

TEST_F(ConnectionsTest, AKeptAliveConnectionIdlePastTheLimitIsClosed)
{
    start();
    auto idle = connectFrom(port);
    ASSERT_TRUE(idle);
    idle->write(getRequest("/files/css/web.css"));
    ASSERT_EQ(readAnswer(*idle).status, 200);
    EXPECT_TRUE(waitUntil([&] { return idle->state() == QAbstractSocket::UnconnectedState; }));

    // A byte now and then is no request: it keeps nothing open.
    auto trickling = connectFrom(port);
    ASSERT_TRUE(trickling);
    trickling->write(getRequest("/files/css/web.css"));
    ASSERT_EQ(readAnswer(*trickling).status, 200);
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] { trickling->write("G"); });
    drip.start(100);
    EXPECT_TRUE(waitUntil([&] { return trickling->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(ConnectionsTest, ConnectionCloseAndHttp10EndTheConnectionAfterTheAnswer)
{
    start([](ServerSettings &s) { s.keepAliveIdle = std::chrono::milliseconds(5000); });
    const struct {
        const char *what;
        QByteArray request;
        bool staysOpen;
    } cases[] = {
        {"HTTP/1.1", "GET /files/css/web.css HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"HTTP/1.1 asking to close", "GET /files/css/web.css HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", false},
        {"HTTP/1.1 closing among other tokens",
         "GET /files/css/web.css HTTP/1.1\r\nHost: x\r\nConnection: TE, Close\r\n\r\n", false},
        {"HTTP/1.0", "GET /files/css/web.css HTTP/1.0\r\nHost: x\r\n\r\n", false},
        {"HTTP/1.0 asking to stay", "GET /files/css/web.css HTTP/1.0\r\nHost: x\r\nConnection: keep-alive\r\n\r\n",
         true},
        {"a second request before the first is answered",
         "GET /files/css/web.css HTTP/1.1\r\nHost: x\r\n\r\nGET /files/js/app.js HTTP/1.1\r\nHost: x\r\n\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto socket = connectFrom(port);
        ASSERT_TRUE(socket);
        socket->write(c.request);
        const HttpAnswer first = readAnswer(*socket);
        EXPECT_EQ(first.status, 200);
        EXPECT_EQ(first.header("Connection") == "close", !c.staysOpen);
        if (!c.staysOpen) {
            EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
            continue;
        }
        // Still open: a second request on it is answered.
        socket->write(getRequest("/files/js/app.js"));
        EXPECT_EQ(readAnswer(*socket).status, 200);
        EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    }
}

TEST_F(ConnectionsTest, OneAddressHoldingItsShareLeavesRoomForOthers)
{
    start([](ServerSettings &s) {
        s.maxConnections = 12;
        s.keepAliveIdle = std::chrono::milliseconds(60000);
        s.requestHeadTimeout = std::chrono::milliseconds(60000);
    });
    // One address opens as many connections as the whole server takes, and holds them:
    // some idle after an answer, some without a request at all.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 12; ++i) {
        auto socket = connectFrom(port, otherAddress);
        ASSERT_TRUE(socket) << "cannot connect from " << otherAddress.toString().toStdString();
        if (i % 2 == 0) {
            socket->write(getRequest("/files/css/web.css"));
            EXPECT_EQ(readAnswer(*socket, 1000).status, 200) << i;
        }
        held.push_back(std::move(socket));
    }
    // A third of the connections for one address: each new one took the place of the
    // address's connection that had waited longest.
    EXPECT_TRUE(waitUntil([&] {
        return std::count_if(held.begin(), held.end(),
                             [](const auto &s) { return s->state() == QAbstractSocket::ConnectedState; }) == 4;
    }));
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i]->state() == QAbstractSocket::ConnectedState, i >= 8) << i;
    EXPECT_EQ(server->server().openConnections(), 4);
    // Another address is served as usual, page and socket.
    const HttpAnswer page = request(port, getRequest("/?user=abc"));
    ASSERT_EQ(page.status, 200);
    PageClient client(port, sessionOf(page));
    EXPECT_TRUE(waitUntil([&] { return client.has("form", "MainForm"); }));
}

TEST_F(ConnectionsTest, AtTheCapTheConnectionThatWaitedLongestForARequestMakesRoom)
{
    start([](ServerSettings &s) {
        s.maxConnections = 3;
        s.maxConnectionsPerAddress = 3;
        s.keepAliveIdle = std::chrono::milliseconds(60000);
        s.requestHeadTimeout = std::chrono::milliseconds(60000);
    });
    // Two wait (one answered and kept alive, one that never asked), one is halfway
    // through its head, from three addresses.
    auto answered = connectFrom(port, QHostAddress("127.0.0.2"));
    ASSERT_TRUE(answered);
    answered->write(getRequest("/files/css/web.css"));
    ASSERT_EQ(readAnswer(*answered).status, 200);
    auto silent = connectFrom(port, QHostAddress("127.0.0.3"));
    ASSERT_TRUE(silent);
    ASSERT_TRUE(waitUntil([&] { return server->server().openConnections() == 2; }));
    auto halfway = connectFrom(port, QHostAddress("127.0.0.4"));
    ASSERT_TRUE(halfway);
    halfway->write("GET /files/css/web.css HTTP/1.1\r\n");
    ASSERT_TRUE(waitUntil([&] { return server->server().openConnections() == 3; }));
    // The kept-alive one waited longest; then the one that never asked, then the one
    // halfway. Each newcomer is answered, and then waits as well.
    std::vector<std::unique_ptr<QTcpSocket>> newcomers;
    int address = 5;
    for (QTcpSocket *goes : {answered.get(), silent.get(), halfway.get()}) {
        auto newcomer = connectFrom(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(address++)));
        ASSERT_TRUE(newcomer);
        newcomer->write(getRequest("/files/js/app.js"));
        EXPECT_EQ(readAnswer(*newcomer).status, 200);
        EXPECT_TRUE(waitUntil([&] { return goes->state() == QAbstractSocket::UnconnectedState; }));
        newcomers.push_back(std::move(newcomer));
    }
    EXPECT_EQ(server->server().openConnections(), 3);
}

TEST_F(ConnectionsTest, PageLoadsHoldNoSessionSlotAndOnlyTheNewestWaitPerAddress)
{
    start([](ServerSettings &s) {
        s.maxSessions = 8;
        s.maxSessionsPerAddress = 8;
        s.maxPendingPagesPerAddress = 5;
    });
    // One address loads the page again and again and never opens a socket.
    QStringList loads;
    for (int i = 0; i < 20; ++i) {
        const HttpAnswer a = request(port, getRequest("/"), otherAddress);
        ASSERT_EQ(a.status, 200);
        loads.append(sessionOf(a));
    }
    EXPECT_EQ(server->sessions().pendingPageCount(), 5);
    EXPECT_EQ(server->sessions().sessionCount(), 0);
    // An old load's socket comes too late: the page starts afresh; a recent one's is taken.
    PageClient late(port, loads.first());
    EXPECT_TRUE(waitUntil([&] { return late.has("expired") && late.closed; }));
    PageClient recent(port, loads.last());
    EXPECT_TRUE(waitUntil([&] { return recent.has("form", "MainForm"); }));
    // Everyone else still gets a session.
    for (int i = 0; i < 3; ++i) {
        const HttpAnswer page = request(port, getRequest("/"));
        ASSERT_EQ(page.status, 200);
        PageClient client(port, sessionOf(page));
        EXPECT_TRUE(waitUntil([&] { return client.has("form", "MainForm"); }));
    }
}

TEST_F(ConnectionsTest, APageLoadWhoseSocketNeverComesCostsNothingAMomentLater)
{
    start([](ServerSettings &s) {
        s.maxPendingPagesPerAddress = 5;
        s.pageLoadTimeout = std::chrono::milliseconds(300);
    });
    for (int i = 0; i < 5; ++i)
        request(port, getRequest("/"), otherAddress);
    EXPECT_TRUE(waitUntil([&] { return server->sessions().pendingPageCount() == 0; }));
    EXPECT_EQ(request(port, getRequest("/"), otherAddress).status, 200);
    EXPECT_EQ(server->sessions().sessionCount(), 0);
}

TEST_F(ConnectionsTest, ASocketThatFindsEverySlotTakenGetsTheBusyNotice)
{
    start([](ServerSettings &s) {
        s.maxSessions = 2;
        s.maxSessionsPerAddress = 2;
    });
    const QString first = sessionOf(request(port, getRequest("/")));
    const QString second = sessionOf(request(port, getRequest("/")));
    ASSERT_FALSE(second.isEmpty());
    PageClient one(port, first);
    ASSERT_TRUE(waitUntil([&] { return one.has("idle"); }));
    // A page load takes no slot: with one slot left, a third page still loads.
    const QString third = sessionOf(request(port, getRequest("/")));
    ASSERT_FALSE(third.isEmpty());
    PageClient two(port, second);
    ASSERT_TRUE(waitUntil([&] { return two.has("idle"); }));
    PageClient three(port, third);
    EXPECT_TRUE(waitUntil([&] { return three.has("end", "Servidor inativo tente mais tarde.") && three.closed; }));
    EXPECT_FALSE(three.has("form"));
    EXPECT_EQ(server->sessions().sessionCount(), 2);
    // The pages that have their slots go on.
    one.click(one.idOf("MainForm"), one.idOf("btnCount"), 1);
    EXPECT_TRUE(waitUntil([&] { return one.textOf("lblCount") == "1"; }));
}

TEST_F(ConnectionsTest, ASecondSocketOfASessionClosesTheFirst)
{
    start();
    const QString id = sessionOf(request(port, getRequest("/")));
    PageClient first(port, id);
    ASSERT_TRUE(waitUntil([&] { return first.has("idle"); }));
    PageClient second(port, id);
    EXPECT_TRUE(waitUntil([&] { return second.has("reset") && first.closed; }));
    second.click(second.idOf("MainForm"), second.idOf("btnCount"), 1);
    EXPECT_TRUE(waitUntil([&] { return second.textOf("lblCount") == "1"; }));
}

} // namespace
