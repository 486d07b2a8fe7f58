#pragma once
// testsupport::TestDatabase: a private, throw-away Firebird database for one test.
//
//   testsupport::TestDatabase db;                        // health database (db/health/*.sql)
//   testsupport::TestDatabase db("log");                 // db/log/*.sql; also "photos", "reports"
//   testsupport::TestDatabase db("health", {"db/demo"}); // plus extra scripts: folders (their
//                                                        // *.sql in name order) or .sql files,
//                                                        // relative to the repository root;
//                                                        // demo scripts come after the
//                                                        // reference rows (db/reference)
//   fb::Connection& c = db.connection();                 // open, the system's login, WIN1252
//   fb::Connection other(db.params());                   // a second attachment, same file
//   fb::Connection& a = db.adminConnection();            // SYSDBA, for schema a test makes
//
// Tests run what users run: the system's code reaches a test database through the ordinary
// login of the default run's settings (systemLogin()), which every template grants what the
// default run grants its databases (fb::grantWorkingRights), so a missing right fails a
// test. The administrator's connection is for a test that makes schema of its own (an
// ordinary login may not) or is about the administrator.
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
    // Whose login connection() and params() give.
    enum class Login { System, Administrator };
    explicit TestDatabase(const QString &kind = QStringLiteral("health"), const QStringList &extraScripts = {},
                          Login login = Login::System);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    fb::Connection &connection() { return *connection_; }
    // Location and the system's login, for more connections.
    fb::ConnectionParams params() const;
    // The administrator's (SYSDBA) connection, opened on first use, and its parameters.
    fb::Connection &adminConnection();
    fb::ConnectionParams adminParams() const;
    const QString &path() const { return path_; }
    // The test's own temporary folder (holds the database; free for other files).
    QString dir() const { return dir_.path(); }

    // The cached template for these scripts, built when missing. Exposed for tools.
    static QString templateFile(const QString &kind, const QStringList &extraScripts = {});

private:
    QTemporaryDir dir_;
    QString path_;
    Login login_;
    std::unique_ptr<fb::Connection> connection_;
    std::unique_ptr<fb::Connection> adminConnection_;
};

// An empty database (no scripts) whose schema the test makes itself, as the administrator:
// for the tests of the database access layer.
class ScratchDatabase : public TestDatabase {
public:
    ScratchDatabase() : TestDatabase(QStringLiteral("none-such-folder"), {}, Login::Administrator) {}
};

// The login of the system's sessions on its databases, as the default run's settings
// (app/bancosangue.exemplo.ini, [BancoDados]) name it.
struct SystemLogin {
    QString user;
    QString password;
};
const SystemLogin &systemLogin();

// The repository's script files of a database kind or extra entry, in the order applied.
QStringList scriptFiles(const QString &kind, const QStringList &extraScripts = {});

} // namespace testsupport
