// The start-up sweep of recovery copies: copies older than the keep time go, with the folders they
// leave empty; a keep time of 0 keeps them all.
#include <editor/documents/AutoRecoveryFilePath.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void makeCopy(const QString &path, const QDateTime &changed)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("copy");
    file.flush();
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}
} // namespace

TEST(AutoRecoveryFilePathTest, SweepDeletesExpiredCopiesAndTheFoldersTheyLeaveEmpty)
{
    QTemporaryDir root;
    const QString backups = root.filePath("backups");
    const QDateTime now = QDateTime::currentDateTime();
    makeCopy(backups + "/old/a.c", now.addDays(-30));
    makeCopy(backups + "/mixed/b.c", now.addDays(-30));
    makeCopy(backups + "/mixed/c.c", now.addDays(-27));
    makeCopy(backups + "/new/d.c", now.addDays(-1));

    removeExpiredRecoveryCopies(backups, 0, now);
    EXPECT_TRUE(QFileInfo::exists(backups + "/old/a.c")) << "a keep time of 0 keeps copies forever";

    removeExpiredRecoveryCopies(backups, 28, now);
    EXPECT_FALSE(QFileInfo::exists(backups + "/old"));
    EXPECT_FALSE(QFileInfo::exists(backups + "/mixed/b.c"));
    EXPECT_TRUE(QFileInfo::exists(backups + "/mixed/c.c"));
    EXPECT_TRUE(QFileInfo::exists(backups + "/new/d.c"));
}
