/*
 * Checks the package archive from its compressed streams up to extraction onto disk. Archives come
 * from three sources: the class's own save(), uncompressedArchive() for the plain layout, and
 * ArchiveWriter for contents that the class would not write itself. Most tests work in a temporary
 * folder, write or save an archive, open it afresh and compare members, files or the exact text of
 * the HException. The version chooses the layout (1 or 2) and the compression code the algorithm
 * (0 zlib, 1 bzip2), so many tests loop over one or both.
 */
#include "ArchiveWriter.h"
#include "ZeroTailFiles.h"

#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageArchiveCompressedInputFile.h>
#include <gui/packages/PackageArchiveCompressedOutputFile.h>

#include <base/core/HException.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A whole second, since member times are stored as seconds; a finer time would not compare equal
// after reading back.
const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);

// A file that cannot be opened gives the same empty result as an empty file, so existence is
// checked separately where it matters.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so writing a file again leaves nothing of its old contents.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// An uncompressed archive as another tool may have written it: members in order, each a name and
// its bytes; `count` may claim more members than there are records.
QByteArray uncompressedArchive(const QList<QPair<QByteArray, QByteArray>> &members, int count = -1)
{
    QByteArray toc, data;
    // Offsets count from the start of the file: 8 bytes of header, then 1040 for each record. With
    // three members the first one's bytes start at 8 + 3 * 1040 = 3128.
    quint32 offset = 8 + 1040 * quint32(members.size());
    for (const auto &member : members) {
        // One record: the name padded with NULs to 1024 bytes, the offset at 1024, the size at
        // 1028 and the time at 1036. Each replace() puts in as many bytes as it takes out, so the
        // record keeps its 1040 bytes.
        QByteArray record(1040, '\0');
        record.replace(0, member.first.size(), member.first);
        record.replace(1024, 4, le32(offset));
        record.replace(1028, 4, le32(quint32(member.second.size())));
        record.replace(1036, 4, le32(quint32(stamp.toSecsSinceEpoch())));
        toc += record;
        data += member.second;
        offset += quint32(member.second.size());
    }
    return le32(0x4152C3C8) + le32(quint32(count < 0 ? members.size() : count)) + toc + data;
}

QString message(const HException &e)
{
    return QString::fromStdString(e.message);
}

// What `work` writes to standard output.
QByteArray printed(const std::function<void()> &work)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("stdout").toLocal8Bit();
    // Text still buffered belongs to the old stream and has to leave before the pointer is
    // swapped. Only output written through the C `stdout` is caught.
    fflush(stdout);
    FILE *saved = stdout;
    stdout = fopen(path.constData(), "w");
    work();
    // Closing flushes the file, so this has to come before it is read back.
    fclose(stdout);
    stdout = saved;
    return readAll(QString::fromLocal8Bit(path));
}

// Bytes that compress a little, so that a stream spans several buffers.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    // The shifted index varies the low byte from one run of eight to the next: i = 8 gives 1048 ^
    // 1 = 1049, stored as 25.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131) ^ (i >> 3));
    return bytes;
}

// A content stream written alone to `path`, followed by `trailing` bytes; code 0 zlib, 1 bzip2.
void writeStream(const QString &path, int code, const QByteArray &bytes, const QByteArray &trailing = QByteArray())
{
    FILE *file = fopen(path.toLocal8Bit().constData(), "wb");
    ASSERT_NE(file, nullptr);
    std::unique_ptr<PackageArchiveIOFileInterface> stream;
    if (code == 0)
        stream.reset(new PackageArchiveCompressedGzOutputFile(file, 6));
    else
        stream.reset(new PackageArchiveCompressedBzOutputFile(file, 6));
    EXPECT_EQ(stream->write(bytes.constData(), bytes.size()), bytes.size());
    // finish() ends the compressed data but leaves the file open, which the write of the trailing
    // bytes relies on.
    stream->finish();
    EXPECT_EQ(fwrite(trailing.constData(), 1, size_t(trailing.size()), file), size_t(trailing.size()));
}

// Null when the file cannot be opened; otherwise the stream reads from its first byte.
std::unique_ptr<PackageArchiveIOFileInterface> readStream(const QString &path, int code)
{
    FILE *file = fopen(path.toLocal8Bit().constData(), "rb");
    if (!file)
        return nullptr;
    if (code == 0)
        return std::make_unique<PackageArchiveCompressedGzInputFile>(file);
    return std::make_unique<PackageArchiveCompressedBzInputFile>(file);
}

QByteArray readFrom(PackageArchiveIOFileInterface &stream, quint32 position, int length)
{
    QByteArray bytes(length, '\0');
    stream.seek(position);
    // Cut to the count that read() returned, so a short read shows up as a shorter result.
    bytes.resize(stream.read(bytes.data(), length));
    return bytes;
}

// Puts a header of its own before the archive, as derived archives do, and notes what the
// compressor was asked for.
class HeaderedArchive : public PackageArchive
{
public:
    // -1 until something is saved, so a test can tell that createOutputFile() was reached.
    int code = -1, level = -1;

protected:
    PackageArchiveIOFileInterface *createOutputFile(int compression, FILE *file, int level) override
    {
        code = compression;
        // The parameter hides the member of the same name, hence `this`.
        this->level = level;
        return PackageArchive::createOutputFile(compression, file, level);
    }
    void writeUserHeader(FILE *file) override { fwrite("HEAD", 1, 4, file); }
    void readUserHeader(FILE *file) override
    {
        char head[4];
        // Exactly the four bytes written by writeUserHeader() are taken, which leaves the file at
        // the start of the archive proper. On a mismatch the file is closed here before the
        // exception leaves.
        if (fread(head, 1, 4, file) != 4 || memcmp(head, "HEAD", 4) != 0) {
            fclose(file);
            throw HException("no header");
        }
    }
};

} // namespace

TEST(PackageArchiveContentStream, SeeksSkipAheadAndRestartBehindTheReadPosition)
{
    QTemporaryDir dir;
    // Several of the blocks that are compressed while the next is gathered.
    const QByteArray bytes = pattern(1100000);
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        writeStream(dir.filePath("s"), code, bytes);
        auto stream = readStream(dir.filePath("s"), code);
        ASSERT_TRUE(stream);
        // The reads are ordered to take each path: from the start, straight on, one byte back,
        // ahead over a gap, to the very end, and back to near the start.
        EXPECT_EQ(readFrom(*stream, 0, 20000), bytes.left(20000));
        EXPECT_EQ(readFrom(*stream, 20000, 1), bytes.mid(20000, 1));
        // One byte back.
        EXPECT_EQ(readFrom(*stream, 20000, 2), bytes.mid(20000, 2));
        EXPECT_EQ(readFrom(*stream, 45000, 5000), bytes.mid(45000, 5000));
        // The last 100000 of the 1100000 bytes, so the read ends exactly at the end of the stream
        // and must not count as going past it.
        EXPECT_EQ(readFrom(*stream, 1000000, 100000), bytes.mid(1000000));
        EXPECT_EQ(readFrom(*stream, 3, 4), bytes.mid(3, 4));
        char none;
        // Asking for nothing succeeds with 0 and is no end-of-stream failure.
        EXPECT_EQ(stream->read(&none, 0), 0);
    }
}

TEST(PackageArchiveContentStream, DamagedOrShortStreamsFailInsteadOfDeliveringGarbage)
{
    QTemporaryDir dir;
    const QByteArray bytes = pattern(50000);
    const QString path = dir.filePath("s");
    for (int code : {0, 1}) {
        SCOPED_TRACE(code);
        // Asking past the end fails, with bytes after the stream in the file as well.
        writeStream(path, code, bytes, QByteArray(100, 'x'));
        // Ten bytes more than the stream holds: 50010 are asked for and 50000 exist. The hundred
        // bytes behind the stream must not be used to fill the gap.
        QByteArray buffer(bytes.size() + 10, '\0');
        try {
            readStream(path, code)->read(buffer.data(), buffer.size());
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(message(e), "error reading from compressed stream");
        }
    }
    // bzip2 checks its data only at the end of a block: only zlib notices damage as it reads it.
    writeStream(path, 0, bytes);
    QByteArray damaged = readAll(path);
    // Inverting sixteen bytes in the middle changes each of them for certain, whatever the
    // compressor produced.
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 16; ++i)
        damaged[i] = char(~damaged[i]);
    writeAll(path, damaged);
    QByteArray buffer(bytes.size(), '\0');
    try {
        readStream(path, 0)->read(buffer.data(), buffer.size());
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "error reading from compressed stream");
    }
}

TEST(PackageArchive, AUserHeaderLiesBeforeTheArchiveAndMembersReadInAnyOrder)
{
    QTemporaryDir dir;
    for (int version : {1, 2}) {
        HeaderedArchive written;
        written.setVersion(version);
        written.addData("first", stamp, 0644, "1", false);
        written.addData("second", stamp, 0644, "2", false);
        written.save(dir.filePath("h"), 3);
        // The layout's own opening bytes follow the user header directly, so the header is neither
        // compressed nor counted in the archive's fields.
        EXPECT_EQ(readAll(dir.filePath("h")).left(8), "HEAD" + le32(version == 2 ? 0x71F5C6B1 : 0xB231F47A));
        HeaderedArchive read;
        read.open(dir.filePath("h"));
        // Reading backwards restarts the stream behind both headers.
        EXPECT_EQ(read.fileContents("2"), QByteArray("second"));
        EXPECT_EQ(read.fileContents("1"), QByteArray("first"));
        EXPECT_EQ(read.fileContents("2"), QByteArray("second"));
    }
}

TEST(PackageArchive, SavingTakesTheLevelWithinItsRangeAndTheFirstLayoutAlwaysZlib)
{
    struct Case { int version, compression, level, code, used; };
    // Each case gives what is asked for and what arrives: -1 becomes the default 7, 12 is cut to
    // 9, 0 stays 0, and version 1 asked for bzip2 (code 1) still gets zlib (code 0).
    for (const Case &c : {Case{2, 0, -1, 0, 7}, Case{2, 1, 12, 1, 9}, Case{2, 0, 0, 0, 0}, Case{1, 1, 4, 0, 4}}) {
        SCOPED_TRACE(c.level);
        QTemporaryDir dir;
        HeaderedArchive archive;
        archive.setVersion(c.version);
        archive.setCompression(c.compression);
        archive.addData("text text text text", stamp, 0644, "t", false);
        archive.save(dir.filePath("a"), c.level);
        // These two values were noted by createOutputFile() during save(), after the archive had
        // settled them.
        EXPECT_EQ(archive.code, c.code);
        EXPECT_EQ(archive.level, c.used);
        HeaderedArchive read;
        read.open(dir.filePath("a"));
        EXPECT_EQ(read.fileContents("t"), QByteArray("text text text text"));
    }
    // Level 0 stores the bytes as they are; bzip2 has no level 0.
    QTemporaryDir dir;
    PackageArchive stored;
    stored.setVersion(2);
    stored.addData("plainly visible", stamp, 0644, "t", false);
    stored.save(dir.filePath("stored"), 0);
    EXPECT_TRUE(readAll(dir.filePath("stored")).contains("plainly visible"));
    // The same archive is reused: at level 0 it could be saved with zlib, and with bzip2 the
    // compressor refuses to start.
    stored.setCompression(1);
    try {
        stored.save(dir.filePath("bz0"), 0);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "cannot initialise deflate");
    }
}

TEST(PackageArchive, SavedArchivesReadBackInEveryLayout)
{
    struct Case { int version, compression; quint32 writable, readOnly, link; };
    // The first layout keeps no mode: only whether the member may be written, so a link comes back
    // as a file holding its target.
    for (const Case &c : {Case{1, 0, 0666, 0444, 0666}, Case{2, 0, 0755, 0555, 0xA1FF}, Case{2, 1, 0755, 0555, 0xA1FF}}) {
        SCOPED_TRACE(c.version * 10 + c.compression);
        QTemporaryDir dir;
        PackageArchive written;
        written.setVersion(c.version);
        written.setCompression(c.compression);
        QByteArray big(100000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 % 251);
        // The members cover a small file, one in nested folders with its own time, an empty one,
        // one put in front and a link whose content is its target.
        written.addData("first", stamp, 0755, "a.txt", false);
        written.addData(big, stamp.addSecs(5), 0555, "sub/dir/big.bin", false);
        written.addData("", stamp, 0644, "empty", false);
        written.addData("front", stamp, 0644, "b_package.xml", true);
        written.addData("a.txt", stamp, 0xA1FF, "link", false);
        const QString path = dir.filePath("p.duq");
        written.save(path, -1);
        ASSERT_TRUE(PackageArchive::isPackageArchive(path));

        PackageArchive read(path);
        EXPECT_EQ(read.version(), c.version);
        ASSERT_EQ(read.files().size(), 5u);
        // Added fourth but with the front flag set, so it is first in the saved list.
        EXPECT_EQ(read.files()[0]->name(), "b_package.xml");
        EXPECT_EQ(read.findPackageDescription(), read.files()[0].get());
        // Out of order on purpose: reading back restarts the stream.
        EXPECT_EQ(read.fileContents("sub/dir/big.bin"), big);
        EXPECT_EQ(read.fileContents("a.txt"), QByteArray("first"));
        EXPECT_EQ(read.fileContents("empty"), QByteArray());
        EXPECT_EQ(read.findFile("a.txt")->mode(), c.writable);
        EXPECT_EQ(read.findFile("sub/dir/big.bin")->mode(), c.readOnly);
        // The five seconds survive in each layout: time is kept per member, unlike the mode in
        // version 1.
        EXPECT_EQ(read.findFile("sub/dir/big.bin")->dateTime(), stamp.addSecs(5));
        EXPECT_EQ(read.findFile("link")->mode(), c.link);
        EXPECT_EQ(read.fileContents("link"), QByteArray("a.txt"));
    }
}

TEST(PackageArchive, AnEmptyArchiveHoldsOnlyItsHeaders)
{
    QTemporaryDir dir;
    for (int version : {1, 2}) {
        PackageArchive archive;
        archive.setVersion(version);
        archive.save(dir.filePath("empty"), 0);
        const QByteArray bytes = readAll(dir.filePath("empty"));
        // The size bound of the first layout is the one big-endian field.
        const QByteArray header = version == 2 ? le32(0x71F5C6B1) + QByteArray("\x02\0\0\0", 4)
                                               : le32(0xB231F47A) + le32(1) + QByteArray("\0\0\0\x0d", 4);
        // The content of an empty archive: twenty zero bytes in the second layout; in the first,
        // the opening number and a count of 0, the same eight bytes that start an uncompressed
        // archive.
        const QByteArray content = version == 2 ? QByteArray(20, '\0') : le32(0x4152C3C8) + le32(0);
        EXPECT_EQ(bytes.left(header.size()), header);
        QByteArray sized(4, '\0');
        // qUncompress() expects the uncompressed length as four big-endian bytes before the zlib
        // data, which the archive does not have there, so they are put in front.
        qToBigEndian<quint32>(quint32(content.size()), sized.data());
        EXPECT_EQ(qUncompress(sized + bytes.mid(header.size())), content);
        PackageArchive read(dir.filePath("empty"));
        EXPECT_EQ(read.version(), version);
        EXPECT_TRUE(read.files().empty());
    }
}

TEST(PackageArchive, OtherFilesAreNoArchives)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("text"), "just some text, long enough");
    // An archive's opening bytes with an unknown version: a plain "no", the same answer that a
    // text file gets.
    QByteArray version3 = le32(0x71F5C6B1) + QByteArray("\x03\x00\x00\x00", 4) + QByteArray(20, '\0');
    writeAll(dir.filePath("v3"), version3);
    EXPECT_FALSE(PackageArchive::isPackageArchive(dir.filePath("text")));
    EXPECT_FALSE(PackageArchive::isPackageArchive(dir.filePath("v3")));
    // Here the version is known and only the compression is not, so the check throws and does not
    // answer false.
    writeAll(dir.filePath("code5"), le32(0x71F5C6B1) + QByteArray("\x02\x50\x00\x00", 4) + QByteArray(20, '\0'));
    try {
        PackageArchive::isPackageArchive(dir.filePath("code5"));
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "unsupported compression algorithm");
    }
    PackageArchive archive;
    for (const char *name : {"text", "v3"}) {
        try {
            // One object serves all the failing opens, so a failure must leave it fit for the
            // next.
            archive.open(dir.filePath(name));
            ADD_FAILURE() << name;
        } catch (const HException &e) {
            EXPECT_EQ(message(e), "unsupported package file format");
        }
    }
    try {
        archive.open(dir.filePath("missing"));
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), dir.filePath("missing") + " does not exist");
    }
}

TEST(PackageArchive, NameLengthsHaveTheLimitsOfTheirLayout)
{
    QTemporaryDir dir;
    struct Case { int version, longest; };
    // The first layout has 1024 bytes for a name, of which 1023 can be used with an ending NUL; in
    // the second the longest is 65535, the largest 16-bit number.
    for (const Case &c : {Case{1, 1023}, Case{2, 65535}}) {
        PackageArchive archive;
        archive.setVersion(c.version);
        archive.addData("x", stamp, 0644, QString(c.longest, 'n'), false);
        archive.save(dir.filePath("fits"), 1);
        EXPECT_EQ(PackageArchive(dir.filePath("fits")).files()[0]->name().size(), c.longest);
        // The member that fits stays in the archive, so a single name that is one character too
        // long fails the whole save.
        archive.addData("x", stamp, 0644, QString(c.longest + 1, 'n'), false);
        try {
            archive.save(dir.filePath("too long"), 1);
            ADD_FAILURE() << c.version;
        } catch (const HException &e) {
            EXPECT_EQ(message(e), "filename too long");
        }
    }
}

TEST(PackageArchive, AnUncompressedArchiveListsAndFindsItsMembers)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("c.duq"), uncompressedArchive({{"same", "one"}, {"x/y_package.xml", "d"}, {"same", "two"}}));
    PackageArchive archive(dir.filePath("c.duq"));
    ASSERT_EQ(archive.files().size(), 3u);
    // This layout stores no mode, so members come back readable and writable for all.
    EXPECT_EQ(archive.files()[1]->mode(), 0666u);
    EXPECT_EQ(archive.fileContents("x/y_package.xml"), QByteArray("d"));
    // The first of two equal names in the list, the one read last through the index.
    EXPECT_EQ(archive.fileContents("same"), QByteArray("one"));
    // The last argument turns on the index by name, in which a later member takes the place of an
    // earlier one of the same name.
    archive.open(dir.filePath("c.duq"), 0, true);
    EXPECT_EQ(archive.fileContents("same"), QByteArray("two"));
    EXPECT_EQ(archive.findPackageDescription()->name(), "x/y_package.xml");
}

TEST(PackageArchive, WildcardsMatchWholeNamesAcrossFolders)
{
    PackageArchive archive;
    for (const char *name : {"a/x.c", "b.c", "a/y.h", "B.C", "a/b/z_package.xml"})
        archive.addData("", stamp, 0644, QString::fromLatin1(name), false);
    struct Case { const char *pattern; QStringList names; };
    // A star also matches slashes, so "*.c" finds "a/x.c", while "?.c" needs a one-letter name and
    // finds only "b.c". "x.c" finds nothing because the whole name has to match, and "*.C" shows
    // that case counts.
    for (const Case &c : {Case{"*.c", {"a/x.c", "b.c"}}, Case{"?.c", {"b.c"}}, Case{"a/[xy].*", {"a/x.c", "a/y.h"}},
                          Case{"x.c", {}}, Case{"*_package.xml", {"a/b/z_package.xml"}}, Case{"*.C", {"B.C"}},
                          Case{"*", {"a/x.c", "b.c", "a/y.h", "B.C", "a/b/z_package.xml"}}, Case{"*/?.h", {"a/y.h"}}}) {
        SCOPED_TRACE(c.pattern);
        QStringList found;
        for (const PackageArchiveFile *member : archive.findMatching(QString::fromLatin1(c.pattern)))
            found << member->name();
        EXPECT_EQ(found, c.names);
        const PackageArchiveFile *first = archive.findFirstMatching(QString::fromLatin1(c.pattern));
        // The first match has to be the first entry of the full list, or null where that list is
        // empty.
        EXPECT_EQ(first ? QStringList{first->name()} : QStringList(), c.names.mid(0, 1));
    }
}

TEST(PackageArchive, DamagedArchivesFailAndKeepWhatWasRead)
{
    QTemporaryDir dir;
    // The header claims three members and one record follows, so reading the table runs out at the
    // second.
    writeAll(dir.filePath("short.duq"), uncompressedArchive({{"a", "1"}}, 3));
    PackageArchive archive;
    try {
        archive.open(dir.filePath("short.duq"));
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "bad table of contents");
    }
    // The member read before the failure stays in the list.
    EXPECT_EQ(archive.files().size(), 1u);

    // A compressed stream cut short fails on reading instead of delivering garbage.
    PackageArchive big;
    big.setVersion(2);
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) ^ (i >> 3));
    big.addData(bytes, stamp, 0644, "big", false);
    big.save(dir.filePath("cut.duq"), 9);
    // Opening still works on the first 2000 bytes, because the table precedes the contents; the
    // gap shows only when the member itself is read.
    writeAll(dir.filePath("cut.duq"), readAll(dir.filePath("cut.duq")).left(2000));
    PackageArchive cut(dir.filePath("cut.duq"));
    try {
        cut.fileContents("big");
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "error reading stream");
    }
}

TEST(PackageArchive, ExtractingKeepsEveryMemberInsideTheFolder)
{
    // Three ways out of the folder: up at once, an absolute path, and down into a folder and up
    // twice.
    for (const char *name : {"../escaped", "/tmp/absolute", "a/../../escaped"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        PackageArchive archive;
        archive.addData("evil", stamp, 0644, QString::fromLatin1(name), false);
        // With "into/a" present, the path through "a/.." resolves on disk, so the third name would
        // reach its goal if it were followed.
        QDir().mkpath(dir.filePath("into/a"));
        EXPECT_THROW(archive.extractAll(dir.filePath("into"), true), HException);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("escaped")));
    }
    QTemporaryDir dir;
    PackageArchive links;
    links.setVersion(2);
    links.addData("target", stamp, 0644, "sub/file", false);
    // A link member's content is its target, read from the folder the link lies in: "file" in
    // "sub" means "sub/file".
    links.addData("file", stamp, 0xA000 | 0777, "sub/inside", false);
    // From "sub", one step up is the extraction folder and the second leaves it.
    links.addData("../../outside", stamp, 0xA000 | 0777, "sub/outside", false);
    links.save(dir.filePath("links.duq"), 1);
    PackageArchive read(dir.filePath("links.duq"));
    read.extractFileToDirectory(read.findFile("sub/inside"), dir.filePath("into"), false);
    // The target was never extracted, so a link that stays inside is made even if it leads to
    // nothing yet.
    EXPECT_EQ(QFileInfo(dir.filePath("into/sub/inside")).symLinkTarget(), dir.filePath("into/sub/file"));
    EXPECT_THROW(read.extractFileToDirectory(read.findFile("sub/outside"), dir.filePath("into"), false), HException);
    EXPECT_FALSE(QFileInfo(dir.filePath("into/sub/outside")).isSymLink());
}

TEST(PackageArchive, ExtractedFilesGetTheMembersTimeAndModeAndNeverReplaceUnasked)
{
    QTemporaryDir dir;
    PackageArchive archive;
    archive.setVersion(2);
    archive.addData("script", stamp, 0751, "bin/run", false);
    archive.addData("fixed", stamp, 0444, "bin/readonly", false);
    // Both times are the member's, on a read-only member too, whether the file is new or replaced
    // (looked at before anything reads the file, which may move its access time).
    const auto expectMembersTimes = [&](const char *when) {
        for (const char *name : {"out/bin/run", "out/bin/readonly"}) {
            struct stat status;
            ASSERT_EQ(stat(dir.filePath(name).toLocal8Bit().constData(), &status), 0) << name;
            EXPECT_EQ(status.st_mtime, stamp.toSecsSinceEpoch()) << name << when;
            EXPECT_EQ(status.st_atime, stamp.toSecsSinceEpoch()) << name << when;
        }
    };
    // A mask of 077 would strip 0751 down to 0700 if the mode were left to file creation, so the
    // check below shows that the member's mode is set explicitly. The old mask is put back at
    // once, as it holds for the whole process.
    const mode_t mask = umask(077);
    archive.extractAll(dir.filePath("out"), false);
    umask(mask);
    const QString run = dir.filePath("out/bin/run");
    struct stat status;
    ASSERT_EQ(stat(run.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0751u);
    expectMembersTimes(" when new");
    // The changed contents tell whether the refused extraction wrote to the file before it failed.
    writeAll(run, "mine");
    try {
        archive.extractAll(dir.filePath("out"), false);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "cannot overwrite file " + run);
    }
    EXPECT_EQ(readAll(run), QByteArray("mine"));
    // Replacing has to work for the read-only member as well.
    archive.extractAll(dir.filePath("out"), true);
    expectMembersTimes(" when replaced");
    EXPECT_EQ(readAll(run), QByteArray("script"));
}

// A member is made where nothing stands, with no file beside it; a link standing at its place is
// replaced only when asked, and never written through.
TEST(PackageArchive, MembersAreMadeInPlaceAndALinkAtTheirPlaceIsReplacedNotFollowed)
{
    QTemporaryDir dir;
    PackageArchive archive;
    archive.setVersion(2);
    archive.addData("new", stamp, 0644, "a/f", false);
    archive.addData("f", stamp, 0120777, "a/l", false);
    archive.extractAll(dir.filePath("fresh"), false);
    // QDir::System also lists links that lead nowhere and special files, so a leftover of any kind
    // beside the two members would be seen.
    EXPECT_EQ(QDir(dir.filePath("fresh/a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"f", "l"}));
    EXPECT_EQ(QFileInfo(dir.filePath("fresh/a/l")).symLinkTarget(), dir.filePath("fresh/a/f"));
    EXPECT_EQ(readAll(dir.filePath("fresh/a/l")), QByteArray("new"));

    PackageArchive file;
    file.setVersion(2);
    file.addData("new", stamp, 0644, "a/f", false);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out/a")));
    // The link leads to a file that does not exist, so writing through it would create "elsewhere"
    // and give itself away.
    ASSERT_EQ(symlink(dir.filePath("elsewhere").toLocal8Bit().constData(), dir.filePath("out/a/f").toLocal8Bit().constData()), 0);
    // Without leave to replace, the link counts as something standing in the way, although its
    // target is missing.
    EXPECT_THROW(file.extractAll(dir.filePath("out"), false), HException);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere")));
    file.extractAll(dir.filePath("out"), true);
    EXPECT_FALSE(QFileInfo(dir.filePath("out/a/f")).isSymLink());
    EXPECT_EQ(readAll(dir.filePath("out/a/f")), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere")));
    EXPECT_EQ(QDir(dir.filePath("out/a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"f"}));
}

TEST(PackageArchive, DiskFilesAreAddedOnceByNameAndLinksKeptAsLinksWhenAsked)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("f.txt"), "disk");
    ASSERT_TRUE(QFile::link("f.txt", dir.filePath("l")));
    PackageArchive archive;
    archive.setVersion(2);
    archive.addFile(dir.filePath("f.txt"), "f.txt");
    // The file changes between the two calls; the second call replaces the member of that name and
    // does not add another, which gives two members in the end.
    writeAll(dir.filePath("f.txt"), "disk, longer now");
    archive.addFile(dir.filePath("f.txt"), "f.txt");
    // Switched off only now, so it applies to "l", whose content then is the target's name and not
    // the bytes of f.txt.
    archive.setDereferenceSymbolicLinks(false);
    archive.addFile(dir.filePath("l"), "l");
    ASSERT_EQ(archive.files().size(), 2u);
    EXPECT_EQ(archive.fileContents("f.txt"), QByteArray("disk, longer now"));
    EXPECT_TRUE(archive.findFile("l")->isSymbolicLink());
    EXPECT_EQ(archive.fileContents("l"), QByteArray("f.txt"));
    archive.save(dir.filePath("a.duq"), 5);
    PackageArchive read(dir.filePath("a.duq"));
    read.extractAll(dir.filePath("out"), false);
    EXPECT_EQ(QFileInfo(dir.filePath("out/l")).symLinkTarget(), dir.filePath("out/f.txt"));
}

TEST(PackageArchive, FailuresNameTheirCauseAndAFailedWriteIsNeverSuccess)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing");
    PackageArchive archive;
    // Returns the exception's text, or a phrase that equals no expected message, so an operation
    // that wrongly succeeds fails the comparison.
    const auto failure = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const HException &e) {
            return message(e);
        }
        return QString("no failure");
    };
    EXPECT_EQ(failure([&] { archive.addFile(missing); }), "cannot read " + missing);
    archive.setDereferenceSymbolicLinks(false);
    // Without following links the file is looked at by lstat, and the message names that call.
    EXPECT_EQ(failure([&] { archive.addFile(missing); }), "cannot lstat " + missing);
    writeAll(dir.filePath("gone"), "soon gone");
    archive.addFile(dir.filePath("gone"), "g");
    QFile::remove(dir.filePath("gone"));
    // addFile() does not keep the bytes: the file is read when its contents are wanted, and by
    // then it is gone.
    EXPECT_EQ(failure([&] { archive.fileContents("g"); }), "cannot read file g");
    // Taken out, or each save below would fail on the missing file before reaching the failure it
    // is about.
    archive.removeFile("g");
    archive.addData("data", stamp, 0644, "d", false);

    archive.setVersion(3);
    // The version is checked before the output file is created, so nothing is left behind.
    EXPECT_EQ(failure([&] { archive.save(dir.filePath("v3"), 1); }), "unsupported package file version");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("v3")));
    archive.setVersion(2);
    EXPECT_EQ(failure([&] { archive.save(dir.filePath("no/such/folder/a"), 1); }), "cannot open output file");
    // Every write to this device fails as if the disk were full. Where the system lacks it, the
    // rest cannot be tried.
    if (!QFileInfo::exists("/dev/full"))
        return;
    // zlib's output is flushed after the compressor ends, bzip2 flushes it in ending.
    archive.setCompression(0);
    EXPECT_EQ(failure([&] { archive.save("/dev/full", 1); }), "error writing to compressed stream");
    archive.setCompression(1);
    EXPECT_EQ(failure([&] { archive.save("/dev/full", 1); }), "error compressing stream");
}

TEST(PackageArchive, LookupsStayRightAfterMembersAreRemovedOrAddedWithOrWithoutTheIndex)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("c.duq"), uncompressedArchive({{"same", "one"}, {"other", "o"}, {"same", "two"}}));
    PackageArchive archive(dir.filePath("c.duq"));
    // Looked up before and after each change, so a remembered answer must follow the list.
    EXPECT_EQ(archive.fileContents("same"), QByteArray("one"));
    // The front flag shifts every other member by one, so lookups that remember positions have to
    // be renewed.
    archive.addData("front", stamp, 0644, "first", true);
    EXPECT_EQ(archive.fileContents("first"), QByteArray("front"));
    EXPECT_TRUE(archive.removeFile(archive.findFile("first")));
    EXPECT_EQ(archive.findFile("first"), nullptr);
    EXPECT_FALSE(archive.removeFile("none"));
    // By name, only the first member called "same" goes; "other" and the second one stay, in that
    // order.
    EXPECT_TRUE(archive.removeFile("same"));
    ASSERT_EQ(archive.files().size(), 2u);
    EXPECT_EQ(archive.files()[0]->name(), "other");
    EXPECT_EQ(archive.fileContents("same"), QByteArray("two"));

    archive.open(dir.filePath("c.duq"), 0, true);
    // With the index the lookup yields the later "same", so that one is removed and the earlier
    // one has to become visible again.
    EXPECT_TRUE(archive.removeFile(archive.findFile("same")));
    EXPECT_EQ(archive.fileContents("same"), QByteArray("one"));
    archive.addData("new", stamp, 0644, "added", false);
    EXPECT_EQ(archive.fileContents("added"), QByteArray("new"));
    // findFile() gives null for an unknown name, and removing null is answered with false.
    EXPECT_FALSE(archive.removeFile(archive.findFile("none")));
}

TEST(PackageArchive, OnlyMarkedMembersAreCheckedAndExtracted)
{
    QTemporaryDir dir;
    PackageArchive archive;
    archive.addData("evil", stamp, 0644, "../evil", false);
    archive.addData("kept", stamp, 0644, "kept", false);
    archive.addData("chosen", stamp, 0644, "sub/chosen", false);
    // One of three members is marked; the unmarked "../evil" must not stop the extraction, since
    // it is not part of it.
    archive.findFile("sub/chosen")->mark();
    archive.extractMarked(dir.filePath("out"), false);
    EXPECT_EQ(readAll(dir.filePath("out/sub/chosen")), QByteArray("chosen"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/kept")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("evil")));
    archive.findFile("../evil")->mark();
    // Marked now, it is refused, and nothing appears at the place its name leads to.
    EXPECT_THROW(archive.extractMarked(dir.filePath("out"), true), HException);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("evil")));
}

TEST(PackageArchive, ADiskFileIsSavedAsItIsWhenSaving)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("f");
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        writeAll(file, "short");
        PackageArchive archive;
        archive.setVersion(version);
        archive.addFile(file, "f");
        archive.addData("after", stamp, 0644, "g", false);
        // The file grows from 5 to 18 bytes after it was added. save() has to take the size anew,
        // or the offset of the member behind it would be wrong, which is why "g" is read back too.
        writeAll(file, "longer than it was");
        archive.save(dir.filePath("a"), 5);
        PackageArchive read(dir.filePath("a"));
        EXPECT_EQ(read.fileContents("f"), QByteArray("longer than it was"));
        EXPECT_EQ(read.fileContents("g"), QByteArray("after"));
        // Its size unknown to the file system until read, so every later offset would be wrong.
        archive.addFile("/proc/self/stat", "stat");
        try {
            archive.save(dir.filePath("a"), 5);
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(message(e), "cannot write file stat: it changed while being saved");
        }
    }
}

TEST(PackageArchive, AMemberThatCannotBeReadLeavesNoFileBehind)
{
    QTemporaryDir dir;
    // The last member claims more bytes than the archive holds.
    QByteArray bytes = uncompressedArchive({{"good", "g"}, {"short", "sss"}});
    // "short" claims three bytes and only one is left in the file.
    bytes.chop(2);
    writeAll(dir.filePath("short.duq"), bytes);
    PackageArchive archive(dir.filePath("short.duq"));
    EXPECT_THROW(archive.extractAll(dir.filePath("out"), false), HException);
    EXPECT_EQ(readAll(dir.filePath("out/good")), QByteArray("g"));
    // The member before it is kept, and of the failed one there is no partly written file, hidden
    // ones included.
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList({"good"}));
}

TEST(PackageArchive, ComparisonReportsEachDifferenceOnceAndReturnsZero)
{
    PackageArchive a, b;
    a.setFileName("a.duq");
    b.setFileName("b.duq");
    a.addData("same", stamp, 0644, "same", false);
    b.addData("same", stamp, 0644, "same", false);
    a.addData("same", stamp, 0644, "touched", false);
    b.addData("same", stamp.addSecs(60), 0600, "touched", false);
    // The five bytes hold a NUL after "x" and differ only behind it, so a comparison as C strings
    // would find them equal.
    a.addData(QByteArray("x\0one", 5), stamp, 0644, "nul", false);
    b.addData(QByteArray("x\0two", 5), stamp, 0644, "nul", false);
    a.addData("1\n2\n3", stamp, 0644, "lines", false);
    b.addData("1\nb\n3", stamp, 0644, "lines", false);
    a.addData("a", stamp, 0644, "onlyA", false);
    b.addData("b", stamp, 0644, "onlyB", false);
    // Starts at -1, so the 0 expected for an archive compared with itself must have been written
    // by compare().
    int reported = -1;
    EXPECT_EQ(printed([&] { EXPECT_EQ(PackageArchive::compare(a, a, true, true, true, &reported), 0); }), "");
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(printed([&] { EXPECT_EQ(PackageArchive::compare(a, b, true, true, true, &reported), 0); }),
              "touched modification time is different\ntouched attributes are different\n"
              // Cut at the first NUL for the listing, the contents show no changed line.
              "nul differs\n"
              "lines differs\n2c2\n< 2\n---\n> b\n"
              "onlyA only in a.duq\nonlyB only in b.duq\n");
    // One for each difference, not for each line printed: two for "touched", one each for "nul"
    // and "lines", and two for the members found on one side only. The return value is 0 all the
    // same.
    EXPECT_EQ(reported, 6);
    // With the flags off, times, attributes and the listing of changed lines drop out; differing
    // contents and missing members are still reported.
    EXPECT_EQ(printed([&] { PackageArchive::compare(a, b, false, false, false); }),
              "nul differs\nlines differs\nonlyA only in a.duq\nonlyB only in b.duq\n");
}

TEST(PackageArchive, ComparisonReadsContentsNotTheirCompressionAndLooksUpEveryEqualName)
{
    QTemporaryDir dir;
    for (int compression : {0, 1}) {
        PackageArchive archive;
        archive.setVersion(2);
        archive.setCompression(compression);
        archive.addData("same bytes", stamp, 0644, "m", false);
        archive.save(dir.filePath(QString::number(compression)), 9);
    }
    const PackageArchive zlib(dir.filePath("0")), bzip2(dir.filePath("1"));
    // The stored bytes differ throughout but the unpacked ones do not, so only the algorithm is
    // reported.
    EXPECT_EQ(printed([&] { PackageArchive::compare(zlib, bzip2, true, true, true); }),
              "compression algorithm differs\n");

    writeAll(dir.filePath("twice.duq"), uncompressedArchive({{"same", "one"}, {"same", "two"}}));
    PackageArchive twice(dir.filePath("twice.duq")), other;
    twice.setFileName("twice.duq");
    other.setVersion(1);
    other.addData("three", stamp, 0666, "same", false);
    // Both members named "same" are looked up in the other archive, and each differs from "three",
    // hence two lines.
    EXPECT_EQ(printed([&] { PackageArchive::compare(twice, other, false, true, true); }),
              "same differs\nsame differs\n");
}

namespace {

// What lies below the folder, each entry by its path.
QStringList entriesBelow(const QString &folder)
{
    QStringList found;
    // Hidden and System bring in dot files and links that lead nowhere. The walk does not follow
    // links to folders, so what lies behind one is not counted as being below this folder.
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        found.append(QDir(folder).relativeFilePath(walk.next()));
    return found;
}

} // namespace

TEST(PackageArchive, LinksThroughLinksAndNamesBelowLinksRefuseTheWholeArchiveBeforeAnythingIsWritten)
{
    // Read as text, "q/.." is the extraction folder itself. Followed on disk with q leading to
    // ".", it is that folder's parent, and "p/x" would land outside. Hence no link may pass
    // through another, in whichever order the two are stored.
    const struct {
        const char *why;
        QList<ArchiveMember> members;
        std::string refusal;
    } hostile[] = {
        {"a link through a later link",
         {{"ok", "o"}, ArchiveMember::link("p", "q/.."), ArchiveMember::link("q", "."), {"p/x", "x"}},
         "p: its link passes through the symbolic link q"},
        {"a link through an earlier link",
         {{"ok", "o"}, ArchiveMember::link("q", "."), ArchiveMember::link("p", "q/.."), {"p/x", "x"}},
         "p: its link passes through the symbolic link q"},
        {"a file below a link", {{"ok", "o"}, ArchiveMember::link("l", "."), {"l/x", "x"}},
         "l/x: its folder l is a symbolic link of the archive"},
        {"a file below a file", {{"f", "o"}, {"f/x", "x"}}, "f/x: its folder f is a file of the archive"},
        {"a link through a link on disk", {{"ok", "o"}, ArchiveMember::link("m", "up/../..")},
         "m: its link passes through the symbolic link up"},
        {"one path under two names", {{"ok", "o"}, {"./a", "1"}, {"a", "2"}}, "./a: the archive holds it twice"},
        {"a name that is no path", {{"ok", "o"}, {"./", "x"}}, "./: its name leads out of the folder"},
    };
    for (const auto &h : hostile) {
        SCOPED_TRACE(h.why);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("elsewhere"));
        QDir().mkpath(dir.filePath("into"));
        // This link is on the disk beforehand and not in the archive; the case "up/../.." passes
        // through it.
        ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("into/up")));
        writeAll(dir.filePath("hostile.duq"), ArchiveWriter::archive(h.members));
        PackageArchive archive(dir.filePath("hostile.duq"));
        try {
            archive.extractAll(dir.filePath("into"), false);
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "refusing to extract " + h.refusal);
        }
        // Even the harmless member "ok", first in several of these archives, is missing: all
        // members are checked before the first is written.
        EXPECT_EQ(entriesBelow(dir.filePath("into")), QStringList{"up"});
        EXPECT_TRUE(entriesBelow(dir.filePath("elsewhere")).isEmpty());
        // One member at a time, as the project window extracts, each is judged by the whole archive.
        if (const PackageArchiveFile *link = archive.findFile("p")) {
            EXPECT_THROW(archive.extractFileToDirectory(link, dir.filePath("into"), false), HException);
        }
        EXPECT_FALSE(QFileInfo(dir.filePath("into/p")).isSymLink());
    }
}

namespace {

// Many members in nested folders, more of them than an extraction holds read ahead, empty, small
// and spanning several blocks, after a link to one of them.
void addManyMembers(PackageArchive &archive)
{
    // Stored first, so it is extracted before the file it points to. That file is number 7: 7 /
    // 100 gives m0 and 7 % 7 gives p0.
    archive.addData("../../m0/p0/f7.c", stamp, 0xA000 | 0777, "m6/p1/link", false);
    for (int i = 0; i < 700; ++i) {
        // Every 97th member is empty and every 50th is large: number 50 has 40050 bytes, number 51
        // has 151.
        const int size = i % 97 == 0 ? 0 : i % 50 == 0 ? 40000 + i : 100 + i % 300;
        // Taking the right end of a pattern that is longer by i starts each member at another
        // place in it, so a mix-up between members changes the bytes.
        archive.addData(pattern(size + i).right(size), stamp, 0644,
                        QString("m%1/p%2/f%3.c").arg(i / 100).arg(i % 7).arg(i), false);
    }
}

// What an extraction left below the folder, with each file's bytes, and the failure that ended it.
QString extracted(const QString &folder, const std::function<void()> &extract)
{
    QString failure;
    try {
        extract();
    } catch (const HException &e) {
        failure = message(e);
    }
    QStringList found = entriesBelow(folder);
    // The walk's order is not fixed, so entries are sorted before two folders are compared as
    // text.
    found.sort();
    for (const QString &entry : found)
        if (QFileInfo(folder + "/" + entry).isFile())
            failure += "\n" + entry + " " + QString::number(qHash(readAll(folder + "/" + entry)));
    return failure;
}

} // namespace

// An extraction of the whole archive decompresses ahead of itself; what it writes, and where a
// damaged stream stops it, are those of extracting the members one by one, in either compression.
TEST(PackageArchive, ExtractingTheWholeArchiveWritesAndFailsAsExtractingItsMembersInTurn)
{
    for (int compression : {0, 1}) {
        SCOPED_TRACE(compression);
        QTemporaryDir dir;
        PackageArchive written;
        written.setVersion(2);
        written.setCompression(compression);
        addManyMembers(written);
        written.save(dir.filePath("many.duq"), 1);
        const QByteArray whole = readAll(dir.filePath("many.duq"));
        QByteArray damaged = whole;
        // Sixty-four bytes at two thirds of the file are overwritten, far behind the table, so the
        // archive still opens and fails on the way.
        damaged.replace(damaged.size() * 2 / 3, 64, QByteArray(64, '\x5a'));
        writeAll(dir.filePath("damaged.duq"), damaged);
        writeAll(dir.filePath("cut.duq"), whole.left(whole.size() * 3 / 4));
        for (const char *name : {"many.duq", "damaged.duq", "cut.duq"}) {
            SCOPED_TRACE(name);
            const QString path = dir.filePath(name), all = dir.filePath(name) + ".all",
                          inTurn = dir.filePath(name) + ".turn";
            PackageArchive archive(path);
            const QString wholly = extracted(all, [&] { archive.extractAll(all, false); });
            // Opened afresh, so the second run takes nothing over from the first one's stream.
            PackageArchive again(path);
            const QString oneByOne = extracted(inTurn, [&] {
                for (const auto &member : again.files())
                    again.extractFileToDirectory(member.get(), inTurn, false);
            });
            // This compares the failure's text, the set of files and their hashes in one go.
            EXPECT_EQ(wholly, oneByOne);
            const int written = wholly.count('\n');
            if (QLatin1String(name) == QLatin1String("many.duq")) {
                EXPECT_FALSE(wholly.startsWith("error")) << wholly.left(200).toStdString();
                EXPECT_EQ(readAll(all + "/m6/p1/link"), readAll(all + "/m0/p0/f7.c"));
            } else {
                EXPECT_TRUE(wholly.startsWith("error")) << wholly.left(200).toStdString();
                // The damage must let a good part through and still stop the run before the end;
                // otherwise the case would prove little.
                EXPECT_GT(written, 100);
                EXPECT_LT(written, 690);
            }
        }
        // Reading other members between the extracted ones, or extracting the whole archive
        // elsewhere, leaves nothing out and nothing changed.
        PackageArchive archive(dir.filePath("many.duq"));
        const QString between = dir.filePath("between"), nested = dir.filePath("nested");
        int announced = 0;
        const QString interrupted = extracted(between, [&] {
            archive.extractAll(between, false, [&](const PackageArchiveFile &) {
                if (++announced % 150 == 0) {
                    // The first member lies at the start of the contents, so this read, made at
                    // 150, 300, 450 and 600, takes the archive back while the extraction is under
                    // way.
                    EXPECT_EQ(archive.fileContents(archive.files().front().get()), QByteArray("../../m0/p0/f7.c"));
                }
                if (announced == 400)
                    archive.extractAll(nested, false);
            });
        });
        // 700 files and the link, each announced once; the nested extraction has no callback and
        // adds nothing.
        EXPECT_EQ(announced, 701);
        // An empty action only lists what is there: the folder from the undisturbed run serves as
        // the reference.
        const QString reference = extracted(dir.filePath("many.duq.all"), [] {});
        EXPECT_EQ(interrupted, reference);
        EXPECT_EQ(extracted(nested, [] {}), reference);
    }
}

// Within one extraction, a folder it did not make itself is looked at again for every member below
// it, so a link put in its place in between is refused; and the folders it made are looked at
// again by the next extraction.
TEST(PackageArchive, AnExtractionTrustsOnlyTheFoldersItMadeAndOnlyUntilItEnds)
{
    const struct {
        const char *why;
        const char *before; // the member before whose extraction the link is put in place
        const char *folder;
    } planted[] = {
        {"a folder that was there", "pre/b", "pre"},
        {"a folder still missing", "late/a", "late"},
    };
    for (const auto &p : planted) {
        SCOPED_TRACE(p.why);
        QTemporaryDir dir;
        const QString into = dir.filePath("into");
        QDir().mkpath(dir.filePath("elsewhere"));
        QDir().mkpath(into + "/pre");
        PackageArchive archive;
        archive.setVersion(2);
        for (const char *name : {"pre/a", "new/a", "pre/b", "new/b", "late/a"})
            archive.addData("x", stamp, 0644, name, false);
        try {
            archive.extractAll(into, false, [&](const PackageArchiveFile &member) {
                // The callback runs before the member is written, which leaves just the gap in
                // which the folder is replaced.
                if (member.name() == QLatin1String(p.before)) {
                    QDir(into + "/" + p.folder).removeRecursively();
                    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), into + "/" + p.folder));
                }
            });
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(message(e), QString("refusing to extract %1: its folder %2/%3 is a symbolic link")
                                      .arg(p.before, into, p.folder));
        }
        EXPECT_TRUE(entriesBelow(dir.filePath("elsewhere")).isEmpty());
    }
    QTemporaryDir dir;
    const QString into = dir.filePath("into");
    QDir().mkpath(dir.filePath("elsewhere"));
    PackageArchive archive;
    archive.setVersion(2);
    archive.addData("x", stamp, 0644, "new/a", false);
    archive.extractAll(into, false);
    // The first extraction made "new" itself. Once it has ended that knowledge is void, so the
    // link now in its place is refused by a whole and by a single extraction.
    QDir(into + "/new").removeRecursively();
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), into + "/new"));
    EXPECT_THROW(archive.extractAll(into, true), HException);
    EXPECT_THROW(archive.extractFileToDirectory(archive.findFile("new/a"), into, true), HException);
    EXPECT_TRUE(entriesBelow(dir.filePath("elsewhere")).isEmpty());
}

TEST(PackageArchive, ExtractedFilesOfTheFirstLayoutFollowTheCreationMaskAndNoFileKeepsSetIds)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("private"), "p");
    writeAll(dir.filePath("tool"), "t");
    chmod(dir.filePath("private").toLocal8Bit().constData(), 0640);
    chmod(dir.filePath("tool").toLocal8Bit().constData(), 0755);
    // The version is left as it starts out, which is the first layout.
    PackageArchive first;
    first.addFile(dir.filePath("private"), "private");
    first.addFile(dir.filePath("tool"), "tool");
    first.addData("r", stamp, 0444, "readonly", false);
    first.save(dir.filePath("v1.duq"), 5);
    const auto extractedModes = [&](const QString &archivePath, mode_t mask, const QString &into) {
        PackageArchive read(archivePath);
        // The mask belongs to the process, so it is set only around the extraction and put back
        // before the files are looked at.
        const mode_t saved = umask(mask);
        read.extractAll(into, false);
        umask(saved);
        QStringList modes;
        for (const auto &member : read.files()) {
            struct stat status;
            stat((into + "/" + member->name()).toLocal8Bit().constData(), &status);
            // 07777 keeps the set-ID bits in the result, so they would show if they had been
            // restored.
            modes.append(member->name() + "=" + QString::number(status.st_mode & 07777, 8));
        }
        return modes;
    };
    // The 0640 and 0755 of the disk files are lost: writable members start from 0666 and read-only
    // ones from 0444, and the mask is taken off. 0666 without 022 is 0644; 0444 without 077 is
    // 0400.
    EXPECT_EQ(extractedModes(dir.filePath("v1.duq"), 022, dir.filePath("out022")),
              QStringList({"private=644", "tool=644", "readonly=444"}));
    EXPECT_EQ(extractedModes(dir.filePath("v1.duq"), 077, dir.filePath("out077")),
              QStringList({"private=600", "tool=600", "readonly=400"}));
    // The second layout keeps modes; set-user and set-group IDs never come back.
    writeAll(dir.filePath("v2.duq"), ArchiveWriter::archive({{"setid", "s", 0106755}, {"plain", "p", 0100640}}));
    // 0106755 is a regular file with both set-ID bits and 0755; only the 0755 comes back. "plain"
    // keeps 0640, which the mask alone would not give.
    EXPECT_EQ(extractedModes(dir.filePath("v2.duq"), 022, dir.filePath("out2")), QStringList({"setid=755", "plain=640"}));
}

TEST(PackageArchive, AClaimedMemberCountIsCheckedAgainstTheFileBeforeAnyMemberIsRead)
{
    QTemporaryDir dir;
    // Ten million empty members of one name compress to well under a megabyte.
    const quint32 count = 10000000;
    ArchiveWriter forged(count);
    QByteArray records;
    for (int i = 0; i < 10000; ++i)
        records += QByteArray::fromHex("0100") + ArchiveWriter::le32(20 + 19 * count) + QByteArray(12, '\0') + "x";
    // The same ten thousand records are handed over a thousand times, so the table of 190 million
    // bytes never has to be in memory here.
    for (quint32 i = 0; i < count / 10000; ++i)
        forged.content(records);
    const QByteArray bytes = forged.finish();
    writeAll(dir.filePath("forged.duq"), bytes);
    PackageArchive archive;
    try {
        archive.open(dir.filePath("forged.duq"));
        ADD_FAILURE();
    } catch (const HException &e) {
        // The claim is held against the size of the file as it lies on disk: ten million members
        // are more than it has bytes.
        EXPECT_EQ(e.message, "bad table of contents: it claims 10000000 files, more than the " +
                                 std::to_string(bytes.size()) + " bytes of " + dir.filePath("forged.duq").toStdString() +
                                 " can hold");
    }
    EXPECT_TRUE(archive.files().empty());

    // A real table of many empty files, each named apart, is far from that.
    QList<ArchiveMember> many;
    for (int i = 0; i < 20000; ++i)
        many.append({"include/dev/f" + QByteArray::number(i) + ".h", QByteArray()});
    writeAll(dir.filePath("many.duq"), ArchiveWriter::archive(many));
    PackageArchive read(dir.filePath("many.duq"));
    EXPECT_EQ(read.files().size(), 20000u);
}

TEST(PackageArchive, SizesTheFormatCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const auto sparse = [&](const QString &name, qint64 size) {
        QFile file(dir.filePath(name));
        // resize() sets the length without writing, so files of gigabytes need hardly any space on
        // a file system with holes.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return dir.filePath(name);
    };
    PackageArchive archive;
    archive.setVersion(2);
    try {
        // 5 << 30 is 5368709120, past what four bytes can count, so the file is refused as soon as
        // it is added.
        archive.addFile(sparse("huge", (qint64(5) << 30)), "huge");
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot add file huge: its 5368709120 bytes are more than the package format's limit of "
                             "4294967295 bytes a file");
    }
    // Each of the two has 2684354560 bytes and is accepted; only their sum, 5368709120, passes the
    // limit, so it is save() that refuses and names the file that went over.
    archive.addFile(sparse("a", qint64(5) << 29), "a");
    archive.addFile(sparse("b", qint64(5) << 29), "b");
    try {
        archive.save(dir.filePath("two.duq"), 1);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot save " + dir.filePath("two.duq").toStdString() +
                                 ": with file b its contents pass the package format's limit of 4294967295 bytes");
    }
    // The sum is checked before the output is opened.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("two.duq")));
}

// Zero blocks are left as holes, so the file's size alone says where a member ends: one that ends
// in zeros comes out whole where nothing stood and over an older file, as the IDE's open of a
// packaged solution extracts each member (`extractFileToDirectory`, replacing what is there).
TEST(PackageArchive, MembersEndingInZeroBytesExtractWholeFreshAndOverAnOlderFile)
{
    QTemporaryDir dir;
    PackageArchive written;
    written.setVersion(2);
    for (const ZeroTailFile &file : zeroTailFiles())
        written.addData(file.bytes(), stamp, 0644, QString("sub/") + file.name, false);
    written.save(dir.filePath("z.duq"), 5);
    PackageArchive archive(dir.filePath("z.duq"));
    archive.extractAll(dir.filePath("fresh"), false);
    QDir().mkpath(dir.filePath("ide/sub"));
    for (const ZeroTailFile &file : zeroTailFiles())
        writeAll(dir.filePath("ide/sub/") + file.name, QByteArray(int(file.size()) + 5000, 'x'));
    for (const auto &member : archive.files())
        archive.extractFileToDirectory(member.get(), dir.filePath("ide"), true);
    for (const ZeroTailFile &file : zeroTailFiles()) {
        SCOPED_TRACE(file.name);
        for (const char *folder : {"fresh/sub/", "ide/sub/"}) {
            const QString path = dir.filePath(folder) + file.name;
            EXPECT_EQ(QFileInfo(path).size(), file.size()) << folder;
            // Compared as a truth value, so a failure names the folder without printing the
            // contents.
            EXPECT_TRUE(readAll(path) == file.bytes()) << folder;
        }
    }
}

// A member is made only of a regular file or a link: a pipe is refused by name at once, never
// opened to be read (which waits for a writer), and so is a socket; a link to a pipe is kept as a
// link when links are.
TEST(PackageArchive, OnlyRegularFilesAndLinksAreAdded)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe"), socketPath = dir.filePath("socket");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    // bind() is what creates the socket's file; nothing ever listens on it.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // One byte less than the array holds is copied, and the structure was zeroed before, so the
    // path always ends in a NUL.
    strncpy(address.sun_path, socketPath.toLocal8Bit().constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.filePath("to-pipe")));
    const auto refusal = [](PackageArchive &archive, const QString &path) {
        try {
            archive.addFile(path, "m");
        } catch (const HException &e) {
            return message(e);
        }
        return QString("added");
    };
    for (bool dereference : {true, false}) {
        SCOPED_TRACE(dereference);
        PackageArchive archive;
        archive.setVersion(2);
        archive.setDereferenceSymbolicLinks(dereference);
        const QString rest = ", and a package holds only regular files and symbolic links (folders are walked)";
        EXPECT_EQ(refusal(archive, pipe), "cannot add " + pipe + ": it is a named pipe" + rest);
        EXPECT_EQ(refusal(archive, socketPath), "cannot add " + socketPath + ": it is a socket" + rest);
        EXPECT_EQ(refusal(archive, dir.path()), "cannot add " + dir.path() + ": it is a folder" + rest);
        // With links followed, the link is judged by the pipe it leads to; otherwise it is a link
        // and is added.
        EXPECT_EQ(refusal(archive, dir.filePath("to-pipe")),
                  dereference ? "cannot add " + dir.filePath("to-pipe") + ": it is a named pipe" + rest : "added");
        // The refused paths leave no member behind; only the link kept as a link counts.
        EXPECT_EQ(archive.files().size(), dereference ? 0u : 1u);
    }
    close(listener);
}

// Devices, pipes, sockets and folders have no bytes that a plain file could stand for: an archive
// that holds one is refused by the member's name before anything is written, and a single
// extraction refuses it too.
TEST(PackageArchive, DeviceAndPipeMembersAreRefusedBeforeAnythingIsWritten)
{
    // The leading octal digits give the file type and the last three the permissions. The last
    // entry has a type that matches no known kind and is refused as well.
    const struct {
        quint32 mode;
        const char *kind;
    } kinds[] = {{0010644, "a named pipe"}, {0020644, "a character device"}, {0060644, "a block device"},
                 {0140755, "a socket"}, {0040755, "a folder"}, {0170644, "of an unknown file type"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        QTemporaryDir dir;
        // The good member comes first, so a check made member by member would already have written
        // it.
        writeAll(dir.filePath("s.duq"), ArchiveWriter::archive({{"ok", "o"}, {"dev/x", "", k.mode}}));
        PackageArchive archive(dir.filePath("s.duq"));
        const QString expected = QString("refusing to extract dev/x: it is ") + k.kind +
                                 ", and only regular files and symbolic links are extracted";
        try {
            archive.extractAll(dir.filePath("out"), false);
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(message(e), expected);
        }
        // Not even the target folder is made.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
        try {
            // Leave to replace existing files, given here, does not lift the refusal.
            archive.extractFileToDirectory(archive.findFile("dev/x"), dir.filePath("out"), true);
            ADD_FAILURE();
        } catch (const HException &e) {
            EXPECT_EQ(message(e), expected);
        }
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/dev/x")));
    }
}
