/*
 * Builds a database under a temporary name beside the target, runs the scripts on it, and renames
 * it over the target once its connection is closed. The temporary name carries the process id,
 * which later tells a leftover from a build still running. A build starts by sweeping the
 * leftovers of the same target, and the sweep recognises them by composing the name again with the
 * function that made it.
 */
#include "platform/firebird/database_file.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>

namespace fb {
namespace {

QString readText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error::usage(QStringLiteral("cannot read %1").arg(file));
    return QString::fromUtf8(f.readAll());
}

void runScripts(const QString &file, const ConnectionParams &login, const QStringList &scripts, bool forcedWrites,
                int pageSize)
{
    ConnectionParams params = login;
    params.location = file;
    Connection::createDatabase(params, pageSize, forcedWrites);
    // If a script throws, the destructor detaches while the stack unwinds, before the caller
    // deletes the file.
    Connection connection(params);
    for (const QString &script : scripts) {
        try {
            executeScript(connection, readText(script));
        } catch (const Error &e) {
            // The codes are carried over so the error still classifies as before; the message
            // alone gains the script's path.
            throw Error(e.kind(), e.gdsCodes(), e.sqlCode(), e.sqlState(),
                        e.message() + QStringLiteral("\nin %1").arg(script));
        }
    }
    // The caller renames the file next, so the attachment must be gone by then.
    connection.close();
}

QString buildingName(const QString &file, qint64 pid)
{
    return QStringLiteral("%1.%2.building").arg(file).arg(pid);
}

// Signal 0 only asks whether the process exists; EPERM means it does, under another user.
bool processRuns(pid_t pid)
{
    // Needs a positive id: kill() takes 0 and negative values as process groups.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

QStringList scriptFilesIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

void buildDatabaseFile(const QString &file, const ConnectionParams &login, const QStringList &scripts,
                       bool forcedWrites, int pageSize)
{
    removeAbandonedBuilds(file);
    // Unique per process: parallel builders of the same file never share a temporary.
    const QString building = buildingName(file, QCoreApplication::applicationPid());
    // The sweep skips a leftover bearing our own process id, since that process is running, so it
    // is removed here.
    QFile::remove(building);
    try {
        runScripts(building, login, scripts, forcedWrites, pageSize);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // rename is atomic: a reader sees no file or the finished one.
    if (::rename(QFile::encodeName(building).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(building);
        throw Error::usage(QStringLiteral("cannot store database %1").arg(file));
    }
}

QStringList removeAbandonedBuilds(const QString &file)
{
    const QFileInfo target(file);
    const QDir dir = target.absoluteDir();
    const QString prefix = target.fileName() + u'.';
    const QString suffix = QStringLiteral(".building");
    QStringList removed;
    for (const QString &name : dir.entryList({u'*' + suffix}, QDir::Files | QDir::Hidden)) {
        // Compared as plain text, so a '[' or '*' in the file name is not read as a pattern.
        if (!name.startsWith(prefix))
            continue;
        // For target "a.fdb", "a.fdb.412.building" has 18 characters, less 6 and 9, which leaves
        // "412". "a.fdb.building" gives length -1, which mid() takes as the rest of the text, and
        // "building" is no number.
        bool isNumber = false;
        const qint64 pid = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toLongLong(&isNumber);
        // Only names this code makes ("+12", "012" or "0" are not); anything else is not ours.
        if (!isNumber || pid <= 0 || pid > INT_MAX || name != buildingName(target.fileName(), pid) ||
            processRuns(pid_t(pid)))
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed.append(dir.filePath(name));
    }
    return removed;
}

} // namespace fb
