#include "firebird_server.h"
#include "platform/firebird/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <chrono>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {
namespace {

const QString installDir = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

[[noreturn]] void fail(const QString &why)
{
    throw fb::Error::usage(QStringLiteral("test server: ") + why);
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        fail(QStringLiteral("cannot write ") + path);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString sqlText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QProcessEnvironment serverEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root);
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

} // namespace

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::serverBinary()
{
    const QString binary = QStringLiteral("/usr/sbin/firebird");
    return QFileInfo(binary).isExecutable() ? binary : QString();
}

QString FirebirdServer::location(const QString &file) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(port_).arg(dataDir(), file);
}

fb::ConnectionParams FirebirdServer::serveCopyOf(const QString &source, const QString &file) const
{
    const QString copy = dataDir() + u'/' + file;
    if (!QFile::copy(source, copy))
        throw std::runtime_error(("no copy of " + source + " in the server's data folder").toStdString());
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    fb::ConnectionParams params;
    params.location = location(file);
    params.password = password_;
    return params;
}

// The configuration is written before anything runs under this root: without it the
// engine would fall back to the installation's security database. Port 0 by service
// name lets the system pick a free port when the server binds it, so no other process
// can take the port between choosing and binding.
void FirebirdServer::prepareRoot()
{
    if (!root_.isValid())
        fail(QStringLiteral("no temporary folder"));
    const QDir root(root_.path());
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    // The installed messages, character sets and engine plugins; our own configuration.
    for (const char *entry : {"firebird.msg", "plugins", "plugins.conf", "lib", "UDF"}) {
        const QString target = installDir + u'/' + QLatin1String(entry);
        if (QFileInfo::exists(target) && !QFile::link(target, root.filePath(QLatin1String(entry))))
            fail(QStringLiteral("cannot link ") + target);
    }
    // The character-set module is refused when reached through a symbolic link: copy it.
    root.mkpath(QStringLiteral("intl"));
    for (const char *entry : {"intl/libfbintl.so", "intl/fbintl.conf"}) {
        const QString source = installDir + u'/' + QLatin1String(entry);
        if (!QFile::copy(source, root.filePath(QLatin1String(entry))))
            fail(QStringLiteral("cannot copy ") + source);
    }
    writeFile(root.filePath(QStringLiteral("databases.conf")), QByteArray());
    writeFile(root.filePath(QStringLiteral("firebird.conf")),
              QStringLiteral("RemoteServicePort = 0\n"
                             "RemoteServiceName = 0\n"
                             "RemoteBindAddress = 127.0.0.1\n"
                             "SecurityDatabase = %1/security3.fdb\n"
                             "ServerMode = Super\n"
                             "UdfAccess = None\n")
                  .arg(root_.path())
                  .toUtf8());
}

// A new security database holding only SYSDBA, with a password only this test knows,
// made through the embedded engine under our own root (the password goes through the
// pipe, never on a command line).
void FirebirdServer::createSecurityDatabase()
{
    password_ = QUuid::createUuid().toString(QUuid::Id128).left(20);
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(root_.path()));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!isql.waitForStarted(60000))
        fail(QStringLiteral("isql-fb does not start"));
    isql.write(QStringLiteral("CREATE DATABASE %1 USER SYSDBA;\n"
                              "CREATE USER SYSDBA PASSWORD %2 USING PLUGIN Srp;\n"
                              "COMMIT;\n")
                   .arg(sqlText(root_.path() + QStringLiteral("/security3.fdb")), sqlText(password_))
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(120000) || isql.exitCode() != 0)
        fail(QStringLiteral("cannot create the security database: ") + QString::fromLocal8Bit(isql.readAll()));
}

// The TCP port the server process listens on, from the kernel's tables; 0 while none.
int FirebirdServer::listeningPort() const
{
    const QString proc = QStringLiteral("/proc/%1/").arg(process_.processId());
    // The process's open sockets: its descriptors are links named "socket:[INODE]".
    QList<QByteArray> sockets;
    const QDir fds(proc + QStringLiteral("fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1);
        const QByteArray link(target, n > 0 ? n : 0);
        if (link.startsWith("socket:["))
            sockets.append(link.mid(8).chopped(1));
    }
    // Lines of /proc/PID/net/tcp: "sl local_address rem_address st ... uid timeout inode";
    // state 0A is LISTEN, the port is the hexadecimal after the local address's colon.
    const QList<QByteArray> lines = readFile(proc + QStringLiteral("net/tcp")).split('\n');
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10 || fields[3] != "0A" || !sockets.contains(fields[9]))
            continue;
        return fields[1].mid(fields[1].indexOf(':') + 1).toInt(nullptr, 16);
    }
    return 0;
}

bool FirebirdServer::start()
{
    if (serverBinary().isEmpty())
        return false;
    prepareRoot();
    createSecurityDatabase();
    process_.setProcessEnvironment(serverEnvironment(root_.path()));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(serverBinary(), {});
    if (!process_.waitForStarted(60000))
        fail(QStringLiteral("the server does not start"));
    // Wait for the listening socket; a minute is far beyond what a busy machine needs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((port_ = listeningPort()) == 0) {
        if (process_.waitForFinished(10))
            fail(QStringLiteral("the server ended: ") + QString::fromLocal8Bit(process_.readAll()));
        if (std::chrono::steady_clock::now() > deadline)
            fail(QStringLiteral("the server does not listen"));
    }
    return true;
}

// Killed, not asked to stop: the server and its files are thrown away with the test's folder,
// so nothing needs a clean shutdown. Asked by SIGTERM, Firebird 3 now and then misses the
// wake-up of its own listener and sits out the listener's 60-second poll before it ends.
void FirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(60000);
}

} // namespace testsupport
