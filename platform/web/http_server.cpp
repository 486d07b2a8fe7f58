#include "platform/web/http_server.h"

#include "platform/web/protocol.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QRegularExpression>
#include <QWebSocket>
#include <QWebSocketServer>

Q_LOGGING_CATEGORY(lcHttp, "web.http")

namespace web {

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpResponse HttpResponse::text(int status, const QString &text)
{
    HttpResponse r;
    r.status = status;
    r.body = text.toUtf8();
    return r;
}

namespace {

// Every answer carries these; the page loads only its own scripts and styles.
const QList<QPair<QByteArray, QByteArray>> securityHeaders{
    {"Content-Security-Policy",
     "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
     "connect-src 'self'; frame-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'self'; "
     "frame-ancestors 'self'"},
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "SAMEORIGIN"},
    {"Referrer-Policy", "no-referrer"},
    {"Cross-Origin-Opener-Policy", "same-origin"},
    {"Permissions-Policy", "geolocation=(), microphone=(), camera=(self)"},
};

// Accepts connections up to a limit and sorts them by their first request:
// WebSocket upgrades go to `upgrade`, the rest to the HTTP server, which then
// drops a connection that sends more than a request head before it is answered
// (bodies are refused anyway). Qt 6.4's HTTP server does not hand upgrades on.
class SortingTcpServer : public QTcpServer {
public:
    SortingTcpServer(qint64 maxBytes, int maxConnections, int headTimeoutMs,
                     std::function<void(QTcpSocket *)> upgrade)
        : m_maxBytes(maxBytes), m_maxConnections(maxConnections), m_headTimeoutMs(headTimeoutMs),
          m_upgrade(std::move(upgrade))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Sockets taken over by a WebSocket lose every connection to us, so count the living ones.
        m_sockets.removeIf([](const QPointer<QTcpSocket> &s) { return s.isNull(); });
        if (m_sockets.size() >= m_maxConnections) {
            qCWarning(lcHttp) << "refused a connection: limit of" << m_maxConnections << "reached";
            socket->abort();
            socket->deleteLater();
            return;
        }
        m_sockets.append(socket);
        // Answers are small and come in bursts; waiting to coalesce them only adds delay.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto sorting = std::make_shared<QMetaObject::Connection>();
        *sorting = connect(socket, &QTcpSocket::readyRead, this, [this, socket, sorting] { sort(socket, *sorting); });
        // A client that hangs up before its first request head gives its slot back at once,
        // not at the time-out: otherwise quick connect-and-close loops fill the limit.
        connect(socket, &QTcpSocket::disconnected, socket, [socket, sorting] {
            if (*sorting) {
                QObject::disconnect(*sorting);
                socket->deleteLater();
            }
        });
        // A connection that never finishes its first request head only holds a slot.
        QTimer::singleShot(m_headTimeoutMs, socket, [socket, sorting] {
            if (*sorting) {
                qCWarning(lcHttp) << "dropped a connection from" << socket->peerAddress().toString()
                                  << "that sent no complete request";
                QObject::disconnect(*sorting);
                socket->abort();
                socket->deleteLater();
            }
        });
    }

private:
    // Looks at the request head without reading it, so the receiver gets it whole.
    void sort(QTcpSocket *socket, QMetaObject::Connection &sorting)
    {
        const QByteArray head = socket->peek(m_maxBytes + 1);
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head.size() > m_maxBytes) {
                qCWarning(lcHttp) << "dropped a connection from" << socket->peerAddress().toString()
                                  << "with an oversized request head";
                disconnect(sorting);
                sorting = {};
                socket->abort();
                socket->deleteLater();
            }
            return;
        }
        disconnect(sorting);
        sorting = {};
        static const QRegularExpression upgrade(QStringLiteral("\r\nupgrade:\\s*websocket\\s*\r\n"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (head.startsWith("GET ") && upgrade.match(QString::fromLatin1(head.left(end + 2))).hasMatch()) {
            // The WebSocket runs on it but does not own it: it stays ours, freed when the
            // peer hangs up or with the server at the latest (the WebSocket notices).
            m_upgrade(socket);
            return;
        }
        auto unanswered = std::make_shared<qint64>(0);
        // Connected before the HTTP server's own slot, so it sees the bytes first.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, unanswered] {
            *unanswered += socket->bytesAvailable();
            if (*unanswered > m_maxBytes) {
                qCWarning(lcHttp) << "dropped a connection from" << socket->peerAddress().toString()
                                  << "that sent" << *unanswered << "bytes without an answer";
                socket->abort();
            }
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [unanswered] { *unanswered = 0; });
        addPendingConnection(socket);
        emit newConnection();
        // The head is already here: tell the HTTP server, which listens from now on.
        emit socket->readyRead();
    }

    qint64 m_maxBytes;
    int m_maxConnections;
    int m_headTimeoutMs;
    std::function<void(QTcpSocket *)> m_upgrade;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace

class HttpServer::Impl : public QAbstractHttpServer {
public:
    Impl(HttpServer *outer, Handler handler, qint64 maxBytes, int maxConnections, int headTimeoutMs)
        : m_handler(std::move(handler)),
          m_webSockets(QStringLiteral("web"), QWebSocketServer::NonSecureMode),
          m_tcp(new SortingTcpServer(maxBytes, maxConnections, headTimeoutMs,
                                     [this](QTcpSocket *socket) { m_webSockets.handleConnection(socket); }))
    {
        m_tcp->setParent(this);
        m_webSockets.setParent(nullptr);
        connect(&m_webSockets, &QWebSocketServer::newConnection, outer, [this, outer] {
            while (m_webSockets.hasPendingConnections()) {
                QWebSocket *socket = m_webSockets.nextPendingConnection();
                socket->setMaxAllowedIncomingMessageSize(MaxEventBytes);
                socket->setMaxAllowedIncomingFrameSize(MaxEventBytes);
                emit outer->newWebSocket(socket);
            }
        });
    }

    quint16 start(const QHostAddress &address, quint16 port)
    {
        if (!m_tcp->listen(address, port))
            return 0;
        bind(m_tcp);
        return m_tcp->serverPort();
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        HttpResponse response;
        const auto method = request.method();
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
            response = HttpResponse::text(405, QStringLiteral("Method not allowed"));
            response.addHeader("Allow", "GET, HEAD");
        } else if (!request.body().isEmpty() || !request.value("content-length").isEmpty()
                   || !request.value("transfer-encoding").isEmpty()) {
            response = HttpResponse::text(413, QStringLiteral("Request bodies are not accepted"));
        } else {
            HttpRequest r;
            r.path = request.url().path(QUrl::FullyDecoded);
            r.query = request.query();
            r.headers = request.headers();
            r.peer = request.remoteAddress();
            response = m_handler(r);
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
        for (const auto &[key, value] : securityHeaders)
            responder.writeHeader(key, value);
        bool cacheControl = false;
        for (const auto &[key, value] : response.headers) {
            responder.writeHeader(key, value);
            cacheControl = cacheControl || key.compare("Cache-Control", Qt::CaseInsensitive) == 0;
        }
        if (!cacheControl)
            responder.writeHeader("Cache-Control", "no-store");
        // "Not modified" has no body, and its headers must not describe one the browser keeps.
        if (response.status != 304) {
            responder.writeHeader("Content-Type", response.contentType);
            responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
        }
        const bool bodyless = method == QHttpServerRequest::Method::Head || response.status == 304;
        responder.writeBody(bodyless ? QByteArray() : response.body);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    Handler m_handler;
    QWebSocketServer m_webSockets;
    SortingTcpServer *m_tcp;
};

HttpServer::HttpServer(Handler handler, qint64 maxRequestBytes, int maxConnections, int headTimeoutMs,
                       QObject *parent)
    : QObject(parent),
      m_impl(std::make_unique<Impl>(this, std::move(handler), maxRequestBytes, maxConnections, headTimeoutMs))
{
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_impl->start(address, port);
}

} // namespace web
