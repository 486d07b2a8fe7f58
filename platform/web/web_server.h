#pragma once
// web::WebServer: the application's server: the page (from a template that
// lists the custom style and script files in order), the static files under
// css/ and js/ and the icon (see StaticFiles), each session's cache files
// (only to that session), and the WebSocket UI channel, all on one port. Runs
// on the main thread of a QGuiApplication; sessions run on their own threads
// (see Session).
//
// At construction it raises the process's open-file limit and caps the
// connections and sessions to what the process can hold (see Capacity); the
// settings it then keeps are the effective ones. Only the host names of the
// settings are answered (see HostCheck); without any, start() warns. A page
// load counts under its client's address, which a reverse proxy of the
// settings may name (see ClientAddresses).

#include "platform/web/client_address.h"
#include "platform/web/registry.h"
#include "platform/web/session_manager.h"
#include "platform/web/settings.h"

#include <QObject>

#include <memory>

class QWebSocket;

namespace web {

class HostCheck;
class HttpServer;
class StaticFiles;
struct HttpRequest;
struct HttpResponse;

class WebServer : public QObject {
    Q_OBJECT
public:
    WebServer(const ApplicationRegistry &registry, ServerSettings settings, QObject *parent = nullptr);
    ~WebServer() override;

    // Starts listening; returns the port, 0 on failure.
    quint16 start();
    quint16 port() const { return m_port; }
    SessionManager &sessions() { return *m_sessions; }
    const ServerSettings &settings() const { return m_settings; }
    int openConnections() const;

    // The application page for a new session (exposed for tests).
    QByteArray page(const QString &sessionId) const;

private:
    HttpResponse answer(const HttpRequest &request);
    HttpResponse cacheFile(const HttpRequest &request) const;
    void acceptSocket(QWebSocket *socket);
    void refuseSocket(QWebSocket *socket, const char *why);

    ServerSettings m_settings;
    ClientAddresses m_clients;
    std::unique_ptr<SessionManager> m_sessions;
    std::unique_ptr<StaticFiles> m_staticFiles;
    std::unique_ptr<HttpServer> m_http;
    std::unique_ptr<HostCheck> m_hosts;
    quint16 m_port = 0;
};

} // namespace web
