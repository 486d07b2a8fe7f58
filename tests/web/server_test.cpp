// The server over real loopback connections: the page, static and session
// files, refusals, and the WebSocket channel with its checks.

#include "demo_app.h"

#include "platform/web/session.h"
#include "platform/web/web_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWebSocket>

#include <gtest/gtest.h>

using namespace web;

namespace {

template <class Pred>
bool waitUntil(Pred pred, int ms = 5000)
{
    for (int waited = 0; !pred(); waited += 2) {
        if (waited > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::msleep(1);
    }
    return true;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class WebServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "web_server_test";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        writeFile(files.path() + "/css/a.css", "body{}");
        writeFile(files.path() + "/js/b.js", "void 0;");
        writeFile(files.path() + "/secret.txt", "secret");
        writeFile(files.path() + "/js/node_modules/x.js", "x");
        ServerSettings settings;
        settings.title = "Teste <1>";
        settings.filesFolder = files.path();
        settings.cacheRoot = cache.path();
        settings.customFiles = {"css/a.css?v=1712101010", "js/missing.js", "js/b.js"};
        settings.requestHeadTimeout = std::chrono::milliseconds(300);
        server = std::make_unique<WebServer>(demo::registry(), settings);
        port = server->start();
        ASSERT_NE(port, 0);
    }

    void TearDown() override { server.reset(); }

    struct Answer {
        int status = 0;
        QByteArray head;
        QByteArray body;
    };

    // One request on a fresh connection; status 0 when the server hung up without answering.
    Answer request(const QByteArray &raw)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return {};
        socket.write(raw);
        QByteArray data;
        waitUntil([&] {
            data += socket.readAll();
            const qsizetype end = data.indexOf("\r\n\r\n");
            if (end < 0)
                return socket.state() != QAbstractSocket::ConnectedState;
            static const QRegularExpression length("content-length: *(\\d+)", QRegularExpression::CaseInsensitiveOption);
            const auto m = length.match(QString::fromLatin1(data.left(end)));
            return !m.hasMatch() || data.size() >= end + 4 + m.captured(1).toInt();
        });
        Answer a;
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (!data.startsWith("HTTP/1.1 ") || end < 0)
            return a;
        a.status = data.mid(9, 3).toInt();
        a.head = data.left(end);
        a.body = data.mid(end + 4);
        return a;
    }

    Answer get(const QByteArray &path, const QByteArray &extra = {})
    {
        return request("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n");
    }

    QString newSession()
    {
        const Answer page = get("/?user=abc");
        const auto m = QRegularExpression("session&quot;:&quot;([0-9a-f]{32})").match(QString::fromUtf8(page.body));
        return m.captured(1);
    }

    QTemporaryDir files;
    QTemporaryDir cache;
    std::unique_ptr<WebServer> server;
    quint16 port = 0;
};

// A page's socket: collects every batch it receives.
struct Client {
    QWebSocket socket;
    QList<QJsonObject> ops;
    bool closed = false;

    Client(quint16 port, const QString &session, const QString &origin = {})
        : socket(origin)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            for (const auto &op : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray())
                ops.append(op.toObject());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2").arg(port).arg(session)));
    }

    bool has(const QString &op, const QString &contains = {}) const
    {
        for (const auto &o : ops)
            if (o.value("op").toString() == op
                && (contains.isEmpty() || QJsonDocument(o).toJson(QJsonDocument::Compact).contains(contains.toUtf8())))
                return true;
        return false;
    }

    // Id of a control by name in the forms received so far.
    int idOf(const QString &name) const
    {
        std::function<int(const QJsonObject &)> search = [&](const QJsonObject &node) {
            if (node.value("name").toString() == name)
                return node.value("id").toInt();
            for (const auto &child : node.value("children").toArray())
                if (int id = search(child.toObject()))
                    return id;
            return 0;
        };
        for (const auto &o : ops)
            if (o.value("op").toString() == "form")
                if (int id = search(o.value("form").toObject()))
                    return id;
        return 0;
    }
};

TEST_F(WebServerTest, PageListsTheCustomFilesInOrderWithSecurityHeaders)
{
    const Answer page = get("/?user=abc");
    ASSERT_EQ(page.status, 200);
    for (const char *header : {"Content-Security-Policy: default-src 'self'", "X-Content-Type-Options: nosniff",
                               "X-Frame-Options: SAMEORIGIN", "Referrer-Policy: no-referrer", "Cache-Control: no-store"})
        EXPECT_TRUE(page.head.contains(header)) << header;
    EXPECT_TRUE(page.head.contains("HttpOnly; SameSite=Strict"));
    const qsizetype css = page.body.indexOf("/files/css/a.css?v=1712101010");
    const qsizetype js = page.body.indexOf("/files/js/b.js");
    EXPECT_GT(css, 0);
    EXPECT_GT(js, css);
    EXPECT_FALSE(page.body.contains("missing.js"));
    EXPECT_TRUE(page.body.contains("<title>Teste &lt;1&gt;</title>"));
}

TEST_F(WebServerTest, RefusesOtherMethodsBodiesAndPathsOutsideTheFiles)
{
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        {"PUT /files/css/a.css HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        {"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", 413},
        {"GET /files/css/a.css HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /files/js/b.js HTTP/1.1\r\nHost: x\r\n\r\n", 200},
        {"GET /files/secret.txt HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /files/js/../secret.txt HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /files/js/%2e%2e/secret.txt HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /files/js/node_modules/x.js HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n", 404},
    };
    for (const auto &c : cases)
        EXPECT_EQ(request(c.request).status, c.status) << c.request.constData();
}

TEST_F(WebServerTest, DropsAConnectionWithAnOversizedHead)
{
    const Answer a = request("GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + QByteArray(64 * 1024, 'a') + "\r\n\r\n");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(get("/files/css/a.css").status, 200);
}

TEST_F(WebServerTest, DropsAConnectionThatNeverFinishesItsHead)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET / HTTP/1.1\r\nHost: x\r\n");   // and then nothing more
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(get("/files/css/a.css").status, 200);
}

TEST_F(WebServerTest, WebSocketRunsEventsOfItsSession)
{
    const QString id = newSession();
    ASSERT_FALSE(id.isEmpty());
    Client page(port, id);
    ASSERT_TRUE(waitUntil([&] { return page.has("form", "MainForm"); }));
    const int form = page.idOf("MainForm");
    const int button = page.idOf("btnCount");
    page.socket.sendTextMessage(QStringLiteral(R"({"seq":1,"form":%1,"control":%2,"type":"click"})").arg(form).arg(button));
    EXPECT_TRUE(waitUntil([&] { return page.has("set", "\"text\":\"1\""); }));
}

TEST_F(WebServerTest, UnknownSessionIsToldToStartAfresh)
{
    Client page(port, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(waitUntil([&] { return page.has("expired"); }));
}

TEST_F(WebServerTest, WebSocketFromAnotherSiteIsRefused)
{
    const QString id = newSession();
    Client page(port, id, "http://evil.example");
    EXPECT_TRUE(waitUntil([&] { return page.closed; }));
    EXPECT_FALSE(page.has("form"));
}

TEST_F(WebServerTest, CacheFilesGoOnlyToTheirOwnSession)
{
    const QString id = newSession();
    const QString other = newSession();
    Client page(port, id);
    Client otherPage(port, other);
    ASSERT_TRUE(waitUntil([&] { return page.has("idle") && otherPage.has("idle"); }));
    bool written = false;
    server->sessions().run(id, 100, [&] {
        QFile f(Session::current()->cacheFolder() + "/laudo.pdf");
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        written = true;
    });
    ASSERT_TRUE(waitUntil([&] { return written; }));
    const QByteArray path = "/cache/" + id.toLatin1() + "/laudo.pdf";
    const Answer own = get(path, "Cookie: session=" + id.toLatin1() + "\r\n");
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(own.body, "%PDF-1.4");
    EXPECT_TRUE(own.head.contains("application/pdf"));
    EXPECT_EQ(get(path).status, 404);
    EXPECT_EQ(get(path, "Cookie: session=" + other.toLatin1() + "\r\n").status, 404);
    EXPECT_EQ(get("/cache/" + id.toLatin1() + "/..%2Fx", "Cookie: session=" + id.toLatin1() + "\r\n").status, 404);
}

} // namespace
