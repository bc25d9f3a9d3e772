// What a command that reported success wrote is distrusted when an ELF output is shorter than its
// own headers say, or the disk it lies on has no room left; what the build writes itself and does
// not fit is an error.
#include "CommandOutputCheck.h"
#include "ProcessBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

TEST(CommandOutputCheck, AnElfShorterThanItsHeadersIsCutShort)
{
    QTemporaryDir dir;
    const QByteArray elf = readAll(QStringLiteral("/bin/true"));
    ASSERT_GT(elf.size(), 4096);
    const QString whole = dir.filePath("whole.elf"), cut = dir.filePath("cut.elf"), text = dir.filePath("a.map");
    ASSERT_TRUE(writeAll(whole, elf));
    ASSERT_TRUE(writeAll(cut, elf.left(elf.size() - 100)));
    ASSERT_TRUE(writeAll(text, "Memory Configuration\n"));
    EXPECT_EQ(cutShortOutputReason(whole), QString());
    EXPECT_EQ(cutShortOutputReason(text), QString());
    EXPECT_EQ(cutShortOutputReason(dir.filePath("absent.o")), QString());
    EXPECT_TRUE(cutShortOutputReason(cut).startsWith(cut + " is cut short: its headers reach byte "))
        << cutShortOutputReason(cut).toStdString();
}

TEST(CommandOutputCheck, AFullDiskMakesEveryOutputOnItSuspect)
{
    QTemporaryDir dir;
    const QByteArray point = dir.filePath("disk").toLocal8Bit();
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(point)));
    if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs to fill (needs root): " << std::strerror(errno);
    const QString output = QString::fromLocal8Bit(point) + "/out.map";
    ASSERT_TRUE(writeAll(output, QByteArray(4096, 'x')));
    EXPECT_EQ(cutShortOutputReason(output), QString()) << "room is left";
    QFile filler(QString::fromLocal8Bit(point) + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(64 * 1024, 'f'));
    filler.close();
    EXPECT_EQ(cutShortOutputReason(output),
              "no space left on the device of " + output + ": what the command wrote may be cut short");
    // A file the build writes itself that does not fit is an error, and none of it is left.
    ProcessBuilder builder;
    const QString indirect = QString::fromLocal8Bit(point) + "/objects.ind";
    EXPECT_FALSE(builder.writeLines(indirect, QStringList{QString(64 * 1024, QLatin1Char('o'))}));
    EXPECT_FALSE(QFile::exists(indirect));
    EXPECT_EQ(builder.log, QStringList{"error: cannot write " + indirect});
    ::umount2(point.constData(), MNT_DETACH);
}

} // namespace
