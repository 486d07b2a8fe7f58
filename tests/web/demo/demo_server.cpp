// The demo application served on 127.0.0.1 for the browser tests and for the
// tests that need the server in a process of its own (its limits, its memory).
// Prints "port N" once it listens; serves the repository's files folder. An
// optional first argument sets the session time-out in milliseconds. Pages hear
// from it often and a page left behind ends soon, so the tests of the
// connection state run in moments. Options: --guard serves the guard screen
// instead of the demo; --max-outgoing-kb and --max-pending-events set those
// limits; --signed-links tells links apart by their "sig" parameter;
// --trusted-proxy, --max-pending-pages and --max-pending-pages-per-address set
// those settings; --patient-sockets keeps idle connections for minutes.
// Standard input, a command a line: "release" ends the demo's long handler;
// "advance MS" moves the sessions' clock on (graces and time-outs pass without
// waiting for them); "counters" prints a line "counters sessions=N attached=N
// pending=N connections=N" of the server's own counts. Closing it stops the server.

#include "demo_app.h"
#include "guard_form.h"

#include "platform/web/session_manager.h"
#include "platform/web/web_server.h"

#include <QCommandLineParser>
#include <QDateTime>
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
    const QCommandLineOption signedLinks(QStringLiteral("signed-links"));
    const QCommandLineOption trustedProxy(QStringLiteral("trusted-proxy"), {}, QStringLiteral("address"));
    const QCommandLineOption pendingPages(QStringLiteral("max-pending-pages"), {}, QStringLiteral("n"));
    const QCommandLineOption pendingPerAddress(QStringLiteral("max-pending-pages-per-address"), {},
                                               QStringLiteral("n"));
    const QCommandLineOption patientSockets(QStringLiteral("patient-sockets"));
    options.addOptions(
        {guard, maxOutgoing, maxPending, signedLinks, trustedProxy, pendingPages, pendingPerAddress, patientSockets});
    options.addPositionalArgument(QStringLiteral("timeout"), {});
    options.process(app);
    if (!options.positionalArguments().isEmpty())
        settings.sessionTimeout = std::chrono::milliseconds(options.positionalArguments().first().toLongLong());
    if (options.isSet(maxOutgoing))
        settings.maxOutgoingBytes = options.value(maxOutgoing).toLongLong() * 1024;
    if (options.isSet(maxPending))
        settings.maxPendingEvents = options.value(maxPending).toInt();
    if (options.isSet(signedLinks))
        settings.linkOf = [](const QUrlQuery &parameters) { return parameters.queryItemValue(QStringLiteral("sig")); };
    settings.trustedProxies = options.values(trustedProxy);
    if (options.isSet(pendingPages))
        settings.maxPendingPages = options.value(pendingPages).toInt();
    if (options.isSet(pendingPerAddress))
        settings.maxPendingPagesPerAddress = options.value(pendingPerAddress).toInt();
    if (options.isSet(patientSockets)) {
        settings.keepAliveIdle = std::chrono::minutes(5);
        settings.requestHeadTimeout = std::chrono::minutes(5);
    }
    // Slow enough that a loaded test machine does not miss three beats in a row.
    settings.heartbeatInterval = std::chrono::milliseconds(500);
    settings.busyNoticeAfter = std::chrono::milliseconds(200);
    // Long enough for a reload on a slow sanitized build to resume its session; short enough
    // that a walk sees a page left for good end its session soon.
    settings.pageGoneGrace = std::chrono::milliseconds(2000);
    web::WebServer server(options.isSet(guard) ? demo::guardRegistry() : demo::registry(), settings);
    const quint16 port = server.start();
    if (!port)
        return 1;
    std::printf("port %u\n", unsigned(port));
    std::fflush(stdout);
    qint64 clockAhead = 0;
    server.sessions().setClock([&clockAhead] { return QDateTime::currentMSecsSinceEpoch() + clockAhead; });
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
        for (qsizetype end; (end = lines.indexOf('\n')) >= 0; lines.remove(0, end + 1)) {
            const QList<QByteArray> words = lines.left(end).simplified().split(' ');
            if (words.first() == "release") {
                demo::releaseLongWork();
            } else if (words.first() == "advance" && words.size() == 2) {
                clockAhead += words.at(1).toLongLong();
            } else if (words.first() == "counters") {
                web::SessionManager &sessions = server.sessions();
                std::printf("counters sessions=%d attached=%d pending=%d connections=%d\n", sessions.sessionCount(),
                            sessions.attachedCount(), sessions.pendingPageCount(), server.openConnections());
                std::fflush(stdout);
            }
        }
    });
    return app.exec();
}
