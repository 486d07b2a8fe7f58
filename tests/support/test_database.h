#pragma once
// testsupport::TestDatabase: a private, throw-away Firebird database for one test.
//
//   testsupport::TestDatabase db;                        // health database (db/health/*.sql)
//   testsupport::TestDatabase db("log");                 // db/log/*.sql; also "photos", "reports"
//   testsupport::TestDatabase db("health", {"db/demo"}); // plus extra scripts: folders (their
//                                                        // *.sql in name order) or .sql files,
//                                                        // relative to the repository root
//   fb::Connection& c = db.connection();                 // open, SYSDBA, WIN1252
//   fb::Connection other(db.params());                   // a second attachment, same file
//
// Each instance copies a template file into its own temporary folder (embedded engine),
// removed with the instance. The template is built once from the scripts and cached under
// the build folder, keyed by a hash of the scripts' contents, so it is rebuilt only when a
// script changes; a lock file makes parallel test processes (ctest -j) build it once.
// A folder without scripts gives an empty database. Failures throw fb::Error.
// The embedded engine keeps its lock files under the build folder (fb::useLockFolder),
// so the tests run as any user.
#include "platform/firebird/connection.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class TestDatabase {
public:
    explicit TestDatabase(const QString &kind = QStringLiteral("health"), const QStringList &extraScripts = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    fb::Connection &connection() { return *connection_; }
    // Location and login of this database, for more connections.
    fb::ConnectionParams params() const;
    const QString &path() const { return path_; }
    // The test's own temporary folder (holds the database; free for other files).
    QString dir() const { return dir_.path(); }

    // The cached template for these scripts, built when missing. Exposed for tools.
    static QString templateFile(const QString &kind, const QStringList &extraScripts = {});

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<fb::Connection> connection_;
};

// The repository's script files of a database kind or extra entry, in the order applied.
QStringList scriptFiles(const QString &kind, const QStringList &extraScripts = {});

} // namespace testsupport
