// The host names the server answers to: a page of another site whose name was
// pointed at this server (DNS rebinding) gets nothing, neither pages nor a
// WebSocket.

#include "demo_app.h"
#include "test_server.h"
#include "web_client.h"

#include "platform/web/host_check.h"
#include "platform/web/web_server.h"

#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

using namespace web;
using namespace webtest;

namespace {

// The comparison with the list takes both name and port into account, ignores case, and refuses a
// malformed host such as "localhost:80:77" or a port past 65535 instead of reading part of it.
TEST(HostCheck, AnswersOnlyTheListedNamesAndPorts)
{
    const HostCheck listed({"127.0.0.1:0", "localhost:0", "[::1]:0", "SAUDE.example.gov.br"}, 8077);
    const struct {
        QByteArray host;
        bool allowed;
    } cases[] = {
        {"127.0.0.1:8077", true},
        {"localhost:8077", true},
        {"LocalHost:8077", true},
        {"[::1]:8077", true},
        {"saude.example.gov.br", true},
        {"saude.example.gov.br:443", true}, // a name without a port: any port
        {"127.0.0.1:8078", false},
        {"127.0.0.1", false}, // the port is part of the name
        {"rebound.example:8077", false},
        {"localhost.rebound.example:8077", false},
        {"[::1]", false},
        {"", false},
        {":8077", false},
        {"localhost:80:77", false},
        {"localhost:99999", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed.allowsHost(c.host), c.allowed) << c.host.constData();
    // An empty list switches the check off, so a name no one configured passes.
    EXPECT_TRUE(HostCheck({}, 8077).allowsHost("anything.example"));
}

TEST(HostCheck, TakesWebSocketsOnlyFromPagesOfTheListedNames)
{
    // The address the socket itself asked for. Only the object without a list has to compare the
    // origin with it.
    const QUrl requested("ws://127.0.0.1:8077/ws");
    const HostCheck listed(loopbackHostNames(), 8077);
    const HostCheck open({}, 8077);
    const struct {
        QString origin;
        bool listedAllows;
        bool openAllows; // without a list: the origin must be the host asked for
    } cases[] = {
        {"http://127.0.0.1:8077", true, true},
        {"http://localhost:8077", true, false},
        {"http://[::1]:8077", true, false},
        {"http://rebound.example:8077", false, false},
        {"http://127.0.0.1:9999", false, false},
        {"https://127.0.0.1", false, false},
        {"null", false, false},
        {"", true, true}, // no browser: the host alone decides
    };
    for (const auto &c : cases) {
        EXPECT_EQ(listed.allowsOrigin(c.origin, requested), c.listedAllows) << c.origin.toStdString();
        EXPECT_EQ(open.allowsOrigin(c.origin, requested), c.openAllows) << c.origin.toStdString();
    }
}

class HostCheckServerTest : public ::testing::Test {
protected:
    // Has to run before getAs() and own(), which both use the port it stores.
    void start(const QStringList &hosts)
    {
        server = std::make_unique<TestServer>(demo::registry(), [&](ServerSettings &s) { s.allowedHosts = hosts; });
        port = server->port();
        // A failed ASSERT leaves only this helper; the test that called it carries on with port 0.
        ASSERT_NE(port, 0);
    }

    HttpAnswer getAs(const QByteArray &host, const QByteArray &path = "/")
    {
        // The Host header is free text here while the connection goes to the port of the test
        // server, which is just what a rebound name looks like from the server's side. No DNS is
        // involved.
        return request(port, "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
    }

    // With port 40123, own("localhost") gives "localhost:40123".
    QByteArray own(const char *name) const { return QByteArray(name) + ":" + QByteArray::number(port); }

    std::unique_ptr<TestServer> server;
    quint16 port = 0;
};

TEST_F(HostCheckServerTest, AReboundNameGetsNoPageAndNoSocket)
{
    start(loopbackHostNames());
    EXPECT_EQ(getAs(own("127.0.0.1")).status, 200);
    EXPECT_EQ(getAs(own("localhost")).status, 200);
    const HttpAnswer rebound = getAs(own("rebound.example"));
    EXPECT_EQ(rebound.status, 421);
    EXPECT_EQ(QString::fromUtf8(rebound.body), "Este servidor não atende por esse nome.");
    EXPECT_TRUE(rebound.head.contains("Content-Security-Policy")); // the usual headers all the same
    // The refusal covers static files as well as the page, so a foreign site cannot read even a
    // style sheet.
    EXPECT_EQ(getAs(own("rebound.example"), "/files/css/web.css").status, 421);
    // HTTP/1.0 permits a request without a Host header. With a list set, that counts as a name not
    // on it.
    EXPECT_EQ(request(port, "GET / HTTP/1.0\r\n\r\n").status, 421); // no name at all

    const struct {
        const char *what;
        QString origin;
        bool accepted;
    } sockets[] = {
        {"a page of this server", QStringLiteral("http://127.0.0.1:%1").arg(port), true},
        {"a page of its other name", QStringLiteral("http://localhost:%1").arg(port), true},
        {"a page of another site", QStringLiteral("http://rebound.example:%1").arg(port), false},
    };
    for (const auto &c : sockets) {
        SCOPED_TRACE(c.what);
        // The session is always opened under a listed name, so the origin is the only thing that
        // differs between the cases.
        PageClient page(port, sessionOf(getAs(own("127.0.0.1"))), c.origin);
        if (c.accepted) {
            EXPECT_TRUE(waitUntil([&] { return page.has("form", "MainForm"); }));
        } else {
            // Wait for the close first: checking for the form at once would pass simply because
            // nothing had arrived yet.
            EXPECT_TRUE(waitUntil([&] { return page.closed; }));
            EXPECT_FALSE(page.has("form"));
        }
    }

    // Sockets whose own request names the host: the bracketed loopback name is one of
    // this server's names, a rebound one is not.
    const struct {
        const char *what;
        QByteArray host;
        bool accepted;
    } raw[] = {
        {"the IPv6 loopback name", own("[::1]"), true},
        {"a rebound name", own("rebound.example"), false},
    };
    for (const auto &c : raw) {
        SCOPED_TRACE(c.what);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        // The handshake is written by hand so that the test chooses the Host header. Origin
        // repeats the same name, so the two agree with each other and only the list can tell the
        // cases apart.
        socket.write("GET /ws?session=" + sessionOf(getAs(own("127.0.0.1"))).toLatin1() +
                     " HTTP/1.1\r\nHost: " + c.host + "\r\nOrigin: http://" + c.host +
                     "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        // The server's frames are not masked: the form's name shows in the bytes.
        QByteArray got;
        // readAll() empties the socket's buffer, so the bytes are gathered over the rounds. The
        // wait ends with the form or with the server hanging up, whichever comes first.
        EXPECT_TRUE(waitUntil([&] {
            got += socket.readAll();
            return got.contains("\"form\"") || socket.state() == QAbstractSocket::UnconnectedState;
        }));
        EXPECT_EQ(got.contains("\"form\""), c.accepted) << got.constData();
    }
}

TEST_F(HostCheckServerTest, WithoutNamesEveryHostIsAnsweredAndSocketsComeFromTheirOwnHost)
{
    // With no names listed any Host gets the page, but a socket's origin must still equal the host
    // it asked for.
    start({});
    EXPECT_EQ(getAs("anything.example").status, 200);
    const QString id = sessionOf(getAs(own("127.0.0.1")));
    PageClient foreign(port, id, "http://evil.example");
    EXPECT_TRUE(waitUntil([&] { return foreign.closed; }));
    // The same session id serves again: the refused foreign socket did not use it up.
    PageClient same(port, id, QStringLiteral("http://127.0.0.1:%1").arg(port));
    EXPECT_TRUE(waitUntil([&] { return same.has("form", "MainForm"); }));
}

} // namespace
