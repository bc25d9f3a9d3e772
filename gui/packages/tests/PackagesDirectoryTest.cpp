// Moving the packages folder: the same folder again, a folder that is there already, copying the
// packages on Yes, only the package lists on No, and a folder that cannot be made; and the
// directory-tree listing and copy underneath.
#include "MessageBoxAnswers.h"
#include "PackageSystemFixture.h"

#include <base/core/SystemMacros.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/help/FileDownload.h>
#include <gui/packages/DirectoryTree.h>
#include <gui/progress/CorvelProgressDialog.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

namespace {

// One package with a single version. Tests look for Board to tell whether a list was read from the
// folder in use.
const QByteArray offeredList = "<list><pkgtool name=\"Board\"><vers><ver name=\"1.0\"/></vers></pkgtool></list>";

// Starts each test with Kit installed and one file of its own under targets, so a test can tell a
// copied tree from carried lists.
class PackagesDirectory : public PackageSystemFixture
{
protected:
    // The base has to point the system at the test's folder before the description is written and
    // loaded. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        PackageSystemFixture::SetUp();
        describeInstalled("<package name=\"Kit\" version=\"1.0\"/>");
        write(packagesDir() + "/targets/Kit/board.xml", "board");
        system.loadInstalledPackages();
        ASSERT_TRUE(installed("Kit"));
    }
    // A test's macros are a local object, already destroyed at this point, so the pointer is
    // dropped before the base changes the folder again.
    void TearDown() override
    {
        system.setSystemMacros(nullptr);
        PackageSystemFixture::TearDown();
    }
    // Makes the parent folders as needed and replaces an existing file. A failed open ends this
    // helper, not the calling test.
    static void write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

} // namespace

TEST_F(PackagesDirectory, TheSameFolderAgainEvenThroughAMacroChangesNothing)
{
    SystemMacros macros;
    macros.setMacro("Home", dir.path(), QString());
    system.setSystemMacros(&macros);
    MessageBoxAnswers answers(CorvelDialog::Yes);
    EXPECT_FALSE(system.changePackagesDirectory(packagesDir(), false));
    // Expands to the folder in use, so the comparison has to be made on the expanded path. False
    // means that nothing was changed.
    EXPECT_FALSE(system.changePackagesDirectory("$(Home)/packages", false));
    EXPECT_TRUE(answers.texts.isEmpty());

    // A new folder is taken expanded; the package macros keep the text as written.
    QDir().mkpath(path("elsewhere"));
    EXPECT_TRUE(system.changePackagesDirectory("$(Home)/elsewhere", false));
    EXPECT_EQ(system.packagesDirectory(), path("elsewhere"));
    EXPECT_EQ(macros.replaceMacros("$(TargetsDir)"), path("elsewhere") + "/targets");
}

TEST_F(PackagesDirectory, AFolderThatIsThereAlreadyIsUsedAsItIs)
{
    // Writing this file also creates the folder, which is what makes the switch go ahead without a
    // question.
    write(path("other/packages/Chip_package.xml"), "<package name=\"Chip\" version=\"2.0\"/>");
    MessageBoxAnswers answers(CorvelDialog::Yes);
    EXPECT_TRUE(system.changePackagesDirectory(path("other"), false));
    EXPECT_TRUE(answers.texts.isEmpty()) << "nothing to ask";
    EXPECT_TRUE(installed("Chip"));
    EXPECT_FALSE(installed("Kit"));
    EXPECT_FALSE(QFileInfo::exists(path("other/targets/Kit/board.xml")));
}

TEST_F(PackagesDirectory, YesCopiesTheWholeTreeAndNoCarriesOnlyThePackageLists)
{
    // The part after the bar names a subfolder of downloads; the entry without one keeps its list
    // in downloads itself.
    system.addRepositories({"http://packages.invalid/main", "http://packages.invalid/extra|extra"});
    write(packagesDir() + "/downloads/package.lst", offeredList);
    {
        MessageBoxAnswers yes(CorvelDialog::Yes);
        EXPECT_TRUE(system.changePackagesDirectory(path("copied"), false));
        EXPECT_EQ(yes.texts, QStringList{"Do you want to copy the existing package directory to the new location?"});
    }
    EXPECT_EQ(system.packagesDirectory(), path("copied"));
    EXPECT_EQ(readFile(path("copied/targets/Kit/board.xml")), "board");
    EXPECT_TRUE(installed("Kit"));
    ASSERT_NE(system.findPackage("Board"), nullptr) << "the copied list is read";

    {
        // The source is now the folder copied above, not the first one. The inner blocks end one
        // set of answers before the next is made.
        MessageBoxAnswers no(CorvelDialog::No);
        EXPECT_TRUE(system.changePackagesDirectory(path("lists"), false));
        EXPECT_EQ(no.texts.size(), 1);
    }
    EXPECT_EQ(readFile(path("lists/downloads/package.lst")), offeredList);
    EXPECT_TRUE(QFileInfo(path("lists/downloads/extra")).isDir()) << "a folder for the list never fetched";
    EXPECT_FALSE(QFileInfo::exists(path("lists/targets")));
    EXPECT_FALSE(installed("Kit"));
    // Board is still known because its list was carried over, whereas Kit's description stayed
    // behind.
    EXPECT_NE(system.findPackage("Board"), nullptr);
}

// A switch rebuilds the list as a refresh does: the lists read in the new folder do not add to
// what was offered before.
TEST_F(PackagesDirectory, EverySwitchOffersEachListedVersionOnce)
{
    offer(offeredList);
    QSignalSpy changed(&system, &PackageSystem::packageListChanged);
    // No answers are lined up for these switches, although the first goes to a folder that does
    // not exist yet; true is passed where the tests that expect a question pass false.
    for (const QString &folder : {path("other"), packagesDir(), path("other"), packagesDir()})
        EXPECT_TRUE(system.changePackagesDirectory(folder, true));
    ASSERT_NE(system.findPackage("Board"), nullptr);
    // Were the lists added to what was known, the count would grow with each switch.
    EXPECT_EQ(system.findPackage("Board")->availableVersions().size(), 1u);
    EXPECT_TRUE(installed("Kit"));
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(system.changePackagesDirectory(path("other"), true));
    EXPECT_FALSE(installed("Kit")) << "the other folder has nothing installed";
}

TEST_F(PackagesDirectory, AFolderThatCannotBeMadeIsReportedAndTheOldOneStays)
{
    MessageBoxAnswers answers(CorvelDialog::Yes);
    // Folders cannot be made under /proc on Linux. The result is true although the old folder
    // stays, so callers have to ask packagesDirectory() where the packages are.
    EXPECT_TRUE(system.changePackagesDirectory("/proc/no/packages", false));
    EXPECT_EQ(answers.texts, (QStringList{"Do you want to copy the existing package directory to the new location?",
                                          "Cannot create package directory"}));
    EXPECT_EQ(system.packagesDirectory(), packagesDir());
    EXPECT_TRUE(installed("Kit"));
}

// A list found missing before a later folder fails to be made still has the lists fetched again.
TEST_F(PackagesDirectory, AMissingListBeforeAFailureStillFetchesTheListsAgain)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue("Environment/Internet/Check Packages")->setValue("Yes");
    // Longer than the 255 bytes that common file systems allow for a name, so the folder for this
    // repository cannot be made.
    const QString tooLong(300, 'x');
    // The order matters: beta has a list to copy, gamma lacks one, and the third fails, so the
    // missing list is noticed before the failure.
    system.addRepositories({"http://127.0.0.1:1/beta|beta", "http://127.0.0.1:1/gamma|gamma",
                            "http://127.0.0.1:1/long|" + tooLong});
    write(system.downloadsDirectory("beta") + "/package.lst", offeredList);
    MessageBoxAnswers no(CorvelDialog::No);
    EXPECT_TRUE(system.changePackagesDirectory(path("moved"), false));
    EXPECT_EQ(no.texts, (QStringList{"Do you want to copy the existing package directory to the new location?",
                                     "Cannot create package directory"}));
    EXPECT_EQ(system.packagesDirectory(), packagesDir());
    // The downloads are children of the system object. The check needs them to have been started,
    // not finished.
    EXPECT_FALSE(system.findChildren<FileDownload *>().isEmpty()) << "the remote lists are fetched again";
    EXPECT_EQ(system.findPackage("Board"), nullptr) << "instead of read from the old copies";
    EXPECT_TRUE(installed("Kit"));
}

TEST(DirectoryTree, EntriesComeFolderFirstInNameOrderAndALinkBackIsNotFollowed)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("tree");
    for (const char *folder : {"/b/inner", "/A"})
        QDir().mkpath(root + folder);
    // Each temporary file object creates an empty file and closes it at the end of the statement.
    for (const char *file : {"/c.txt", "/b/inner/x", "/b/a", "/.hidden"})
        QFile(root + file).open(QIODevice::WriteOnly);
    // Points back to the root, so a walk that followed it would not end.
    QFile::link(root, root + "/b/loop");
    QStringList list{"kept"};
    listDirectoryTree(QDir(root), QString(), list);
    // Entries are appended to what the list held. Each folder is followed directly by its
    // contents, and hidden files are left out.
    EXPECT_EQ(list, (QStringList{"kept", "/A", "/b", "/b/a", "/b/inner", "/b/inner/x", "/b/loop", "/c.txt"}));

    QString error;
    // Folders and the link count too: the seven are the entries listed above without "kept".
    EXPECT_EQ(copyDirectoryTree(QDir(root), QDir(dir.filePath("copy")), error), 7);
    EXPECT_TRUE(QFileInfo(dir.filePath("copy/b/inner/x")).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("copy/b/loop")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("copy/.hidden")));

    // A file stands where the target folder should be, so making the first entry, "/A", already
    // fails.
    QFile(dir.filePath("blocked")).open(QIODevice::WriteOnly);
    EXPECT_EQ(copyDirectoryTree(QDir(root), QDir(dir.filePath("blocked")), error), -1);
    EXPECT_EQ(error, "Cannot make directory " + dir.filePath("blocked") + "/A");
}

TEST(DirectoryTree, ACancelledCopyRemovesWhatItCopied)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("tree");
    QDir().mkpath(root + "/sub");
    for (const char *file : {"/sub/one", "/two"})
        QFile(root + file).open(QIODevice::WriteOnly);
    // Queued before the copy because the copy blocks this function; the timer fires once the copy
    // lets events through, when its progress dialog can be found among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<CorvelProgressDialog *>(widget))
                progress->cancelClicked();
    });
    QString error;
    // Zero stands for a cancelled copy, as distinct from -1 for a failed one.
    EXPECT_EQ(copyDirectoryTree(QDir(root), QDir(dir.filePath("copy")), error), 0);
    // Holds whether the target folder itself is left behind empty or is gone.
    EXPECT_TRUE(QDir(dir.filePath("copy")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
