#pragma once
// The demo server (tests/web/demo/demo_server.cpp) in a process of its own, for
// the tests of what the process holds: its descriptors under a low open-file
// limit, its memory under a flood, its sessions under abuse.

#include <QProcess>
#include <QStringList>

namespace webtest {

class ServerProcess {
public:
    // `openFiles`: the open-file limit, soft and hard, the process starts with (0: as ours).
    explicit ServerProcess(const QStringList &arguments, qint64 openFiles = 0);
    ~ServerProcess();

    // The port it listens on; 0 when it did not start.
    quint16 port() const { return m_port; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Resident memory in KiB (VmRSS), 0 when it cannot be read.
    qint64 residentKiB() const;
    int openDescriptors() const;
    // What it logged so far.
    QByteArray log();
    // A command line on its standard input (see demo_server.cpp).
    void command(const QByteArray &line);
    // The server's own counts, as it answers "counters"; -1 each when it did not answer.
    struct Counters {
        int sessions = -1;
        int attached = -1;
        int pending = -1;     // page loads waiting for their socket
        int connections = -1; // open HTTP connections
    };
    Counters counters();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_log;
    QByteArray m_output; // standard output not read yet
};

} // namespace webtest
