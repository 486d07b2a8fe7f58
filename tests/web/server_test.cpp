// The server over real loopback connections: the page, static and session
// files, refusals, and the WebSocket channel with its checks.

#include "demo_app.h"

#include "platform/web/session.h"
#include "platform/web/web_server.h"
#include "tests/support/wait_until.h"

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
#include <QWebSocket>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>

using namespace web;

namespace {

using testsupport::waitUntil;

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
        server = std::make_unique<WebServer>(demo::registry(), settings());
        port = server->start();
        ASSERT_NE(port, 0);
    }

    ServerSettings settings() const
    {
        ServerSettings s;
        s.title = "Teste <1>";
        s.filesFolder = files.path();
        s.cacheRoot = cache.path();
        s.customFiles = {"css/a.css?v=1712101010", "js/missing.js", "js/b.js"};
        s.heartbeatInterval = std::chrono::milliseconds(50);
        s.busyNoticeAfter = std::chrono::milliseconds(100);
        s.pageGoneGrace = std::chrono::milliseconds(200);
        return s;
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

    static QByteArray headerOf(const Answer &a, const QByteArray &name)
    {
        for (const QByteArray &line : a.head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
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

    // `previous`: the session a reloaded tab names as its own before.
    Client(quint16 port, const QString &session, const QString &origin = {}, const QString &previous = {})
        : socket(origin)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            for (const auto &op : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray())
                ops.append(op.toObject());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2%3")
                             .arg(port)
                             .arg(session, previous.isEmpty() ? QString() : QStringLiteral("&previous=") + previous)));
    }

    int count(const QString &op) const
    {
        return int(std::count_if(ops.begin(), ops.end(), [&](const QJsonObject &o) { return o.value("op").toString() == op; }));
    }

    void click(int form, int control, int seq)
    {
        socket.sendTextMessage(
            QStringLiteral(R"({"seq":%1,"form":%2,"control":%3,"type":"click"})").arg(seq).arg(form).arg(control));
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
    // A server of its own with a short wait for the head; the other tests keep the default,
    // which a busy machine never reaches between connecting and sending.
    ServerSettings impatientSettings = settings();
    impatientSettings.requestHeadTimeout = std::chrono::milliseconds(300);
    WebServer impatient(demo::registry(), impatientSettings);
    const quint16 impatientPort = impatient.start();
    ASSERT_NE(impatientPort, 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, impatientPort);
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET / HTTP/1.1\r\nHost: x\r\n");   // and then nothing more
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(get("/files/css/a.css").status, 200);
}

TEST_F(WebServerTest, ClientsThatHangUpBeforeTheirHeadGiveTheirSlotBack)
{
    ServerSettings settings;
    settings.filesFolder = files.path();
    settings.cacheRoot = cache.path();
    settings.maxConnections = 2;
    settings.requestHeadTimeout = std::chrono::minutes(5);
    server = std::make_unique<WebServer>(demo::registry(), settings);
    port = server->start();
    ASSERT_NE(port, 0);
    for (int i = 0; i < 6; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n");
        socket.disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    }
    // Well before the head time-out the limit has room again.
    EXPECT_TRUE(waitUntil([&] { return get("/files/css/a.css").status == 200; }));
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
    std::atomic<bool> written = false;
    server->sessions().run(id, 100, [&] {
        QFile f(Session::current()->cacheFolder() + "/laudo.pdf");
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        written = true;
    });
    ASSERT_TRUE(waitUntil([&] { return written.load(); }));
    const QByteArray path = "/cache/" + id.toLatin1() + "/laudo.pdf";
    const Answer own = get(path, "Cookie: session=" + id.toLatin1() + "\r\n");
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(own.body, "%PDF-1.4");
    EXPECT_TRUE(own.head.contains("application/pdf"));
    EXPECT_EQ(get(path).status, 404);
    EXPECT_EQ(get(path, "Cookie: session=" + other.toLatin1() + "\r\n").status, 404);
    EXPECT_EQ(get("/cache/" + id.toLatin1() + "/..%2Fx", "Cookie: session=" + id.toLatin1() + "\r\n").status, 404);
}

QByteArray gunzip(const QByteArray &data)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out(1 << 20, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out.left(qsizetype(stream.total_out)) : QByteArray();
}

TEST_F(WebServerTest, StaticFilesAreRevalidatedAndGoCompressedToBrowsersThatAcceptIt)
{
    const QByteArray script = "// " + QByteArray(4000, 'x') + "\nvoid 0;\n";
    writeFile(files.path() + "/js/big.js", script);
    const Answer zipped = get("/files/js/big.js", "Accept-Encoding: gzip, deflate, br\r\n");
    ASSERT_EQ(zipped.status, 200);
    EXPECT_EQ(headerOf(zipped, "Content-Encoding"), "gzip");
    EXPECT_EQ(headerOf(zipped, "Vary"), "Accept-Encoding");
    EXPECT_LT(zipped.body.size(), script.size() / 4);
    EXPECT_EQ(gunzip(zipped.body), script);
    EXPECT_TRUE(zipped.head.contains("Content-Security-Policy: default-src 'self'"));
    const Answer plain = get("/files/js/big.js");
    ASSERT_EQ(plain.body, script);
    const QByteArray tag = headerOf(plain, "ETag");
    const QByteArray zippedTag = headerOf(zipped, "ETag");
    const QByteArray modified = headerOf(plain, "Last-Modified");
    ASSERT_FALSE(tag.isEmpty());
    EXPECT_NE(tag, zippedTag);   // two representations, two tags
    EXPECT_EQ(headerOf(plain, "Vary"), "Accept-Encoding");

    const struct {
        const char *what;
        QByteArray headers;
        int status;
        bool zipped;   // the compressed copy is the one chosen
    } cases[] = {
        {"no encoding named", "", 200, false},
        {"identity only", "Accept-Encoding: identity\r\n", 200, false},
        {"gzip refused with q=0", "Accept-Encoding: gzip;q=0, identity\r\n", 200, false},
        {"any coding", "Accept-Encoding: *\r\n", 200, true},
        {"gzip among others with a weight", "Accept-Encoding: br;q=1.0, gzip;q=0.8\r\n", 200, true},
        {"the plain copy's tag", "If-None-Match: " + tag + "\r\n", 304, false},
        {"the compressed copy's tag", "Accept-Encoding: gzip\r\nIf-None-Match: " + zippedTag + "\r\n", 304, true},
        {"a weak tag", "If-None-Match: W/" + tag + "\r\n", 304, false},
        {"the tag in a list", "If-None-Match: \"other\", " + tag + "\r\n", 304, false},
        {"any tag", "If-None-Match: *\r\n", 304, false},
        {"another tag", "If-None-Match: \"other\"\r\n", 200, false},
        {"a tag that differs wins over the date", "If-None-Match: \"other\"\r\nIf-Modified-Since: " + modified + "\r\n", 200, false},
        {"not modified since its date", "If-Modified-Since: " + modified + "\r\n", 304, false},
        {"modified since an older date", "If-Modified-Since: Mon, 01 Jan 2001 00:00:00 GMT\r\n", 200, false},
        {"a date that does not parse", "If-Modified-Since: ontem\r\n", 200, false},
    };
    for (const auto &c : cases) {
        const Answer a = get("/files/js/big.js", c.headers);
        EXPECT_EQ(a.status, c.status) << c.what;
        EXPECT_EQ(headerOf(a, "ETag"), c.zipped ? zippedTag : tag) << c.what;
        EXPECT_EQ(headerOf(a, "Content-Encoding"), c.zipped && c.status == 200 ? "gzip" : "") << c.what;
        if (c.status == 304)
            EXPECT_TRUE(a.body.isEmpty() && headerOf(a, "Content-Length").isEmpty()) << c.what;
        else
            EXPECT_EQ(c.zipped ? gunzip(a.body) : a.body, script) << c.what;
    }

    // A file that changed is sent again to the old tag.
    writeFile(files.path() + "/js/big.js", script + "void 1;\n");
    const Answer changed = get("/files/js/big.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(headerOf(changed, "ETag"), tag);
    // A file too small to gain from compression goes as it is.
    EXPECT_TRUE(headerOf(get("/files/js/b.js", "Accept-Encoding: gzip\r\n"), "Content-Encoding").isEmpty());
}

TEST_F(WebServerTest, TheIconIsServedFromTheFilesFolder)
{
    EXPECT_EQ(get("/favicon.ico").status, 404);
    writeFile(files.path() + "/favicon.ico", QByteArray("\0\0\1\0", 4) + QByteArray(60, '\1'));
    const Answer icon = get("/favicon.ico");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(headerOf(icon, "Content-Type"), "image/x-icon");
    EXPECT_TRUE(get("/?user=abc").body.contains("<link rel=\"icon\" href=\"/favicon.ico\">"));
}

TEST_F(WebServerTest, APageHearsBeatsAndABusyNoticeOnlyWhileAHandlerRunsLong)
{
    const QString id = newSession();
    Client page(port, id);
    ASSERT_TRUE(waitUntil([&] { return page.has("idle") && page.count("beat") >= 2; }));
    EXPECT_FALSE(page.has("busy"));

    const int main = page.idOf("MainForm");
    const int longButton = page.idOf("btnLong");

    // A question box waits for the user: the session is not busy.
    page.click(main, page.idOf("btnAsk"), 1);
    ASSERT_TRUE(waitUntil([&] { return page.has("form", "MessageBox"); }));
    const int box = page.idOf("MessageBox");
    const int no = page.idOf("button2");
    page.ops.clear();
    ASSERT_TRUE(waitUntil([&] { return page.count("beat") >= 4; }));
    EXPECT_FALSE(page.has("busy"));
    page.click(box, no, 2);
    ASSERT_TRUE(waitUntil([&] { return page.has("done"); }));

    // A handler that runs long: busy notices until it ends, beats again after.
    page.ops.clear();
    page.click(main, longButton, 3);
    ASSERT_TRUE(waitUntil([&] { return page.count("busy") >= 2; }));
    demo::releaseLongWork();
    ASSERT_TRUE(waitUntil([&] { return page.has("done"); }));
    page.ops.clear();
    ASSERT_TRUE(waitUntil([&] { return page.count("beat") >= 3; }));
    EXPECT_FALSE(page.has("busy"));
}

TEST_F(WebServerTest, ASessionEndsOnlyOnceItsPageIsKnownGone)
{
    struct Tab {
        const char *what;
        QString id;
        std::unique_ptr<Client> page;
        bool ends;
    };
    Tab tabs[] = {
        {"socket merely lost", newSession(), nullptr, false},
        {"page said it went away", newSession(), nullptr, true},
        {"named by a reloaded tab after its socket closed", newSession(), nullptr, true},
        {"named by a duplicated tab while still open", newSession(), nullptr, false},
    };
    for (Tab &t : tabs)
        t.page = std::make_unique<Client>(port, t.id);
    ASSERT_TRUE(waitUntil([&] { return std::all_of(std::begin(tabs), std::end(tabs), [](const Tab &t) { return t.page->has("idle"); }); }));
    auto &[lost, left, reloaded, duplicated] = tabs;

    Client duplicate(port, newSession(), {}, duplicated.id);
    reloaded.page->socket.close();
    ASSERT_TRUE(waitUntil([&] { return reloaded.page->closed; }));
    Client afterReload(port, newSession(), {}, reloaded.id);
    lost.page->socket.close();
    left.page->socket.sendTextMessage(R"({"page":"gone"})");
    left.page->socket.close();
    ASSERT_TRUE(waitUntil([&] { return duplicate.has("idle") && afterReload.has("idle") && lost.page->closed; }));

    // The lost socket closed first, so its grace time ran out before the others'.
    EXPECT_TRUE(waitUntil([&] { return !server->sessions().isLive(left.id) && !server->sessions().isLive(reloaded.id); }));
    for (const Tab &t : tabs)
        EXPECT_EQ(server->sessions().isLive(t.id), !t.ends) << t.what;
}

} // namespace
