/*
 * Answers plain HTTP through one handler function and passes WebSockets on as a signal.
 * ConnectionGate sorts the connections: upgrades go through its callback to the WebSocket server
 * and leave as newWebSocket, the rest reach Qt's HTTP server, which calls handleRequest(). There a
 * request is checked, handled and answered before the call returns, and its HttpConnection is then
 * told, so that it closes or waits for the next head. Nothing is accepted until listen() has
 * succeeded.
 */
#include "platform/web/http_server.h"

#include "platform/web/protocol.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

Q_LOGGING_CATEGORY(lcHttp, "web.http")

namespace web {

// The first match wins; an absent header and one sent empty both give an empty value.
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

} // namespace

class HttpServer::Impl : public QAbstractHttpServer {
public:
    // The gate only peeks at an upgrade's head, so the bytes are still in the socket when the
    // WebSocket server takes it over for the handshake.
    Impl(HttpServer *outer, Handler handler, const ConnectionLimits &limits)
        : m_handler(std::move(handler)), m_webSockets(QStringLiteral("web"), QWebSocketServer::NonSecureMode),
          m_tcp(new ConnectionGate(limits, [this](QTcpSocket *socket) { m_webSockets.handleConnection(socket); }))
    {
        // As a child, the gate is deleted by the QObject base destructor, after m_handler and
        // m_webSockets are gone, so its destructor must not use them.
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
        // bind() expects a server that already listens, so it comes after listen(). The port
        // returned is the one really taken, which matters when port 0 let the system choose.
        bind(m_tcp);
        return m_tcp->serverPort();
    }

    int openConnections() const { return m_tcp->open(); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        HttpResponse response;
        const auto method = request.method();
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
            response = HttpResponse::text(405, QStringLiteral("Method not allowed"));
            response.addHeader("Allow", "GET, HEAD");
        } else if (!request.body().isEmpty() || !request.value("content-length").isEmpty() ||
                   !request.value("transfer-encoding").isEmpty()) {
            // A Content-Length header leads here even when it says "0", because only an empty
            // value passes the test.
            response = HttpResponse::text(413, QStringLiteral("Request bodies are not accepted"));
        } else {
            HttpRequest r;
            r.path = request.url().path(QUrl::FullyDecoded);
            r.query = request.query();
            r.headers = request.headers();
            r.peer = request.remoteAddress();
            response = m_handler(r);
        }
        HttpConnection *connection = HttpConnection::of(socket);
        if (connection && connection->closesAfterAnswer())
            response.addHeader("Connection", "close");
        {
            QHttpServerResponder responder = makeResponder(request, socket);
            write(responder, method, response);
        }
        // This waits until the responder's scope has ended, because answered() may begin to
        // disconnect the socket or start the idle time for the next request.
        if (connection)
            connection->answered();
        return true;
    }

    // handleRequest() returns true on every path, so there is nothing to do here, but the base
    // class declares this pure virtual.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    static void write(QHttpServerResponder &responder, QHttpServerRequest::Method method, const HttpResponse &response)
    {
        responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
        for (const auto &[key, value] : securityHeaders)
            responder.writeHeader(key, value);
        // A Cache-Control set by the handler, in any letter case, takes the place of the no-store
        // default.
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
        // HEAD reports the size a GET would have: a 1200-byte page gives Content-Length 1200 and
        // no body. writeBody() is called even with nothing to send, as it also ends the header
        // block.
        const bool bodyless = method == QHttpServerRequest::Method::Head || response.status == 304;
        responder.writeBody(bodyless ? QByteArray() : response.body);
    }

    Handler m_handler;
    QWebSocketServer m_webSockets;
    ConnectionGate *m_tcp;
};

HttpServer::HttpServer(Handler handler, const ConnectionLimits &limits, QObject *parent)
    : QObject(parent), m_impl(std::make_unique<Impl>(this, std::move(handler), limits))
{
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::openConnections() const
{
    return m_impl->openConnections();
}

quint16 HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_impl->start(address, port);
}

} // namespace web
