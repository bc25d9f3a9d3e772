#include <editor/binary/FileBinaryEdit.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}
} // namespace

TEST(FileBinaryEdit, EmptyAndOneByteFiles)
{
    QTemporaryDir dir;
    FileBinaryEdit empty(Path(writeAll(dir.filePath("empty.bin"), QByteArray())));
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(empty.isReadOnly());
    unsigned char byte = 1;
    EXPECT_FALSE(empty.readByte(0, byte));
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(empty.byteValue(0), 0);
    EXPECT_FALSE(empty.writeByte(0, 7));
    EXPECT_EQ(empty.indexOf(0, 0), -1);
    EXPECT_TRUE(empty.reservedQuery1() && empty.reservedQuery2() && empty.reservedQuery3());
    EXPECT_TRUE(empty.insertByte(2, 0xAB));
    EXPECT_EQ(empty.size(), 3u);
    EXPECT_TRUE(empty.isModified());
    ASSERT_TRUE(empty.save());
    EXPECT_FALSE(empty.isModified());
    EXPECT_EQ(readAll(empty.path().toString()), QByteArray("\0\0\xAB", 3));

    FileBinaryEdit one(Path(writeAll(dir.filePath("one.bin"), "Z")));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.byteValue(0), 'Z');
    EXPECT_EQ(one.count('Z'), 1u);
    EXPECT_TRUE(one.removeByte(0));
    EXPECT_EQ(one.size(), 0u);
    ASSERT_TRUE(one.save());
    EXPECT_EQ(QFileInfo(one.path().toString()).size(), 0);

    // A fixed length writes 0 instead of removing and refuses growth.
    FileBinaryEdit fixed(Path(writeAll(dir.filePath("fixed.bin"), "AB")));
    fixed.setFixedSize(true);
    EXPECT_TRUE(fixed.removeByte(0));
    EXPECT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed.byteValue(0), 0);
    EXPECT_FALSE(fixed.insertByte(0, 1));
    EXPECT_FALSE(fixed.resize(5));
    // Read-only fixes the length and keeps it fixed.
    fixed.setFixedSize(false);
    fixed.toggleReadOnly();
    EXPECT_TRUE(fixed.isFixedSize());
    fixed.setFixedSize(false);
    EXPECT_TRUE(fixed.isFixedSize());
    EXPECT_FALSE(fixed.writeByte(1, 0));
    EXPECT_FALSE(fixed.save());

    FileBinaryEdit unnamed{Path()};
    EXPECT_EQ(unnamed.size(), 0u);
    EXPECT_FALSE(unnamed.isReadOnly());
    EXPECT_FALSE(unnamed.save());
    // A file that does not exist is read-only.
    EXPECT_TRUE(FileBinaryEdit(Path(dir.filePath("missing.bin"))).isReadOnly());
}

TEST(FileBinaryEdit, NewBytesKeepTheModifiedStateAndAMissingFileIsNotCreated)
{
    QTemporaryDir dir;
    FileBinaryEdit data{Path()};
    data.setData(QByteArray("\x11\x22\x33\x44", 4));
    EXPECT_FALSE(data.isModified());
    EXPECT_EQ(data.indexOf(0x33, 3), -1);
    EXPECT_EQ(data.indexOf(0x33), 2);
    // The file's name was given, but the file is not there to be written.
    data.setPath(Path(dir.filePath("missing.bin")));
    EXPECT_FALSE(data.isReadOnly());
    EXPECT_FALSE(data.save());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.bin")));
    ASSERT_TRUE(data.writeByte(0, 0x55));
    EXPECT_TRUE(data.isModified());
    data.setData(QByteArray(2, 0));
    EXPECT_TRUE(data.isModified());

    // Every resize that is allowed counts as a change, even to the same length; a read-only
    // document changes no byte and has nothing to save.
    data.clearModified();
    EXPECT_TRUE(data.resize(2));
    EXPECT_TRUE(data.isModified());
    ASSERT_TRUE(data.insertByte(0, 0x11));
    data.clearModified();
    data.setReadOnly(true);
    EXPECT_FALSE(data.removeByte(0));
    EXPECT_EQ(data.byteValue(0), 0x11);
    EXPECT_FALSE(data.isModified());
}

TEST(FileBinaryEdit, LargeFileEditsAndSave)
{
    QTemporaryDir dir;
    QByteArray content(64 * 1024 * 1024, '\0');
    for (int i = 0; i < content.size(); i += 4096)
        content[i] = char(i / 4096);
    const QString path = writeAll(dir.filePath("big.bin"), content);
    FileBinaryEdit data{Path(path)};
    ASSERT_EQ(data.size(), uint32_t(content.size()));
    EXPECT_EQ(data.indexOf(5, 1), 5 * 4096);
    EXPECT_EQ(data.indexOf(5), data.indexOf(5, 0)) << "without a start the search starts at 0";
    EXPECT_TRUE(data.writeByte(data.size() - 1, 0xEE));
    EXPECT_TRUE(data.insertByte(32 * 1024 * 1024, 0x77));
    EXPECT_TRUE(data.removeByte(0));
    ASSERT_TRUE(data.save());
    const QByteArray saved = readAll(path);
    ASSERT_EQ(saved.size(), content.size());
    EXPECT_EQ(uchar(saved[32 * 1024 * 1024 - 1]), 0x77);
    EXPECT_EQ(uchar(saved[saved.size() - 1]), 0xEE);
    EXPECT_EQ(saved[4096 - 1], char(1));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"big.bin"}));
}

TEST(FileBinaryEdit, FullDiskFailsTheSaveAndLeavesTheOldFileWhole)
{
    QTemporaryDir mountPoint;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    if (mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    struct Unmount {
        QByteArray where;
        ~Unmount() { umount(where.constData()); }
    } unmount{where};
    const QString path = writeAll(mountPoint.filePath("f.bin"), "old bytes");
    {
        FileBinaryEdit data{Path(path)};
        data.setData(QByteArray(200000, 'x'));
        ASSERT_TRUE(data.writeByte(0, 'x'));
        EXPECT_FALSE(data.save());
        EXPECT_TRUE(data.isModified());
        EXPECT_EQ(readAll(path), "old bytes");
        EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"f.bin"}));
        // Save As onto the full disk keeps the old path, and the data modified.
        EXPECT_FALSE(data.saveAs(Path(mountPoint.filePath("g.bin"))));
        EXPECT_EQ(data.path(), Path(path));
        EXPECT_TRUE(data.isModified());
        EXPECT_FALSE(QFileInfo::exists(mountPoint.filePath("g.bin")));
        // Once there is room the same data saves.
        data.setData(QByteArray(1000, 'y'));
        EXPECT_TRUE(data.save());
        EXPECT_EQ(readAll(path), QByteArray(1000, 'y'));
    }
}
