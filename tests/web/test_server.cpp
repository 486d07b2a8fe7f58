/*
 * Brings a server up inside the test process: the settings get their test defaults, the caller's
 * hook may then override them, and only afterwards is the server built and started.
 */
#include "test_server.h"

#include "web_client.h"

namespace webtest {

TestServer::TestServer(const web::ApplicationRegistry &registry, const std::function<void(web::ServerSettings &)> &tune)
{
    ensureApplication();
    web::ServerSettings settings;
    settings.filesFolder = QStringLiteral(BS_SOURCE_DIR "/files");
    settings.cacheRoot = m_cache.path();
    if (tune)
        tune(settings);
    m_server = std::make_unique<web::WebServer>(registry, settings);
    m_port = m_server->start();
}

TestServer::~TestServer() = default;

QString TestServer::newSession()
{
    return sessionOf(request(m_port, getRequest("/")));
}

} // namespace webtest
