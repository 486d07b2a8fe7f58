#pragma once
// web::HttpServer: our adapter over Qt's HTTP server (a preview API in Qt 6.4,
// so nothing else of ours includes it). It answers GET requests through one
// handler, refuses every other method and every request with a body, puts the
// security headers on every answer, and hands WebSocket upgrades on the same
// port to `newWebSocket`. Its connections are capped and watched as
// http_connections.h says. Lives on the main thread; the handler must not block.

#include "platform/web/http_connections.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QWebSocket;

namespace web {

struct HttpRequest {
    QString path; // decoded path, e.g. "/files/js/app.js"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QHostAddress peer;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static HttpResponse text(int status, const QString &text);
    void addHeader(const QByteArray &name, const QByteArray &value) { headers.append(qMakePair(name, value)); }
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    HttpServer(Handler handler, const ConnectionLimits &limits, QObject *parent = nullptr);
    ~HttpServer() override;

    // Listens on `address`; returns the port, 0 on failure.
    quint16 listen(const QHostAddress &address, quint16 port);
    // Connections admitted and not yet let go (WebSockets included).
    int openConnections() const;

signals:
    // A browser opened a WebSocket; the receiver takes ownership.
    void newWebSocket(QWebSocket *socket);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace web
