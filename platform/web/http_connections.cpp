#include "platform/web/http_connections.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcConnections, "web.http")

namespace web {

namespace {

// Whether the connection may stay open after answering this request head.
bool keepsAlive(const QByteArray &head)
{
    const qsizetype lineEnd = head.indexOf("\r\n");
    const QByteArray requestLine = head.left(lineEnd);
    const bool http10 = requestLine.endsWith(" HTTP/1.0");
    bool close = false;
    bool keepAlive = false;
    for (const QByteArray &line : head.mid(lineEnd + 2).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).trimmed().toLower() != "connection")
            continue;
        for (const QByteArray &token : line.mid(colon + 1).split(',')) {
            const QByteArray t = token.trimmed().toLower();
            close = close || t == "close";
            keepAlive = keepAlive || t == "keep-alive";
        }
    }
    return !close && (!http10 || keepAlive);
}

} // namespace

// ---- HttpConnection ----

HttpConnection::HttpConnection(QTcpSocket *socket, const ConnectionLimits &limits,
                               std::function<void(const QByteArray &)> sorted)
    : QObject(socket), m_socket(socket), m_limits(limits), m_sorted(std::move(sorted)), m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        drop(m_state == State::AwaitingHead && m_request.isEmpty() ? "left idle" : "that did not finish in time");
    });
    m_deadline->start(m_limits.headTimeout);
    // Until its first head comes, the connection waits (the gate counts it from here).
    // Connected before the HTTP server's own slot, so it sees the bytes before they are taken.
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::bytesArrived);
    // A connection the client ended gives its place back at once.
    connect(socket, &QTcpSocket::disconnected, this, [socket] { socket->deleteLater(); });
    // A client still taking in a long answer is not idle.
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_state == State::AwaitingHead && m_request.isEmpty())
            m_deadline->start(m_limits.keepAliveIdle);
    });
}

HttpConnection *HttpConnection::of(QTcpSocket *socket)
{
    return socket->findChild<HttpConnection *>(QString(), Qt::FindDirectChildrenOnly);
}

void HttpConnection::bytesArrived()
{
    if (m_state == State::Sorting) {
        // Nobody reads yet: the whole request so far is in the socket.
        m_request = m_socket->peek(m_limits.maxHeadBytes + 1);
    } else {
        // The HTTP server reads everything at once; look at what it is about to take.
        m_request += m_socket->peek(m_socket->bytesAvailable()).mid(m_seen);
        m_seen = 0;
    }
    if (m_request.size() > m_limits.maxHeadBytes) {
        if (m_state == State::Sorting || m_state == State::AwaitingHead)
            refuseHead();
        else
            drop("that sent more than a request head without an answer");
        return;
    }
    if (m_state != State::Sorting && m_state != State::AwaitingHead)
        return; // the rest of a request already being answered
    const qsizetype end = m_request.indexOf("\r\n\r\n");
    if (end >= 0)
        headComplete(m_request.left(end + 4), m_request.size() - end - 4);
}

void HttpConnection::headComplete(const QByteArray &head, qsizetype behind)
{
    // Bytes behind the head are a body (refused anyway) or requests sent before
    // this one was answered: it is answered, and the connection ends.
    m_closeAfterAnswer = behind > 0 || !keepsAlive(head);
    // The answer follows at once; should the server not give one, the connection goes.
    m_deadline->start(m_limits.headTimeout);
    const bool first = m_state == State::Sorting;
    m_state = State::Answering;
    emit waitingChanged(false);
    if (first) {
        m_seen = m_socket->bytesAvailable();
        std::exchange(m_sorted, nullptr)(head);
    }
}

void HttpConnection::answered()
{
    m_request.clear();
    if (m_closeAfterAnswer) {
        m_state = State::Closing;
        m_deadline->start(m_limits.headTimeout); // for a client that never takes its answer
        m_socket->disconnectFromHost();
        return;
    }
    m_state = State::AwaitingHead;
    m_deadline->start(m_limits.keepAliveIdle);
    emit waitingChanged(true);
}

void HttpConnection::letGo()
{
    m_deadline->stop();
    disconnect(m_socket, nullptr, this, nullptr);
    setParent(nullptr);
    deleteLater();
}

void HttpConnection::refuseHead()
{
    // A request line that does not end within the limit is an address too long.
    const bool uriTooLong = m_request.left(m_limits.maxHeadBytes).indexOf("\r\n") < 0;
    qCInfo(lcConnections) << "answered a connection from" << m_socket->peerAddress().toString()
                          << (uriTooLong ? "whose address is too long" : "whose request head is too long");
    m_state = State::Closing;
    emit waitingChanged(false);
    m_request.clear();
    // Nobody reads this request any more, the HTTP server included; what still comes is
    // read and thrown away, so that closing does not reset the answer out of the client's hands.
    disconnect(m_socket, &QIODevice::readyRead, nullptr, nullptr);
    connect(m_socket, &QIODevice::readyRead, this, [this] { m_socket->skip(m_socket->bytesAvailable()); });
    m_socket->skip(m_socket->bytesAvailable());
    const QByteArray &page = uriTooLong ? m_limits.uriTooLongPage : m_limits.headTooLargePage;
    QByteArray answer = uriTooLong ? "HTTP/1.1 414 URI Too Long\r\n" : "HTTP/1.1 431 Request Header Fields Too Large\r\n";
    answer += "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.size()) +
        "\r\nConnection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
        "Content-Security-Policy: default-src 'none'\r\n\r\n" +
        page;
    // Once the answer is out, this side says it is done; the client then hangs up.
    connect(m_socket, &QIODevice::bytesWritten, this, [this] {
        if (m_socket->bytesToWrite() == 0)
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    });
    m_socket->write(answer);
    m_deadline->start(m_limits.headTimeout);
}

void HttpConnection::drop(const char *why)
{
    qCInfo(lcConnections) << "dropped a connection from" << m_socket->peerAddress().toString() << why;
    m_deadline->stop();
    m_socket->abort();
    // The HTTP server deletes its sockets as they close, but not one whose request it could not read.
    m_socket->deleteLater();
}

// ---- ConnectionGate ----

ConnectionGate::ConnectionGate(const ConnectionLimits &limits, std::function<void(QTcpSocket *)> upgrade,
                               QObject *parent)
    : QTcpServer(parent), m_limits(limits), m_upgrade(std::move(upgrade))
{
}

ConnectionGate::~ConnectionGate()
{
    // While the counts still exist: the sockets give their places back as they go (those
    // handed to WebSockets no longer count, and are freed here should their WebSocket not).
    qDeleteAll(findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly));
}

void ConnectionGate::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QHostAddress peer = socket->peerAddress();
    const QString address = ClientAddresses::keyOf(peer);
    // A reverse proxy brings every client: only the whole cap holds it.
    if (!m_limits.clients.isTrustedProxy(peer) && m_perAddress.value(address) >= m_limits.maxPerAddress &&
        !closeLongestWaiting(address)) {
        refuse(socket, address, "its address holds its share of the connections, each in a request");
        return;
    }
    if (m_count >= m_limits.maxConnections && !closeLongestWaiting({})) {
        refuse(socket, address, "the connection limit is reached, each in a request");
        return;
    }
    ++m_count;
    ++m_perAddress[address];
    Admitted &admitted = m_admitted[socket];
    admitted.address = address;
    admitted.counted = connect(socket, &QObject::destroyed, this, [this, socket] { release(socket); });
    // Answers are small and come in bursts; waiting to coalesce them only adds delay.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto *connection = new HttpConnection(socket, m_limits, [this, socket](const QByteArray &head) {
        static const QRegularExpression upgrade(QStringLiteral("\r\nupgrade:\\s*websocket\\s*\r\n"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (head.startsWith("GET ") && upgrade.match(QString::fromLatin1(head)).hasMatch()) {
            // The UI channel takes it from here: it no longer counts as an HTTP connection.
            release(socket);
            HttpConnection::of(socket)->letGo();
            // It stays our child: the WebSocket frees it when the page hangs up, but a
            // WebSocket deleted while still connected leaves it to us.
            m_upgrade(socket);
            return;
        }
        toHttpServer(socket);
    });
    connect(connection, &HttpConnection::waitingChanged, this, [this, socket](bool waits) { waiting(socket, waits); });
    waiting(socket, true);
}

void ConnectionGate::toHttpServer(QTcpSocket *socket)
{
    addPendingConnection(socket);
    emit newConnection();
    // The head is already here: tell the HTTP server, which listens from now on.
    QMetaObject::invokeMethod(
        socket, [socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void ConnectionGate::release(QTcpSocket *socket)
{
    const auto it = m_admitted.find(socket);
    if (it == m_admitted.end())
        return;
    disconnect(it->counted);
    if (it->waitTicket)
        m_waiting.erase(it->waitTicket);
    --m_count;
    if (--m_perAddress[it->address] <= 0)
        m_perAddress.remove(it->address);
    m_admitted.erase(it);
}

void ConnectionGate::waiting(QTcpSocket *socket, bool waits)
{
    const auto it = m_admitted.find(socket);
    if (it == m_admitted.end())
        return;
    if (it->waitTicket)
        m_waiting.erase(std::exchange(it->waitTicket, 0));
    if (waits) {
        it->waitTicket = ++m_tickets;
        m_waiting.emplace(it->waitTicket, socket);
    }
}

bool ConnectionGate::closeLongestWaiting(const QString &address)
{
    for (const auto &[ticket, socket] : m_waiting) {
        if (!address.isEmpty() && m_admitted.value(socket).address != address)
            continue;
        QTcpSocket *victim = socket;
        // Its place is free from now on, before the socket is gone.
        release(victim);
        if (m_closedWaiting++ % 100 == 0)
            qCInfo(lcConnections).noquote()
                << "closed the connection that waited longest for a request, from"
                << ClientAddresses::keyOf(victim->peerAddress()) << ", to admit a new one"
                << QStringLiteral("(%1 so far)").arg(m_closedWaiting);
        if (HttpConnection *connection = HttpConnection::of(victim))
            connection->drop("to admit a new one");
        return true;
    }
    return false;
}

void ConnectionGate::refuse(QTcpSocket *socket, const QString &address, const char *why)
{
    // One line per burst: a flood of connections must not flood the log.
    if (m_refused++ % 100 == 0)
        qCWarning(lcConnections).noquote()
            << "refused a connection from" << address << ":" << why << QStringLiteral("(%1 so far)").arg(m_refused);
    socket->abort();
    socket->deleteLater();
}

} // namespace web
