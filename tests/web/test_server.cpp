#include "test_server.h"

#include "web_client.h"

#include <QGuiApplication>

namespace webtest {

namespace {
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "web_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the test process
}
} // namespace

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
