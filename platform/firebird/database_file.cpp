#include "platform/firebird/database_file.h"
#include "platform/firebird/connection.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace fb {
namespace {

QString readText(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error::usage(QStringLiteral("cannot read %1").arg(file));
    return QString::fromUtf8(f.readAll());
}

void runScripts(const QString& file, const ConnectionParams& login, const QStringList& scripts,
                bool forcedWrites, int pageSize)
{
    ConnectionParams params = login;
    params.location = file;
    Connection::createDatabase(params, pageSize, forcedWrites);
    Connection connection(params);
    for (const QString& script : scripts) {
        try {
            executeScript(connection, readText(script));
        } catch (const Error& e) {
            throw Error(e.kind(), e.gdsCodes(), e.sqlCode(), e.sqlState(),
                        e.message() + QStringLiteral("\nin %1").arg(script));
        }
    }
    connection.close();
}

} // namespace

QStringList scriptFilesIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

void buildDatabaseFile(const QString& file, const ConnectionParams& login, const QStringList& scripts,
                       bool forcedWrites, int pageSize)
{
    // Unique per process: parallel builders of the same file never share a temporary.
    const QString building = QStringLiteral("%1.%2.building").arg(file).arg(QCoreApplication::applicationPid());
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

} // namespace fb
