/*
 * Runs the demo server as a child process and watches it from outside. The constructor starts it
 * and reads its output until a line such as "port 8077" arrives or it ends; without that line the
 * port stays 0. Memory and descriptors are read from /proc, and log() gathers standard error
 * across calls. The destructor closes the child's standard input, allows ten seconds, then kills
 * it.
 */
#include "server_process.h"

#include "web_client.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

namespace webtest {

ServerProcess::ServerProcess(const QStringList &arguments, qint64 openFiles)
{
    m_process.setProgram(QStringLiteral(BS_DEMO_SERVER));
    m_process.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Under the address checker, freed memory is held back for a while; that is not
    // memory the server keeps, and it would blur what the tests measure.
    const QString checker = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), checker + (checker.isEmpty() ? "" : ":") + "quarantine_size_mb=1");
    m_process.setProcessEnvironment(env);
    if (openFiles > 0)
        m_process.setChildProcessModifier([openFiles] {
            // Runs in the child before the server's program starts, so the test's own limit is
            // untouched.
            const rlimit limit{rlim_t(openFiles), rlim_t(openFiles)};
            setrlimit(RLIMIT_NOFILE, &limit);
        });
    m_process.start();
    if (!m_process.waitForStarted())
        return;
    QByteArray out;
    waitUntil(
        [&] {
            out += m_process.readAllStandardOutput();
            return out.contains('\n') || m_process.state() != QProcess::Running;
        });
    if (out.startsWith("port "))
        m_port = quint16(out.mid(5).trimmed().toUInt());
}

ServerProcess::~ServerProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

qint64 ServerProcess::residentKiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // "VmRSS:   51200 kB" gives 51200.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

int ServerProcess::openDescriptors() const
{
    // Descriptors of sockets and pipes are links to no real file, which QDir lists only with
    // QDir::System.
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(m_process.processId()))
                   .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                   .size());
}

QByteArray ServerProcess::log()
{
    m_log += m_process.readAllStandardError();
    return m_log;
}

} // namespace webtest
