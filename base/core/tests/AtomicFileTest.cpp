// Temporaries of the atomic file writer: named after the writing process, removed by a later run
// when that process is gone, and removed on an interrupt or termination while writing. A file in a
// folder that takes no new file is written in place, and only on commit.
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

struct stat statusOf(const QString &path)
{
    struct stat status = {};
    stat(QFile::encodeName(path).constData(), &status);
    return status;
}

bool save(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    return file.open(0644) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit();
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

TEST(AtomicFileTest, AWritableFileThatCannotBeReplacedIsWrittenInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the files to another user";
    // A file of root's that another user may write, in a folder that user cannot write: no temporary
    // can go beside it.
    QTemporaryDir folder;
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const struct
    {
        const char *folder;
        mode_t mode;
    } cases[] = {{"locked", 0755}};
    QStringList files;
    for (const auto &c : cases) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(c.folder));
        ASSERT_EQ(chmod(QFile::encodeName(folder.filePath(c.folder)).constData(), c.mode), 0);
        files.append(folder.filePath(QStringLiteral("%1/f.c").arg(c.folder)));
        ASSERT_TRUE(save(files.last(), "old\n"));
        ASSERT_EQ(chmod(QFile::encodeName(files.last()).constData(), 0666), 0);
    }
    const pid_t child = fork();
    if (child == 0) {
        bool ok = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        for (const QString &file : files)
            ok = save(file, "new\n") && ok;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const QString &file : files) {
        EXPECT_EQ(readAll(file), "new\n") << file.toStdString();
        EXPECT_EQ(statusOf(file).st_uid, 0u) << file.toStdString();
        EXPECT_EQ(statusOf(file).st_gid, 0u) << file.toStdString();
        EXPECT_EQ(statusOf(file).st_mode & 07777, 0666u) << file.toStdString();
        EXPECT_TRUE(hiddenEntries(QFileInfo(file).path()).isEmpty()) << file.toStdString();
    }
}
