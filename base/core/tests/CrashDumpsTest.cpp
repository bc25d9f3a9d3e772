/*
 * Fills a temporary crash dump directory with files of chosen sizes and ages, then checks which
 * ones pruneCrashDumps leaves. The second round builds on the survivor of the first, c.dmp.
 */
#include "CrashDumps.h"

#include "UserDirectories.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeDump(const QString &name, qint64 size, const QDateTime &time)
{
    QFile file(crashDumpDirectory() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QStringList dumpsLeft()
{
    return QDir(crashDumpDirectory()).entryList({"*.dmp"}, QDir::Files, QDir::Name);
}

} // namespace

TEST(CrashDumps, PruningKeepsTheNewestSixteenMebibytesOfTheLastFortnight)
{
    QTemporaryDir root;
    setRootUserDirectory(root.path());
    ASSERT_TRUE(QDir().mkpath(crashDumpDirectory()));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 mib = 1024 * 1024;
    writeDump("a.dmp", 10 * mib, now.addSecs(-30));
    writeDump("b.dmp", 10 * mib, now.addSecs(-20));
    writeDump("c.dmp", 10 * mib, now.addSecs(-10));
    writeDump("notes.txt", 20 * mib, now.addDays(-30));
    // Counted from the newest, c.dmp takes 10 MiB and b.dmp would make it 20, above 16, so b.dmp
    // and a.dmp go.
    pruneCrashDumps();
    EXPECT_EQ(dumpsLeft(), QStringList({"c.dmp"}));
    EXPECT_TRUE(QFile::exists(crashDumpDirectory() + "/notes.txt"));

    // These three add only 3 KiB to c.dmp's 10 MiB, so age alone decides: fourteen days is kept,
    // while fifteen days and a time in the future are removed.
    writeDump("fifteen.dmp", 1024, now.addDays(-15));
    writeDump("fourteen.dmp", 1024, now.addDays(-14));
    writeDump("tomorrow.dmp", 1024, now.addDays(1));
    pruneCrashDumps();
    EXPECT_EQ(dumpsLeft(), QStringList({"c.dmp", "fourteen.dmp"}));
    setRootUserDirectory(QString());
}
