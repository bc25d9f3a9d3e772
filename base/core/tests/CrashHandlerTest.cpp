#include "CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a child that installs the handler and then dereferences a null pointer.
int crashInChild(const QString &dumps, const QString &reporter, bool dumpOnly)
{
    const pid_t pid = fork();
    if (pid == 0) {
        new CrashHandler(dumps, reporter, dumpOnly);
        *static_cast<volatile int *>(nullptr) = 1;
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

QStringList dumpsIn(const QString &directory)
{
    return QDir(directory).entryList({"*.dmp"}, QDir::Files);
}

TEST(CrashHandler, DumpOnlyPassesTheCrashOn)
{
    QTemporaryDir dir;
    const int status = crashInChild(dir.path(), QString(), true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(dumpsIn(dir.path()).size(), 1);
}

TEST(CrashHandler, WithoutReporterEndsWithStatusOne)
{
    QTemporaryDir dir;
    const int status = crashInChild(dir.path(), QString(), false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dumpsIn(dir.path()).size(), 1);
}

TEST(CrashHandler, UnwritableDirectoryGoesToPreviousHandler)
{
    const int status = crashInChild("/proc/no-such-directory", QString(), false);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

TEST(CrashHandler, ReporterReceivesTheDumpAndADebuggerReadsIt)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("reporter.log");
    const QString reporter = dir.filePath("reporter.sh");
    QFile script(reporter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho \"$# $1\" > %1.tmp && mv %1.tmp %1\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const int status = crashInChild(dir.path(), reporter, false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    for (int i = 0; i < 200 && !QFile::exists(log); ++i)
        QThread::msleep(50);
    QFile reported(log);
    ASSERT_TRUE(reported.open(QIODevice::ReadOnly));
    const QStringList words = QString::fromUtf8(reported.readAll()).trimmed().split(' ');
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], "1");
    const QStringList dumps = dumpsIn(dir.path());
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_EQ(words[1], dir.filePath(dumps[0]));

    QFile dump(words[1]);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.read(4), QByteArray("MDMP"));

    const QString lldb = QStandardPaths::findExecutable("lldb");
    if (lldb.isEmpty())
        GTEST_SKIP() << "no lldb to read the dump";
    QProcess debugger;
    debugger.start(lldb, {"--batch", "--no-lldbinit", "-o", "target create --core " + words[1], "-o", "thread list",
                          "-o", "register read rip rsp"});
    ASSERT_TRUE(debugger.waitForFinished(60000));
    const QString out = QString::fromUtf8(debugger.readAllStandardOutput());
    EXPECT_TRUE(out.contains("SIGSEGV")) << out.toStdString();
    EXPECT_TRUE(out.contains("rip = 0x")) << out.toStdString();
}

} // namespace
