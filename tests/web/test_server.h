#pragma once
// A WebServer started by a test in its own process, on 127.0.0.1 and a free
// port, with the repository's files folder and a cache folder of its own.

#include "platform/web/registry.h"
#include "platform/web/settings.h"
#include "platform/web/web_server.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace webtest {

class TestServer {
public:
    explicit TestServer(const web::ApplicationRegistry &registry,
                        const std::function<void(web::ServerSettings &)> &tune = {});
    ~TestServer();

    quint16 port() const { return m_port; }
    web::WebServer &server() { return *m_server; }
    web::SessionManager &sessions() { return m_server->sessions(); }
    // A page load's session id; empty when the server refused it.
    QString newSession();

private:
    QTemporaryDir m_cache;
    std::unique_ptr<web::WebServer> m_server;
    quint16 m_port = 0;
};

} // namespace webtest
