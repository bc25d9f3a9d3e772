// Temporaries of the atomic file writer: named after the writing process, removed by a later run
// when that process is gone, and removed on an interrupt or termination while writing.
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList hiddenEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
}

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(AtomicFileTest, TemporariesOfProcessesThatAreGoneAreRemoved)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("map.xml");
    const QString dead = QStringLiteral(".map.xml.%1.aB3dE9").arg(endedProcess());
    const QString living = QStringLiteral(".map.xml.%1.aB3dE9").arg(getppid());
    for (const QString &name : {dead, living, QStringLiteral(".map.xml.notes"), QStringLiteral(".other.xml.1.aB3dE9")})
        touch(folder.filePath(name));
    AtomicFile::removeStaleTemporaries(target);
    QStringList left = hiddenEntries(folder.path());
    left.sort();
    EXPECT_EQ(left, QStringList({living, ".map.xml.notes", ".other.xml.1.aB3dE9"}));

    // The writer's own temporary carries its process id, and goes with a commit.
    AtomicFile file(target);
    ASSERT_TRUE(file.open(0644));
    EXPECT_EQ(hiddenEntries(folder.path()).filter(QStringLiteral(".map.xml.%1.").arg(getpid())).size(), 1);
    ASSERT_TRUE(file.write("x", 1));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(hiddenEntries(folder.path()).filter(QStringLiteral(".map.xml.%1.").arg(getpid())).size(), 0);
}

TEST(AtomicFileTest, AnInterruptWhileWritingRemovesTheTemporary)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("map.xml");
    const auto writeThenTerminate = [&] {
        AtomicFile::removeTemporariesOnSignals();
        AtomicFile file(target);
        if (!file.open(0644) || !file.write("partial", 7))
            _exit(2);
        raise(SIGTERM);
        _exit(3);
    };
    EXPECT_EXIT(writeThenTerminate(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(hiddenEntries(folder.path()).isEmpty()) << hiddenEntries(folder.path()).join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(target));
}
