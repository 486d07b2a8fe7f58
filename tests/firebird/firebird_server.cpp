#include "firebird_server.h"
#include "platform/firebird/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

const QString installDir = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString systemSecurityDb = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

[[noreturn]] void fail(const QString& why)
{
    throw fb::Error::usage(QStringLiteral("test server: ") + why);
}

// A port the system considers free right now on 127.0.0.1.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        fail(QStringLiteral("no free port"));
    ::close(s);
    return ntohs(addr.sin_port);
}

bool accepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (s >= 0)
        ::close(s);
    return ok;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        fail(QStringLiteral("cannot write ") + path);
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

QString FirebirdServer::location(const QString& file) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(port_).arg(dataDir(), file);
}

// Written before anything runs under this root: without it the engine would fall back to
// the installation's security database.
void FirebirdServer::writeConfig()
{
    writeFile(root_.path() + QStringLiteral("/firebird.conf"), QStringLiteral(
        "RemoteServicePort = %1\n"
        "RemoteBindAddress = 127.0.0.1\n"
        "SecurityDatabase = %2/security3.fdb\n"
        "ServerMode = Super\n"
        "UdfAccess = None\n").arg(port_).arg(root_.path()).toUtf8());
}

void FirebirdServer::prepareRoot()
{
    if (!root_.isValid())
        fail(QStringLiteral("no temporary folder"));
    const QDir root(root_.path());
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    // The installed messages, character sets and engine plugins; our own configuration.
    for (const char* entry : {"firebird.msg", "plugins", "plugins.conf", "lib", "UDF"}) {
        const QString target = installDir + u'/' + QLatin1String(entry);
        if (QFileInfo::exists(target) && !QFile::link(target, root.filePath(QLatin1String(entry))))
            fail(QStringLiteral("cannot link ") + target);
    }
    // The character-set module is refused when reached through a symbolic link: copy it.
    root.mkpath(QStringLiteral("intl"));
    for (const char* entry : {"intl/libfbintl.so", "intl/fbintl.conf"}) {
        const QString source = installDir + u'/' + QLatin1String(entry);
        if (!QFile::copy(source, root.filePath(QLatin1String(entry))))
            fail(QStringLiteral("cannot copy ") + source);
    }
    if (!QFile::copy(systemSecurityDb, root.filePath(QStringLiteral("security3.fdb"))))
        fail(QStringLiteral("cannot copy ") + systemSecurityDb);
    QFile::setPermissions(root.filePath(QStringLiteral("security3.fdb")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(root.filePath(QStringLiteral("databases.conf")), QByteArray());
    writeConfig();
}

QProcessEnvironment serverEnvironment(const QString& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root);
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// The copied security database keeps the installation's SYSDBA; give it a password only
// this test knows, through the embedded engine under our own root.
void FirebirdServer::setPassword()
{
    password_ = QUuid::createUuid().toString(QUuid::Id128).left(20);
    QProcess isql;
    QProcessEnvironment env = serverEnvironment(root_.path());
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), root_.path() + QStringLiteral("/security3.fdb")});
    if (!isql.waitForStarted(10000))
        fail(QStringLiteral("isql-fb does not start"));
    isql.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n").arg(password_).toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
        fail(QStringLiteral("cannot set the SYSDBA password: ") + QString::fromLocal8Bit(isql.readAll()));
}

bool FirebirdServer::launch()
{
    port_ = freePort();
    writeConfig();
    process_.setProcessEnvironment(serverEnvironment(root_.path()));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(serverBinary(), {});
    if (!process_.waitForStarted(10000))
        fail(QStringLiteral("the server does not start"));
    for (int i = 0; i < 200; ++i) {
        if (accepts(port_))
            return true;
        if (process_.waitForFinished(50))
            return false;   // most likely another process took the port meanwhile
    }
    fail(QStringLiteral("the server does not listen on port %1").arg(port_));
}

bool FirebirdServer::start()
{
    if (serverBinary().isEmpty())
        return false;
    prepareRoot();
    setPassword();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (launch())
            return true;
    }
    fail(QStringLiteral("the server keeps exiting: ") + QString::fromLocal8Bit(process_.readAll()));
}

void FirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

} // namespace testsupport
