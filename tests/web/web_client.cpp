/*
 * Plays the browser's side of the tests. A plain request connects, writes its raw text and reads
 * one answer; the session id cut from that page then goes into the URL of either WebSocket client.
 * PageClient stores the server's operations in arrival order, and its queries scan that list
 * afresh, so they tell only what has arrived by the time of the call. SilentSocket writes its own
 * handshake and frames, and stops reading after the handshake.
 */
#include "web_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

namespace webtest {

// Splitting at the line feed leaves a carriage return on each line, which trimming removes. The
// first match wins, and a missing header gives the same empty result as one without a value.
QByteArray HttpAnswer::header(const QByteArray &name) const
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Ends on the first of these: the announced body is complete, the head is complete but announces
// no length, the peer is gone before the head ended, or `ms` has passed. A body still short at the
// time limit is returned as far as it came.
HttpAnswer readAnswer(QTcpSocket &socket, int ms)
{
    QByteArray data;
    waitUntil(
        [&] {
            // readAll() empties the socket, so the bytes must add up in `data` from one poll to
            // the next.
            data += socket.readAll();
            const qsizetype end = data.indexOf("\r\n\r\n");
            if (end < 0)
                return socket.state() != QAbstractSocket::ConnectedState;
            static const QRegularExpression length("content-length: *(\\d+)",
                                                   QRegularExpression::CaseInsensitiveOption);
            const auto m = length.match(QString::fromLatin1(data.left(end)));
            // With the head ending at 120 and a length of 50, the answer is whole at 120 + 4 + 50
            // = 174 bytes; the 4 are the blank line's.
            return !m.hasMatch() || data.size() >= end + 4 + m.captured(1).toInt();
        },
        std::chrono::milliseconds(ms));
    HttpAnswer a;
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (!data.startsWith("HTTP/1.1 ") || end < 0)
        return a;
    // "HTTP/1.1 " takes nine characters, so the three status digits start at index 9.
    a.status = data.mid(9, 3).toInt();
    a.head = data.left(end);
    a.body = data.mid(end + 4);
    return a;
}

std::unique_ptr<QTcpSocket> connectFrom(quint16 port, const QHostAddress &from)
{
    auto socket = std::make_unique<QTcpSocket>();
    if (from != QHostAddress::LocalHost && !socket->bind(from))
        return nullptr;
    // A flag and not the socket's state, because a connection closed at once may be unconnected
    // again before the condition is next tested.
    bool connected = false;
    QObject::connect(socket.get(), &QTcpSocket::connected, [&] { connected = true; });
    socket->connectToHost(QHostAddress::LocalHost, port);
    // A connection the server refuses is made all the same, and closed at once.
    if (!waitUntil([&] { return connected || socket->state() == QAbstractSocket::UnconnectedState; }) || !connected)
        return nullptr;
    // The handler holds a reference to the local `connected`, and the socket outlives this
    // function, so the link must be cut before returning.
    QObject::disconnect(socket.get(), &QTcpSocket::connected, nullptr, nullptr);
    return socket;
}

// The connection ends with this call, as the socket is local. Status 0 also stands for a
// connection that was not made and for a head that did not arrive in time.
HttpAnswer request(quint16 port, const QByteArray &raw, const QHostAddress &from)
{
    auto socket = connectFrom(port, from);
    if (!socket)
        return {};
    socket->write(raw);
    return readAnswer(*socket);
}

// `extra` has to be whole header lines, each with its own \r\n, since the last \r\n added here is
// the blank line that ends the head.
QByteArray getRequest(const QByteArray &path, const QByteArray &extra)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

QString sessionOf(const HttpAnswer &page)
{
    // The id sits in JSON escaped for HTML, hence &quot; for the quotes. Without exactly 32
    // lower-case hex digits nothing matches, and the capture is empty.
    return QRegularExpression("session&quot;:&quot;([0-9a-f]{32})").match(QString::fromUtf8(page.body)).captured(1);
}

// ---- PageClient ----

PageClient::PageClient(quint16 port, const QString &session, const QString &origin, const QString &previous)
    : socket(origin)
{
    // Flattens each batch into `ops`; a message that is not JSON or has no "ops" array adds
    // nothing.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
        for (const auto &op : QJsonDocument::fromJson(text.toUtf8()).object().value("ops").toArray())
            ops.append(op.toObject());
    });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?session=%2%3")
                         .arg(port)
                         .arg(session, previous.isEmpty() ? QString() : QStringLiteral("&previous=") + previous)));
}

int PageClient::count(const QString &op) const
{
    return int(
        std::count_if(ops.begin(), ops.end(), [&](const QJsonObject &o) { return o.value("op").toString() == op; }));
}

// `contains` is looked for in the compact JSON, which has no spaces and sorts its keys, so it has
// to be written like "id":5.
bool PageClient::has(const QString &op, const QString &contains) const
{
    for (const auto &o : ops)
        if (o.value("op").toString() == op &&
            (contains.isEmpty() || QJsonDocument(o).toJson(QJsonDocument::Compact).contains(contains.toUtf8())))
            return true;
    return false;
}

void PageClient::send(const QJsonObject &event)
{
    socket.sendTextMessage(QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
}

void PageClient::click(int form, int control, qint64 seq)
{
    send(QJsonObject{{"seq", double(seq)}, {"form", form}, {"control", control}, {"type", "click"}});
}

// Within one form the first match, depth first, is taken; across forms the last one received wins.
// Later "set" operations are not merged in, so properties are as that tree gave them.
QJsonObject PageClient::node(const QString &name) const
{
    std::function<QJsonObject(const QJsonObject &)> search = [&](const QJsonObject &n) {
        if (n.value("name").toString() == name)
            return n;
        for (const auto &child : n.value("children").toArray())
            if (QJsonObject found = search(child.toObject()); !found.isEmpty())
                return found;
        return QJsonObject();
    };
    QJsonObject latest;
    for (const auto &o : ops)
        if (o.value("op").toString() == "form")
            if (QJsonObject found = search(o.value("form").toObject()); !found.isEmpty())
                latest = found;
    return latest;
}

// Looks only at the menu's direct items, not at those nested in them, and gives 0 when none has
// the name.
int PageClient::itemOf(const QString &menu, const QString &item) const
{
    for (const auto &i : node(menu).value("items").toArray())
        if (i.toObject().value("name").toString() == item)
            return i.toObject().value("id").toInt();
    return 0;
}

QString PageClient::textOf(const QString &name) const
{
    const int id = idOf(name);
    QJsonValue text;
    // The trees and the changes, in the order they came.
    for (const auto &o : ops) {
        const QString op = o.value("op").toString();
        if (op == "form") {
            std::function<void(const QJsonObject &)> search = [&](const QJsonObject &n) {
                // A later tree replaces the text even when its node has no "text", which then
                // reads as empty.
                if (n.value("id").toInt() == id)
                    text = n.value("text");
                for (const auto &child : n.value("children").toArray())
                    search(child.toObject());
            };
            search(o.value("form").toObject());
        } else if (op == "set" && o.value("id").toInt() == id && o.value("props").toObject().contains("text")) {
            text = o.value("props").toObject().value("text");
        }
    }
    return text.toString();
}

int PageClient::doneOf(qint64 seq) const
{
    for (const auto &o : ops)
        if (o.value("op").toString() == "done" && qint64(o.value("seq").toDouble()) == seq)
            return o.value("ok").toBool() ? 1 : 0;
    return -1;
}

// The highest number wins, not the latest arrival; -1 means that no "idle" has come.
qint64 PageClient::idleSeq() const
{
    qint64 seq = -1;
    for (const auto &o : ops)
        if (o.value("op").toString() == "idle")
            seq = std::max(seq, qint64(o.value("seq").toDouble()));
    return seq;
}

// ---- SilentSocket ----

namespace {
// A client's frame: masked, as the protocol asks of clients.
QByteArray textFrame(const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(0x81));
    const qsizetype n = payload.size();
    // Lengths to 125 fit in this byte; 126 announces two length bytes and 127 eight, high byte
    // first. A payload of 300 gives 0xFE 0x01 0x2C.
    if (n < 126) {
        frame.append(char(0x80 | n));
    } else if (n < 65536) {
        frame.append(char(0x80 | 126));
        frame.append(char(n >> 8));
        frame.append(char(n & 0xff));
    } else {
        frame.append(char(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(char((quint64(n) >> shift) & 0xff));
    }
    const quint32 key = QRandomGenerator::global()->generate();
    const char mask[4] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
    frame.append(mask, 4);
    for (qsizetype i = 0; i < n; ++i)
        frame.append(char(payload[i] ^ mask[i % 4]));
    return frame;
}
} // namespace

SilentSocket::SilentSocket(quint16 port, const QString &session)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!waitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }))
        return;
    // Little room on this side, so that what the server sends soon waits on the server.
    m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    m_socket.write(QStringLiteral("GET /ws?session=%1 HTTP/1.1\r\nHost: 127.0.0.1:%2\r\nUpgrade: websocket\r\n"
                                  "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n")
                       .arg(session)
                       .arg(port)
                       .toLatin1());
    // The handshake's answer is the last thing read; the first batch may come with it.
    QByteArray answer;
    // Reads byte by byte so as to stop right at the blank line. An empty read adds nothing, and
    // the next poll tries again.
    m_open = waitUntil([&] {
                 answer += m_socket.read(1);
                 return answer.endsWith("\r\n\r\n");
             }) &&
        answer.startsWith("HTTP/1.1 101");
    // Qt stops taking bytes from the kernel once its own buffer is full, so what follows backs up
    // towards the server.
    m_socket.setReadBufferSize(1);
}

bool SilentSocket::isOpen() const
{
    if (!m_open || m_socket.state() != QAbstractSocket::ConnectedState)
        return false;
    // Reading nothing, the socket would not notice the server's end: ask the kernel.
    tcp_info info{};
    socklen_t size = sizeof info;
    // The server's close moves the kernel's state out of ESTABLISHED even while Qt still reports a
    // connected socket.
    return getsockopt(int(m_socket.socketDescriptor()), IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
        info.tcpi_state == TCP_ESTABLISHED;
}

// True means that the connection still stood after the wait, not that the server has read the
// frame.
bool SilentSocket::send(const QByteArray &text)
{
    if (!isOpen())
        return false;
    m_socket.write(textFrame(text));
    // What this side buffers is not what the test measures: let it leave first.
    waitUntil([&] { return m_socket.bytesToWrite() == 0 || !isOpen(); });
    return isOpen();
}

} // namespace webtest
