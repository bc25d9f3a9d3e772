#include "PackageSystemFixture.h"

#include <gui/dialogs/CorvelDialog.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <ModalSteps.h>
#include <QtPrinters.h>

namespace {

const char childVariable[] = "QUENMARK_PACKAGE_TEST_CHILD";

// A package of many small files, so that a process killed at its middle has written some of them.
class PackageInstallJournal : public PackageSystemFixture
{
protected:
    QString bigPackage(const QString &file, const QString &version, const QByteArray &content)
    {
        QList<QPair<QString, QByteArray>> members;
        for (int i = 0; i < 40; ++i)
            members.append({QString("big/%1/file%2.h").arg(version).arg(i, 2, 10, QChar('0')), content});
        members.append({"big/common.h", content});
        return packageFile(file, "<package name=\"Big\" title=\"Big\" version=\"" + version.toUtf8() + "\"/>", members,
                           stamp().addSecs(version.toDouble() * 100));
    }

    // The files below the packages folder, the descriptions folder's own records included.
    QStringList filesOnDisk() const
    {
        QStringList found;
        QDirIterator walk(packagesDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext())
            found.append(QDir(packagesDir()).relativeFilePath(walk.next()));
        found.sort();
        return found;
    }

    // Runs the package system in a child of this test program, killed once half the files are done.
    void killHalfWay(const QString &mode, const QString &archive)
    {
        const QString marker = path("half-way");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childVariable, QStringList{mode, packagesDir(), archive, marker}.join('|'));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PackageInstallJournalChild.*"});
        ASSERT_TRUE(child.waitForStarted());
        for (int i = 0; i < 600 && !QFileInfo::exists(marker) && child.state() == QProcess::Running; ++i)
            QThread::msleep(100);
        ASSERT_TRUE(QFileInfo::exists(marker)) << "the child never got half-way";
        child.kill();
        child.waitForFinished();
        QFile::remove(marker);
    }
};

TEST_F(PackageInstallJournal, AnInstallationKilledHalfWayLeavesTheInstalledSetAsItWas)
{
    QString name;
    ASSERT_TRUE(system.installPackageFile(bigPackage("Big-1.pkg", "1", "old\n"), name, false, false, true, true, nullptr));
    const QStringList before = filesOnDisk();
    ASSERT_EQ(before.size(), 42);

    // An upgrade removes the installed package first, then writes the new one.
    killHalfWay("upgrade", bigPackage("Big-2.pkg", "2", "new\n"));
    restart();
    ASSERT_TRUE(system.findPackage("Big"));
    EXPECT_EQ(versionText(system.findPackage("Big")->installedVersion()), "1");
    EXPECT_EQ(filesOnDisk(), before) << "nothing of the new version, everything of the old, no records left";
    EXPECT_EQ(readFile(packagesDir() + "/big/common.h"), "old\n");

    // A fresh installation killed half-way leaves nothing of it.
    system.removePackage("Big");
    ASSERT_EQ(filesOnDisk(), QStringList());
    killHalfWay("install", path("Big-2.pkg"));
    restart();
    EXPECT_FALSE(system.findPackage("Big") && system.findPackage("Big")->isInstalled());
    EXPECT_EQ(filesOnDisk(), QStringList());
}

TEST_F(PackageInstallJournal, ARemovalKilledHalfWayIsFinishedAtTheNextStart)
{
    QString name;
    ASSERT_TRUE(system.installPackageFile(bigPackage("Big-1.pkg", "1", "old\n"), name, false, false, true, true, nullptr));
    killHalfWay("remove", QString());
    restart();
    EXPECT_FALSE(system.findPackage("Big") && system.findPackage("Big")->isInstalled());
    EXPECT_EQ(filesOnDisk(), QStringList());
}

TEST_F(PackageInstallJournal, AnInstallationStoppedAtAFailedWriteTakesBackWhatItWrote)
{
    QString name;
    ASSERT_TRUE(system.installPackageFile(bigPackage("Big-1.pkg", "1", "old\n"), name, false, false, true, true, nullptr));
    const QStringList before = filesOnDisk();
    // A file where the new version wants a folder: its member cannot be written, and the user stops there.
    const QString archive = packageFile("Big-3.pkg", "<package name=\"Big\" title=\"Big\" version=\"3\"/>",
                                        {{"big/common.h", "newer\n"}, {"big/common.h/inside.h", "x\n"}},
                                        stamp().addSecs(1000));
    QString asked;
    ModalSteps cancel({[&](QWidget *box) {
        asked = box->windowTitle();
        static_cast<QDialog *>(box)->done(CorvelDialog::Cancel);
    }});
    name.clear();
    EXPECT_FALSE(system.installPackageFile(archive, name, false, true, false, false, nullptr));
    EXPECT_EQ(cancel.done, 1);
    EXPECT_EQ(versionText(system.findPackage("Big")->installedVersion()), "1") << "the package removed first is installed again";
    EXPECT_EQ(filesOnDisk(), before);
    EXPECT_EQ(readFile(packagesDir() + "/big/common.h"), "old\n");
}

// The child's side of the killed runs; it does nothing unless a test above started it.
TEST(PackageInstallJournalChild, RunsUntilKilledHalfWay)
{
    const QStringList job = qEnvironmentVariable(childVariable).split('|');
    if (job.size() != 4)
        GTEST_SKIP() << "runs only as the child of a killed-run test";
    PackageSystem &system = PackageSystem::instance();
    system.changePackagesDirectory(job[1], false);
    // An upgrade first takes the installed files away; it is killed in the middle of the writing after it.
    int passesToSkip = job[0] == "upgrade" ? 1 : 0;
    QObject::connect(&system, &PackageSystem::progress, [marker = job[3], &passesToSkip](int total, int done) {
        if (passesToSkip > 0) {
            passesToSkip -= done == total ? 1 : 0;
            return;
        }
        if (done < total / 2)
            return;
        QFile(marker).open(QIODevice::WriteOnly);
        for (;;)
            QThread::sleep(1);
    });
    QString name;
    if (job[0] == "remove")
        system.removePackage("Big");
    else
        system.installPackageFile(job[2], name, false, job[0] == "upgrade", true, true, nullptr);
    FAIL() << "the run ended before it was killed";
}

} // namespace
