// What a client may send first on a connection: each input goes, as it is, to the
// application's real server (HTTP and WebSocket on one port, the page, the static files
// and the session cache files) over a fresh loopback connection, which the client then
// half-closes. The server sorts the connection by its first request head, answers or
// drops it, and must close it once the client has nothing more to say.
//
// Findings: any crash or sanitizer report; a connection the server keeps open after the
// client's end (it would hold a slot of the connection limit forever).

#include "fuzz/fuzz_form.h"

#include "platform/web/web_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

namespace {

web::WebServer *server = nullptr;

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

template <class Pred> bool runUntil(Pred done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    web::ServerSettings settings;
    settings.filesFolder = QStringLiteral(BS_SOURCE_DIR "/files");
    settings.cacheRoot = QDir::tempPath() + QStringLiteral("/bs-fuzz-http-%1").arg(QCoreApplication::applicationPid());
    server = new web::WebServer(fuzzapp::registry(), settings);
    if (!server->start())
        finding("the server does not listen");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server->port());
    if (!runUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 10000))
        finding("no connection to the server");
    client.write(reinterpret_cast<const char *>(data), qint64(size));
    if (!runUntil([&] { return client.bytesToWrite() == 0 || client.state() != QAbstractSocket::ConnectedState; },
                  10000))
        finding("the server reads nothing");
    ::shutdown(int(client.socketDescriptor()), SHUT_WR);
    // Answers are read and thrown away; the server must end the connection.
    if (!runUntil(
            [&] {
                client.readAll();
                return client.state() == QAbstractSocket::UnconnectedState;
            },
            10000))
        finding("the server keeps a connection the client has ended");
    return 0;
}
