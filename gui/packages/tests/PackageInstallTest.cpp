/*
 * Installs and removes small package archives built on the spot, then compares the packages
 * folder, the saved description, the signals and the messages shown with what the archive asked
 * for. Tests write an archive into the fixture's folder, pass it to installPackageFile, and read
 * results back through recorded and crc, which yield comparable strings. File times decide much of
 * the behaviour, so touch and writeNewer set them relative to stamp(), the time packed members
 * carry by default. Questions come as dialogs or, with the fifth argument true, on the terminal,
 * while a true sixth argument answers them all with yes. Helpers that answer dialogs must exist
 * before the call, because the call blocks until the dialog closes.
 */
#include "ArchiveWriter.h"
#include "MessageBoxAnswers.h"
#include "PackageSystemFixture.h"

#include <base/core/FileFunctions.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/groups/ShellHost.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <FileDialogAnswer.h>
#include <ModalSteps.h>

#include <cstdio>
#include <functional>
#include <stdio_ext.h>
#include <unistd.h>
#include <utime.h>

namespace {

// The macro in the folder makes a member such as inc/chip.h land in targets/Chip/inc/chip.h below
// the packages folder. The dependencies name the package itself beside Core, so that a test can
// see that a package is not reported as missing its own self.
const QByteArray chip = "<package name=\"Chip\" version=\"1.0\" installation_directory=\"$(PackagesDir)/targets/Chip\" "
                        "dependencies=\"Core;Chip\"/>";

QString crc(const QByteArray &bytes)
{
    // The number is lower-case hexadecimal without leading zeros, as the saved description has it:
    // a checksum of 0x00AB12CD gives "0xab12cd". Padding it to eight digits would break the
    // comparisons for such values.
    return "0x" + QString::number(QTx::byteArrayCrc32(bytes), 16);
}

// file_name=crc32 of every installed_file of the saved description, in document order.
QStringList recorded(const QString &description)
{
    QFile file(description);
    QDomDocument document;
    // A description that cannot be opened or parsed gives one entry that no expected list
    // contains. An empty list would instead look like a description that records no files.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {"unreadable"};
    QStringList entries;
    const QDomNodeList files = document.elementsByTagName("installed_file");
    // An attribute that is absent reads as an empty string, so an entry without a checksum shows
    // up as "name=" and fails the comparison instead of vanishing from it.
    for (int i = 0; i < files.size(); ++i)
        entries.append(files.item(i).toElement().attribute("file_name") + "=" +
                       files.item(i).toElement().attribute("crc32"));
    return entries;
}

// Sets the access and the modification time alike, in seconds since the epoch. Tests call it after
// writing a file, since every write moves the modification time to the present, which is later
// than stamp() and would make the file count as newer than the package's.
void touch(const QString &path, qint64 seconds)
{
    struct utimbuf times = {time_t(seconds), time_t(seconds)};
    utime(path.toLocal8Bit().constData(), &times);
}

// Runs `run` with the keys on standard input, as the command-line tool's user types them; what it
// printed on standard output.
QByteArray atTheTerminal(const QByteArray &keys, const std::function<void()> &run)
{
    QTemporaryFile input, output;
    // The flush matters: standard input will read through the descriptor, which does not see bytes
    // still held in the buffer of the QTemporaryFile.
    if (!input.open() || !output.open() || input.write(keys) != keys.size() || !input.flush())
        return "no terminal";
    // Text already waiting in the stdio buffer belongs to the real output. Without this flush it
    // would be written after the swap and turn up in what the run is said to have printed.
    fflush(stdout);
    const int savedIn = dup(0), savedOut = dup(1);
    dup2(input.handle(), 0);
    // The duplicated descriptor shares its offset with the temporary file, which stands behind the
    // last key just written. Without going back to the start, the first read would meet the end of
    // the file.
    lseek(0, 0, SEEK_SET);
    dup2(output.handle(), 1);
    // An end-of-file mark left on stdin by an earlier read would otherwise make reads fail
    // although keys are waiting.
    clearerr(stdin);
    run();
    // This has to happen while descriptor 1 still leads to the temporary file, otherwise the tail
    // of the printed text would go to the real output and be lacking in the result.
    fflush(stdout);
    // stdio reads ahead, so keys the run did not ask for may still lie in its buffer. They are
    // dropped here, or the next call would take them for its own answers.
    __fpurge(stdin);
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    close(savedIn);
    close(savedOut);
    clearerr(stdin);
    // Opening the file anew by its name gives a fresh offset at the start, while the handle of
    // output shares the one that printing moved to the end. The file is still there because output
    // lives until the function returns.
    QFile printed(output.fileName());
    return printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray("unreadable");
}

// Puts a file on the disk with a chosen time, making its folders first and replacing earlier
// content. Despite the name the file is newer than the package's only when the caller passes a
// later time; some tests pass exactly stamp() to get a file that looks like the package's own.
void writeNewer(const QString &file, const QByteArray &bytes, qint64 seconds)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile target(file);
    if (target.open(QIODevice::WriteOnly))
        target.write(bytes);
    // Closing comes before setting the time, because bytes written out at the close would set the
    // modification time to now again.
    target.close();
    touch(file, seconds);
}

} // namespace

using PackageInstall = PackageSystemFixture;

TEST_F(PackageInstall, MembersGoToTheInstallationFolderAndAreRecordedWithTheirCrc)
{
    const QString file = packageFile("Chip.duq", chip,
                                     {{"inc/chip.h", "#define CHIP 1\n"}, {"doc/readme.htm", "<p>read me</p>"},
                                      {"extra/other_package.xml", "<package/>"}});
    QList<PackageSystemPackageInfo *> installed;
    // The connection is bound to this object and ends with it. As it is declared after the list,
    // it is destroyed first, so the lambda cannot be called with a reference to a list that is
    // gone.
    QObject receiver;
    QObject::connect(&system, &PackageSystem::packageInstalled, &receiver,
                     [&](PackageSystemPackageInfo *p) { installed.append(p); });
    QSignalSpy progress(&system, &PackageSystem::progress);
    QSignalSpy notes(&system, &PackageSystem::note);
    // The name is filled in by the call: whatever it held before, it afterwards holds the name
    // from the package's description.
    QString name = "given";
    QStringList missing;
    ASSERT_TRUE(system.installPackageFile(file, name, true, false, false, false, &missing));
    EXPECT_EQ(name, "Chip");
    const QString home = packagesDir() + "/targets/Chip";
    EXPECT_EQ(readFile(home + "/inc/chip.h"), QByteArray("#define CHIP 1\n"));
    EXPECT_EQ(QFileInfo(home + "/inc/chip.h").lastModified().toUTC(), stamp());
    EXPECT_FALSE(QFileInfo::exists(home + "/extra/other_package.xml"));
    EXPECT_FALSE(QFileInfo::exists(home + "/Chip_package.xml"));
    // The entries come in the order of their names, not of the members, so doc stands before inc.
    // The description lists itself with 0x0 in place of a checksum, and the member
    // extra/other_package.xml, which was not written, has no entry.
    EXPECT_EQ(recorded(packagesDir() + "/packages/Chip_package.xml"),
              QStringList({"doc/readme.htm=" + crc("<p>read me</p>"), "inc/chip.h=" + crc("#define CHIP 1\n"),
                           "packages/Chip_package.xml=0x0"}));
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed[0], system.findPackage("Chip"));
    EXPECT_TRUE(system.findPackage("Chip")->isInstalled());
    // The refused extra/other_package.xml still counts as a step: progress ends at 4 of 4 although
    // only three files are recorded.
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
    // Writing gave the file the current time, which is later than the package's and would raise
    // the question about overwriting. Set back to the package's time, it passes for the packaged
    // file despite its other content.
    touch(home + "/inc/chip.h", stamp().toSecsSinceEpoch());
    ASSERT_TRUE(system.installPackageFile(file, name, false, false, false, false, nullptr));
    EXPECT_EQ(readFile(home + "/inc/chip.h"), QByteArray("edited"));
    EXPECT_TRUE(recorded(packagesDir() + "/packages/Chip_package.xml").contains("inc/chip.h=" + crc("edited")));
}

TEST_F(PackageInstall, RemovingDeletesTheFilesAndTheFoldersTheyLeftEmpty)
{
    // This empty folder does not come from the package. It shows that removal clears only the
    // folders emptied by its own deletions, here inc, then Chip, then targets, and neither other
    // empty folders nor the packages folder itself.
    QDir().mkpath(packagesDir() + "/samples");
    QString name;
    ASSERT_TRUE(system.installPackageFile(packageFile("Chip.duq", chip, {{"inc/chip.h", "x"}}), name, false, false,
                                          false, false, nullptr));
    system.removePackage("Chip");
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/targets"));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Chip_package.xml"));
    EXPECT_TRUE(QFileInfo::exists(packagesDir() + "/samples"));
    EXPECT_TRUE(QFileInfo::exists(packagesDir()));
    // Nothing offers this package any longer, so its entry goes too. A package that a list still
    // offers keeps its entry, as the next test shows.
    EXPECT_EQ(system.findPackage("Chip"), nullptr);
}

// In the packages folder itself the installed description lies where its recorded name leads, and
// is still no changed file.
TEST_F(PackageInstall, OnlyChangedFilesThatAreThereCountAndARemovedPackageStillOfferedStays)
{
    // The offered list is what keeps Lib known after its removal. It offers version 2.0 while the
    // file installed below is 1.0.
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
    // Three cases meet here: a.h has other content and is reported, b.h is deleted and is not, and
    // c.h is untouched. The description is recorded with 0x0, which does not match its content
    // either, and yet must not be reported.
    EXPECT_EQ(system.modifiedFiles(lib), QStringList{"lib/a.h"});

    // The spy starts after the installation and so counts the removal alone. Its four steps are
    // the three files and the description; the file b.h, deleted by hand above, still takes one.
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
    // The very same object has to remain, not an equal new one, since holders of the pointer
    // received it through packageRemoved and go on using it.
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
    // The two packages reach the packages folder in different ways: Lib names no folder and takes
    // the default, while Chip spells out $(PackagesDir). Both must end in the new folder even
    // though the macro's value is still the old one.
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
    // The macros are a local object, so the package system has to let go of its pointer before the
    // test returns. An assertion that ends the test earlier skips this line.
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
    // The file is 100 seconds later than the packaged member, which is what raises the question.
    // At the same time as the member it would be taken for the package's file and kept without
    // asking.
    touch(target, stamp().toSecsSinceEpoch() + 100);
    QString name;
    // Cancelled: the question, then the box that says so.
    QStringList shown;
    // Closing the question counts as cancelling, and the second step then closes the box that
    // reports it. Both steps must run, for an unanswered modal box would keep installPackageFile
    // from returning.
    ModalSteps steps({[&](QWidget *w) { shown << w->windowTitle(); w->close(); },
                      [&](QWidget *w) { shown << w->metaObject()->className(); w->close(); }});
    EXPECT_FALSE(system.installPackageFile(file, name, true, false, false, false, nullptr));
    EXPECT_EQ(shown.value(0), "Install Package");
    EXPECT_EQ(steps.done, 2);
    EXPECT_EQ(readFile(target), QByteArray("mine"));
    // A cancelled installation leaves no description behind, so the package does not count as
    // installed at a later start.
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Chip_package.xml"));
    // The command-line tool told to answer yes replaces it.
    EXPECT_TRUE(system.installPackageFile(file, name, false, false, true, true, nullptr));
    EXPECT_EQ(readFile(target), QByteArray("packaged"));
}

TEST_F(PackageInstall, AMemberItRefusesFailsTheWholeInstallationBeforeAnythingIsWritten)
{
    // A file outside of the package's own time, reached once the package's folder exists: it would
    // have counted as the package's.
    const QString outside = packagesDir() + "/targets/outside.txt";
    writeNewer(outside, "theirs", stamp().toSecsSinceEpoch());
    // The links are judged by where they lead on the disk. From targets/Chip, "../../.." ends
    // above the packages folder. The last case is the subtle one: q leads to ".", so "q/.." looks
    // like the folder itself when shortened as text, but followed on the disk it is the folder's
    // parent. In the second case the link itself stays inside, and it is the member below it that
    // is refused.
    const struct {
        const char *why;
        QList<ArchiveMember> members;
        QString refusal;
    } hostile[] = {
        {"a link leading out", {ArchiveMember::link("up", "../../..")}, "up: its link leads out of the folder"},
        {"below a link", {ArchiveMember::link("l", "inc"), {"l/x.h", "x"}},
         "l/x.h: its folder l is a symbolic link of the archive"},
        {"a link through a link", {ArchiveMember::link("q", "."), ArchiveMember::link("p", "q/..")},
         "p: its link passes through the symbolic link q"},
    };
    for (const auto &h : hostile) {
        SCOPED_TRACE(h.why);
        // The harmless inc/chip.h stands before the hostile members. That targets/Chip does not
        // exist afterwards therefore shows that the whole archive was checked before the first
        // member was written.
        QList<ArchiveMember> members{{"Chip_package.xml", chip}, {"inc/chip.h", "x"}};
        members += h.members;
        QFile file(path("Chip.duq"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ArchiveWriter::archive(members));
        file.close();
        MessageBoxAnswers answers(CorvelDialog::Ok);
        QString name;
        EXPECT_FALSE(system.installPackageFile(path("Chip.duq"), name, false, false, false, false, nullptr));
        EXPECT_EQ(answers.texts, QStringList{"Package installation error: refusing to extract " + h.refusal});
        EXPECT_FALSE(installed("Chip"));
        EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/packages/Chip_package.xml"));
        EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/targets/Chip"));
        EXPECT_FALSE(QFileInfo::exists(path("abs.txt")));
        EXPECT_EQ(readFile(outside), "theirs");
    }
}

TEST_F(PackageInstall, AMemberNamedOutsideTheFolderIsReportedAsNotCreatedAndTheRestInstalls)
{
    const QString outside = packagesDir() + "/targets/outside.txt";
    writeNewer(outside, "theirs", stamp().toSecsSinceEpoch());
    // The path in the message is the folder and the member's name joined as they stand, neither
    // cleaned nor resolved. The ".." stays visible, and an absolute name follows the folder after
    // a double slash.
    const struct {
        const char *why;
        QByteArray name;
        QString shown;
    } escaping[] = {
        {"climbing", "../outside.txt", packagesDir() + "/targets/Chip/../outside.txt"},
        {"absolute", path("abs.txt").toUtf8(), packagesDir() + "/targets/Chip/" + path("abs.txt")},
    };
    for (const auto &e : escaping) {
        SCOPED_TRACE(e.why);
        QFile file(path("Chip.duq"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ArchiveWriter::archive({{"Chip_package.xml", chip}, {e.name, "evil"}, {"inc/chip.h", "x"}}));
        file.close();
        {
            // Cancel at the question: nothing of the package stays.
            MessageBoxAnswers answers(CorvelDialog::Cancel);
            QString name;
            // Cancel at the one question makes the whole call fail, although inc/chip.h could have
            // been written. The block ends the life of these answers before the Ok answers for the
            // second attempt are set up.
            EXPECT_FALSE(system.installPackageFile(path("Chip.duq"), name, false, false, false, false, nullptr));
            EXPECT_EQ(answers.texts, QStringList{"Cannot create " + e.shown + " for writing."});
            EXPECT_FALSE(installed("Chip"));
        }
        MessageBoxAnswers answers(CorvelDialog::Ok);
        QString name;
        // Ok skips just the one member and the call succeeds. Unlike a link that leads out, which
        // fails the archive as a whole, a name that leads out costs only that member.
        EXPECT_TRUE(system.installPackageFile(path("Chip.duq"), name, false, false, false, false, nullptr));
        EXPECT_EQ(answers.texts, QStringList{"Cannot create " + e.shown + " for writing."});
        EXPECT_TRUE(installed("Chip"));
        EXPECT_EQ(readFile(packagesDir() + "/targets/Chip/inc/chip.h"), "x");
        EXPECT_FALSE(readFile(packagesDir() + "/packages/Chip_package.xml").contains(e.name)) << "not recorded";
        EXPECT_FALSE(QFileInfo::exists(path("abs.txt")));
        EXPECT_EQ(readFile(outside), "theirs");
        // Each case has to start without the package. The removal also proves that the member left
        // out has no entry by which the file of the same name outside could be deleted.
        system.removePackage(QStringLiteral("Chip"));
        EXPECT_EQ(readFile(outside), "theirs") << "the removal deletes nothing outside";
    }
}

TEST_F(PackageInstall, APackageNamesOnlyFoldersAmongThePackagesOrInTheUserFolderForItself)
{
    setRootUserDirectory(path("user"));
    const QString mine = corvelUserDirectory() + "/mine";
    // The decision rests on where the folder ends up, not on how its text begins.
    // "$(PackagesDir)/../elsewhere" starts with the packages folder yet leaves it and is refused,
    // while "boards/../boards/B" steps up and down again inside it and is allowed.
    const struct {
        QString folder;
        bool allowed;
    } folders[] = {
        {path("elsewhere"), false},
        {"$(PackagesDir)/../elsewhere", false},
        {"$(PackagesDir)/boards/../boards/B", true},
        {mine, true},
    };
    for (const auto &f : folders) {
        SCOPED_TRACE(f.folder.toStdString());
        const QString file = packageFile("Far.duq", "<package name=\"Far\" installation_directory=\"" + f.folder.toUtf8() +
                                                        "\"/>",
                                         {{"far.h", "f"}});
        MessageBoxAnswers answers(CorvelDialog::Ok);
        QString name;
        EXPECT_EQ(system.installPackageFile(file, name, false, false, false, false, nullptr), f.allowed);
        EXPECT_EQ(installed("Far"), f.allowed);
        // The refusal shows the folder with its macros expanded but its dots kept, so the expected
        // text uses expandMacros alone and no cleaned path.
        const QString refusal = "Package installation error: refusing to install Far into " +
                                system.expandMacros(f.folder) + ": the folder lies outside the packages folder " +
                                packagesDir() + " and the user folder " + corvelUserDirectory();
        EXPECT_EQ(answers.texts, f.allowed ? QStringList() : QStringList{refusal});
        system.removePackage("Far");
    }
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere")));
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere/far.h")));
    // The user folder was redirected by a free function and not through the fixture, so the test
    // has to undo it itself for those that follow.
    setRootUserDirectory(QString());
}

TEST_F(PackageInstall, LinkMembersBecomeLinksRecordedByTheirTargets)
{
    QFile file(path("Links.duq"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ArchiveWriter::archive({{"Links_package.xml", "<package name=\"Links\"/>"},
                                       {"lib/libx.so.1", "elf"},
                                       ArchiveMember::link("lib/libx.so", "libx.so.1")}));
    file.close();
    QString name;
    ASSERT_TRUE(system.installPackageFile(path("Links.duq"), name, false, false, true, true, nullptr));
    const QString link = packagesDir() + "/lib/libx.so";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), packagesDir() + "/lib/libx.so.1");
    EXPECT_EQ(readFile(link), "elf");
    // A link is recorded by the checksum of the text it points to, "libx.so.1", and not of the
    // content "elf" reached through it. The check for modified files below has to follow the same
    // rule, or each link would be reported as changed.
    EXPECT_EQ(recorded(packagesDir() + "/packages/Links_package.xml"),
              QStringList({"lib/libx.so=" + crc("libx.so.1"), "lib/libx.so.1=" + crc("elf"),
                           "packages/Links_package.xml=0x0"}));
    EXPECT_TRUE(system.modifiedFiles(system.findPackage("Links")).isEmpty());
    system.removePackage("Links");
    // The test asks for the link itself, because exists() follows links: one left behind with its
    // target gone would also give false there.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/lib"));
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
    // The same archive goes in when the caller has answered yes beforehand. An archive without a
    // description, tried next, is refused even then.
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
    // The unnamed QFile is closed and destroyed at the end of the statement and leaves an empty
    // file. Its existence is all that counts: a reference to it stays as it is, while those to the
    // folder named missing are redirected.
    QFile(path("install/present/x.c")).open(QIODevice::WriteOnly);
    // Not at the very start; a sentence's full stop is not part of the name and stays; a macro the
    // system does not know matches any name.
    const QByteArray project = "$(CorvelDir)/missing/start.c <f name=\"$(CorvelDir)/missing/x.c\"/> "
                               "<f name=\"$(CorvelDir)/present/x.c\"/> <p>See $(CorvelDir)/missing/a.htm.</p> "
                               "<f name=\"$(CorvelDir)/present/$(Nowhere).c\"/>";
    const QByteArray rewritten = "$(CorvelDir)/missing/start.c <f name=\"$(PackagesDir)/missing/x.c\"/> "
                                 "<f name=\"$(CorvelDir)/present/x.c\"/> <p>See $(PackagesDir)/missing/a.htm.</p> "
                                 "<f name=\"$(CorvelDir)/present/$(Nowhere).c\"/>";
    struct Case { QByteArray description; QByteArray expected; };
    // Only a description with neither halvane_versions nor the file type DUR marks an old package
    // whose text is rewritten. With either of them the member must arrive byte for byte.
    for (const Case &c : {Case{"<package name=\"Old\"/>", rewritten},
                          Case{"<package name=\"Old\" halvane_versions=\"8:2.0-\"/>", project},
                          Case{"<package name=\"Old\" filetype=\"DUR\"/>", project}}) {
        SCOPED_TRACE(c.description.toStdString());
        QString name;
        // The fourth argument is true so that the package installed by the previous round is
        // removed first. Otherwise p/a.xml, having the same time as the new member, would be kept
        // and the check would read the previous round's text.
        ASSERT_TRUE(system.installPackageFile(packageFile("Old.duq", c.description, {{"p/a.xml", project}}), name,
                                              false, true, false, false, nullptr));
        EXPECT_EQ(readFile(packagesDir() + "/p/a.xml"), c.expected);
        // The checksum belongs to the text as written, after any rewriting. One taken from the
        // packed text would make the file look modified right after its installation.
        EXPECT_TRUE(recorded(packagesDir() + "/packages/Old_package.xml").contains("p/a.xml=" + crc(c.expected)));
    }
    system.setSystemMacros(nullptr);
}

TEST_F(PackageInstall, ChosenPackageFilesAreInstalledAndReported)
{
    // No name in the description: the file's name up to its first dot names the package.
    const QString file = packageFile("chip.v2.duq", "<package version=\"2.0\"/>", {{"f.h", "x"}});
    QSignalSpy notes(&system, &PackageSystem::note);
    // The chooser opens on the main window, not on whichever window happens to be active.
    struct Host : ShellHost {
        QWidget window;
        QWidget *mainWindow() override { return &window; }
    } host;
    ShellHost::install(&host);
    QString caption;
    QWidget *owner = nullptr;
    ModalSteps steps({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(chooser, nullptr);
        caption = chooser->windowTitle();
        owner = chooser->parentWidget();
        enterFileName(chooser, file);
        // QFileDialog makes accept() protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    }});
    QStringList missing;
    QSignalSpy installedFiles(&system, &PackageSystem::packageFilesInstalled);
    system.chooseAndInstallPackageFiles(&missing);
    // The host is a local object and has to be withdrawn before it goes out of scope.
    ShellHost::install(nullptr);
    EXPECT_EQ(owner, &host.window);
    EXPECT_EQ(installedFiles.count(), 1);
    EXPECT_EQ(caption, "Install Target Support Packages");
    ASSERT_NE(system.findPackage("chip"), nullptr);
    EXPECT_TRUE(system.findPackage("chip")->isInstalled());
    // One installation gives two notes. The first comes from the installation and uses the
    // package's name, "chip"; the second comes from the chooser's summary and uses the file's name
    // without its last suffix, "chip.v2".
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0][0].toString(), "Installed package 'chip'");
    EXPECT_EQ(notes[1][0].toString(), "Installed package 'chip.v2'");
}

TEST_F(PackageInstall, SeveralChosenFilesAreCountedAndOneThatFailsIsReportedAsFailed)
{
    const QString first = packageFile("one.duq", "<package name=\"One\"/>", {{"one.h", "1"}});
    const QString second = packageFile("two.duq", "<package name=\"Two\"/>", {{"two.h", "2"}});
    QFile broken(path("broken.duq"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a package file at all");
    broken.close();
    QSignalSpy notes(&system, &PackageSystem::note);
    QStringList failures;
    // Builds a dialog step for the given names. The inner lambda copies the names, because it runs
    // later, when the parameter of the outer one no longer exists.
    const auto choose = [&](const QString &names) {
        return [&, names](QWidget *w) {
            auto *chooser = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(chooser, nullptr);
            // The names typed are relative, so the chooser must stand in the folder that holds
            // them. Several names are entered as a quoted list.
            chooser->setDirectory(dir.path());
            enterFileName(chooser, names);
            QMetaObject::invokeMethod(chooser, "accept");
        };
    };
    const auto keepFailure = [&](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            failures << label->text();
        box->close();
    };
    {
        // The broken file stands between two good ones, so that a failure ending the whole run
        // would show in Two not being installed.
        ModalSteps steps({choose("\"one.duq\" \"broken.duq\" \"two.duq\""), keepFailure});
        system.chooseAndInstallPackageFiles(nullptr);
    }
    EXPECT_TRUE(system.findPackage("One") && system.findPackage("One")->isInstalled());
    EXPECT_TRUE(system.findPackage("Two") && system.findPackage("Two")->isInstalled());
    EXPECT_TRUE(failures.contains("Package installation error: unsupported package file format")) << failures.join('|').toStdString();
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.last().first().toString(), "Installed 2 of 3 packages; 1 failed");

    // With a single file the summary names it instead of counting. The earlier steps had to go out
    // of scope first, so that only one set answers the dialogs.
    ModalSteps alone({choose("broken.duq"), keepFailure});
    system.chooseAndInstallPackageFiles(nullptr);
    EXPECT_EQ(notes.last().first().toString(), "Package 'broken' was not installed");
}

TEST_F(PackageInstall, TheTerminalAnswersDecideEachNewerFile)
{
    const QString file = packageFile("Lib.duq", "<package name=\"Lib\"/>",
                                     {{"a.h", "new"}, {"b.h", "new"}, {"c.h", "new"}, {"d.h", "new"}});
    const auto mineEverywhere = [&] {
        for (const char *member : {"a.h", "b.h", "c.h", "d.h"})
            writeNewer(packagesDir() + "/" + member, "mine", stamp().toSecsSinceEpoch() + 100);
    };
    mineEverywhere();
    QString name;
    bool result = false;
    // The keys run as follows: y is not accepted for a.h and the question is repeated, Y replaces
    // a.h, n keeps b.h, and A replaces c.h and everything after it, so d.h raises no question.
    // That makes four questions but only three notices of a later file.
    const QByteArray printed = atTheTerminal("yYnA", [&] {
        result = system.installPackageFile(file, name, false, false, true, false, nullptr);
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(printed.count("Do you want to overwrite this file? [Y]es [n]o [A]ll [N]one [C]ancel\n"), 4)
        << "a lower-case y asks again, and after A nothing is asked:\n" << printed.toStdString();
    EXPECT_EQ(printed.count("exists and is dated later than package file.\n"), 3);
    EXPECT_EQ(readFile(packagesDir() + "/a.h"), "new");
    EXPECT_EQ(readFile(packagesDir() + "/b.h"), "mine");
    EXPECT_EQ(readFile(packagesDir() + "/c.h"), "new");
    EXPECT_EQ(readFile(packagesDir() + "/d.h"), "new");
    // A file the user keeps is still recorded, with the checksum of what is on the disk. The
    // package therefore owns it, and it does not count as modified.
    EXPECT_TRUE(recorded(packagesDir() + "/packages/Lib_package.xml").contains("b.h=" + crc("mine")));

    mineEverywhere();
    // The files were set back to the later time just before, since replaced ones carry the
    // package's time and would raise no question. Here n keeps a.h and C at b.h ends the run, so
    // c.h is never reached.
    atTheTerminal("nC", [&] { result = system.installPackageFile(file, name, false, false, true, false, nullptr); });
    EXPECT_FALSE(result);
    EXPECT_EQ(readFile(packagesDir() + "/c.h"), "mine");

    // Told to answer yes, the tool asks nothing and replaces every file.
    const QByteArray told = atTheTerminal(QByteArray(), [&] {
        result = system.installPackageFile(file, name, false, false, true, true, nullptr);
    });
    EXPECT_TRUE(result);
    EXPECT_FALSE(told.contains("Do you want")) << told.toStdString();
    EXPECT_EQ(readFile(packagesDir() + "/d.h"), "new");
}

TEST_F(PackageInstall, TheTerminalWarnsOfAnotherReleaseAndGoesOnOnlyOnYes)
{
    const QString file = packageFile("Late.duq", "<package name=\"Late\" halvane_versions=\"8:9.0-\"/>", {{"late.h", "x"}});
    struct Case {
        QByteArray keys;
        bool goesOn;
    };
    // The refusing cases must come first: nothing removes Late between the rounds, so once a yes
    // has installed it, installed() would stay true. A bare Enter counts as no, and unlike the
    // overwrite question this one takes y in either case.
    for (const Case &c : {Case{"\n", false}, Case{"n", false}, Case{"y", true}, Case{"Y", true}}) {
        SCOPED_TRACE(c.keys.toStdString());
        QString name;
        // Starting from the opposite of the expected result keeps the check from passing if the
        // call never ran.
        bool result = !c.goesOn;
        const QByteArray printed = atTheTerminal(c.keys, [&] {
            result = system.installPackageFile(file, name, false, false, true, false, nullptr);
        });
        EXPECT_EQ(result, c.goesOn);
        EXPECT_EQ(installed("Late"), c.goesOn);
        EXPECT_EQ(printed.toStdString(), "The package you are installing is incompatible with this release of Quenmark -\n"
                           "version 9.0 or later is required.\n"
                           "We recommend that you terminate the installation as it is unlikely that the\n"
                           "package will function correctly.\n"
                           "Continue [Y/n]?\n");
    }

    // The required release is written with its patch part where it has one, never with a tag or build.
    struct Release {
        const char *required, *shown;
    };
    // The dash decides the wording: after the release it means "or later", before it "or earlier",
    // between two releases a range, and without one a single release. From 9.0.2.beta.7 only 9.0.2
    // is shown, and 6.0 gets no patch part added.
    for (const Release &r : {Release{"8:9.0.2.beta.7-", "9.0.2 or later"}, Release{"8:-4.1.3", "4.1.3 or earlier"},
                             Release{"8:6.1", "6.1 only"}, Release{"8:6.0-7.2.1", "6.0 to 7.2.1"}}) {
        SCOPED_TRACE(r.required);
        const QString other = packageFile("Other.duq", QByteArray("<package name=\"Other\" halvane_versions=\"") +
                                                           r.required + "\"/>", {{"other.h", "x"}});
        QString name;
        const QByteArray printed = atTheTerminal("n", [&] {
            EXPECT_FALSE(system.installPackageFile(other, name, false, false, true, false, nullptr));
        });
        EXPECT_TRUE(printed.contains("\nversion " + QByteArray(r.shown) + " is required.\n")) << printed.toStdString();
    }
}

TEST_F(PackageInstall, ThePromptedFolderTakesTheMembersAndNamesTheGlobalMacro)
{
    QTemporaryDir root, release;
    // The settings must exist before the installation, which writes the chosen folder into them as
    // a global macro; the test reads the entry back from the same object.
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
    SystemMacros macros;
    system.setSystemMacros(&macros);
    const QString file = packageFile("Board.duq",
                                     "<package name=\"Board\" installation_directory=\"$(PackagesDir)/boards/B\" "
                                     "installation_directory_prompt=\"Where shall the board go?\" "
                                     "installation_directory_global_macro_name=\"BoardDir\"/>",
                                     {{"board.h", "b"}});
    QString name, caption;
    {
        // Rejecting the folder chooser cancels the installation, which is then reported in a
        // message box. Both helpers are set up in advance, as the two dialogs appear within the
        // one call.
        ModalSteps chooser({[&](QWidget *w) {
            caption = w->windowTitle();
            QMetaObject::invokeMethod(w, "reject");
        }});
        MessageBoxAnswers answers(CorvelDialog::Ok);
        EXPECT_FALSE(system.installPackageFile(file, name, true, false, false, false, nullptr));
        EXPECT_EQ(caption, "Where shall the board go?");
        EXPECT_EQ(answers.texts, QStringList{"Package installation cancelled."});
    }
    EXPECT_FALSE(installed("Board"));

    // This folder lies outside the packages folder, where a package naming it by itself would be
    // refused. Here the user picks it, and that is accepted.
    const QString chosen = path("chosen");
    QDir().mkpath(chosen);
    {
        ModalSteps steps({[&](QWidget *w) {
            auto *chooser = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(chooser, nullptr);
            enterFileName(chooser, chosen);
            QMetaObject::invokeMethod(chooser, "accept");
        }});
        ASSERT_TRUE(system.installPackageFile(file, name, false, false, false, false, nullptr));
    }
    EXPECT_EQ(readFile(chosen + "/board.h"), "b");
    EXPECT_EQ(macros.value("BoardDir"), chosen);
    EXPECT_TRUE(settings.builtinValue("Environment/Macros/Global Macros")->value().split(';').contains("BoardDir=" + chosen));
    QFile saved(packagesDir() + "/packages/Board_package.xml");
    QDomDocument description;
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && description.setContent(&saved));
    // The saved description holds the folder chosen and not the one the package proposed, so it
    // tells where the members really are.
    EXPECT_EQ(description.documentElement().attribute("installation_directory"), chosen);
    system.setSystemMacros(nullptr);
}

TEST_F(PackageInstall, AFileThatCannotBeCreatedIsListedWhenTheUserGoesOnAndATimelessOneIsSkipped)
{
    // A plain file where the member's folder should be.
    writeNewer(packagesDir() + "/inc", "in the way", stamp().toSecsSinceEpoch());
    const QString file = packageFile("Lib.duq", "<package name=\"Lib\"/>", {{"inc/lib.h", "x"}, {"lib.c", "y"}});
    MessageBoxAnswers answers(CorvelDialog::Ok);
    QString name;
    ASSERT_TRUE(system.installPackageFile(file, name, false, false, false, false, nullptr));
    EXPECT_EQ(answers.texts, QStringList{"Cannot create " + packagesDir() + "/inc/lib.h for writing."});
    EXPECT_EQ(readFile(packagesDir() + "/lib.c"), "y");
    // The member that could not be created is still recorded, with the checksum of its packed
    // content "x". This differs from a member whose name leads outside the folder, which gets no
    // entry.
    EXPECT_EQ(recorded(packagesDir() + "/packages/Lib_package.xml"),
              QStringList({"inc/lib.h=" + crc("x"), "lib.c=" + crc("y"), "packages/Lib_package.xml=0x0"}));

    // Members of time 0 meet a missing file of time 0: both count as the same file.
    const QString timeless = packageFile("Zero.duq", "<package name=\"Zero\"/>", {{"zero.h", "z"}},
                                         QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    ASSERT_TRUE(system.installPackageFile(timeless, name, false, false, false, false, nullptr));
    EXPECT_FALSE(QFileInfo::exists(packagesDir() + "/zero.h"));
    EXPECT_EQ(recorded(packagesDir() + "/packages/Zero_package.xml"), QStringList{"packages/Zero_package.xml=0x0"});
}

TEST_F(PackageInstall, AReadOnlyMemberIsInstalledReadOnlyAndStillReplacedByANewerPackage)
{
    // Builds the archive member by member, because the file mode matters here: 0444 packs ro.h as
    // read-only. Both releases use the same file name, so the second call overwrites the first
    // archive, which has been installed by then.
    const auto release = [&](const QByteArray &text, const QDateTime &time) {
        PackageArchive archive;
        archive.setVersion(2);
        archive.addData("<package name=\"Ro\"/>", time, 0644, "Ro_package.xml", false);
        archive.addData(text, time, 0444, "ro.h", false);
        archive.save(path("Ro.duq"), 1);
        return path("Ro.duq");
    };
    QString name;
    ASSERT_TRUE(system.installPackageFile(release("first", stamp()), name, false, false, true, true, nullptr));
    const QString file = packagesDir() + "/ro.h";
    EXPECT_FALSE(QFileInfo(file).permissions() & QFileDevice::WriteOwner);
    // The second release is 60 seconds later than the installed file, so it is written rather than
    // taken for the same file. Its predecessor lacks write permission for its owner, which must
    // not stop the replacement, and the new file has to end up read-only again.
    ASSERT_TRUE(system.installPackageFile(release("second", stamp().addSecs(60)), name, false, false, true, true, nullptr));
    EXPECT_EQ(readFile(file), "second");
    EXPECT_FALSE(QFileInfo(file).permissions() & QFileDevice::WriteOwner);
}
