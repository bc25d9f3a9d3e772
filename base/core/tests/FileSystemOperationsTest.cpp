/*
 * Runs the file-system helpers and the compressed-file format on a fresh TempTree in each test and
 * checks what is left on the disk. The removal and copy tests plant links, hidden entries, a pipe
 * and a socket, since the rules at stake are what gets followed, skipped or kept. Where a test
 * changes the current directory or the TZ variable it puts it back, because both belong to the
 * whole process. The removal that must be refused runs through EXPECT_APART, where the user can be
 * changed. Packed files are read back with Python's zlib as well as with the helper itself.
 */
#include "FileSystemOperations.h"
#include "Peer.h"
#include "RunApart.h"
#include "TempTree.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QStringList entries(const QString &directory)
{
    // Without System, QDir leaves out broken links, pipes and sockets, and a directory that still
    // holds them would look empty.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}

TEST(FileSystemOperations, RemoveFileNormalisesAndRenameKeepsDestinations)
{
    TempTree tree;
    tree.write(QStringLiteral("a/x"), "x");
    // a/b does not exist, so the system would refuse this path as written; the name has to be
    // reduced to a/x first.
    EXPECT_TRUE(QTx::removeFile(tree.path(QStringLiteral("a/./b/../x"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("a/x"))));
    EXPECT_FALSE(QTx::removeFile(tree.path(QStringLiteral("a/x"))));

    const QString from = tree.write(QStringLiteral("from"), "new"), to = tree.write(QStringLiteral("to"), "old");
    // Without leave to overwrite, the call fails and both files keep their content.
    EXPECT_FALSE(QTx::renameFile(from, to, false));
    EXPECT_EQ(TempTree::read(from), QByteArray("new"));
    EXPECT_EQ(TempTree::read(to), QByteArray("old"));
    EXPECT_TRUE(QTx::renameFile(from, to, true));
    EXPECT_EQ(TempTree::read(to), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(from));
    // A failed overwriting rename leaves the destination in place.
    EXPECT_FALSE(QTx::renameFile(from, to, true));
    // The source was moved away above; a rename that first deleted its destination would have lost
    // the file here.
    EXPECT_EQ(TempTree::read(to), QByteArray("new"));
    EXPECT_TRUE(QTx::renameFile(to, tree.path(QStringLiteral("fresh")), false));
}

TEST(FileSystemOperations, RemoveEmptyDirectoriesUpwards)
{
    TempTree tree;
    tree.mkdir(QStringLiteral("a/b/c"));
    tree.write(QStringLiteral("a/b/other"));
    // The climb removes c and stops at b, which still holds a file; stopping there is a success.
    EXPECT_TRUE(QTx::removeEmptyDirectories(tree.path(QStringLiteral("a/b/c"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("a/b/other"))));

    tree.write(QStringLiteral("h/d/.hidden"));
    QTx::removeEmptyDirectories(tree.path(QStringLiteral("h/d")));
    // A hidden file counts as content and keeps its directory.
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("h/d/.hidden"))));

    tree.mkdir(QStringLiteral("p/q/r"));
    QTx::removeEmptyDirectories(tree.path(QStringLiteral("p/q/r")));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("p"))));
    // The climb took r, q and p; the root still holds a and h, so it ends there.
    EXPECT_TRUE(QFileInfo::exists(tree.path()));
}

TEST(FileSystemOperations, RemoveTreeNeverFollowsLinksOut)
{
    TempTree tree;
    const QString outside = tree.mkdir(QStringLiteral("outside"));
    tree.write(QStringLiteral("outside/precious"), "keep");
    tree.write(QStringLiteral("victim/.hidden"));
    tree.write(QStringLiteral("victim/sub/deep/file"));
    // Following this link would delete the precious file outside; only the link itself may go.
    QTx::createSymbolicLink(outside, tree.path(QStringLiteral("victim/sub/link")));
    QTx::createSymbolicLink(tree.path(QStringLiteral("outside/precious")),
                            tree.path(QStringLiteral("victim/filelink")));
    // An existence check follows links and reports this one as absent, yet it has to be removed
    // for the directory to become empty.
    QTx::createSymbolicLink(tree.path(QStringLiteral("nowhere")), tree.path(QStringLiteral("victim/broken")));
    // Opening a pipe can block until the other end is opened, so it must be removed by name
    // without being opened.
    ASSERT_EQ(mkfifo(tree.path(QStringLiteral("victim/pipe")).toLocal8Bit().constData(), 0600), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = tree.path(QStringLiteral("victim/socket")).toLocal8Bit();
    // sun_path is a short fixed array. The strict comparison leaves room for the terminator that
    // strcpy() writes.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    strcpy(address.sun_path, socketPath.constData());
    // bind() creates the socket's entry in the directory, and closing the descriptor does not
    // remove it.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    close(listener);

    // This call empties the directory but leaves the directory itself;
    // removeDirectoryAndContents() below takes that away too.
    EXPECT_TRUE(QTx::removeDirectoryTree(tree.path(QStringLiteral("victim"))));
    EXPECT_TRUE(entries(tree.path(QStringLiteral("victim"))).isEmpty());
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("outside/precious"))), QByteArray("keep"));
    EXPECT_TRUE(QTx::removeDirectoryAndContents(tree.path(QStringLiteral("victim"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("victim"))));
}

// The directory asked for is emptied even when it is given as a link to it (and the link stays, as
// the directory would); links inside it are still removed as links.
TEST(FileSystemOperations, RemoveTreeGivenThroughALinkEmptiesItsTarget)
{
    TempTree tree;
    tree.write(QStringLiteral("elsewhere/kept"), "keep");
    tree.write(QStringLiteral("real/data/file"));
    tree.write(QStringLiteral("real/.hidden"));
    QTx::createSymbolicLink(tree.path(QStringLiteral("elsewhere")), tree.path(QStringLiteral("real/data/link")));
    QTx::createSymbolicLink(tree.path(QStringLiteral("real")), tree.path(QStringLiteral("alias")));

    EXPECT_TRUE(QTx::removeDirectoryTree(tree.path(QStringLiteral("alias"))));
    EXPECT_TRUE(entries(tree.path(QStringLiteral("real"))).isEmpty());
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("alias"))).isSymLink());
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("elsewhere/kept"))), QByteArray("keep"));
    // A link is no directory to remove.
    EXPECT_FALSE(QTx::removeDirectoryAndContents(tree.path(QStringLiteral("alias"))));
    // The refused call may not remove the directory behind the link either.
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("real"))).isDir());
}

// A tree that keeps entries is not reported removed; one that is not there leaves nothing behind.
TEST(FileSystemOperations, RemoveTreeThatLeavesEntriesFails)
{
    TempTree tree;
    // The child may run as nobody, who must be able to reach the tree for the refusal to come from
    // the locked folder.
    ASSERT_EQ(chmod(tree.path().toLocal8Bit().constData(), 0755), 0);
    tree.write(QStringLiteral("tree/free"));
    tree.write(QStringLiteral("tree/locked/file"));
    // Removing an entry needs write permission on its folder, not on the file, so 0555 protects
    // the file inside.
    ASSERT_EQ(chmod(tree.path(QStringLiteral("tree/locked")).toLocal8Bit().constData(), 0555), 0);
    // An unprivileged user cannot remove from a folder it may not write.
    const QString path = tree.path(QStringLiteral("tree"));
    EXPECT_APART([&path] {
        const passwd *nobody = getpwnam("nobody");
        // Root passes over permission bits, so it first becomes nobody; any other user goes on as
        // is. If the switch is impossible, false is returned rather than testing as root.
        if (getuid() == 0 && (!nobody || setuid(nobody->pw_uid) != 0))
            return false;
        return !QTx::removeDirectoryTree(path) && !QTx::removeDirectoryAndContents(path);
    });
    // Made writable again so that the tree can be deleted afterwards.
    chmod(tree.path(QStringLiteral("tree/locked")).toLocal8Bit().constData(), 0755);
    // A plain file is no directory to empty, so the call fails.
    EXPECT_FALSE(QTx::removeDirectoryTree(tree.write(QStringLiteral("plain"))));
    EXPECT_TRUE(QTx::removeDirectoryTree(tree.path(QStringLiteral("missing"))));
}

TEST(FileSystemOperations, RemoveFileInDirectory)
{
    TempTree tree;
    tree.write(QStringLiteral("d/name"));
    const QString before = QTx::currentDirectory();
    ASSERT_TRUE(QTx::changeDirectory(tree.path()));
    // This file is a decoy: were the name removed relative to the current directory after failing
    // to enter the missing one, it would be lost.
    tree.write(QStringLiteral("name"));
    EXPECT_FALSE(QTx::removeFileInDirectory(tree.path(QStringLiteral("missing")), QStringLiteral("name")));
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("name"))));
    EXPECT_TRUE(QTx::removeFileInDirectory(tree.path(QStringLiteral("d")), QStringLiteral("name")));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("d/name"))));
    // The helper must leave the current directory as it was. The system reports it with links
    // resolved, so the expected path is made canonical.
    EXPECT_EQ(QTx::currentDirectory(), QFileInfo(tree.path()).canonicalFilePath());
    // Goes back before the tree is deleted, so later tests do not run in a directory that is gone.
    ASSERT_TRUE(QTx::changeDirectory(before));
    EXPECT_FALSE(QTx::changeDirectory(tree.path(QStringLiteral("missing"))));
}

TEST(FileSystemOperations, LinksModesAndTimes)
{
    TempTree tree;
    const QString file = tree.write(QStringLiteral("f"), "data");
    EXPECT_TRUE(QTx::createSymbolicLink(QStringLiteral("f"), tree.path(QStringLiteral("l"))));
    EXPECT_EQ(QTx::readSymbolicLink(tree.path(QStringLiteral("l"))), QStringLiteral("f"));
    // Reading a file that is no link gives an empty string.
    EXPECT_TRUE(QTx::readSymbolicLink(file).isEmpty());
    // An existing entry is not replaced by a new link.
    EXPECT_FALSE(QTx::createSymbolicLink(QStringLiteral("f"), tree.path(QStringLiteral("l"))));

    EXPECT_EQ(QTx::setFileMode(file, 0640), 0);
    // Qt reports the owner and the current user separately. The test made the file itself, so both
    // sets show the 6 of 0640, and the 4 is the group's.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                          | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(QTx::setFileMode(tree.path(QStringLiteral("missing")), 0640), -1);

    FILE *stream = QTx::fopenFile(file, "rb");
    ASSERT_NE(stream, nullptr);
    fclose(stream);
    EXPECT_EQ(QTx::fopenFile(tree.path(QStringLiteral("missing")), "rb"), nullptr);

    // Missing parents are made in the same call.
    EXPECT_TRUE(QTx::makeDirectory(tree.path(QStringLiteral("m/n"))));
    EXPECT_TRUE(QFileInfo(tree.path(QStringLiteral("m/n"))).isDir());
}

TEST(FileSystemOperations, FileTimeIsTheRealTimeInAnyZone)
{
    TempTree tree;
    const QString file = tree.write(QStringLiteral("f"));
    // Two different times, so that exchanged arguments would show.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1500000000), accessed = QDateTime::fromSecsSinceEpoch(1400000000);
    ASSERT_TRUE(QTx::setFileTimes(file, modified, accessed));
    struct stat status;
    ASSERT_EQ(stat(file.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mtime, 1500000000);
    EXPECT_EQ(status.st_atime, 1400000000);

    // A null value means TZ was not set at all, which differs from set but empty; the restoring
    // below keeps the two apart.
    const QByteArray zone = qgetenv("TZ");
    // The zones are UTC, one west of it with summer time and one nine hours east. Summer time is
    // in force in the second at the tested moment, so an error of one hour would show too.
    for (const char *tz : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9"}) {
        qputenv("TZ", tz);
        // tzset() makes the C library read the changed variable.
        tzset();
        EXPECT_EQ(QTx::fileTime(file), 1500000000) << tz;
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    // A missing file gives time 0 and no separate error.
    EXPECT_EQ(QTx::fileTime(tree.path(QStringLiteral("missing"))), 0);
    EXPECT_FALSE(QTx::setFileTimes(tree.path(QStringLiteral("missing")), modified, accessed));
}

TEST(FileSystemOperations, CopyDirectory)
{
    TempTree tree;
    tree.write(QStringLiteral("src/a.txt"), "A");
    tree.write(QStringLiteral("src/sub/b.txt"), "B");
    tree.write(QStringLiteral("src/sub/deeper/c.txt"), "C");
    tree.write(QStringLiteral("src/.hidden"), "H");
    // The link points back to src, so a copy that followed it would descend without end.
    QTx::createSymbolicLink(QStringLiteral(".."), tree.path(QStringLiteral("src/sub/loop")));
    tree.mkdir(QStringLiteral("dst"));

    EXPECT_TRUE(QTx::copyDirectory(tree.path(QStringLiteral("src")), tree.path(QStringLiteral("dst"))));
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("dst/a.txt"))), QByteArray("A"));
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("dst/sub/deeper/c.txt"))), QByteArray("C"));
    // Hidden files are left out of the copy, unlike in the removal functions.
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("dst/.hidden"))));

    // A copy into the source's own subdirectory ends.
    EXPECT_TRUE(QTx::copyDirectory(tree.path(QStringLiteral("src")), tree.path(QStringLiteral("src/sub"))));
    EXPECT_EQ(TempTree::read(tree.path(QStringLiteral("src/sub/a.txt"))), QByteArray("A"));

    tree.mkdir(QStringLiteral("blocked"));
    tree.write(QStringLiteral("blocked/sub"), "file in the way");
    // A file named sub stands where a directory is needed, so the whole copy reports failure.
    EXPECT_FALSE(QTx::copyDirectory(tree.path(QStringLiteral("src")), tree.path(QStringLiteral("blocked"))));
    // The destination must already exist, which is why dst was made above; it is not created on
    // demand.
    EXPECT_FALSE(QTx::copyDirectory(tree.path(QStringLiteral("src")), tree.path(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(tree.path(QStringLiteral("missing"))));
}

TEST(FileSystemOperations, DirectorySizeCountsEachDirectoryOnce)
{
    TempTree tree;
    tree.write(QStringLiteral("d/a"), QByteArray(100, 'a'));
    tree.write(QStringLiteral("d/s/b"), QByteArray(23, 'b'));
    const qint64 withoutLink = QTx::directorySize(tree.path(QStringLiteral("d")));
    // The sum is 100 + 23 bytes plus the size of the entry s itself, which depends on the file
    // system and so is asked for. The top directory is not counted.
    EXPECT_EQ(withoutLink, 123 + QFileInfo(tree.path(QStringLiteral("d/s"))).size());
    QTx::createSymbolicLink(QStringLiteral(".."), tree.path(QStringLiteral("d/s/up")));
    // QFileInfo follows the link, so its size is that of directory d; the files in d must not be
    // added a second time.
    EXPECT_EQ(QTx::directorySize(tree.path(QStringLiteral("d"))),
              withoutLink + QFileInfo(tree.path(QStringLiteral("d/s/up"))).size());
}

TEST(FileSystemOperations, RotateBackups)
{
    TempTree tree;
    const QString p = tree.write(QStringLiteral("log"), "0");
    tree.write(QStringLiteral("log.1"), "1");
    tree.write(QStringLiteral("log.2"), "2");
    // The oldest has to move first: log.2 to log.3, log.1 to log.2, then log to log.1. In the
    // other order each step would overwrite the next file.
    QTx::rotateBackups(p, 3);
    EXPECT_FALSE(QFileInfo::exists(p));
    EXPECT_EQ(TempTree::read(p + ".1"), QByteArray("0"));
    EXPECT_EQ(TempTree::read(p + ".2"), QByteArray("1"));
    EXPECT_EQ(TempTree::read(p + ".3"), QByteArray("2"));
    tree.write(QStringLiteral("log"), "new");
    QTx::rotateBackups(p, 3);
    // The file holding 2 drops off the end at the limit of 3, and 1 moves up from log.2.
    EXPECT_EQ(TempTree::read(p + ".3"), QByteArray("1"));
    EXPECT_FALSE(QFileInfo::exists(p + ".4"));
    tree.write(QStringLiteral("log"), "stays");
    // A limit of 0 keeps no backups and leaves the log where it is.
    QTx::rotateBackups(p, 0);
    EXPECT_EQ(TempTree::read(p), QByteArray("stays"));
}

TEST(CompressedFile, RoundTripReadableByZlib)
{
    TempTree tree;
    QByteArray content;
    for (int i = 0; i < 2000; ++i)
        content += "line " + QByteArray::number(i) + "\n";
    const QString source = tree.write(QStringLiteral("plain"), content);
    const QString packed = tree.path(QStringLiteral("packed")), unpacked = tree.path(QStringLiteral("unpacked"));
    ASSERT_TRUE(QTx::compressFile(source, packed));
    EXPECT_TRUE(QTx::isCompressedFile(packed));
    EXPECT_FALSE(QTx::isCompressedFile(source));
    const QByteArray bytes = TempTree::read(packed);
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("7af431b201000000"));
    // After the eight fixed bytes comes the unpacked length, four bytes with the highest first:
    // 18890 bytes are 000049ca.
    EXPECT_EQ(bytes.mid(8, 4), QByteArray::fromHex(QByteArray::number(content.size(), 16).rightJustified(8, '0')));
    // Past these 12 bytes the rest is an ordinary zlib stream, which Python can unpack alone.
    const QByteArray peer = runPeer(QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys,zlib; sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],'rb').read()[12:]))"),
         packed});
    EXPECT_EQ(peer, content);
    ASSERT_TRUE(QTx::decompressFile(packed, unpacked));
    EXPECT_EQ(TempTree::read(unpacked), content);
}

TEST(CompressedFile, RejectsShortDamagedAndEmptyFiles)
{
    TempTree tree;
    const QByteArray header = QByteArray::fromHex("7af431b201000000");
    const QString out = tree.path(QStringLiteral("out"));
    // Seven bytes are one too few for the fixed beginning, so a short file must not be taken for a
    // match.
    EXPECT_FALSE(QTx::isCompressedFile(tree.write(QStringLiteral("short"), header.left(7))));
    // The beginning is right, but length and stream are absent.
    EXPECT_FALSE(QTx::decompressFile(tree.write(QStringLiteral("headeronly"), header), out));
    // An empty source is refused and not packed into an empty stream.
    EXPECT_FALSE(QTx::compressFile(tree.write(QStringLiteral("empty")), out));
    EXPECT_FALSE(QTx::compressFile(tree.path(QStringLiteral("missing")), out));
    // A length field claiming far more than the stream can hold is refused before anything is allocated.
    EXPECT_FALSE(QTx::decompressFile(tree.write(QStringLiteral("liar"), header + QByteArray::fromHex("7fffffff789c0300")), out));
    // The length of 16 is plausible here, so the refusal has to come from the data, which is no
    // zlib stream.
    EXPECT_FALSE(QTx::decompressFile(tree.write(QStringLiteral("garbage"), header + QByteArray::fromHex("00000010deadbeef")), out));
    // The refused calls above that were given this name must not leave a file there, not even an
    // empty one.
    EXPECT_FALSE(QFileInfo::exists(out));
}
