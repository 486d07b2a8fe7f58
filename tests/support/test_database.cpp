#include "tests/support/test_database.h"
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include "platform/firebird/grants.h"
#include "platform/firebird/lock_folder.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <algorithm>

namespace testsupport {
namespace {

// Bump when the way templates are built changes, so old cached files are not reused.
constexpr char templateFormat[] = "template-v2";

fb::ConnectionParams paramsFor(const QString &path, const QString &user, const QString &password)
{
    fb::ConnectionParams p;
    p.location = path;
    p.user = user;
    p.password = password;
    // Tests that wait for a lock want to know quickly.
    p.lockTimeoutSeconds = 5;
    return p;
}

fb::ConnectionParams adminParamsFor(const QString &path)
{
    return paramsFor(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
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
    // The demo stands on the reference rows, as in every health database the system makes.
    if (std::any_of(extraScripts.begin(), extraScripts.end(),
                    [](const QString &extra) { return extra.startsWith(QStringLiteral("db/demo/")) || extra == u"db/demo"; }))
        addFolder(QStringLiteral("db/reference"));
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
    hash.addData(systemLogin().user.toUtf8());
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
    // Built under a name of its own and renamed when granted, so no process copies a
    // template whose grants are still missing.
    const QString building = file + QStringLiteral(".granting");
    fb::buildDatabaseFile(building, adminParamsFor(building), scripts, false);
    try {
        fb::Connection owner(adminParamsFor(building));
        fb::grantWorkingRights(owner, systemLogin().user);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, file))
        throw fb::Error::usage(QStringLiteral("cannot rename %1").arg(building));
    return file;
}

TestDatabase::TestDatabase(const QString &kind, const QStringList &extraScripts, Login login) : login_(login)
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
    for (auto *c : {connection_.get(), adminConnection_.get()}) {
        if (!c)
            continue;
        try {
            c->close();
        } catch (const fb::Error &) {
            // Nothing to do for a test database that is thrown away.
        }
    }
}

fb::ConnectionParams TestDatabase::params() const
{
    return login_ == Login::Administrator ? adminParams()
                                          : paramsFor(path_, systemLogin().user, systemLogin().password);
}

fb::ConnectionParams TestDatabase::adminParams() const
{
    return adminParamsFor(path_);
}

fb::Connection &TestDatabase::adminConnection()
{
    if (!adminConnection_)
        adminConnection_ = std::make_unique<fb::Connection>(adminParams());
    return *adminConnection_;
}

const SystemLogin &systemLogin()
{
    static const SystemLogin login = [] {
        QSettings ini(QStringLiteral(BS_SOURCE_DIR "/app/bancosangue.exemplo.ini"), QSettings::IniFormat);
        SystemLogin l{ini.value(QStringLiteral("BancoDados/Usuario")).toString(),
                      ini.value(QStringLiteral("BancoDados/Senha")).toString()};
        if (l.user.isEmpty())
            throw fb::Error::usage(QStringLiteral("no [BancoDados] Usuario in the example settings"));
        return l;
    }();
    return login;
}

} // namespace testsupport
