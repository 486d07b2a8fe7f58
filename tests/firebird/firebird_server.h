#pragma once
// A private Firebird server for one test: its own root folder (configuration, lock folder
// and a security database made afresh whose SYSDBA password only this test knows), on a
// port of 127.0.0.1 the system picks when the server binds it. start() returns false only
// when no server binary is installed; any other failure throws. The destructor stops the
// server.
#include "platform/firebird/connection_params.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();

    static QString serverBinary(); // empty when not installed
    bool start();
    void stop();

    int port() const { return port_; }
    QString password() const { return password_; }
    QString dataDir() const { return root_.path() + QStringLiteral("/data"); }
    // "127.0.0.1/PORT:<data dir>/<file>"
    QString location(const QString &file) const;
    // Copies a database file (a test template) into the data folder as `file`, readable by
    // this server only, and gives what attaches to it through the server as SYSDBA. Throws
    // when the copy fails.
    fb::ConnectionParams serveCopyOf(const QString &source, const QString &file = QStringLiteral("health.fdb")) const;

private:
    void prepareRoot();
    void createSecurityDatabase();
    int listeningPort() const;

    QTemporaryDir root_;
    QProcess process_;
    QString password_;
    int port_ = 0;
};

} // namespace testsupport
