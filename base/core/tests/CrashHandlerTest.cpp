#include "CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A fork handler that never returns, as a lock that the crashed thread holds would block it.
void blockForever()
{
    for (;;)
        pause();
}

// Runs a child that installs the handler and then dereferences a null pointer; a child still
// running after a minute is killed, which bounds only a hang.
int crashInChild(const QString &dumps, const QString &reporter, bool dumpOnly, bool lockHeld = false)
{
    const pid_t pid = fork();
    if (pid == 0) {
        new CrashHandler(dumps, reporter, dumpOnly);
        if (lockHeld)
            pthread_atfork(blockForever, nullptr, nullptr);
        *static_cast<volatile int *>(nullptr) = 1;
        _exit(0);
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
        if (waited > 60000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        QThread::msleep(10);
    }
    return status;
}

// A shell script that writes its argument count and first argument to the log.
QString writeReporter(const QTemporaryDir &dir, const QString &log)
{
    const QString reporter = dir.filePath("reporter.sh");
    QFile script(reporter);
    script.open(QIODevice::WriteOnly);
    script.write(QString("#!/bin/sh\necho \"$# $1\" > %1.tmp && mv %1.tmp %1\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return reporter;
}

// The log's words once the reporter has written it, empty when it never does.
QStringList reportedWords(const QString &log)
{
    for (int i = 0; i < 1200 && !QFile::exists(log); ++i)
        QThread::msleep(50);
    QFile reported(log);
    if (!reported.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(reported.readAll()).trimmed().split(' ');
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
    const int status = crashInChild(dir.path(), writeReporter(dir, log), false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const QStringList words = reportedWords(log);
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

// A crash may leave a lock held that a fork's handlers would wait for: the reporter starts all the same.
TEST(CrashHandler, TheReporterStartsThoughTheCrashLeftALockHeld)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("reporter.log");
    const int status = crashInChild(dir.path(), writeReporter(dir, log), false, true);
    ASSERT_TRUE(WIFEXITED(status)) << "the crashed program hung";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const QStringList words = reportedWords(log);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1], dir.filePath(dumpsIn(dir.path()).value(0)));
}

} // namespace
