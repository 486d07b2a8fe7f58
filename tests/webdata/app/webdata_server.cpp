// The data-control test application on 127.0.0.1 for the browser tests, on a
// throw-away embedded database. Prints "port N" once it listens.

#include "webdata_app.h"

#include "platform/web/web_server.h"
#include "tests/support/serve_until_closed.h"
#include "tests/support/test_database.h"

#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testsupport::TestDatabase db(QStringLiteral("log"), {QStringLiteral("tests/webdata/pessoas.sql")});
    webdata::setDatabase(db.params());
    QTemporaryDir cache;
    web::ServerSettings settings;
    settings.title = QStringLiteral("Controles de dados");
    settings.filesFolder = QStringLiteral(BS_SOURCE_DIR "/files");
    settings.cacheRoot = cache.path();
    web::WebServer server(webdata::registry(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    return testsupport::ServeUntilInputCloses(app, port);
}
