#include "PackageSystemFixture.h"

#include <base/core/FileFunctions.h>
#include <base/core/SystemMacros.h>

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <FileDialogAnswer.h>
#include <ModalSteps.h>

#include <utime.h>

namespace {

const QByteArray chip = "<package name=\"Chip\" version=\"1.0\" installation_directory=\"$(PackagesDir)/targets/Chip\" "
                        "dependencies=\"Core;Chip\"/>";

QString crc(const QByteArray &bytes)
{
    return "0x" + QString::number(QTx::byteArrayCrc32(bytes), 16);
}

// file_name=crc32 of every installed_file of the saved description, in document order.
QStringList recorded(const QString &description)
{
    QFile file(description);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {"unreadable"};
    QStringList entries;
    const QDomNodeList files = document.elementsByTagName("installed_file");
    for (int i = 0; i < files.size(); ++i)
        entries.append(files.item(i).toElement().attribute("file_name") + "=" +
                       files.item(i).toElement().attribute("crc32"));
    return entries;
}

void touch(const QString &path, qint64 seconds)
{
    struct utimbuf times = {time_t(seconds), time_t(seconds)};
    utime(path.toLocal8Bit().constData(), &times);
}

} // namespace

using PackageInstall = PackageSystemFixture;

TEST_F(PackageInstall, MembersGoToTheInstallationFolderAndAreRecordedWithTheirCrc)
{
    const QString file = packageFile("Chip.duq", chip,
                                     {{"inc/chip.h", "#define CHIP 1\n"}, {"doc/readme.htm", "<p>read me</p>"},
                                      {"extra/other_package.xml", "<package/>"}});
    QList<PackageSystemPackageInfo *> installed;
    QObject receiver;
    QObject::connect(&system, &PackageSystem::packageInstalled, &receiver,
                     [&](PackageSystemPackageInfo *p) { installed.append(p); });
    QSignalSpy progress(&system, &PackageSystem::progress);
    QSignalSpy notes(&system, &PackageSystem::note);
    QString name = "given";
    QStringList missing;
    ASSERT_TRUE(system.installPackageFile(file, name, true, false, false, false, &missing));
    EXPECT_EQ(name, "Chip");
    const QString home = packagesDir() + "/targets/Chip";
    EXPECT_EQ(readFile(home + "/inc/chip.h"), QByteArray("#define CHIP 1\n"));
    EXPECT_EQ(QFileInfo(home + "/inc/chip.h").lastModified().toUTC(), stamp());
    EXPECT_FALSE(QFileInfo::exists(home + "/extra/other_package.xml"));
    EXPECT_FALSE(QFileInfo::exists(home + "/Chip_package.xml"));
    EXPECT_EQ(recorded(packagesDir() + "/packages/Chip_package.xml"),
              QStringList({"doc/readme.htm=" + crc("<p>read me</p>"), "inc/chip.h=" + crc("#define CHIP 1\n"),
                           "packages/Chip_package.xml=0x0"}));
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed[0], system.findPackage("Chip"));
    EXPECT_TRUE(system.findPackage("Chip")->isInstalled());
    EXPECT_EQ(progress.size(), 4);
    EXPECT_EQ(progress.last(), QList<QVariant>({4, 4}));
    EXPECT_EQ(notes.value(0).value(0).toString(), "Installed package 'Chip'");
    EXPECT_EQ(missing, QStringList({"Core"}));

    // A second run finds every file of its own time: nothing is written, everything recorded,
    // each file with what is on the disk now.
    QFile edited(home + "/inc/chip.h");
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("edited");
    edited.close();
    touch(home + "/inc/chip.h", stamp().toSecsSinceEpoch());
    ASSERT_TRUE(system.installPackageFile(file, name, false, false, false, false, nullptr));
    EXPECT_EQ(readFile(home + "/inc/chip.h"), QByteArray("edited"));
    EXPECT_TRUE(recorded(packagesDir() + "/packages/Chip_package.xml").contains("inc/chip.h=" + crc("edited")));
}

TEST_F(PackageInstall, RemovingDeletesTheFilesAndTheFoldersTheyLeftEmpty)
{
    QDir().mkpath(packagesDir() + "/samples");
    QString name;
    ASSERT_TRUE(system.installPackageFile(packageFile("Chip.duq", chip, {{"inc/chip.h", "x"}}), name, false, false,
                                          false, false, nullptr));
    system.removePackage("Chip");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/targets"));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Chip_package.xml"));
    EXPECT_TRUE(QFileInfo::exists(packagesDir() + "/samples"));
    EXPECT_TRUE(QFileInfo::exists(packagesDir()));
    EXPECT_EQ(system.findPackage("Chip"), nullptr);
}

// In the packages folder itself the installed description lies where its recorded name leads, and
// is still no changed file.
TEST_F(PackageInstall, OnlyChangedFilesThatAreThereCountAndARemovedPackageStillOfferedStays)
{
    offer("<list><pkgtool name=\"Lib\"><vers><ver name=\"2.0\"/></vers></pkgtool></list>");
    QString name;
    ASSERT_TRUE(system.installPackageFile(packageFile("Lib.duq", "<package name=\"Lib\" version=\"1.0\"/>",
                                                      {{"lib/a.h", "a"}, {"lib/b.h", "b"}, {"lib/c.h", "c"}}),
                                          name, false, false, true, true, nullptr));
    PackageSystemPackageInfo *lib = system.findPackage("Lib");
    ASSERT_TRUE(lib && lib->isInstalled());
    QFile changed(packagesDir() + "/lib/a.h");
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("changed");
    changed.close();
    ASSERT_TRUE(QFile::remove(packagesDir() + "/lib/b.h"));
    EXPECT_EQ(system.modifiedFiles(lib), QStringList{"lib/a.h"});

    QSignalSpy progress(&system, &PackageSystem::progress);
    QList<PackageSystemPackageInfo *> removed;
    QObject receiver;
    QObject::connect(&system, &PackageSystem::packageRemoved, &receiver,
                     [&](PackageSystemPackageInfo *p) { removed.append(p); });
    system.removePackage(lib);
    EXPECT_EQ(progress.size(), 4);
    EXPECT_EQ(progress.last(), QList<QVariant>({4, 4}));
    EXPECT_EQ(removed, QList<PackageSystemPackageInfo *>{lib});
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/lib"));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Lib_package.xml"));
    EXPECT_EQ(system.findPackage("Lib"), lib) << "the list still offers it";
    EXPECT_EQ(lib->status(), PackageSystemPackageInfo::NotInstalledStatus);
    EXPECT_TRUE(lib->files.isEmpty());
}

// The IDE's macro still names the folder of the start-up after the packages moved elsewhere.
TEST_F(PackageInstall, AfterThePackagesMovedTheirFilesGoAndAreRemovedInTheNewFolderOnly)
{
    SystemMacros macros;
    macros.setMacro("PackagesDir", path("old"), QString());
    system.setSystemMacros(&macros);
    // The old folder holds files of the same names, which nothing here may touch.
    for (const char *file : {"old/lib/lib.h", "old/targets/Chip/inc/chip.h"}) {
        QDir().mkpath(QFileInfo(path(file)).path());
        QFile kept(path(file));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\n");
    }
    QString name;
    ASSERT_TRUE(system.installPackageFile(packageFile("Lib.duq", "<package name=\"Lib\" version=\"1.0\"/>",
                                                      {{"lib/lib.h", "new\n"}}),
                                          name, false, false, true, true, nullptr));
    name.clear();
    ASSERT_TRUE(system.installPackageFile(packageFile("Chip.duq", chip, {{"inc/chip.h", "new\n"}}), name, false, false,
                                          true, true, nullptr));
    EXPECT_EQ(readFile(packagesDir() + "/lib/lib.h"), "new\n");
    EXPECT_EQ(readFile(packagesDir() + "/targets/Chip/inc/chip.h"), "new\n");
    EXPECT_TRUE(system.modifiedFiles(system.findPackage("Chip")).isEmpty()) << "the check reads the files installed";

    system.removePackage("Lib");
    system.removePackage("Chip");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/lib/lib.h"));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/targets"));
    EXPECT_EQ(readFile(path("old/lib/lib.h")), "kept\n");
    EXPECT_EQ(readFile(path("old/targets/Chip/inc/chip.h")), "kept\n");
    system.setSystemMacros(nullptr);
}

TEST_F(PackageInstall, ANewerFileIsOnlyReplacedWhenTheUserSaysSo)
{
    const QString file = packageFile("Chip.duq", chip, {{"inc/chip.h", "packaged"}});
    const QString target = packagesDir() + "/targets/Chip/inc/chip.h";
    QDir().mkpath(QFileInfo(target).path());
    QFile mine(target);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    touch(target, stamp().toSecsSinceEpoch() + 100);
    QString name;
    // Cancelled: the question, then the box that says so.
    QStringList shown;
    ModalSteps steps({[&](QWidget *w) { shown << w->windowTitle(); w->close(); },
                      [&](QWidget *w) { shown << w->metaObject()->className(); w->close(); }});
    EXPECT_FALSE(system.installPackageFile(file, name, true, false, false, false, nullptr));
    EXPECT_EQ(shown.value(0), "Install Package");
    EXPECT_EQ(steps.done, 2);
    EXPECT_EQ(readFile(target), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Chip_package.xml"));
    // The command-line tool told to answer yes replaces it.
    EXPECT_TRUE(system.installPackageFile(file, name, false, false, true, true, nullptr));
    EXPECT_EQ(readFile(target), QByteArray("packaged"));
}

TEST_F(PackageInstall, AMemberThatWouldLeaveTheFolderIsNeitherWrittenNorRecorded)
{
    QString name;
    ASSERT_TRUE(system.installPackageFile(
        packageFile("Chip.duq", chip, {{"../../../escaped.txt", "evil"}, {"inc/chip.h", "x"}}), name, false, false,
        true, true, nullptr));
    EXPECT_FALSE(QFileInfo::exists(path("escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/escaped.txt"));
    EXPECT_EQ(recorded(packagesDir() + "/packages/Chip_package.xml"),
              QStringList({"inc/chip.h=" + crc("x"), "packages/Chip_package.xml=0x0"}));
}

TEST_F(PackageInstall, PackagesForAnotherProgramOrWithoutDescriptionAreRefused)
{
    const QString other = packageFile("Other.duq", "<package name=\"Other\" halvane_versions=\"4:1.0-\"/>", {{"f", "x"}});
    QString name;
    QStringList shown;
    ModalSteps steps({[&](QWidget *w) { shown << w->windowTitle(); w->close(); }});
    EXPECT_FALSE(system.installPackageFile(other, name, true, false, false, false, nullptr));
    EXPECT_EQ(shown, QStringList({"Package Manager"}));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/f"));
    EXPECT_TRUE(system.installPackageFile(other, name, false, false, true, true, nullptr));
    EXPECT_TRUE(QFileInfo::exists(packagesDir() + "/f"));

    PackageArchive bare;
    bare.addData("x", stamp(), 0644, "loose.txt", false);
    bare.save(path("bare.duq"), 1);
    EXPECT_FALSE(system.installPackageFile(path("bare.duq"), name, false, false, true, true, nullptr));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/loose.txt"));
}

TEST_F(PackageInstall, OldPackagesReferToPackageFilesTheInstallationLacksThroughThePackagesFolder)
{
    SystemMacros macros;
    macros.setMacro("CorvelDir", path("install"), QString());
    macros.setMacro("PackagesDir", packagesDir(), QString());
    system.setSystemMacros(&macros);
    QDir().mkpath(path("install/present"));
    QFile(path("install/present/x.c")).open(QIODevice::WriteOnly);
    const QByteArray project = "<f name=\"$(CorvelDir)/missing/x.c\"/> <f name=\"$(CorvelDir)/present/x.c\"/>";
    const QByteArray rewritten = "<f name=\"$(PackagesDir)/missing/x.c\"/> <f name=\"$(CorvelDir)/present/x.c\"/>";
    struct Case { QByteArray description; QByteArray expected; };
    for (const Case &c : {Case{"<package name=\"Old\"/>", rewritten},
                          Case{"<package name=\"Old\" halvane_versions=\"8:2.0-\"/>", project},
                          Case{"<package name=\"Old\" filetype=\"DUR\"/>", project}}) {
        SCOPED_TRACE(c.description.toStdString());
        QString name;
        ASSERT_TRUE(system.installPackageFile(packageFile("Old.duq", c.description, {{"p/a.xml", project}}), name,
                                              false, true, false, false, nullptr));
        EXPECT_EQ(readFile(packagesDir() + "/p/a.xml"), c.expected);
        EXPECT_TRUE(recorded(packagesDir() + "/packages/Old_package.xml").contains("p/a.xml=" + crc(c.expected)));
    }
    system.setSystemMacros(nullptr);
}

TEST_F(PackageInstall, ChosenPackageFilesAreInstalledAndReported)
{
    // No name in the description: the file's name up to its first dot names the package.
    const QString file = packageFile("chip.v2.duq", "<package version=\"2.0\"/>", {{"f.h", "x"}});
    QSignalSpy notes(&system, &PackageSystem::note);
    QString caption;
    ModalSteps steps({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(chooser, nullptr);
        caption = chooser->windowTitle();
        enterFileName(chooser, file);
        QMetaObject::invokeMethod(chooser, "accept");
    }});
    QStringList missing;
    QSignalSpy installedFiles(&system, &PackageSystem::packageFilesInstalled);
    system.chooseAndInstallPackageFiles(&missing);
    EXPECT_EQ(installedFiles.count(), 1);
    EXPECT_EQ(caption, "Install Target Support Packages");
    ASSERT_NE(system.findPackage("chip"), nullptr);
    EXPECT_TRUE(system.findPackage("chip")->isInstalled());
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0][0].toString(), "Installed package 'chip'");
    EXPECT_EQ(notes[1][0].toString(), "Installed package 'chip.v2'");
}

TEST_F(PackageInstall, SeveralChosenFilesAreCountedEvenWhenOneFails)
{
    const QString first = packageFile("one.duq", "<package name=\"One\"/>", {{"one.h", "1"}});
    const QString second = packageFile("two.duq", "<package name=\"Two\"/>", {{"two.h", "2"}});
    QFile broken(path("broken.duq"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a package file at all");
    broken.close();
    QSignalSpy notes(&system, &PackageSystem::note);
    QStringList failures;
    ModalSteps steps({[&](QWidget *w) {
                          auto *chooser = qobject_cast<QFileDialog *>(w);
                          ASSERT_NE(chooser, nullptr);
                          chooser->setDirectory(dir.path());
                          enterFileName(chooser, "\"one.duq\" \"broken.duq\" \"two.duq\"");
                          QMetaObject::invokeMethod(chooser, "accept");
                      },
                      [&](QWidget *box) {
                          for (QLabel *label : box->findChildren<QLabel *>())
                              failures << label->text();
                          box->close();
                      }});
    system.chooseAndInstallPackageFiles(nullptr);
    EXPECT_TRUE(system.findPackage("One") && system.findPackage("One")->isInstalled());
    EXPECT_TRUE(system.findPackage("Two") && system.findPackage("Two")->isInstalled());
    EXPECT_TRUE(failures.contains("Package installation error: unsupported package file format")) << failures.join('|').toStdString();
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.last().first().toString(), "Installed 3 packages");
}
