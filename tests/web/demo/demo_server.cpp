// The demo application served on 127.0.0.1 for the browser tests and for the
// tests that need the server in a process of its own (its limits, its memory).
// Prints "port N" once it listens; serves the repository's files folder. An
// optional first argument sets the session time-out in milliseconds. Pages hear
// from it often and a page left behind ends soon, so the tests of the
// connection state run in moments. Options: --guard serves the guard screen
// instead of the demo; --max-outgoing-kb and --max-pending-events set those
// limits. Standard input: a line "release" ends the demo's long handler;
// closing it stops the server.

#include "demo_app.h"
#include "guard_form.h"

#include "platform/web/web_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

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
    QCommandLineParser options;
    const QCommandLineOption guard(QStringLiteral("guard"));
    const QCommandLineOption maxOutgoing(QStringLiteral("max-outgoing-kb"), {}, QStringLiteral("kb"));
    const QCommandLineOption maxPending(QStringLiteral("max-pending-events"), {}, QStringLiteral("n"));
    options.addOptions({guard, maxOutgoing, maxPending});
    options.addPositionalArgument(QStringLiteral("timeout"), {});
    options.process(app);
    if (!options.positionalArguments().isEmpty())
        settings.sessionTimeout = std::chrono::milliseconds(options.positionalArguments().first().toLongLong());
    if (options.isSet(maxOutgoing))
        settings.maxOutgoingBytes = options.value(maxOutgoing).toLongLong() * 1024;
    if (options.isSet(maxPending))
        settings.maxPendingEvents = options.value(maxPending).toInt();
    // Slow enough that a loaded test machine does not miss three beats in a row.
    settings.heartbeatInterval = std::chrono::milliseconds(500);
    settings.busyNoticeAfter = std::chrono::milliseconds(200);
    settings.pageGoneGrace = std::chrono::milliseconds(500);
    web::WebServer server(options.isSet(guard) ? demo::guardRegistry() : demo::registry(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    std::printf("port %u\n", unsigned(port));
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray lines;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        lines.append(buffer, n);
        for (qsizetype end; (end = lines.indexOf('\n')) >= 0; lines.remove(0, end + 1))
            if (lines.left(end).trimmed() == "release")
                demo::releaseLongWork();
    });
    return app.exec();
}
