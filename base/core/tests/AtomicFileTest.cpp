// Temporaries of the atomic file writer: named after the writing process, removed by a later run
// when that process is gone, and removed on an interrupt or termination while writing. A file whose
// links, owner or folder a replacement would lose is written in place, and only on commit.
#include "AtomicFile.h"
#include "base/core/tests/AsUser.h"
#include "base/core/tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Names that begin with a dot, which is how the writer's temporaries are recognised here; QDir
// leaves them out unless Hidden is asked for.
QStringList hiddenEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
}

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The substitute text makes a failed open show up as a mismatch instead of passing for an empty
// file.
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

// Stops at the first step that fails; the writer then goes out of scope without a commit.
bool save(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    return file.open(0644) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit();
}

// The id of a process that has ended and been waited for. Without the wait the child would remain
// as a zombie and its id would still be taken.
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
    // The parent's id stands for another writer that is still running.
    const QString living = QStringLiteral(".map.xml.%1.aB3dE9").arg(getppid());
    // The last two names must survive for other reasons: one carries no process id, the other
    // belongs to a different target.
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
    // Runs in the child process of EXPECT_EXIT, so the signal handling is not installed in the
    // test program itself. Exit codes 2 and 3 tell a failed preparation from a signal that did not
    // end the process; either one fails the expectation.
    const auto writeThenTerminate = [&] {
        AtomicFile::removeTemporariesOnSignals();
        AtomicFile file(target);
        if (!file.open(0644) || !file.write("partial", 7))
            _exit(2);
        raise(SIGTERM);
        _exit(3);
    };
    // The process has to die of the signal itself: a handler that cleaned up and then exited
    // normally would not pass.
    EXPECT_EXIT(writeThenTerminate(), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(hiddenEntries(folder.path()).isEmpty()) << hiddenEntries(folder.path()).join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST(AtomicFileTest, AHardLinkedFileKeepsItsLinksAndIsOnlyWrittenOnCommit)
{
    QTemporaryDir folder;
    const QString first = folder.filePath("a.c"), second = folder.filePath("b.c");
    ASSERT_TRUE(save(first, "old\n"));
    ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    // A replacement by renaming would give this name a new inode and leave the other name with the
    // old text.
    const ino_t inode = statusOf(first).st_ino;
    {
        // The scope ends without a commit, so the bytes written must not reach the file, seen here
        // through its other name.
        AtomicFile abandoned(first);
        ASSERT_TRUE(abandoned.open(0644));
        ASSERT_TRUE(abandoned.write("partial", 7));
    }
    EXPECT_EQ(readAll(second), "old\n");
    ASSERT_TRUE(save(first, "new text\n"));
    // Shorter than the text before it, so the file must also be cut: writing 4 bytes over "new
    // text\n" without that would leave "new\ntext\n".
    ASSERT_TRUE(save(second, "new\n"));
    for (const QString &name : {first, second}) {
        EXPECT_EQ(readAll(name), "new\n") << name.toStdString();
        EXPECT_EQ(statusOf(name).st_ino, inode) << name.toStdString();
    }
    EXPECT_EQ(statusOf(first).st_nlink, 2u);
    EXPECT_TRUE(hiddenEntries(folder.path()).isEmpty()) << hiddenEntries(folder.path()).join(' ').toStdString();
}

TEST(AtomicFileTest, AWritableFileThatCannotBeReplacedIsWrittenInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the files to another user";
    // A file of root's that another user may write: in a folder that user cannot write (no temporary
    // can go beside it), and in a shared folder (a replacement would become that user's).
    QTemporaryDir folder;
    // QTemporaryDir makes its folder accessible to the owner only; the other user must be able to
    // pass through it to reach the files.
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const struct
    {
        const char *folder;
        mode_t mode;
    } cases[] = {{"locked", 0755}, {"shared", 0777}};
    QStringList files;
    for (const auto &c : cases) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(c.folder));
        // The mode is set explicitly because the one mkdir gives depends on the umask.
        ASSERT_EQ(chmod(QFile::encodeName(folder.filePath(c.folder)).constData(), c.mode), 0);
        files.append(folder.filePath(QStringLiteral("%1/f.c").arg(c.folder)));
        ASSERT_TRUE(save(files.last(), "old\n"));
        // Done after the save, which asked for 0644; with that mode the other user could not write
        // the file at all.
        ASSERT_EQ(chmod(QFile::encodeName(files.last()).constData(), 0666), 0);
    }
    // The child's result comes back only as its exit code, so the check returns a bool; a failed
    // EXPECT in there would not be counted in this process.
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        bool ok = true;
        // save stands before ok in the condition so that the second file is still tried when the
        // first one fails.
        for (const QString &file : files)
            ok = save(file, "new\n") && ok;
        return ok;
    }));
    for (const QString &file : files) {
        EXPECT_EQ(readAll(file), "new\n") << file.toStdString();
        // Had the file been replaced in the shared folder, its owner would now be 65534, the user
        // the child changed to.
        EXPECT_EQ(statusOf(file).st_uid, 0u) << file.toStdString();
        EXPECT_EQ(statusOf(file).st_gid, 0u) << file.toStdString();
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        EXPECT_EQ(statusOf(file).st_mode & 07777, 0666u) << file.toStdString();
        EXPECT_TRUE(hiddenEntries(QFileInfo(file).path()).isEmpty()) << file.toStdString();
    }
}

TEST(AtomicFileTest, AFullDiskLeavesAFileWrittenInPlaceWhole)
{
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString first = disk.filePath("a.c"), second = disk.filePath("b.c");
    ASSERT_TRUE(save(first, "old text\n"));
    // The second link is what makes the writer choose writing in place over replacing the file.
    ASSERT_EQ(link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    // The text must be larger than the disk can hold, and the failure has to be reported by save,
    // not just leave the old text behind.
    EXPECT_FALSE(save(first, QByteArray(200000, 'x')));
    EXPECT_EQ(readAll(second), "old text\n");
    EXPECT_EQ(statusOf(first).st_nlink, 2u);
}
