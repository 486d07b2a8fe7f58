#include "tests/support/test_database.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include "platform/firebird/lock_folder.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace testsupport {
namespace {

// Bump when the way templates are built changes, so old cached files are not reused.
constexpr char templateFormat[] = "template-v1";

fb::ConnectionParams paramsFor(const QString &path)
{
    fb::ConnectionParams p;
    p.location = path;
    p.user = QStringLiteral("SYSDBA");
    p.password = QStringLiteral("masterkey");
    // Tests that wait for a lock want to know quickly.
    p.lockTimeoutSeconds = 5;
    return p;
}

QString readText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw fb::Error::usage(QStringLiteral("cannot read %1").arg(file));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList scriptFiles(const QString &kind, const QStringList &extraScripts)
{
    const QDir root(QStringLiteral(BS_SOURCE_DIR));
    QStringList files;
    const auto addFolder = [&](const QString &folder) { files += fb::scriptFilesIn(root.filePath(folder)); };
    addFolder(QStringLiteral("db/") + kind);
    for (const QString &extra : extraScripts) {
        const QFileInfo info(root.filePath(extra));
        if (info.isDir())
            addFolder(extra);
        else if (info.isFile())
            files.append(info.filePath());
        else
            throw fb::Error::usage(QStringLiteral("no script %1").arg(extra));
    }
    return files;
}

QString TestDatabase::templateFile(const QString &kind, const QStringList &extraScripts)
{
    // Every test database passes here before its first attachment.
    fb::useLockFolder(QStringLiteral(BS_TEST_LOCK_DIR));
    const QStringList scripts = scriptFiles(kind, extraScripts);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(templateFormat);
    // Demo rows are dated from the day the database is made (CURRENT_DATE): a template of
    // another day would hold rows that aged since.
    hash.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    for (const QString &script : scripts) {
        hash.addData(QFileInfo(script).fileName().toUtf8());
        hash.addData(readText(script).toUtf8());
    }
    const QString key = kind + u'-' + QString::fromLatin1(hash.result().toHex().left(16));
    const QDir cache(QStringLiteral(BS_TEST_CACHE_DIR));
    QDir().mkpath(cache.path());
    const QString file = cache.filePath(key + QStringLiteral(".fdb"));
    if (QFileInfo::exists(file))
        return file;

    // One process builds; the others wait on the lock and then find the file.
    QLockFile lock(cache.filePath(key + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw fb::Error::usage(QStringLiteral("cannot lock %1").arg(lock.error()));
    if (QFileInfo::exists(file))
        return file;
    fb::buildDatabaseFile(file, paramsFor(file), scripts, false);
    return file;
}

TestDatabase::TestDatabase(const QString &kind, const QStringList &extraScripts)
{
    if (!dir_.isValid())
        throw fb::Error::usage(QStringLiteral("cannot create a temporary folder"));
    const QString source = templateFile(kind, extraScripts);
    path_ = QDir(dir_.path()).filePath(kind + QStringLiteral(".fdb"));
    if (!QFile::copy(source, path_))
        throw fb::Error::usage(QStringLiteral("cannot copy %1 to %2").arg(source, path_));
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    connection_ = std::make_unique<fb::Connection>(params());
}

TestDatabase::~TestDatabase()
{
    try {
        connection_->close();
    } catch (const fb::Error &) {
        // Nothing to do for a test database that is thrown away.
    }
}

fb::ConnectionParams TestDatabase::params() const
{
    return paramsFor(path_);
}

} // namespace testsupport
