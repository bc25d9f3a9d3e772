#include <ide/reports/InstallationDate.h>

#include <base/core/InstallDirectories.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utime.h>

TEST(InstallationDate, OnlyAnEarlierExistingFolderMovesTheDate)
{
    const QDateTime installed = installationDate();
    // The earliest of the installation's program, page, header and library folders.
    QDateTime expected;
    for (const char *folder : {"bin", "html", "html/images", "include", "lib"}) {
        const QFileInfo info(QTx::installDirectory() + '/' + folder);
        const QDateTime made = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
        if (info.isDir() && (expected.isNull() || made < expected))
            expected = made;
    }
    EXPECT_EQ(installed, expected);
    QTemporaryDir scratch;
    updateInstallationDate(scratch.path() + "/missing");
    EXPECT_EQ(installationDate(), installed) << "a folder that does not exist";
    ASSERT_TRUE(QDir().mkdir(scratch.path() + "/later"));
    updateInstallationDate(scratch.path() + "/later");
    const QFileInfo later(scratch.path() + "/later");
    const QDateTime created = later.birthTime().isValid() ? later.birthTime() : later.metadataChangeTime();
    // A folder made now is never earlier than the installation's own.
    EXPECT_EQ(installationDate(), installed.isNull() ? created : installed);
    ASSERT_TRUE(QDir().mkdir(scratch.path() + "/latest"));
    updateInstallationDate(scratch.path() + "/latest");
    EXPECT_EQ(installationDate(), installed.isNull() ? created : installed) << "a later folder after an earlier one";

    // A folder made now whose modification time was set back (as unpacking an archive does) was
    // still created now.
    const QString unpacked = scratch.path() + "/unpacked";
    ASSERT_TRUE(QDir().mkdir(unpacked));
    const utimbuf old{946684800, 946684800};
    ASSERT_EQ(utime(QFile::encodeName(unpacked).constData(), &old), 0);
    updateInstallationDate(unpacked);
    EXPECT_EQ(installationDate(), installed.isNull() ? created : installed) << "not the year 2000";
}
