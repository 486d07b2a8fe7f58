// The server over real loopback connections: the page, static and session
// files, refusals, and the WebSocket channel with its checks.

#include "demo_app.h"
#include "test_server.h"
#include "web_client.h"

#include "platform/web/session.h"
#include "platform/web/session_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>

using namespace web;
using namespace webtest;

namespace {

// Creates the folders above the file as needed and replaces a file that is already there. A failed
// ASSERT ends only this helper, not the test.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class WebServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The files cover what may be served and what may not: css and js are open, while a file
        // beside those folders and anything under node_modules must stay hidden.
        writeFile(files.path() + "/css/a.css", "body{}");
        writeFile(files.path() + "/js/b.js", "void 0;");
        writeFile(files.path() + "/secret.txt", "secret");
        writeFile(files.path() + "/js/node_modules/x.js", "x");
        server = std::make_unique<TestServer>(demo::registry(), [&](ServerSettings &settings) {
            // The angle brackets show whether the title is escaped on its way into the page.
            settings.title = "Teste <1>";
            settings.filesFolder = files.path();
            // One name has a version query, which must survive into the link, and one has no file
            // behind it, which must be left out.
            settings.customFiles = {"css/a.css?v=1712101010", "js/missing.js", "js/b.js"};
            // Short times keep the tests quick, and their order matters: several beats fit into
            // the time after which a busy notice is due, and a page counts as gone only after 200
            // ms.
            settings.heartbeatInterval = std::chrono::milliseconds(50);
            settings.busyNoticeAfter = std::chrono::milliseconds(100);
            settings.pageGoneGrace = std::chrono::milliseconds(200);
        });
        port = server->port();
        ASSERT_NE(port, 0);
    }

    // This member hides the free function of the same name, so the call has to name its namespace.
    HttpAnswer request(const QByteArray &raw) { return webtest::request(port, raw); }
    HttpAnswer get(const QByteArray &path, const QByteArray &extra = {}) { return request(getRequest(path, extra)); }
    QString newSession() { return server->newSession(); }
    web::SessionManager &sessions() { return server->sessions(); }

    // Declared before the server and so destroyed after it: the folder outlives the server that
    // reads from it.
    QTemporaryDir files;
    std::unique_ptr<TestServer> server;
    quint16 port = 0;
};

TEST_F(WebServerTest, PageListsTheCustomFilesInOrderWithSecurityHeaders)
{
    const HttpAnswer page = get("/?user=abc");
    ASSERT_EQ(page.status, 200);
    for (const char *header :
         {"Content-Security-Policy: default-src 'self'", "X-Content-Type-Options: nosniff",
          "X-Frame-Options: SAMEORIGIN", "Referrer-Policy: no-referrer", "Cache-Control: no-store"})
        EXPECT_TRUE(page.head.contains(header)) << header;
    EXPECT_TRUE(page.head.contains("HttpOnly; SameSite=Strict"));
    const qsizetype css = page.body.indexOf("/files/css/a.css?v=1712101010");
    const qsizetype js = page.body.indexOf("/files/js/b.js");
    // indexOf() gives -1 for a missing link, so these two checks prove both that the links are
    // there and that they keep the order of the settings.
    EXPECT_GT(css, 0);
    EXPECT_GT(js, css);
    EXPECT_FALSE(page.body.contains("missing.js"));
    EXPECT_TRUE(page.body.contains("<title>Teste &lt;1&gt;</title>"));
}

TEST_F(WebServerTest, RefusesOtherMethodsBodiesAndPathsOutsideTheFiles)
{
    // Methods other than GET are refused even with an empty body, and a GET is refused for having
    // one. The way up to secret.txt is tried plainly and as %2e%2e, which decodes to the same two
    // dots. Refused paths get the same 404 as a path that does not exist.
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

TEST_F(WebServerTest, AnOverlongHeadOrAddressGetsAShortPageAndTheConnectionCloses)
{
    // 17 KiB in the address alone gets 414, while the 64 KiB header of the first case gets 431, so
    // the server tells a long address from a long head.
    const QByteArray longLink = getRequest("/?user=" + QByteArray(17 * 1024, 'a'));
    const struct {
        const char *what;
        QByteArray before; // a request answered first on the same connection
        QByteArray request;
        int status;
        const char *text;
    } cases[] = {
        {"a head too long", {}, getRequest("/", "X-Big: " + QByteArray(64 * 1024, 'a') + "\r\n"), 431,
         "O pedido do navegador é grande demais para ser atendido."},
        {"an address too long", {}, longLink, 414,
         "O endereço pedido é longo demais. Abra o módulo novamente pelo sistema principal."},
        {"an address too long on a kept-alive connection", getRequest("/files/css/a.css"), longLink, 414,
         "O endereço pedido é longo demais."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto socket = connectFrom(port);
        ASSERT_TRUE(socket);
        // The third case needs a connection that has already served a request. Its answer must be
        // read before the next request is written, or readAnswer() below would return the old one.
        if (!c.before.isEmpty()) {
            socket->write(c.before);
            ASSERT_EQ(readAnswer(*socket).status, 200);
        }
        socket->write(c.request);
        const HttpAnswer a = readAnswer(*socket);
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.header("Content-Type"), "text/html; charset=utf-8");
        EXPECT_EQ(a.header("Connection"), "close");
        EXPECT_TRUE(a.body.startsWith("<!DOCTYPE html>\n<html lang=\"pt-BR\">"));
        EXPECT_TRUE(a.body.contains(c.text)) << a.body.constData();
        EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
    }
    // Only the offending connections were closed; a new one is served as usual.
    EXPECT_EQ(get("/files/css/a.css").status, 200);
}

TEST_F(WebServerTest, DropsAConnectionThatNeverFinishesItsHead)
{
    // A server of its own with a short wait for the head; the other tests keep the default,
    // which a busy machine never reaches between connecting and sending.
    TestServer impatient(demo::registry(), [&](ServerSettings &settings) {
        settings.filesFolder = files.path();
        settings.requestHeadTimeout = std::chrono::milliseconds(300);
    });
    ASSERT_NE(impatient.port(), 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, impatient.port());
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("GET / HTTP/1.1\r\nHost: x\r\n"); // and then nothing more
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    // The server dropped that one connection and still answers others.
    EXPECT_EQ(webtest::request(impatient.port(), getRequest("/files/css/a.css")).status, 200);
}

TEST_F(WebServerTest, ClientsThatHangUpBeforeTheirHeadGiveTheirSlotBack)
{
    TestServer small(demo::registry(), [&](ServerSettings &settings) {
        settings.filesFolder = files.path();
        // Six clients against two places: if a slot were not given back, the third client could
        // not be admitted and the wait for a count of 1 would fail.
        settings.maxConnections = 2;
        // Far longer than the test runs, so the head time-out cannot be what frees a slot.
        settings.requestHeadTimeout = std::chrono::minutes(5);
    });
    ASSERT_NE(small.port(), 0);
    // Each client is admitted before it hangs up, and its slot is back before the next one
    // comes: the gate counts on the server's side, which a client cannot see.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(waitUntil([&] { return small.server().openConnections() == 0; })) << i;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, small.port());
        ASSERT_TRUE(waitUntil([&] { return small.server().openConnections() == 1; })) << i;
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n");
        // The empty line that ends the head was never sent, so the server is still waiting for it
        // when the client leaves.
        socket.disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    }
    // Well before the head time-out the limit has room again.
    EXPECT_TRUE(waitUntil([&] { return small.server().openConnections() == 0; }));
    EXPECT_EQ(webtest::request(small.port(), getRequest("/files/css/a.css")).status, 200);
}

TEST_F(WebServerTest, WebSocketRunsEventsOfItsSession)
{
    const QString id = newSession();
    ASSERT_FALSE(id.isEmpty());
    PageClient page(port, id);
    ASSERT_TRUE(waitUntil([&] { return page.has("form", "MainForm"); }));
    // Control ids are learned from what the server sent, so the form must have arrived before they
    // are looked up.
    const int form = page.idOf("MainForm");
    const int button = page.idOf("btnCount");
    page.socket.sendTextMessage(
        QStringLiteral(R"({"seq":1,"form":%1,"control":%2,"type":"click"})").arg(form).arg(button));
    // The counter's label goes to "1" after one click, which proves that the event ran and that
    // its result came back on the same socket.
    EXPECT_TRUE(waitUntil([&] { return page.has("set", "\"text\":\"1\""); }));
}

TEST_F(WebServerTest, UnknownSessionIsToldToStartAfresh)
{
    // The server never handed out this id. The socket opens all the same, and the page is told
    // that its session has expired, so it can start again.
    PageClient page(port, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(waitUntil([&] { return page.has("expired"); }));
}

TEST_F(WebServerTest, WebSocketFromAnotherSiteIsRefused)
{
    const QString id = newSession();
    // The session id is a valid one, so the refusal can only come from the origin.
    PageClient page(port, id, "http://evil.example");
    EXPECT_TRUE(waitUntil([&] { return page.closed; }));
    EXPECT_FALSE(page.has("form"));
}

TEST_F(WebServerTest, CacheFilesGoOnlyToTheirOwnSession)
{
    const QString id = newSession();
    const QString other = newSession();
    PageClient page(port, id);
    PageClient otherPage(port, other);
    ASSERT_TRUE(waitUntil([&] { return page.has("idle") && otherPage.has("idle"); }));
    // Atomic because the session's thread sets it and the test's thread reads it.
    std::atomic<bool> written = false;
    // Session::current() means this session only on its own thread, so the cache folder is asked
    // for there.
    sessions().run(id, 100, [&] {
        QFile f(Session::current()->cacheFolder() + "/laudo.pdf");
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        written = true;
    });
    ASSERT_TRUE(waitUntil([&] { return written.load(); }));
    const QByteArray path = "/cache/" + id.toLatin1() + "/laudo.pdf";
    // The id stands both in the path and in the cookie, and the two must agree. Below, the right
    // path gets 404 without a cookie and with the cookie of another live session.
    const HttpAnswer own = get(path, "Cookie: session=" + id.toLatin1() + "\r\n");
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(own.body, "%PDF-1.4");
    EXPECT_TRUE(own.head.contains("application/pdf"));
    EXPECT_EQ(get(path).status, 404);
    EXPECT_EQ(get(path, "Cookie: session=" + other.toLatin1() + "\r\n").status, 404);
    // %2F is an encoded slash: decoded, the name would climb out of the session's folder, even for
    // its rightful owner.
    EXPECT_EQ(get("/cache/" + id.toLatin1() + "/..%2Fx", "Cookie: session=" + id.toLatin1() + "\r\n").status, 404);
}

// Unpacks a whole gzip body in one call. Broken, cut-off or too large data gives an empty array,
// so a comparison with the expected text fails.
QByteArray gunzip(const QByteArray &data)
{
    z_stream stream{};
    // 15 is the largest window zlib knows, and adding 16 makes it expect a gzip header in place of
    // its own.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    // Room for 1 MiB. Output beyond that would not reach Z_STREAM_END in the single call below.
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
    // One letter repeated 4000 times packs very well. The script has 4012 bytes, so the packed
    // body must stay under 1003.
    const QByteArray script = "// " + QByteArray(4000, 'x') + "\nvoid 0;\n";
    writeFile(files.path() + "/js/big.js", script);
    const HttpAnswer zipped = get("/files/js/big.js", "Accept-Encoding: gzip, deflate, br\r\n");
    ASSERT_EQ(zipped.status, 200);
    EXPECT_EQ(zipped.header("Content-Encoding"), "gzip");
    EXPECT_EQ(zipped.header("Vary"), "Accept-Encoding");
    EXPECT_LT(zipped.body.size(), script.size() / 4);
    EXPECT_EQ(gunzip(zipped.body), script);
    EXPECT_TRUE(zipped.head.contains("Content-Security-Policy: default-src 'self'"));
    const HttpAnswer plain = get("/files/js/big.js");
    ASSERT_EQ(plain.body, script);
    const QByteArray tag = plain.header("ETag");
    const QByteArray zippedTag = zipped.header("ETag");
    const QByteArray modified = plain.header("Last-Modified");
    ASSERT_FALSE(tag.isEmpty());
    EXPECT_NE(tag, zippedTag); // two representations, two tags
    // The plain answer names Accept-Encoding too, so that a cache between server and browser does
    // not hand one copy to a browser that asked for the other.
    EXPECT_EQ(plain.header("Vary"), "Accept-Encoding");

    // The headers first choose a copy, plain or compressed, and a tag is then compared with that
    // copy's own. When a tag and a date are both given, the tag decides: a different tag brings
    // 200 although the date alone would have brought 304.
    const struct {
        const char *what;
        QByteArray headers;
        int status;
        bool zipped; // the compressed copy is the one chosen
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
        {"a tag that differs wins over the date", "If-None-Match: \"other\"\r\nIf-Modified-Since: " + modified + "\r\n",
         200, false},
        {"not modified since its date", "If-Modified-Since: " + modified + "\r\n", 304, false},
        {"modified since an older date", "If-Modified-Since: Mon, 01 Jan 2001 00:00:00 GMT\r\n", 200, false},
        {"a date that does not parse", "If-Modified-Since: ontem\r\n", 200, false},
    };
    for (const auto &c : cases) {
        const HttpAnswer a = get("/files/js/big.js", c.headers);
        EXPECT_EQ(a.status, c.status) << c.what;
        // A 304 has to carry the tag of the copy it confirms, so this is checked for both
        // statuses.
        EXPECT_EQ(a.header("ETag"), c.zipped ? zippedTag : tag) << c.what;
        // A 304 has no body, so it names no encoding even when the compressed copy was chosen.
        EXPECT_EQ(a.header("Content-Encoding"), c.zipped && c.status == 200 ? "gzip" : "") << c.what;
        if (c.status == 304)
            EXPECT_TRUE(a.body.isEmpty() && a.header("Content-Length").isEmpty()) << c.what;
        else
            EXPECT_EQ(c.zipped ? gunzip(a.body) : a.body, script) << c.what;
    }

    // A file that changed is sent again to the old tag.
    writeFile(files.path() + "/js/big.js", script + "void 1;\n");
    // The same request got 304 before the file was rewritten, so the new content alone makes it
    // 200.
    const HttpAnswer changed = get("/files/js/big.js", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), tag);
    // A file too small to gain from compression goes as it is.
    EXPECT_TRUE(get("/files/js/b.js", "Accept-Encoding: gzip\r\n").header("Content-Encoding").isEmpty());
}

TEST_F(WebServerTest, TheIconIsServedFromTheFilesFolder)
{
    // Before the file exists the answer is 404. The same running server finds it once it is
    // written, so its absence is not remembered.
    EXPECT_EQ(get("/favicon.ico").status, 404);
    // The length 4 is given because the bytes contain zeros, at the first of which a plain C
    // string would end.
    writeFile(files.path() + "/favicon.ico", QByteArray("\0\0\1\0", 4) + QByteArray(60, '\1'));
    const HttpAnswer icon = get("/favicon.ico");
    EXPECT_EQ(icon.status, 200);
    EXPECT_EQ(icon.header("Content-Type"), "image/x-icon");
    EXPECT_TRUE(get("/?user=abc").body.contains("<link rel=\"icon\" href=\"/favicon.ico\">"));
}

TEST_F(WebServerTest, APageHearsBeatsAndABusyNoticeOnlyWhileAHandlerRunsLong)
{
    const QString id = newSession();
    PageClient page(port, id);
    // An idle session already sends beats, which must not bring a busy notice with them.
    ASSERT_TRUE(waitUntil([&] { return page.has("idle") && page.count("beat") >= 2; }));
    EXPECT_FALSE(page.has("busy"));

    const int main = page.idOf("MainForm");
    const int longButton = page.idOf("btnLong");

    // A question box waits for the user: the session is not busy.
    page.click(main, page.idOf("btnAsk"), 1);
    ASSERT_TRUE(waitUntil([&] { return page.has("form", "MessageBox"); }));
    const int box = page.idOf("MessageBox");
    const int no = page.idOf("button2");
    // Counting starts afresh here. Four beats 50 ms apart reach past the 100 ms after which a
    // notice is due, so a session wrongly taken for busy would show.
    page.ops.clear();
    ASSERT_TRUE(waitUntil([&] { return page.count("beat") >= 4; }));
    EXPECT_FALSE(page.has("busy"));
    // The first click's handler is still waiting on the box, yet the session has to take this
    // second event, or the box could never be answered.
    page.click(box, no, 2);
    ASSERT_TRUE(waitUntil([&] { return page.has("done"); }));

    // A handler that runs long: busy notices until it ends, beats again after.
    page.ops.clear();
    // This handler holds its session until releaseLongWork() is called, so the test and not the
    // clock decides how long it runs.
    page.click(main, longButton, 3);
    ASSERT_TRUE(waitUntil([&] { return page.count("busy") >= 2; }));
    demo::releaseLongWork();
    ASSERT_TRUE(waitUntil([&] { return page.has("done"); }));
    // Drops the notices already received, so that one sent after the handler ended would be seen.
    page.ops.clear();
    ASSERT_TRUE(waitUntil([&] { return page.count("beat") >= 3; }));
    EXPECT_FALSE(page.has("busy"));
}

TEST_F(WebServerTest, ASessionEndsOnlyOnceItsPageIsKnownGone)
{
    // One open page and whether its session should end. The rows of the table differ only in how
    // the page is left.
    struct Tab {
        const char *what;
        QString id;
        std::unique_ptr<PageClient> page;
        bool ends;
    };
    Tab tabs[] = {
        {"socket merely lost", newSession(), nullptr, false},
        {"page said it went away", newSession(), nullptr, true},
        {"named by its reloaded tab after its socket closed (resumed)", newSession(), nullptr, false},
        {"named by a duplicated tab while still open", newSession(), nullptr, false},
        {"named by its tab gone on to another link", newSession(), nullptr, true},
    };
    for (Tab &t : tabs)
        t.page = std::make_unique<PageClient>(port, t.id);
    // All five sessions must be up and attached before any is left, or a close could hit a socket
    // still connecting.
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(std::begin(tabs), std::end(tabs), [](const Tab &t) { return t.page->has("idle"); });
    }));
    // Names for the rows of the table, in its order: moving a row means changing these too.
    Tab &lost = tabs[0], &left = tabs[1], &reloaded = tabs[2], &duplicated = tabs[3], &elsewhere = tabs[4];

    // The last argument is the session this tab says it had before. Its owner still has an open
    // socket, so the newcomer must keep its own session.
    PageClient duplicate(port, newSession(), {}, duplicated.id);
    reloaded.page->socket.close();
    elsewhere.page->socket.close();
    // Both closes must be complete before the next tabs name these sessions; until then the old
    // page still looks open, as in the duplicated case.
    ASSERT_TRUE(waitUntil([&] { return reloaded.page->closed && elsewhere.page->closed; }));
    PageClient afterReload(port, newSession(), {}, reloaded.id);
    // This tab loaded a different link, so its old session is of no more use and ends, whereas the
    // reloaded tab above gets its old one back.
    PageClient otherLink(port, sessionOf(get("/?user=other")), {}, elsewhere.id);
    lost.page->socket.close();
    // The message is what tells leaving from losing the connection. It goes out before the close,
    // as nothing can be sent after it.
    left.page->socket.sendTextMessage(R"({"page":"gone"})");
    left.page->socket.close();
    ASSERT_TRUE(waitUntil([&] {
        return duplicate.has("idle") && afterReload.has("idle") && otherLink.has("idle") && lost.page->closed;
    }));
    // The reloaded tab is told the id of its old session to go on with; the duplicated one below
    // hears of no such change.
    EXPECT_TRUE(afterReload.has("session", reloaded.id));
    EXPECT_FALSE(duplicate.has("session"));

    // The lost socket closed first, so its grace time ran out before the others'.
    EXPECT_TRUE(waitUntil([&] { return !sessions().isLive(left.id) && !sessions().isLive(elsewhere.id); }));
    // Checked once the two sessions due to end are gone, so the three others have had their chance
    // to end wrongly.
    for (const Tab &t : tabs)
        EXPECT_EQ(sessions().isLive(t.id), !t.ends) << t.what;
}

} // namespace
