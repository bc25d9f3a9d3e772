#include <gui/packages/PackageArchiveReadAhead.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return QFile::encodeName(file.fileName());
}

} // namespace

// Each member's bytes come in member order, with far more to read than may be held at once; what
// is not read (no path, too large, missing, no regular file) comes as null, and a named pipe
// never stalls the reading.
TEST(PackageArchiveReadAhead, HandsOverEveryFileInOrderHoldingLittle)
{
    QTemporaryDir dir;
    std::vector<QByteArray> paths, expected;
    for (int i = 0; i < 40; ++i) {
        const QByteArray bytes = QByteArray(1000 + i, char('a' + i % 26));
        paths.push_back(written(dir, QStringLiteral("f%1").arg(i), bytes));
        expected.push_back(bytes);
    }
    paths.push_back(QByteArray());
    expected.push_back(QByteArray());
    paths.push_back(written(dir, "large", QByteArray(PackageArchiveReadAhead::largestFile + 1, 'x')));
    expected.push_back(QByteArray());
    paths.push_back(QFile::encodeName(dir.filePath("missing")));
    expected.push_back(QByteArray());
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    paths.push_back(QFile::encodeName(dir.filePath("pipe")));
    expected.push_back(QByteArray());
    paths.push_back(written(dir, "empty", QByteArray()));
    expected.push_back(QByteArray(""));

    PackageArchiveReadAhead readAhead(paths, 3000);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        const QByteArray bytes = readAhead.take(i);
        EXPECT_EQ(bytes, expected[i]);
        EXPECT_EQ(bytes.isNull(), expected[i].isNull());
    }
}

// Dropped before its files are taken, it stops without reading on.
TEST(PackageArchiveReadAhead, StopsWhenDroppedHalfWay)
{
    QTemporaryDir dir;
    std::vector<QByteArray> paths(200, written(dir, "f", QByteArray(4000, 'f')));
    PackageArchiveReadAhead readAhead(paths, 8000);
    EXPECT_EQ(readAhead.take(0), QByteArray(4000, 'f'));
}
