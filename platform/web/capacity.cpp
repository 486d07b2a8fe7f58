/*
 * Turns the limits the system sets for this process into caps on connections and sessions.
 * prepareProcessLimits changes one of them, the soft open-file limit, and reports the tightest
 * thread limit it can read; capacityFor then only computes from that report and the settings. A
 * thread figure of -1 means that no limit was found, so it has to be tested before it enters a
 * subtraction or a minimum.
 */
#include "platform/web/capacity.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <limits>

namespace web {

namespace {

// A number read from a file of /proc or /sys; -1 when absent or "max".
qint64 numberIn(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 n = f.readAll().trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

qint64 ownThreads()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    // Skipping 8 characters passes "Threads:"; without such a line the count falls back to 1, the
    // calling thread.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toLongLong();
    return 1;
}

// Tasks the process's control group may still start; -1 when it sets no limit.
qint64 controlGroupTasksLeft()
{
    QFile f(QStringLiteral("/proc/self/cgroup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(':'); // id:controllers:path
        if (parts.size() != 3)
            continue;
        // A line such as "0::/app" (version 2) leads to /sys/fs/cgroup/app, one such as
        // "5:pids:/app" (version 1) to /sys/fs/cgroup/pids/app. The first group with a numeric
        // limit decides: 100 allowed and 40 running leave 60.
        QString folder;
        if (parts[0] == "0" && parts[1].isEmpty())
            folder = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(parts[2]);
        else if (parts[1].split(',').contains("pids"))
            folder = QStringLiteral("/sys/fs/cgroup/pids") + QString::fromUtf8(parts[2]);
        else
            continue;
        const qint64 max = numberIn(folder + QStringLiteral("/pids.max"));
        const qint64 current = numberIn(folder + QStringLiteral("/pids.current"));
        if (max >= 0)
            return std::max<qint64>(0, max - std::max<qint64>(current, 0));
    }
    return -1;
}

} // namespace

ProcessLimits prepareProcessLimits()
{
    ProcessLimits limits;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        // The raised value is taken over only once setrlimit succeeds, so the limit reported is
        // the one in force.
        if (files.rlim_cur < files.rlim_max) {
            rlimit raised = files;
            raised.rlim_cur = files.rlim_max;
            if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
                files = raised;
        }
        // Cast to a signed number, RLIM_INFINITY would come out negative and leave no descriptors
        // at all.
        limits.openFiles = files.rlim_cur == RLIM_INFINITY ? std::numeric_limits<int>::max() : qint64(files.rlim_cur);
    }
    const qint64 own = ownThreads();
    qint64 left = -1;
    // Keeps the smallest known limit: 500, then -1, then 200 leaves 200.
    auto limitTo = [&left](qint64 n) {
        if (n >= 0)
            left = left < 0 ? n : std::min(left, n);
    };
    rlimit tasks{};
    if (getrlimit(RLIMIT_NPROC, &tasks) == 0 && tasks.rlim_cur != RLIM_INFINITY)
        limitTo(std::max<qint64>(0, qint64(tasks.rlim_cur) - own));
    if (const qint64 kernel = numberIn(QStringLiteral("/proc/sys/kernel/threads-max")); kernel >= 0)
        limitTo(std::max<qint64>(0, kernel - own));
    limitTo(controlGroupTasksLeft());
    limits.threads = left;
    return limits;
}

Capacity capacityFor(const ServerSettings &settings, const ProcessLimits &limits)
{
    // With 1024 open files, 64 reserved, 3 descriptors per session and no lower cap, 960 are left:
    // 240 go to connections, and 720 / 3 allows 240 sessions.
    const qint64 descriptors = std::max<qint64>(0, limits.openFiles - settings.reservedDescriptors);
    Capacity c;
    c.connections = int(std::min<qint64>(settings.maxConnections, descriptors / 4));
    // One address never gets more than half, so it always leaves room for others.
    c.connectionsPerAddress = addressShare(c.connections, settings.maxConnectionsPerAddress, c.connections / 2);
    qint64 sessions = std::min<qint64>(settings.maxSessions,
                                       (descriptors - c.connections) / std::max(1, settings.descriptorsPerSession));
    if (limits.threads >= 0)
        sessions = std::min<qint64>(
            sessions, (limits.threads - settings.reservedThreads) / std::max(1, settings.threadsPerSession));
    // With fewer threads left than are reserved the figure is negative; it becomes 0 sessions.
    c.sessions = int(std::max<qint64>(0, sessions));
    c.sessionsPerAddress = addressShare(c.sessions, settings.maxSessionsPerAddress, c.sessions);
    return c;
}

int addressShare(int total, int setting, int ceiling)
{
    // Without a setting, a total of 2 gives 2 / 3 = 0, which the next line lifts to 1; a total of
    // 0 stays 0.
    const int share = setting > 0 ? std::min(setting, ceiling) : total / 3;
    return std::max(share, std::min(1, total));
}

} // namespace web
