// A builder killed mid-way leaves "<file>.<pid>.building" behind; the next builder removes
// the files of processes that are gone and never one of a process that still runs.
#include "platform/firebird/database_file.h"
#include "platform/firebird/error.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The id of a process that has ended (and been reaped).
qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished());
    return pid;
}

// A process that runs until its input is closed.
struct RunningProcess {
    RunningProcess()
    {
        process.start(QStringLiteral("cat"), {});
        EXPECT_TRUE(process.waitForStarted());
    }
    ~RunningProcess()
    {
        process.closeWriteChannel();
        process.waitForFinished();
    }
    qint64 pid() const { return process.processId(); }
    QProcess process;
};

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(AbandonedBuilds, OnlyFilesOfEndedBuildersOfThatDatabaseGo)
{
    QTemporaryDir dir;
    RunningProcess running;
    const qint64 ended = endedProcess();
    const qint64 self = QCoreApplication::applicationPid();
    const struct {
        QString name;
        bool removed;
    } cases[] = {
        {QStringLiteral("health.fdb.%1.building").arg(ended), true},
        {QStringLiteral("health.fdb.%1.building").arg(running.pid()), false},
        {QStringLiteral("health.fdb.%1.building").arg(self), false},
        {QStringLiteral("log.fdb.%1.building").arg(ended), false},     // another database's
        {QStringLiteral("health.fdb.+%1.building").arg(ended), false}, // not a name we make
        {QStringLiteral("health.fdb.0%1.building").arg(ended), false},
        {QStringLiteral("health.fdb.abc.building"), false},
        {QStringLiteral("health.fdb.0.building"), false},
        {QStringLiteral("health.fdb"), false},
    };
    QStringList expected;
    for (const auto &c : cases) {
        touch(dir.filePath(c.name));
        if (c.removed)
            expected.append(dir.filePath(c.name));
    }
    EXPECT_EQ(fb::removeAbandonedBuilds(dir.filePath(QStringLiteral("health.fdb"))), expected);
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name.toStdString();
}

TEST(AbandonedBuilds, BuildingADatabaseClearsWhatAKilledBuilderLeft)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.fdb"));
    const QString leftover = QStringLiteral("%1.%2.building").arg(file).arg(endedProcess());
    touch(leftover);
    fb::ConnectionParams login;
    login.location = file;
    login.password = QStringLiteral("masterkey");
    fb::buildDatabaseFile(file, login, {}, false);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("new.fdb")});
}

} // namespace
