// The main window's package commands: the manager opened in the right mode with the right packages
// marked, the boxes that stand in for an empty list, the check for missing packages, and the
// window's reactions to packages coming and going.
#include "MainWindowFixture.h"
#include "MessageBoxAnswer.h"

#include <arm/ARMHalvaneWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <base/core/UserDirectories.h>
#include <editor/widget/CodeEdit.h>
#include <gui/help/HistoryManager.h>
#include <ide/history/HistoryListView.h>
#include <gui/help/ReleaseUpdateIcon.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageManagerSummaryWidget.h>
#include <gui/packages/PackageManagerTreeWidget.h>
#include <gui/packages/PackageSystem.h>
#include <gui/packages/tests/PackageVersionsForTests.h>
#include <gui/packages/PackageUpdateIcon.h>
#include <gui/actions/Actions.h>
#include <project/StandardProjectSystem.h>
#include <gui/q3/Q3Action.h>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <QtPrinters.h>
#include <ToolRun.h>

namespace {

// Runs the window's package commands against a small known package list and records each opening
// of the manager instead of showing it. SetUp replaces the static hook runPackageManager with a
// function that notes the dialog's mode, filter and marks in `runs` and returns `answer`; TearDown
// puts the kept hook back. Board is installed at 1.0 and offered at 1.2, while Chip and Library
// are only offered, and most expected values follow from that. Tests that need a solution drop the
// fixture's window and build an ARM window on the same macros. The last ones install a real
// package file, and one works the real dialog by mouse.
struct PackagesTest : MainWindowTest {
    QTemporaryDir packagesDir;
    // Copied when the fixture is made, before SetUp replaces the hook. The replacement holds a
    // pointer to this fixture and must not stay in the static after the test.
    std::function<int(PackageManagerDialog *)> keptRun = CorvelWindow::runPackageManager;
    // What each run of the manager saw: its action, filter and marked names.
    QStringList runs;
    // What a recorded run returns as the dialog's result. In the tests this member hides the free
    // function of the same name, which is therefore called as ::answer.
    int answer = QDialog::Accepted;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        CorvelWindow::runPackageManager = [this](PackageManagerDialog *dialog) {
            // An entry reads "mode filter names", such as "3 2 Board". The 10 stands for a filter
            // that is switched off, and with nothing marked the entry ends in a blank, as in "1 0
            // ".
            runs.append(QString::number(dialog->actionMode()) + QLatin1Char(' ')
                        + QString::number(dialog->packageList()->statusFilterEnabled() ? dialog->packageList()->statusFilter() : 10)
                        + QLatin1Char(' ')
                        + dialog->packageList()->markedPackageNames().join(QLatin1Char(',')));
            return answer;
        };
        QDir().mkpath(packagesDir.filePath(QStringLiteral("packages")));
        QFile description(packagesDir.filePath(QStringLiteral("packages/Board_package.xml")));
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        // The description alone makes Board an installed package; it lists no files.
        description.write("<package name=\"Board\" title=\"Board Support\" version=\"1.0\"/>");
        description.close();
        PackageSystemPackageInfo board, chip, library;
        board.name = "Board";
        offerVersions(board, {"1.2"});
        chip.name = "Chip";
        chip.title = "Chip Support";
        offerVersions(chip, {"2.0"});
        // Library gets no title, so it is shown by its name where Chip is shown as "Chip Support".
        library.name = "Library";
        offerVersions(library, {"1.0"});
        // A folder switch rebuilds the list, so the offers come after it.
        PackageSystem::instance().changePackagesDirectory(packagesDir.path(), false);
        PackageSystem::instance().setAvailablePackages({board, chip, library});
    }
    void TearDown() override
    {
        // The hook goes back before the fixture that its function points to is destroyed.
        CorvelWindow::runPackageManager = keptRun;
        PackageSystem::instance().changePackagesDirectory(QString(), false);
        PackageSystem::instance().setAvailablePackages({});
        MainWindowTest::TearDown();
    }
};

TEST_F(PackagesTest, EachCommandOpensTheManagerInItsMode)
{
    QSignalSpy changed(window.get(), &CorvelWindow::installedPackagesChanged);
    window->installPackages();
    window->updatePackages();
    window->removePackages();
    window->reinstallPackages();
    window->focusURL(QStringLiteral("sw://install-package/Chip"));
    window->focusURL(QStringLiteral("sw://update-package/Board"));
    // The two addresses name a package, and just that one is marked. Of the commands, only the
    // update one marks a package by itself: Board, which has a newer version on offer.
    EXPECT_EQ(runs, (QStringList{"1 0 ", "3 2 Board", "2 1 ", "5 1 ", "0 10 Chip", "3 2 Board"}));
    EXPECT_EQ(changed.count(), 6) << "whatever the user did";
}

TEST_F(PackagesTest, TheSearchOfTheWholeIdeFindsPackages)
{
    window->searchCorvelCombo->setEditText("chip support");
    window->searchCorvel();
    auto *hits = window->findChild<HistoryListView *>("Search");
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->columns(), 1);
    QStringList titles;
    for (Q3ListViewItem *row = hits->firstChild(); row; row = row->nextSibling())
        if (HistoryListView::rowBookmark(row))
            titles << row->text(0);
    EXPECT_TRUE(titles.contains("Chip Support")) << titles.join(", ").toStdString();
    // "Board Support" shares just one of the two words searched for, and that is not enough.
    EXPECT_FALSE(titles.contains("Board Support"));
}

TEST_F(PackagesTest, AnEmptyListIsSaidInABoxAndNothingChanges)
{
    PackageSystem::instance().changePackagesDirectory(QString(), false); // nothing installed
    QSignalSpy changed(window.get(), &CorvelWindow::installedPackagesChanged);
    // Each case pairs a command with the text of the box that it shows in place of the manager.
    struct Case {
        void (CorvelWindow::*command)();
        QString text;
    } cases[] = {
        {&CorvelWindow::updatePackages, "No package updates available"},
        {&CorvelWindow::removePackages, "You do not have an packages installed that can be removed."},
        {&CorvelWindow::reinstallPackages, "No packages were installed."},
    };
    for (const Case &c : cases) {
        QString seen;
        // Set before each command, because the box is answered while the command is still running.
        closeWhenShown([&seen](QWidget *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                seen += label->text() + QLatin1Char('|');
        });
        (window.get()->*c.command)();
        EXPECT_TRUE(seen.contains(c.text)) << seen.toStdString();
    }
    // The manager did not open in any of the cases, and no change was announced.
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PackagesTest, MissingPackagesAreAskedForOnlyWhenTheListKnowsThem)
{
    QSignalSpy changed(window.get(), &CorvelWindow::installedPackagesChanged);
    // Board is installed and Unknown is not on the list, so the manager has nothing to offer and
    // the answer is true without a run.
    EXPECT_TRUE(window->installMissingPackages({"Board", "Unknown"})) << "installed or unknown: nothing is missing";
    EXPECT_TRUE(runs.isEmpty());
    // Library is named twice but marked once; the marks come back as Chip,Library and not in the
    // order asked for.
    EXPECT_TRUE(window->installMissingPackages({"Library", "Chip", "Library"}));
    EXPECT_EQ(runs, QStringList{"1 10 Chip,Library"});
    EXPECT_EQ(changed.count(), 1);
    answer = QDialog::Rejected;
    EXPECT_FALSE(window->installMissingPackages({"Chip"})) << "a cancelled installation opens nothing";
    // The count stays at one: a cancelled run announces no change.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PackagesTest, ChangesOfPackagesRefreshTheirPagesAndDropTheirDocuments)
{
    window->viewPackages();
    window->focusURL(QStringLiteral("dynamic://packages/status/Board"));
    // The page on show belongs to a single package; after a change the window goes to the list of
    // installed packages instead.
    window->onInstalledPackagesChanged();
    EXPECT_EQ(window->currentUrl, QStringLiteral("dynamic://packages"));

    // The packages page never leaves a page to go back to.
    window->focusURL(QStringLiteral("dynamic://packages/all"));
    // Taken while another package page is shown, so that an entry added by viewPackages() would be
    // noticed.
    const int steps = window->backHistory.size();
    window->viewPackages();
    EXPECT_EQ(window->backHistory.size(), steps);
    EXPECT_EQ(window->currentUrl, QStringLiteral("dynamic://packages"));

    PackageSystemPackageInfo *board = PackageSystem::instance().findPackage("Board");
    ASSERT_NE(board, nullptr);
    emit PackageSystem::instance().documentedFileInstalled(board, "/p/board.pdf", "Board Manual", "Boards");
    // The same document announced twice still gives one entry.
    emit PackageSystem::instance().documentedFileInstalled(board, "/p/board.pdf", "Board Manual", "Boards");
    ASSERT_EQ(window->packageDocumentsList()->entries().size(), 1);
    // The entry records the package's name and its title, separated by a semicolon.
    EXPECT_EQ(window->packageDocumentsList()->entries().first().packages(), QStringLiteral("Board;Board Support"));
    // Every list that can hold a place a package brought lets it go with the package.
    const QList<HistoryManager *> owners = {window->projectHistoryList(), window->browserHistoryList(),
                                            window->fileHistoryList()};
    for (HistoryManager *list : owners) {
        Bookmark brought(QStringLiteral("/p/board.duz"), -1, -1, QString(), 0);
        // Board comes second here, after another name and title, so the removal has to look beyond
        // the first package recorded.
        brought.setPackages(QStringLiteral("Other;Other Package;Board;Board Support"));
        list->replaceBookmark(brought);
        // A place without any package stands beside it and must survive the removal.
        list->replaceBookmark(Bookmark(QStringLiteral("/p/own.duz"), -1, -1, QString(), 0));
    }
    QSignalSpy favourites(window->favoritesList(), &HistoryManager::changed);
    // Only the signal is sent and nothing is uninstalled, so what is checked is the window's
    // reaction by itself.
    emit PackageSystem::instance().packageRemoved(board);
    EXPECT_TRUE(window->packageDocumentsList()->entries().isEmpty());
    for (HistoryManager *list : owners) {
        QStringList urls;
        for (const Bookmark &entry : list->entries())
            urls << entry.url();
        EXPECT_FALSE(urls.contains(QStringLiteral("/p/board.duz"))) << list->settingsKey().toStdString();
        EXPECT_TRUE(urls.contains(QStringLiteral("/p/own.duz"))) << list->settingsKey().toStdString();
    }
    // The favourites were given no entry of the package, so a change signal from them would be a
    // needless one.
    EXPECT_EQ(favourites.count(), 0) << "a list that held none says nothing";
}

TEST_F(PackagesTest, ADocumentNeedingAPackageThatIsNotInstalledStaysClosed)
{
    // No browser is started for the document: the manager was cancelled.
    setSetting("Environment/External Web Browser", QStringLiteral("/nonexistent/browser"));
    answer = QDialog::Rejected;
    int boxes = 0;
    closeWhenShown([&boxes](QWidget *) { ++boxes; });
    window->focusURL(QStringLiteral("external-file:/tmp/guide.pdf?package_dependencies=Chip;Board"));
    // Board is installed already, so of the two packages the address names only Chip is marked.
    EXPECT_EQ(runs, QStringList{"1 10 Chip"});
    EXPECT_EQ(boxes, 0) << "the browser was not even tried";
}

// A copy of the example whose solution file has each text replaced by its new one; the file's path.
QString exampleSolutionWith(const QTemporaryDir &work, const std::vector<std::pair<const char *, const char *>> &changes)
{
    copyExampleTo(work.path());
    const QString path = work.filePath(QStringLiteral("hello.duz"));
    QString text = QString::fromUtf8(readWholeFile(path));
    // The changes are made one after the other on the whole text, each at every place it matches,
    // so a later one also sees what an earlier one put in.
    for (const auto &change : changes)
        text.replace(QLatin1String(change.first), QLatin1String(change.second));
    // Written over the copy in the temporary folder; the example itself is left as it was.
    writeTestFile(work, "hello.duz", text.toUtf8());
    return path;
}

TEST_F(PackagesTest, ASolutionsMissingPackagesAreAskedForOnceUntilTheCheckIsDue)
{
    QTemporaryDir work;
    // The projects ask for Chip and Board, and for Library and Chip. Together that is three
    // packages, and without the installed Board two remain: Library and Chip.
    const QString solution = exampleSolutionWith(work, {{"project_type=\"Library\"", "project_type=\"Library\" package_dependencies=\"Chip;Board\""},
                                                        {"project_type=\"Executable\"", "project_type=\"Executable\" package_dependencies=\"Library;Chip\""}});
    setSetting("Environment/Package/Check Solution Package Dependencies", "Yes");

    // The fixture's window goes first, so that the ARM window is the one that reacts to the
    // package system.
    window.reset();
    ARMHalvaneWindow arm(&macros, QString(), true);
    arm.displayUpdatesEnabled = true;
    // Start-up sets the packages folder in force.
    arm.packageDirectory() = packagesDir.path();
    QString question;
    // Kept under a name because a watch serves one box and the answer is needed twice. The
    // shortcut mark is taken out before the button's text is compared.
    const auto answerYes = [&question](QWidget *box) {
        question.clear();
        for (QLabel *label : box->findChildren<QLabel *>())
            question += label->text() + QLatin1Char('|');
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->text().remove('&') == QLatin1String("Yes"))
                button->click();
    };
    closeWhenShown(answerYes);
    arm.openSolution(solution, true);
    ASSERT_NE(arm.projectSystem(), nullptr);
    // The question shows titles, or the name where there is no title; the entry in `runs` shows
    // names in the order the manager gives them.
    EXPECT_TRUE(question.contains(QStringLiteral("  - Library\n  - Chip Support"))) << "the load asks: " << question.toStdString();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first(), QStringLiteral("0 10 Chip,Library")) << "each missing package once, installed ones left out";
    // The load has made the check already, so this call neither asks nor opens the manager.
    arm.checkPackageDependencies();
    EXPECT_EQ(runs.size(), 1) << "not due again until invalidated";
    closeWhenShown(answerYes);
    // Makes the check due again; the packages are still missing, as the recorded run installed
    // nothing.
    arm.invalidatePackageDependencies();
    arm.checkPackageDependencies();
    EXPECT_EQ(runs.size(), 2);
}

TEST_F(PackagesTest, WithoutAProjectFolderThePackagesFolderIsTheDefault)
{
    PackageSystem::instance().changePackagesDirectory(QString(), false);
    // Only stores the folder; it takes effect with the call to updatePackageDirectory() below.
    window->packageDirectory() = packagesDir.path();
    // Created after the switch above, so that this switch is not counted.
    QSignalSpy listed(&PackageSystem::instance(), &PackageSystem::packageListChanged);
    window->updatePackageDirectory();
    EXPECT_EQ(PackageSystem::instance().packagesDirectory(), packagesDir.path());
    EXPECT_TRUE(PackageSystem::instance().findPackage("Board")->isInstalled());
    window->updatePackageDirectory(); // the same folder: nothing is read again
    // Two calls but one rebuilt list, which shows that the second did nothing.
    EXPECT_EQ(listed.count(), 1);
}

// The active project's own packages folder may name the project's macros, and is looked for again
// when the active project changes or the solution closes.
TEST_F(PackagesTest, AProjectsPackagesFolderIsExpandedWithItsOwnMacros)
{
    QTemporaryDir work;
    const QString solution = exampleSolutionWith(work, {{"project_type=\"Executable\"", "project_type=\"Executable\" package_directory=\"$(ProjectDir)/kits\""}});
    window.reset();
    ARMHalvaneWindow arm(&macros, QString(), true);
    arm.displayUpdatesEnabled = true;
    arm.packageDirectory() = packagesDir.path();
    // The project Hello lies in the folder "app" of the example, so its $(ProjectDir)/kits becomes
    // app/kits below the temporary folder.
    const QString kits = QDir::cleanPath(work.filePath("app/kits"));
    // Both sides are cleaned before they are compared, so that a doubled or trailing slash makes
    // no difference.
    const auto packagesFolder = [] { return QDir::cleanPath(PackageSystem::instance().packagesDirectory()); };
    // A folder not made yet: the package system asks whether to copy the packages there.
    closeWhenShown();
    arm.openSolution(solution, true);
    ASSERT_NE(arm.projectSystem(), nullptr);
    ASSERT_EQ(arm.activeProjectName(), QStringLiteral("Hello"));
    EXPECT_EQ(packagesFolder(), kits);

    // Another active project, or none after a close, is due a look at the next interface update.
    arm.setActiveProject(QStringLiteral("ValueFormat"));
    // ValueFormat names no packages folder, so the window's own folder is used again. The switch
    // happens in updateGUI(), not in setActiveProject().
    arm.updateGUI();
    EXPECT_EQ(packagesFolder(), QDir::cleanPath(packagesDir.path()));
    // Watched again, since going back to the project's folder may bring the same question.
    closeWhenShown();
    arm.setActiveProject(QStringLiteral("Hello"));
    arm.updateGUI();
    EXPECT_EQ(packagesFolder(), kits);
    // This closes the solution as well as asking whether it may be closed; with no active project
    // left, the next update returns to the window's folder.
    ASSERT_TRUE(arm.canCloseSolution(QStringLiteral("Close")));
    arm.updateGUI();
    EXPECT_EQ(packagesFolder(), QDir::cleanPath(packagesDir.path()));
}

TEST_F(PackagesTest, AfterTheOptionsAChangedDestinationFolderTakesEffect)
{
    QTemporaryDir other;
    // The setting below names this macro, so the expected folder also shows that it was expanded.
    macros.setMacro("PackagesHere", other.path(), QString());
    window->clearChangedSettings();
    setSetting("Environment/Package/Destination Directory", "$(PackagesHere)/kept");
    // Cleared once more after the setting was made, so that nothing counts as changed when the
    // settings are applied.
    window->clearChangedSettings();
    window->applyChangedSettings();
    EXPECT_EQ(PackageSystem::instance().packagesDirectory(), packagesDir.path()) << "not changed in the dialog";

    // A new folder beside an existing one: the packages may be copied there.
    QString asked;
    ::answer("No", &asked);
    window->settingChanged("Environment/Package/Destination Directory", QString(), QString());
    window->applyChangedSettings();
    // The folder is switched even though the copying was declined; the two are separate matters.
    EXPECT_EQ(PackageSystem::instance().packagesDirectory(), other.path() + "/kept") << "its macro expanded";
    EXPECT_EQ(asked, "Do you want to copy the existing package directory to the new location?|");

    // A macro that names nothing would make a folder of that literal name: it is refused.
    setSetting("Environment/Package/Destination Directory", "$(NotDefinedHere)/kept");
    window->applyChangedSettings();
    // The refused setting leaves the last usable folder in force, and the reason appears in the
    // status bar.
    EXPECT_EQ(PackageSystem::instance().packagesDirectory(), other.path() + "/kept");
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "cannot use the packages folder $(NotDefinedHere)/kept: a macro in it is not defined");
}

TEST_F(PackagesTest, AChangedDestinationFolderOffersTheGroupsOfItsLibraries)
{
    QTemporaryDir other;
    macros.setMacro("PackagesHere", other.path(), QString());
    // Making the path also creates the new packages folder, with one library in it, before the
    // setting points there.
    ASSERT_TRUE(QDir().mkpath(other.filePath("kept/libraries/board")));
    QFile groups(other.filePath("kept/libraries/board/propertyGroups.xml"));
    ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
    groups.write("<groups><group name=\"Kept_Board\"><groupEntry name=\"Rev A\"/></group></groups>");
    groups.close();
    // As at start-up, the packages share the window's macro table, whose "$(PackagesDir)" follows the folder.
    PackageSystem::instance().setSystemMacros(&macros);
    // The package system outlives the fixture's macros, so the pointer to them is taken back in a
    // destructor, which also runs when an assertion leaves the test early.
    struct Unshare {
        ~Unshare() { PackageSystem::instance().setSystemMacros(nullptr); }
    } unshare;
    ASSERT_TRUE(window->createProjectSystem(15));
    StandardProjectSystem *system = window->projectSystem();
    // Looks the group up afresh at each call, so the same question can be put before and after the
    // switch.
    auto found = [&] { return system->findPropertyGroup(QString(), QStringLiteral("Kept_Board"), false, 0); };
    // Null before the switch shows that the group found later comes from the new folder.
    EXPECT_EQ(found(), nullptr) << "the old folder's libraries are scanned";

    setSetting("Environment/Package/Destination Directory", "$(PackagesHere)/kept");
    window->settingChanged("Environment/Package/Destination Directory", QString(), QString());
    window->applyChangedSettings();
    ASSERT_EQ(PackageSystem::instance().packagesDirectory(), other.path() + "/kept");
    EXPECT_NE(found(), nullptr) << "the new folder's libraries are scanned";
    // Deleted while the macros are still shared; the guard above releases them only at the end of
    // the test.
    window->deleteProjectSystem();
}

TEST_F(PackagesTest, TheUpdateIconShowsWhileAnUpdateIsOfferedAndAsksForIt)
{
    showWindow();
    EXPECT_TRUE(window->packageUpdateIcon->isVisible()) << "Board 1.0 is installed, 1.2 offered";
    QTest::mouseClick(window->packageUpdateIcon, Qt::LeftButton);
    // A click opens the manager just as the update command does: same mode, same filter, same
    // mark.
    EXPECT_EQ(runs, QStringList{"3 2 Board"});
    // With no offers left there is no newer version of Board either, and the icon goes without a
    // call to the window.
    PackageSystem::instance().setAvailablePackages({});
    EXPECT_FALSE(window->packageUpdateIcon->isVisible());
}

TEST_F(PackagesTest, TheReleaseIconStandsFirstFollowsTheUpdateCheckSettingAndTellsScripts)
{
    QTemporaryDir user;
    // The list is written below a temporary user folder, so the test reads its own file and not
    // one of the user's.
    setRootUserDirectory(user.path());
    QDir().mkpath(downloadsDirectory());
    QFile list(downloadsDirectory() + "/latest_linux_x64_downloads.xml");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("<releases><download version=\"5.5.0\" url=\"https://example.org/q-5.5.0\"/></releases>");
    list.close();
    showWindow();
    // The list is already on disk, but the window has not read it, and scripts get an empty
    // address as well.
    EXPECT_TRUE(window->releaseUpdateIcon->isHidden()) << "nothing looked for yet";
    JavaScriptCorvelObject script(nullptr, window.get());
    EXPECT_EQ(script.getReleaseUpdateURL(), QString());
    setSetting("Environment/Internet/Check Updates", "No");
    // Once told of this setting the window looks at the list, and the icon, its address and the
    // script's answers follow from the one entry in it.
    window->settingChanged("Environment/Internet/Check Updates", "No", "Yes");
    EXPECT_TRUE(window->releaseUpdateIcon->isVisible());
    EXPECT_EQ(window->releaseUpdateIcon->downloadUrl(), "https://example.org/q-5.5.0");
    // The release icon stands to the left of the package icon.
    EXPECT_LT(window->releaseUpdateIcon->x(), window->packageUpdateIcon->x());
    EXPECT_EQ(script.getReleaseUpdateVersion(), "5.5.0");
    EXPECT_EQ(script.getReleaseUpdateURL(), "https://example.org/q-5.5.0");
    setRootUserDirectory(QString());
}

// Uses the tree alone, without the fixture, and so sets and clears the shared offers itself.
TEST(PackageManagerTreeWidget, TheFilterHidesTheRowsThatDoNotPass)
{
    PackageSystemPackageInfo a, b;
    a.name = "A";
    b.name = "B";
    PackageSystem::instance().setAvailablePackages({a, b});
    PackageManagerTreeWidget tree(nullptr);
    // Reads the rows anew at each call. The filter hides rows and does not remove them, so hidden
    // ones have to be skipped.
    const auto shown = [&tree] {
        QStringList names;
        for (QTreeWidgetItem *item : tree.allPackageItems())
            if (!item->isHidden())
                names.append(PackageManagerTreeWidget::packageOf(item)->name);
        return names.join(' ');
    };
    EXPECT_EQ(shown(), "A B");
    // A and B are only offered, so a filter for installed packages leaves no row to show.
    tree.setStatusFilter(PackageSystemPackageInfo::InstalledStatus);
    EXPECT_FALSE(tree.hasVisiblePackageItems());
    PackageSystem::instance().setAvailablePackages({});
}

} // namespace

namespace {

// A package file of one header, whose description names the package and what it requires.
QString kitFile(const QTemporaryDir &dir, const char *name, const QByteArray &dependencies)
{
    PackageArchive archive;
    archive.setVersion(2);
    // A fixed time, so that the archive's entries do not depend on when the test runs.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    // The package is called Kit in its description whatever the file is called, so a test can tell
    // the two names apart.
    archive.addData("<package name=\"Kit\" title=\"Kit Support\" version=\"1.0\" dependencies=\"" + dependencies + "\"/>",
                    time, 0644, "Kit_package.xml", false);
    // The path is relative to the packages folder, so the header ends up at kit/kit.h below it.
    archive.addData("#define KIT\n", time, 0644, "kit/kit.h", false);
    const QString path = dir.filePath(QLatin1String(name));
    archive.save(path, 1);
    return path;
}

// The Manual Install step that picks the file in the chooser.
ModalSteps::Step chooseFile(const QString &file)
{
    // The step keeps its own copy of the path, since it runs after this function has returned.
    return [file](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(chooser, nullptr);
        enterFileName(chooser, file);
        QMetaObject::invokeMethod(chooser, "accept");
    };
}

} // namespace

TEST_F(PackagesTest, APackageFileHandedOverOrViewedIsInstalled)
{
    QTemporaryDir files;
    const QString file = kitFile(files, "Kit.duq", "");
    QSignalSpy messages(window->statusBar(), &QStatusBar::messageChanged);
    // Two ways that lead to an installation: the file's path handed to the window as a message,
    // and the file viewed.
    const std::function<void()> ways[] = {
        [&] { window->handleMessage(file); },
        [&] { window->onFileView(window->fileTypes().findFileType(Path(file), false), Path(file), nullptr); },
    };
    for (const auto &install : ways) {
        // Removed before each way, so that the second has to write the header again and cannot
        // pass on what the first left.
        QFile::remove(packagesDir.filePath("kit/kit.h"));
        install();
        EXPECT_TRUE(QFileInfo::exists(packagesDir.filePath("kit/kit.h")));
        ASSERT_NE(PackageSystem::instance().findPackage("Kit"), nullptr);
        EXPECT_TRUE(PackageSystem::instance().findPackage("Kit")->isInstalled());
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().first().toString(), QStringLiteral("Installed package 'Kit'"));
    }
}

TEST_F(PackagesTest, EditingAPackageFileOpensItsTextAndInstallsNothing)
{
    QTemporaryDir files;
    const QString file = kitFile(files, "Kit.duq", "");
    window->editFile(Path(file));
    EXPECT_FALSE(QFileInfo::exists(packagesDir.filePath("kit/kit.h")));
    const auto *kit = PackageSystem::instance().findPackage("Kit");
    // The package may be unknown or known but not installed; either shows that nothing was
    // installed.
    EXPECT_TRUE(!kit || !kit->isInstalled());
    EXPECT_NE(dynamic_cast<CodeEdit *>(window->findEdit(Path(file))), nullptr) << "its text is open";
}

TEST_F(PackagesTest, ManuallyInstalledPackagesOfferWhatTheyRequire)
{
    QTemporaryDir files;
    // The three requirements cover the three cases: Chip is offered, Unknown is on no list and
    // Board is installed. The file's name differs from the package's, so both can be looked for in
    // the messages.
    const QString file = kitFile(files, "Kit.v1.duq", "Chip;Unknown;Board");
    QSignalSpy messages(window->statusBar(), &QStatusBar::messageChanged);
    QString question;
    // The steps answer the dialogs in turn, first the file dialog and then the warning, so their
    // order has to match the command's.
    ModalSteps steps({chooseFile(file),
                      [&](QWidget *box) {
                          for (QLabel *label : box->findChildren<QLabel *>())
                              question += label->text() + QLatin1Char('|');
                          for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                              if (button->text().remove('&') == QLatin1String("Yes"))
                                  button->click();
                      }});
    QSignalSpy changed(window.get(), &CorvelWindow::installedPackagesChanged);
    // The marks come with the list's next rebuild, which the dialog's own event loop runs.
    QStringList listed;
    // Replaces the fixture's recorder, because this test also needs the visible rows; TearDown
    // restores the kept hook as before. Its entries leave out the filter.
    CorvelWindow::runPackageManager = [&](PackageManagerDialog *dialog) {
        QCoreApplication::processEvents();
        for (QTreeWidgetItem *item : dialog->packageList()->allPackageItems())
            if (!item->isHidden())
                listed << PackageManagerTreeWidget::packageOf(item)->name;
        // Written after the events have run; read earlier, the marks would still be missing.
        runs.append(QString::number(dialog->actionMode()) + QLatin1Char(' ')
                    + dialog->packageList()->markedPackageNames().join(QLatin1Char(',')));
        return answer;
    };
    window->manualInstallPackages();
    // Both dialogs came up, the warning included.
    EXPECT_EQ(steps.done, 2);
    EXPECT_TRUE(PackageSystem::instance().findPackage("Kit")->isInstalled());
    QStringList shown;
    for (const QList<QVariant> &message : messages)
        shown << message.first().toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Installed package 'Kit'"))) << shown.join('|').toStdString();
    // "Kit.v1" is the file's name without its last suffix, "Kit" the name from the description; a
    // message for each is expected.
    EXPECT_TRUE(shown.contains(QStringLiteral("Installed package 'Kit.v1'"))) << shown.join('|').toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Package dependency warning"))) << question.toStdString();
    // Unknown stands under the name given, as no title is known for it, and Chip under its title.
    // Board is installed and not mentioned.
    EXPECT_TRUE(question.contains(QStringLiteral("correctly:\n\n  \"Unknown\"\n  \"Chip Support\"\n\nDo you want")))
        << question.toStdString();
    ASSERT_EQ(runs.size(), 1);
    // Unknown cannot be marked, since the list has no row for it.
    EXPECT_EQ(runs.first(), QStringLiteral("0 Chip")) << "marked for installation, every action still open";
    EXPECT_TRUE(listed.contains(QStringLiteral("Board")) && listed.contains(QStringLiteral("Kit")))
        << "the whole list is shown: " << listed.join(' ').toStdString();
    // One signal for the whole command, though a package was installed from the file and the
    // manager ran as well.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(window->currentUrl, QStringLiteral("dynamic://packages"));
}

// A package file chosen in Manual Install shows in View > Packages; the manager's Remove takes its
// files and its row away again.
TEST_F(PackagesTest, AManuallyInstalledPackageShowsInThePackagesViewAndIsRemovedByTheManager)
{
    QTemporaryDir files;
    const QString file = kitFile(files, "Kit.duq", "");
    // Asks the package system for the page directly, so the text does not depend on the browser
    // having loaded it.
    const auto installedPage = [] {
        QString body, title;
        PackageSystem::instance().packagePage(QUrl(QStringLiteral("dynamic://packages")), body, title);
        return body;
    };
    // Tools > Packages > Manual Install Packages.
    window->makeConnections();
    auto *manual = qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("ManualInstallPackages")));
    ASSERT_NE(manual, nullptr);
    ModalSteps steps({chooseFile(file)});
    manual->activate();
    EXPECT_EQ(steps.done, 1);
    const QString kit = packagesDir.filePath("kit/kit.h");
    ASSERT_TRUE(QFileInfo::exists(kit));
    ASSERT_NE(PackageSystem::instance().findPackage("Kit"), nullptr);
    EXPECT_TRUE(PackageSystem::instance().findPackage("Kit")->isInstalled());
    EXPECT_EQ(window->currentUrl, QStringLiteral("dynamic://packages"));
    // The angle brackets make the title match only as the whole text of an element, not as part of
    // a longer one.
    EXPECT_TRUE(installedPage().contains(QStringLiteral(">Kit Support<"))) << installedPage().toStdString();

    // Tools > Packages > Remove Packages: the row marked, then Next through to the end.
    QString summary, finished;
    // Here the hook works the real dialog: it marks the row, goes through the pages and returns
    // the dialog's own result to the command.
    CorvelWindow::runPackageManager = [&](PackageManagerDialog *dialog) {
        // Shown first, because the mouse clicks below need rows and buttons that have been laid
        // out.
        dialog->show();
        PackageManagerTreeWidget *tree = dialog->packageList();
        PackageManagerTreeWidgetItem *row = tree->findPackageItem(QStringLiteral("Kit"));
        if (!row) {
            // An ASSERT cannot stand here, as it returns no value and this function must return
            // one. The casts to int give all its returns the same type.
            ADD_FAILURE() << "no row for the package";
            return int(QDialog::Rejected);
        }
        // The click is aimed at a place in the visible area, so the row has to be scrolled there
        // first.
        tree->scrollToItem(row);
        // A click in its action column marks it.
        const QPoint action(tree->columnViewportPosition(PackageManagerTreeWidget::ActionColumn) + 10,
                            tree->visualItemRect(row).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, action);
        EXPECT_EQ(tree->markedPackageNames(), QStringList{"Kit"});
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        // The first Next leads to the summary, which is read before the second Next moves on from
        // it.
        summary = dialog->summaryPage()->html();
        QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
        // Events keep running for up to 30 seconds until the last page is reached; if it is not,
        // the run counts as cancelled and `finished` stays empty.
        if (!QTest::qWaitFor([dialog] { return dialog->currentPage() == dialog->finishedPage(); }, 30000))
            return int(QDialog::Rejected);
        finished = dialog->finishedPage()->html();
        QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
        return dialog->result();
    };
    window->removePackages();
    EXPECT_TRUE(summary.contains(QStringLiteral("Remove:<ul><li>Kit Support"))) << summary.toStdString();
    EXPECT_TRUE(finished.contains(QStringLiteral(" : <b>OK</b>"))) << finished.toStdString();
    EXPECT_FALSE(QFileInfo::exists(kit));
    const PackageSystemPackageInfo *left = PackageSystem::instance().findPackage("Kit");
    // Kit was not among the offers, so after the removal it may be gone from the list altogether
    // or remain as not installed.
    EXPECT_TRUE(!left || !left->isInstalled());
    EXPECT_FALSE(installedPage().contains(QStringLiteral(">Kit Support<"))) << installedPage().toStdString();
    EXPECT_TRUE(installedPage().contains(QStringLiteral(">Board Support<"))) << "the other package stays";
}
