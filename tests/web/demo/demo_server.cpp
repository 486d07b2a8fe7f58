// The demo application served on 127.0.0.1 for the browser tests. Prints
// "port N" once it listens; serves the repository's files folder. An optional
// first argument sets the session time-out in milliseconds.

#include "demo_app.h"

#include "platform/web/web_server.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir cache;
    web::ServerSettings settings;
    settings.title = QStringLiteral("Demonstração");
    settings.filesFolder = QStringLiteral(BS_SOURCE_DIR "/files");
    settings.cacheRoot = cache.path();
    settings.customFiles = {QStringLiteral("css/missing.css?v=1")};
    settings.endPageTemplate = QStringLiteral("<div class=\"end-page\"><p>[###message###]</p>"
                                              "<a href=\"[###url###]\">Reiniciar Aplicação</a></div>");
    if (argc > 1)
        settings.sessionTimeout = std::chrono::milliseconds(std::atoll(argv[1]));
    web::WebServer server(demo::registry(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    std::printf("port %u\n", unsigned(port));
    std::fflush(stdout);
    return app.exec();
}
