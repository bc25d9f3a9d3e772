#pragma once
// The real git, run in a test's working copy; a failed command fails the test with git's message.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline void git(const QString &directory, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("git"), arguments);
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// What git printed, its last line end dropped.
inline QString gitOutput(const QString &directory, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(-1);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).chopped(1);
}

// A new repository in the folder with a committer of its own, so commits need no user settings.
inline void initGitWorkingCopy(const QString &directory)
{
    git(directory, {"init", "-q"});
    git(directory, {"config", "user.email", "tester@example.com"});
    git(directory, {"config", "user.name", "Tester"});
}
