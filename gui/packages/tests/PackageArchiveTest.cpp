#include <gui/packages/PackageArchive.h>

#include <base/core/HException.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    quint32 offset = 8 + 1040 * quint32(members.size());
    for (const auto &member : members) {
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

} // namespace

TEST(PackageArchive, SavedArchivesReadBackInEveryLayout)
{
    struct Case { int version, compression; quint32 writable, readOnly; };
    // The first layout keeps no mode: only whether the member may be written.
    for (const Case &c : {Case{1, 0, 0666, 0444}, Case{2, 0, 0755, 0555}, Case{2, 1, 0755, 0555}}) {
        SCOPED_TRACE(c.version * 10 + c.compression);
        QTemporaryDir dir;
        PackageArchive written;
        written.setVersion(c.version);
        written.setCompression(c.compression);
        QByteArray big(100000, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 % 251);
        written.addData("first", stamp, 0755, "a.txt", false);
        written.addData(big, stamp.addSecs(5), 0555, "sub/dir/big.bin", false);
        written.addData("", stamp, 0644, "empty", false);
        written.addData("front", stamp, 0644, "b_package.xml", true);
        const QString path = dir.filePath("p.duq");
        written.save(path, -1);
        ASSERT_TRUE(PackageArchive::isPackageArchive(path));

        PackageArchive read(path);
        EXPECT_EQ(read.version(), c.version);
        ASSERT_EQ(read.files().size(), 4u);
        EXPECT_EQ(read.files()[0]->name(), "b_package.xml");
        EXPECT_EQ(read.findPackageDescription(), read.files()[0].get());
        // Out of order on purpose: reading back restarts the stream.
        EXPECT_EQ(read.fileContents("sub/dir/big.bin"), big);
        EXPECT_EQ(read.fileContents("a.txt"), QByteArray("first"));
        EXPECT_EQ(read.fileContents("empty"), QByteArray());
        EXPECT_EQ(read.findFile("a.txt")->mode(), c.writable);
        EXPECT_EQ(read.findFile("sub/dir/big.bin")->mode(), c.readOnly);
        EXPECT_EQ(read.findFile("sub/dir/big.bin")->dateTime(), stamp.addSecs(5));
    }
}

TEST(PackageArchive, AnEmptyArchiveHoldsOnlyItsHeaders)
{
    QTemporaryDir dir;
    for (int version : {1, 2}) {
        PackageArchive archive;
        archive.setVersion(version);
        archive.save(dir.filePath("empty"), 0);
        PackageArchive read(dir.filePath("empty"));
        EXPECT_EQ(read.version(), version);
        EXPECT_TRUE(read.files().empty());
    }
}

TEST(PackageArchive, OtherFilesAreNoArchives)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("text"), "just some text, long enough");
    QByteArray version3 = le32(0x71F5C6B1) + QByteArray("\x03\x00\x00\x00", 4) + QByteArray(20, '\0');
    writeAll(dir.filePath("v3"), version3);
    EXPECT_FALSE(PackageArchive::isPackageArchive(dir.filePath("text")));
    EXPECT_FALSE(PackageArchive::isPackageArchive(dir.filePath("v3")));
    PackageArchive archive;
    for (const char *name : {"text", "v3"}) {
        try {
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
    for (const Case &c : {Case{1, 1023}, Case{2, 65535}}) {
        PackageArchive archive;
        archive.setVersion(c.version);
        archive.addData("x", stamp, 0644, QString(c.longest, 'n'), false);
        archive.save(dir.filePath("fits"), 1);
        EXPECT_EQ(PackageArchive(dir.filePath("fits")).files()[0]->name().size(), c.longest);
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
    EXPECT_EQ(archive.files()[1]->mode(), 0666u);
    EXPECT_EQ(archive.fileContents("x/y_package.xml"), QByteArray("d"));
    // The first of two equal names in the list, the one read last through the index.
    EXPECT_EQ(archive.fileContents("same"), QByteArray("one"));
    archive.open(dir.filePath("c.duq"), 0, true);
    EXPECT_EQ(archive.fileContents("same"), QByteArray("two"));
    EXPECT_EQ(archive.findPackageDescription()->name(), "x/y_package.xml");
}

TEST(PackageArchive, DamagedArchivesFailAndKeepWhatWasRead)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("short.duq"), uncompressedArchive({{"a", "1"}}, 3));
    PackageArchive archive;
    try {
        archive.open(dir.filePath("short.duq"));
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "bad table of contents");
    }
    EXPECT_EQ(archive.files().size(), 1u);

    // A compressed stream cut short fails on reading instead of delivering garbage.
    PackageArchive big;
    big.setVersion(2);
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) ^ (i >> 3));
    big.addData(bytes, stamp, 0644, "big", false);
    big.save(dir.filePath("cut.duq"), 9);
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
    for (const char *name : {"../escaped", "/tmp/absolute", "a/../../escaped"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        PackageArchive archive;
        archive.addData("evil", stamp, 0644, QString::fromLatin1(name), false);
        QDir().mkpath(dir.filePath("into/a"));
        EXPECT_THROW(archive.extractAll(dir.filePath("into"), true), HException);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("escaped")));
    }
    QTemporaryDir dir;
    PackageArchive links;
    links.setVersion(2);
    links.addData("target", stamp, 0644, "sub/file", false);
    links.addData("file", stamp, 0xA000 | 0777, "sub/inside", false);
    links.addData("../../outside", stamp, 0xA000 | 0777, "sub/outside", false);
    links.save(dir.filePath("links.duq"), 1);
    PackageArchive read(dir.filePath("links.duq"));
    read.extractFileToDirectory(read.findFile("sub/inside"), dir.filePath("into"), false);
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
    const mode_t mask = umask(077);
    archive.extractAll(dir.filePath("out"), false);
    umask(mask);
    const QString run = dir.filePath("out/bin/run");
    struct stat status;
    ASSERT_EQ(stat(run.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0751u);
    EXPECT_EQ(QFileInfo(run).lastModified().toUTC(), stamp);
    writeAll(run, "mine");
    try {
        archive.extractAll(dir.filePath("out"), false);
        ADD_FAILURE();
    } catch (const HException &e) {
        EXPECT_EQ(message(e), "cannot overwrite file " + run);
    }
    EXPECT_EQ(readAll(run), QByteArray("mine"));
    archive.extractAll(dir.filePath("out"), true);
    EXPECT_EQ(readAll(run), QByteArray("script"));
}

TEST(PackageArchive, DiskFilesAreAddedOnceByNameAndLinksKeptAsLinksWhenAsked)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("f.txt"), "disk");
    ASSERT_TRUE(QFile::link("f.txt", dir.filePath("l")));
    PackageArchive archive;
    archive.setVersion(2);
    archive.addFile(dir.filePath("f.txt"), "f.txt");
    writeAll(dir.filePath("f.txt"), "disk, longer now");
    archive.addFile(dir.filePath("f.txt"), "f.txt");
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
    EXPECT_THROW(archive.addFile(dir.filePath("missing")), HException);
}

TEST(PackageArchive, AMemberThatCannotBeReadLeavesNoFileBehind)
{
    QTemporaryDir dir;
    // The last member claims more bytes than the archive holds.
    QByteArray bytes = uncompressedArchive({{"good", "g"}, {"short", "sss"}});
    bytes.chop(2);
    writeAll(dir.filePath("short.duq"), bytes);
    PackageArchive archive(dir.filePath("short.duq"));
    EXPECT_THROW(archive.extractAll(dir.filePath("out"), false), HException);
    EXPECT_EQ(readAll(dir.filePath("out/good")), QByteArray("g"));
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList({"good"}));
}

TEST(PackageArchive, ComparisonReportsEachDifferenceOnce)
{
    QTemporaryDir dir;
    PackageArchive a, b;
    a.setFileName("a.duq");
    b.setFileName("b.duq");
    a.addData("same", stamp, 0644, "same", false);
    b.addData("same", stamp, 0644, "same", false);
    a.addData("same", stamp, 0644, "touched", false);
    b.addData("same", stamp.addSecs(60), 0600, "touched", false);
    a.addData(QByteArray("x\0one", 5), stamp, 0644, "nul", false);
    b.addData(QByteArray("x\0two", 5), stamp, 0644, "nul", false);
    a.addData("a", stamp, 0644, "onlyA", false);
    b.addData("b", stamp, 0644, "onlyB", false);
    EXPECT_EQ(PackageArchive::compare(a, a, true, true, true), 0);
    const QString report = dir.filePath("report");
    FILE *saved = stdout;
    stdout = fopen(report.toLocal8Bit().constData(), "w");
    const int differences = PackageArchive::compare(a, b, true, true, true);
    fclose(stdout);
    stdout = saved;
    EXPECT_EQ(differences, 5);
    // Contents are cut at their first NUL for the line listing, which then shows nothing.
    EXPECT_EQ(readAll(report), QByteArray("touched modification time is different\ntouched attributes are different\n"
                                          "nul differs\nonlyA only in a.duq\nonlyB only in b.duq\n"));
}
