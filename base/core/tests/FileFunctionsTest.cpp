/*
 * Exercises the QTx file helpers on real files: writing, copying, permissions, temporary and
 * unique names, searching, comparing, checksums and text encodings. Each test builds its own
 * TempTree and works below it, and where the state on the disk matters it is read back with stat()
 * or TempTree::read rather than through the helper under test. The checks that need an ordinary
 * user or a file-size limit run through checkAsUnprivilegedUser or in a forked child, so that the
 * limit does not reach the other tests.
 */
#include "FileFunctions.h"
#include "FileSystemOperations.h"
#include "base/core/tests/AsUser.h"
#include "base/core/tests/Peer.h"
#include "base/core/tests/TempTree.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct stat statusOf(const QString &name)
{
    // Zeroed first, so a name that stat() cannot find gives mode 0 and time 0 instead of leftover
    // stack bytes.
    struct stat status = {};
    stat(name.toLocal8Bit().constData(), &status);
    return status;
}

// Entries other than the named ones: left-over temporary files.
QStringList strayEntries(const QString &directory, const QStringList &expected)
{
    // Hidden entries are listed too, since a temporary file may have a name that begins with a
    // dot.
    QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : expected)
        names.removeAll(name);
    return names;
}

}

TEST(FileFunctions, WriteFileWithTimeAndReadOnly)
{
    TempTree tree;
    const QString name = tree.path(QStringLiteral("pkg/file.bin"));
    QDir().mkpath(tree.path(QStringLiteral("pkg")));
    // The last two arguments ask for a read-only file and set one time, in seconds, as both
    // modification and access time.
    ASSERT_TRUE(QTx::writeFile(name, QByteArray("payload"), true, 1234567890));
    const struct stat status = statusOf(name);
    EXPECT_EQ(TempTree::read(name), QByteArray("payload"));
    EXPECT_EQ(status.st_mtime, 1234567890);
    EXPECT_EQ(status.st_atime, 1234567890);
    EXPECT_EQ(status.st_mode & 0200, 0u);
    // Read-only means 0400 here, less the bits of the creation mask; group and others get nothing.
    EXPECT_EQ(status.st_mode & 0777, 0400u & ~QTx::creationMask());
    EXPECT_TRUE(strayEntries(tree.path(QStringLiteral("pkg")), {"file.bin"}).isEmpty());
    // A missing parent directory is an error and is not created.
    EXPECT_FALSE(QTx::writeFile(tree.path(QStringLiteral("missing/file")), QByteArray("x"), false, 0));
}

TEST(FileFunctions, WriteFileRefusesReadOnlyFileForUsers)
{
    TempTree tree;
    // In a directory open to all, any user could create a new file and rename it over the old one,
    // so the refusal has to come from the mode of the file itself.
    chmod(tree.path().toLocal8Bit().constData(), 0777);
    const QString name = tree.write(QStringLiteral("locked"), "original");
    chmod(name.toLocal8Bit().constData(), 0444);
    chown(name.toLocal8Bit().constData(), 65534, 65534);
    EXPECT_TRUE(checkAsUnprivilegedUser([&] { return !QTx::writeFile(name, QByteArray("replaced"), false, 0); }));
    EXPECT_EQ(TempTree::read(name), QByteArray("original"));
}

TEST(FileFunctions, FailedWriteLeavesOldContentWhole)
{
    TempTree tree;
    const QString name = tree.write(QStringLiteral("kept"), "the user's work");
    // The file-size limit makes the write fail part way, as a full disk would.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ would kill the child at the limit; ignored, it lets write() fail with
        // an error that the function can report.
        signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes fit and the texts have 100000, so the failure comes after part of the data
        // could be written.
        const struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool failed = !QTx::writeFile(name, QByteArray(100000, 'x'), false, 0)
                            && !QTx::writeTextFile(name, QString(100000, QLatin1Char('y')), "UTF-8");
        // _exit() keeps the child from running the destructor of its copy of the tree and from
        // going on with the remaining tests.
        _exit(failed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status to trust, so WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempTree::read(name), QByteArray("the user's work"));
    // A failed write must also clear away whatever temporary file it made.
    EXPECT_TRUE(strayEntries(tree.path(), {"kept"}).isEmpty());
}

TEST(FileFunctions, ReplacingKeepsModeAndWritesThroughLinks)
{
    TempTree tree;
    const QString name = tree.write(QStringLiteral("script"), "old");
    chmod(name.toLocal8Bit().constData(), 0751);
    // The link holds the relative name script, which is resolved from the directory of the link.
    QTx::createSymbolicLink(QStringLiteral("script"), tree.path(QStringLiteral("alias")));
    ASSERT_TRUE(QTx::writeTextFile(tree.path(QStringLiteral("alias")), QStringLiteral("new"), nullptr));
    EXPECT_EQ(TempTree::read(name), QByteArray("new"));
    // 07777 covers the setuid, setgid and sticky bits as well; a new file put in place of the old
    // one must take over the whole mode.
    EXPECT_EQ(statusOf(name).st_mode & 07777, 0751u);
    // Had the new file replaced the alias itself, the link would be gone and script would still
    // read old.
    EXPECT_EQ(QTx::readSymbolicLink(tree.path(QStringLiteral("alias"))), QStringLiteral("script"));
}

TEST(FileFunctions, CopyFile)
{
    TempTree tree;
    // The different last three bytes reveal a copy that loses its final, partly filled chunk.
    const QString source = tree.write(QStringLiteral("src/data.bin"), QByteArray(300000, 'q') + "end");
    chmod(source.toLocal8Bit().constData(), 0750);
    // The modification time comes first, then the access time.
    QTx::setFileTimes(source, QDateTime::fromSecsSinceEpoch(1000000000), QDateTime::fromSecsSinceEpoch(1100000000));

    const QString intoDirectory = tree.mkdir(QStringLiteral("dst"));
    // When the target is a directory, the copy goes into it under the base name of the source.
    ASSERT_TRUE(QTx::copyFile(source, intoDirectory, false));
    const QString copy = tree.path(QStringLiteral("dst/data.bin"));
    EXPECT_TRUE(QTx::filesEqual(source, copy));
    EXPECT_EQ(statusOf(copy).st_mtime, 1000000000);
    EXPECT_EQ(statusOf(copy).st_mode & 0777, 0750u & ~QTx::creationMask());

    // The name reduces to new/copy, and the last argument allows the missing directory to be made.
    EXPECT_TRUE(QTx::copyFile(source, tree.path(QStringLiteral("new/./deep/../copy")), true));
    EXPECT_TRUE(QTx::filesEqual(source, tree.path(QStringLiteral("new/copy"))));
    EXPECT_FALSE(QTx::copyFile(tree.path(QStringLiteral("missing")), tree.path(QStringLiteral("made/x")), true));
    // The source must be checked before directories are made, or a failed copy would leave an
    // empty one behind.
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("made"))));
    EXPECT_FALSE(QTx::copyFile(source, tree.path(QStringLiteral("absent/x")), false));
    // Copying a file onto itself keeps its content.
    const QByteArray before = TempTree::read(source);
    // The target resolves to the source itself; opening it for writing first would empty it before
    // it is read.
    EXPECT_TRUE(QTx::copyFile(source, tree.path(QStringLiteral("src")), false));
    EXPECT_EQ(TempTree::read(source), before);

    const QString target = tree.write(QStringLiteral("target"));
    QTx::setFileMode(target, 0600);
    EXPECT_TRUE(QTx::copyFileTimes(source, target));
    EXPECT_EQ(statusOf(target).st_mtime, 1000000000);
    // Despite its name the function carries over the mode too: 0600 becomes 0750 less the creation
    // mask.
    EXPECT_EQ(statusOf(target).st_mode & 0777, 0750u & ~QTx::creationMask());
    EXPECT_FALSE(QTx::copyFileTimes(tree.path(QStringLiteral("missing")), target));
}

TEST(FileFunctions, WritablePermission)
{
    TempTree tree;
    const QString name = tree.write(QStringLiteral("d/f"));
    QTx::setFileMode(name, 0644);
    EXPECT_TRUE(QTx::setWritable(tree.path(QStringLiteral("d/./f")), false));
    EXPECT_EQ(statusOf(name).st_mode & 0777, 0444u);
    EXPECT_TRUE(QTx::setWritableIn(tree.path(QStringLiteral("d")), QStringLiteral("f"), true));
    // Only the owner's write bit comes back: 0444 becomes 0644, not 0666.
    EXPECT_EQ(statusOf(name).st_mode & 0777, 0644u);
    EXPECT_FALSE(QTx::setWritable(tree.path(QStringLiteral("missing")), true));
    EXPECT_FALSE(QTx::setWritableIn(tree.path(QStringLiteral("missing")), QStringLiteral("f"), true));
}

TEST(FileFunctions, TemporaryAndUniqueNames)
{
    TempTree tree;
    const QString temporary = QTx::makeTemporaryFile(tree.path());
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_TRUE(temporary.startsWith(tree.path(QStringLiteral("tmp"))));
    // The name is tmp plus six characters, as mkstemp() would fill them in.
    EXPECT_EQ(temporary.size(), tree.path(QStringLiteral("tmp")).size() + 6);
    EXPECT_EQ(statusOf(temporary).st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(temporary).size(), 0);
    // The first file still exists, so its name is taken.
    EXPECT_NE(QTx::makeTemporaryFile(tree.path()), temporary);
    EXPECT_TRUE(QTx::makeTemporaryFile(tree.path(QStringLiteral("missing"))).isEmpty());

    const QString archive = tree.path(QStringLiteral("a/b.tar.gz"));
    EXPECT_EQ(QTx::uniqueFileName(archive), archive);
    tree.write(QStringLiteral("a/b.tar.gz"));
    // The number goes before the first dot of the file name, not the last, and counting starts at
    // 2.
    EXPECT_EQ(QTx::uniqueFileName(archive), tree.path(QStringLiteral("a/b2.tar.gz")));
    tree.write(QStringLiteral("a/b2.tar.gz"));
    EXPECT_EQ(QTx::uniqueFileName(archive), tree.path(QStringLiteral("a/b3.tar.gz")));
    tree.write(QStringLiteral("a/file"));
    // A name without a suffix gets the number and then a dot.
    EXPECT_EQ(QTx::uniqueFileName(tree.path(QStringLiteral("a/file"))), tree.path(QStringLiteral("a/file2.")));
}

TEST(FileFunctions, FindFilesBySuffix)
{
    TempTree tree;
    // Only x.c, sub/y.c and B.c may match: the suffix is case-sensitive, must come last and needs
    // a dot before it, and hidden directories are not entered.
    for (const char *name : {"x.c", "x.C", "x.c.bak", "c", "sub/y.c", "sub/.hidden/z.c", "B.c"})
        tree.write(QString::fromLatin1(name));
    // The link leads back to the top; if it were followed, x.c would turn up again below sub/loop.
    QTx::createSymbolicLink(QStringLiteral(".."), tree.path(QStringLiteral("sub/loop")));
    QStringList found;
    QTx::findFilesBySuffix(tree.path(), QStringLiteral("c"), found);
    // The order is fixed by name, with the files of sub placed where sub itself sorts.
    EXPECT_EQ(found, QStringList({tree.path(QStringLiteral("B.c")), tree.path(QStringLiteral("sub/y.c")),
                                  tree.path(QStringLiteral("x.c"))}));
}

TEST(FileFunctions, FilesEqual)
{
    TempTree tree;
    // The files have equal size and differ only in byte 3001, so neither the size nor the
    // beginning can decide.
    const QString a = tree.write(QStringLiteral("a"), QByteArray(3000, 'z') + "1");
    const QString b = tree.write(QStringLiteral("b"), QByteArray(3000, 'z') + "2");
    const QString c = tree.write(QStringLiteral("c"), QByteArray(3000, 'z') + "1");
    EXPECT_TRUE(QTx::filesEqual(a, a));
    EXPECT_TRUE(QTx::filesEqual(a, c));
    EXPECT_FALSE(QTx::filesEqual(a, b));
    EXPECT_TRUE(QTx::filesEqual(tree.write(QStringLiteral("e1")), tree.write(QStringLiteral("e2"))));
    EXPECT_FALSE(QTx::filesEqual(a, tree.path(QStringLiteral("missing"))));
}

TEST(FileFunctions, ChecksumsMatchPeers)
{
    TempTree tree;
    QByteArray content;
    for (int i = 0; i < 50000; ++i)
        content += char(i * 31 + i / 7);
    const QString name = tree.write(QStringLiteral("blob"), content);
    uint32_t checksum = 0;
    ASSERT_TRUE(QTx::fileCrc32(name, checksum));
    EXPECT_EQ(checksum, QTx::byteArrayCrc32(content));
    EXPECT_EQ(QTx::byteArrayCrc32("123456789"), 0xFC891918u);
    EXPECT_FALSE(QTx::fileCrc32(tree.path(QStringLiteral("missing")), checksum));

    EXPECT_EQ(QTx::fileMd5Hex(name), runPeer(QStringLiteral("md5sum"), {name}).left(32));
    EXPECT_EQ(QTx::md5Hex(content), QTx::fileMd5Hex(name));
    EXPECT_EQ(QTx::md5Hex(QStringLiteral("abc")), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    // A QString is hashed as Latin-1: U+00E9 counts as the single byte E9, not as the two bytes of
    // UTF-8.
    EXPECT_EQ(QTx::md5Hex(QString(QChar(0xE9))), QTx::md5Hex(QByteArray("\xE9")));
    EXPECT_TRUE(QTx::fileMd5Hex(tree.path(QStringLiteral("missing"))).isEmpty());
}

TEST(FileFunctions, TextFiles)
{
    TempTree tree;
    const QString dos = tree.write(QStringLiteral("dos.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(QTx::readTextFile(dos, nullptr), QStringLiteral("one\ntwo\n"));
    const QString latin = tree.write(QStringLiteral("latin.txt"), "caf\xE9");
    EXPECT_EQ(QTx::readTextFile(latin, "ISO-8859-1"), QStringLiteral("caf\u00e9"));
    // A null string means the file could not be read; an empty file gives an empty string that is
    // not null.
    EXPECT_TRUE(QTx::readTextFile(tree.path(QStringLiteral("missing")), nullptr).isNull());
    EXPECT_FALSE(QTx::readTextFile(tree.write(QStringLiteral("empty")), nullptr).isNull());

    const QString out = tree.path(QStringLiteral("out.txt"));
    ASSERT_TRUE(QTx::writeTextFile(out, QStringLiteral("caf\u00e9\n"), "ISO-8859-1"));
    EXPECT_EQ(TempTree::read(out), QByteArray("caf\xE9\n"));
    ASSERT_TRUE(QTx::writeTextFile(out, QStringLiteral("caf\u00e9"), "UTF-8"));
    // The former content is replaced, and no byte order mark is put in front.
    EXPECT_EQ(TempTree::read(out), QByteArray("caf\xC3\xA9"));
    EXPECT_FALSE(QTx::writeTextFile(tree.path(QStringLiteral("missing/out.txt")), QStringLiteral("x"), nullptr));
}

TEST(FileFunctions, OpenFile)
{
    TempTree tree;
    const int descriptor = QTx::openFile(tree.path(QStringLiteral("new")), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    // O_EXCL has to reach the system call: the file now exists, so the second open fails.
    EXPECT_EQ(QTx::openFile(tree.path(QStringLiteral("new")), O_WRONLY | O_CREAT | O_EXCL, 0600), -1);
}
