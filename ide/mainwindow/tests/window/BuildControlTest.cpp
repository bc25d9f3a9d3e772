// The build commands of the main window: what each kind starts, the flags and threads it hands
// to the engine, a real build of the example with its log, result and counts, a failing build whose
// error opens its file at the line, cancelling, and the output logs' menu.
#include "MainWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>
#include <buildlog/BuildLogListView.h>
#include <buildlog/BuildLogListViewItem.h>
#include <buildlog/BuildLogWidget.h>
#include <buildlog/MemorySummaryListViewItem.h>
#include <debugger/programs/ElfDwarfFiles.h>
#include <mainwindow/MainWindowGlobals.h>
#include <output/OutputWindow.h>
#include <projectexplorer/ProjectWindow.h>

#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/q3/Q3Action.h>
#include <gui/actions/Actions.h>
#include <project/StandardProjectSystem.h>
#include <settings/ObjectFileInformation.h>
#include <settings/PropertyClass.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStatusBar>
#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <WindowScreenshot.h>

namespace {

// The ARM window with the debug start that a build before debugging leads to, counted.
class DebugStartWindow : public ARMHalvaneWindow
{
    Q_OBJECT
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;
    // Counts the calls that reach doDebug, so a test can tell one debug start from none or from
    // two.
    int debugStarts = 0;
public slots:
    // Overrides the window's own slot, so a start that follows a build or a status check only
    // raises the counter and no debug session begins under the test.
    void doDebug() override { ++debugStarts; }
};

// Fixture for the tests that run real builds. It swaps the base fixture's window for a
// DebugStartWindow and gives each test its own copy of the example in a temporary folder, so a
// test may break, remove or replace sources without touching another's. Tests call openExample
// themselves, because some change files or settings before the solution is opened.
class BuildControlTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the macros that the ARM window is
        // constructed with. Its own window is then dropped, so the ARM window takes its place
        // instead of existing beside it.
        MainWindowTest::SetUp();
        window.reset();
        arm = std::make_unique<DebugStartWindow>(&macros, QString(), true);
        arm->displayUpdatesEnabled = true;
        copyExampleTo(work.path() + "/hello");
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, since it was given a pointer to
        // the macros and must not outlive them.
        arm.reset();
        MainWindowTest::TearDown();
    }

    void openExample()
    {
        arm->resize(1000, 700);
        // The window has to be on screen for the progress bar checks: in Qt a child widget's
        // isVisible is false as long as its window is hidden.
        arm->show();
        arm->openSolution(work.path() + "/hello/hello.duz", true);
        ASSERT_NE(arm->projectSystem(), nullptr);
    }
    // Runs the event loop until the build started by the call is over.
    bool buildUntilDone(const std::function<void()> &start)
    {
        // The call must return while the build is still running; the loop below then lets the
        // build's events through in steps of 20 ms. If nothing was started, building is already
        // false and the result is true at once, so tests that need proof of a start check building
        // inside the callback. False means that the build was still running after 120000 ms.
        start();
        QElapsedTimer clock;
        clock.start();
        while (arm->building && clock.elapsed() < 120000)
            QTest::qWait(20);
        return !arm->building;
    }
    QStringList topLevelTexts() const
    {
        // Takes the direct children of the log's root only, so messages nested in a project's row
        // do not appear. The build's closing message, such as "Build complete", is therefore the
        // last entry.
        QStringList texts;
        for (int i = 0; i < arm->buildLog->root()->childCount(); ++i)
            texts.append(arm->buildLog->root()->child(i)->messageText());
        return texts;
    }
    // Appends a function with an undeclared name to the example's main.c; its 1-based line.
    int breakMainSource() const
    {
        // Works on the file on disk, so it has to run before the build whose error the test
        // expects.
        QFile source(mainSource());
        if (!source.open(QIODevice::Append))
            return 0;
        source.write("\nint broken(void) { return undeclared_name; }\n");
        source.close();
        QFile read(source.fileName());
        // Zero stands for a file that could not be opened, which is no valid line number; callers
        // assert that the result is greater than zero.
        return read.open(QIODevice::ReadOnly) ? int(read.readAll().count('\n')) : 0;
    }
    QString mainSource() const { return work.path() + "/hello/app/main.c"; }
    QString cells() const
    {
        QStringList texts;
        for (int i = 0; i < 3; ++i)
            texts.append(arm->buildStatusLabel->text(i));
        return texts.join('|');
    }

    // The toolchain and libraries of the installation, which the window names as it is made.
    const InstallationInUse installation;
    // Declared before the window, so that it is destroyed after it: the folder with the copied
    // example is still there while the window goes.
    QTemporaryDir work;
    std::unique_ptr<DebugStartWindow> arm;
};

} // namespace

// Checks how the command's four switches and the settings combine into one word, and how the
// thread count follows from a configured number and the number available.
TEST_F(MainWindowTest, TheFlagsWordAndTheThreadCountFollowTheSettings)
{
    struct Case {
        bool clean, rebuild, linkOnly, analyze, information;
        unsigned flags;
    };
    // The word is additive. With the information setting off, 0x8 is present; a rebuild adds 0x2,
    // giving 0xA, and clean together with rebuild adds 0x5 more, giving 0xF. Analyze adds 0x40.
    // Link only with rebuild gives 0x1A, which is 0x10, 0x8 and 0x2: here 0x8 is set although the
    // information setting is on.
    for (const Case &c : {Case{false, false, false, false, false, 0x8}, Case{false, false, false, false, true, 0x0},
                          Case{false, true, false, false, false, 0xA}, Case{true, true, false, false, false, 0xF},
                          Case{false, true, true, false, true, 0x1A}, Case{false, false, false, true, true, 0x40},
                          Case{false, false, false, true, false, 0x48}}) {
        // The setting has to be written before the call, because buildFlags takes only the four
        // switches as arguments and finds the information choice in the settings.
        setSetting("Environment/Build/Show Build Information", c.information ? "Yes" : "No");
        EXPECT_EQ(CorvelWindow::buildFlags(c.clean, c.rebuild, c.linkOnly, c.analyze), c.flags)
            << c.clean << c.rebuild << c.linkOnly << c.analyze << c.information;
    }
    // Set explicitly, so that the 0x8 expected below does not depend on which case the loop ended
    // with.
    setSetting("Environment/Build/Show Build Information", "No");
    setSetting("Environment/Build/Keep Going On Error", "Yes");
    setSetting("Environment/Build/Disable Unity Build", "Yes");
    setSetting("Environment/Build/Show Command Lines", "Yes");
    // With no switch given, the three settings together contribute 0x80, 0x400 and 0x800 on top of
    // 0x8. They are turned on at once, so this line proves their sum and not which setting gives
    // which bit.
    EXPECT_EQ(CorvelWindow::buildFlags(false, false, false, false), 0x8u | 0x80u | 0x400u | 0x800u);

    // A first argument of 0 means that no number is configured: the second argument is used, but
    // limited to 128, so 256 becomes 128 and 6 stays 6. A configured 3 is taken as it is.
    EXPECT_EQ(CorvelWindow::buildThreadCount(0, 256), 128);
    EXPECT_EQ(CorvelWindow::buildThreadCount(0, 6), 6);
    EXPECT_EQ(CorvelWindow::buildThreadCount(3, 256), 3);
}

TEST_F(MainWindowTest, TheBuildFieldShowsTheCountsWithTheirIcons)
{
    // The first cell shows its count even when it is zero, while the other two are left empty at
    // zero. Here 0, 2, 0 gives " 0 ", " 2 " and an empty cell; 3, 0, 1 below gives " 3 ", an empty
    // cell and " 1 ".
    window->setBuildErrorCounts(0, 2, 0);
    EXPECT_EQ(window->buildStatusLabel->text(0), " 0 ");
    EXPECT_EQ(window->buildStatusLabel->text(1), " 2 ");
    EXPECT_EQ(window->buildStatusLabel->text(2), "");
    window->setBuildErrorCounts(3, 0, 1);
    EXPECT_EQ(window->buildStatusLabel->text(0), " 3 ");
    EXPECT_EQ(window->buildStatusLabel->text(1), "");
    EXPECT_EQ(window->buildStatusLabel->text(2), " 1 ");
    EXPECT_EQ(std::vector<int>(window->buildErrorCounts, window->buildErrorCounts + 3), std::vector<int>({3, 0, 1}));
    // In mode 1, the mode of a running build, the first cell reads " Building " in place of a
    // count. The mode must be set before the counts, since setting the counts is what refreshes
    // the text.
    window->mode = 1;
    window->setBuildErrorCounts(0, 0, 0);
    EXPECT_EQ(window->buildStatusLabel->text(0), " Building ");
    // The build icon: green with a white arrow.
    window->buildStatusLabel->resize(200, 24);
    window->buildStatusLabel->show();
    // The icon is checked by its pixels: the first 24 columns of the rendered label must hold at
    // least one clearly green and one nearly white pixel. The thresholds leave room for smoothed
    // edges, so no exact colour is required.
    const QImage cell = window->buildStatusLabel->grab().toImage();
    bool green = false, white = false;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < 24 && x < cell.width(); ++x) {
            const QColor c = cell.pixelColor(x, y);
            green = green || (c.green() > 140 && c.red() < 90 && c.blue() < 110);
            white = white || (c.red() > 240 && c.green() > 240 && c.blue() > 240);
        }
    EXPECT_TRUE(green && white);
    EXPECT_EQ(window->buildStatusLabel->text(2), "");
}

TEST_F(MainWindowTest, TheMarginTipOfALineWithoutBreakpointShowsTheBuildsDiagnostics)
{
    QTemporaryDir folder;
    const QString path = writeTestFile(folder, "main.c", "int main(void)\n{\n    int x;\n    return 0;\n}\n");
    CodeEdit *edit = window->openTextFile(Path(path));
    ASSERT_NE(edit, nullptr);
    window->buildLog->addResult(nullptr, Bookmark(path, 3, 9, "unused variable 'x'", 3), 0, -1, 0);
    window->buildLog->addResult(nullptr, Bookmark(path, 3, 5, "a <b> tag", 4), 0, -1, 0);
    window->marginTipRequested(edit, 2);
    // Both messages of the line are joined by a newline, the first added one first, although its
    // column 9 lies behind the other's 5. The text is escaped, so that a message containing "<b>"
    // is shown literally instead of being taken as markup.
    EXPECT_EQ(edit->tipText, "unused variable 'x'\na &lt;b&gt; tag");
    // Cleared by hand, because otherwise the text of the previous request would still be there and
    // the check for an empty tip would say nothing about the second request.
    edit->tipText.clear();
    window->marginTipRequested(edit, 3);
    EXPECT_TRUE(edit->tipText.isEmpty()) << "no diagnostic on that line";
}

TEST_F(MainWindowTest, KindsOutOfRangeOrWithoutTheirElementStartNothing)
{
    // -1 and 33 lie outside the range of kinds. The others are valid kinds that need a project,
    // solution or file to act on, and this window has no solution open, so they must return before
    // a builder is made.
    for (int kind : {-1, 33, 0, 7, 16, 18, 26, 28})
        window->build(kind);
    EXPECT_FALSE(window->building);
    EXPECT_EQ(window->projectBuilder, nullptr);
    // Cancelling and stepping with nothing to act on change nothing.
    window->cancelBuild();
    // Without a target the two step commands have nothing to step through and must return without
    // using the null pointer.
    window->locateTarget = nullptr;
    window->locateNext();
    window->locatePrevious();
    // No build has run, so the last result is still 0, which counts as success.
    EXPECT_TRUE(window->internalBuild(0, true, false)) << "the last result, up to date";
}

TEST_F(MainWindowTest, TheLogMenuListsTheLogsAndShowsTheChosenOne)
{
    window->logMenuAboutToShow();
    QStringList entries;
    // A star marks the checked entry, so a single comparison covers the entries, their order and
    // which log is current.
    for (QAction *action : window->logMenu->actions())
        entries.append(action->text() + (action->isChecked() ? "*" : ""));
    // In the order of the output window's page dictionary.
    EXPECT_EQ(entries, QStringList({"&Target", "&Build*"}));
    window->logMenu->actions().at(0)->trigger();
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Target"));
    // There are two entries, so index 7 is out of range; the log chosen before must stay current.
    window->logWindowSelected(7);
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Target")) << "no such entry: no log changes";
    window->showBuildLog();
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Build"));
}

TEST_F(BuildControlTest, BuildingTheExampleFillsTheLogAndEndsWithTheResult)
{
    setSetting("Environment/Build/Show Command Lines", "Yes");
    openExample();
    arm->setActiveProject("Hello");
    // The spy is connected before the build, so that it also catches messages sent while the build
    // runs; the last one is compared with the log's closing row further down.
    QSignalSpy messages(arm.get(), &CorvelWindow::message);
    // The checks inside the callback see the window just after the command has returned, with the
    // build under way. Those after it see the finished state, so together they show that mode,
    // builder and progress bar are both set and taken back.
    ASSERT_TRUE(buildUntilDone([&] {
        arm->build(0);
        EXPECT_TRUE(arm->building);
        EXPECT_EQ(arm->mode, 1);
        EXPECT_NE(arm->projectBuilder, nullptr);
        EXPECT_TRUE(arm->progressBar->isVisible());
    }));
    EXPECT_FALSE(arm->progressBar->isVisible());
    // The results used in these tests are 0 for up to date, 1 for complete, 2 for failed and 3 for
    // terminated. The example copy has not been built yet, so 1 is expected here. The whole log is
    // printed on a mismatch, since the number alone does not say what went wrong.
    EXPECT_EQ(arm->lastBuildResult, 1) << arm->buildLog->allText().toStdString();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->projectBuilder, nullptr);
    // The per-thread builders must be gone as well, because a pointer left here would outlast the
    // build it belongs to.
    for (CorvelBuilder *builder : arm->threadBuilders)
        EXPECT_EQ(builder, nullptr);
    const QStringList texts = topLevelTexts();
    EXPECT_TRUE(texts.filter("ValueFormat").size() >= 1 && texts.filter("Hello").size() >= 1) << texts.join('\n').toStdString();
    EXPECT_EQ(texts.last(), "Build complete");
    // The memory use of the active project, a program, follows the result.
    auto *page = dynamic_cast<BuildLogWidget *>(arm->buildLog->view());
    ASSERT_NE(page, nullptr);
    // The memory summary is a row of the list view and not an item of the log: the log's last item
    // is "Build complete", while the last row of the view is the summary.
    auto *summary = dynamic_cast<MemorySummaryListViewItem *>(page->listView()->lastTopLevelItem());
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(summary->entries().empty());
    EXPECT_TRUE(summary->isSelected());
    EXPECT_GT(summary->entries().front().used, 0u);
    // The summary read the program through the window's cache and gave it back.
    EXPECT_TRUE(arm->objectFileInterfaces.empty());
    // The count of open files is back at zero, so the program file is not held open after the
    // summary was made.
    EXPECT_EQ(arm->files->count(), 0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().first().toString(), "Build complete");
    // The compiler's command lines are on the text page.
    QStringList lines;
    for (const BuildLogTextLine &line : arm->buildLog->textLines())
        lines.append(line.text);
    EXPECT_TRUE(lines.join("").contains("cc1")) << lines.join("").toStdString();
    EXPECT_TRUE(lines.join("").contains("main.c"));
    arm->showBuildLog();
    QTest::qWait(200);
    saveWindowScreenshot(arm.get());

    // Again: nothing to do.
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    EXPECT_EQ(arm->lastBuildResult, 0);
    EXPECT_EQ(topLevelTexts().last(), "Build up to date");
}

// A source that is not there fails the build inside its project's row, and that row ends with the
// build: after "Build failed" no row spins, shows a progress bar or reads as working.
TEST_F(BuildControlTest, AMissingSourceFailsTheBuildAndItsProjectsRowEndsWithIt)
{
    // Removed before the solution is opened. The solution still lists the file, so the build has
    // to find out that it is missing.
    ASSERT_TRUE(QFile::remove(work.path() + "/hello/format/format.c"));
    openExample();
    arm->setActiveProject("Hello");
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    EXPECT_EQ(arm->lastBuildResult, 2);
    EXPECT_EQ(topLevelTexts().last(), "Build failed");
    EXPECT_TRUE(arm->buildLog->allText().contains("format.c does not exist.")) << arm->buildLog->allText().toStdString();
    auto *page = dynamic_cast<BuildLogWidget *>(arm->buildLog->view());
    ASSERT_NE(page, nullptr);
    int formatRows = 0;
    // Walks the top-level rows only. Rows that are not project groups, such as the closing
    // message, are skipped, as they have no progress of their own to check.
    for (Q3ListViewItem *item = page->listView()->firstChild(); item; item = item->nextSibling()) {
        auto *row = dynamic_cast<BuildLogListViewItem *>(item);
        if (!row || !row->isGroupRow())
            continue;
        const BuildLogItem *logRow = row->logItem();
        const std::string text = logRow->messageText().toStdString();
        // A row with more than one step that is not completed is one whose progress bar still
        // runs. A row with one step or none has no bar to end.
        EXPECT_FALSE(logRow->totalSteps > 1 && !logRow->completed) << text << ": its progress bar runs on";
        EXPECT_NE(row->statusIcon(), BuildLogListViewItem::SpinnerIcon) << text;
        EXPECT_NE(row->subtitle(), "Working") << text;
        if (row->logItem()->messageText().contains("'ValueFormat'")) {
            ++formatRows;
            EXPECT_EQ(row->statusIcon(), BuildLogListViewItem::FailureIcon) << text;
        }
    }
    // Guards the loop above: if the casts or the filter skipped all the rows, none of its checks
    // would run, and this count would be 0 instead of 1.
    EXPECT_EQ(formatRows, 1);
    arm->showBuildLog();
    QTest::qWait(200);
    saveWindowScreenshot(arm.get());
}

// The build's own error about a missing source names no file and line: the status bar counts it,
// and stepping to the errors after the build passes over it to the end.
TEST_F(BuildControlTest, AnErrorWithoutAPlaceIsCountedButNotSteppedTo)
{
    ASSERT_TRUE(QFile::remove(work.path() + "/hello/format/format.c"));
    setSetting("Environment/Build/Find Error After Build", "Yes");
    openExample();
    // The second round builds again at another window size. The source is still missing, so that
    // build fails too instead of being up to date.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        arm->resize(size);
        // A new spy for each round, so that it holds only what this build's search for an error
        // located.
        QSignalSpy located(arm->buildLog, &BuildLog::locateBookmark);
        ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
        EXPECT_EQ(arm->lastBuildResult, 2);
        EXPECT_GE(arm->buildErrorCounts[0], 1);
        EXPECT_EQ(arm->buildStatusLabel->text(0), QString(" %1 ").arg(arm->buildErrorCounts[0]));
        EXPECT_TRUE(arm->buildLog->allText().contains("format.c does not exist."));
        // Stepping did run after the build, as the status message below shows, but it found no row
        // with a place to go to. Both checks are needed: an empty spy alone would also fit a
        // search that never started.
        EXPECT_TRUE(located.isEmpty());
        EXPECT_EQ(arm->corvelStatusBar->message(), "No more errors");
        arm->showBuildLog();
        QTest::qWait(200);
        saveWindowScreenshot(arm.get(), QString::number(size.width()));
    }
}

TEST_F(BuildControlTest, AnErrorOfTheBuildOpensItsFileAtTheLine)
{
    // The source is broken before the solution is opened, so no editor with older text can be
    // involved; the line found here is compared with the caret after the build.
    const int errorLine = breakMainSource();
    ASSERT_GT(errorLine, 0);
    setSetting("Environment/Build/Find Error After Build", "Yes");
    openExample();
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    EXPECT_EQ(arm->lastBuildResult, 2);
    EXPECT_EQ(topLevelTexts().last(), "Build failed");
    EXPECT_GE(arm->buildErrorCounts[0], 1);
    EXPECT_EQ(arm->buildStatusLabel->text(0), QString(" %1 ").arg(arm->buildErrorCounts[0]));
    // After a failed build the step commands work on the output window, which is what makes
    // locateNext below walk the build's errors.
    EXPECT_EQ(arm->locateTarget, arm->outputWindow);

    // "Find Error After Build" has already stepped to the first error.
    CodeEdit *edit = arm->findCodeEdit(Path(mainSource()), 0);
    ASSERT_NE(edit, nullptr);
    // The caret's line counts from 0 and errorLine from 1; the line flags below also count from 0.
    EXPECT_EQ(edit->caretPosition().line + 1, errorLine);
    // Opened after the build, the editor marks the error's line at once.
    EXPECT_TRUE(edit->lines.lineFlags(errorLine - 1) & CodeEditLine::ErrorMark);
    QTest::qWait(200);
    saveWindowScreenshot(arm.get());
    // Stepping on past the errors reports the end.
    QSignalSpy notes(arm->buildLog, &BuildLog::note);
    // One step for each counted error and warning, and one more to run past the last, is enough to
    // reach the end. With one error and no warning that is two calls at most. The loop stops at
    // the first note, so exactly one is expected.
    for (int i = 0; i < arm->buildErrorCounts[0] + arm->buildErrorCounts[1] + 1 && notes.isEmpty(); ++i)
        arm->locateNext();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().first().toString(), "No more errors");
}

// Steps that wrote nothing leave no rows once the build is over: the library's project row stays
// with none, the program's keeps the compile that failed. The status bar counts the same errors.
TEST_F(BuildControlTest, AFinishedBuildDropsTheStepsThatWroteNothing)
{
    ASSERT_GT(breakMainSource(), 0);
    // With command lines off, a step that succeeds writes nothing to the log. With them on, such
    // steps would have output and their rows would have a reason to stay.
    setSetting("Environment/Build/Show Command Lines", "No");
    openExample();
    arm->setActiveProject("Hello");
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    ASSERT_EQ(arm->lastBuildResult, 2);
    const QString log = arm->buildLog->allText();
    int errors = 0;
    // Visits a row and all rows below it; the lambda receives itself as an argument because it
    // cannot refer to its own name. A row without children must be a message with a place, so an
    // empty step left behind fails the check. Rows of kind 4 with a place are counted as errors.
    const auto walk = [&](const BuildLogItem *item, const auto &self) -> void {
        EXPECT_FALSE(item->childCount() == 0 && !item->hasLocation) << item->messageText().toStdString();
        if (item->hasLocation && item->kind() == 4)
            ++errors;
        for (int i = 0; i < item->childCount(); ++i)
            self(item->child(i), self);
    };
    const BuildLogItem *root = arm->buildLog->root();
    // Asserted, not just expected, because the rows are indexed below: the library, the program
    // and the closing message, in the order they were built.
    ASSERT_EQ(topLevelTexts().size(), 3) << log.toStdString();
    EXPECT_TRUE(topLevelTexts()[0].contains("'ValueFormat'"));
    EXPECT_EQ(root->child(0)->childCount(), 0) << "its steps went; the row stays";
    EXPECT_TRUE(topLevelTexts()[1].contains("'Hello'"));
    ASSERT_EQ(root->child(1)->childCount(), 1) << log.toStdString();
    EXPECT_EQ(root->child(1)->child(0)->messageText(), "Compiling 'main.c'");
    // Starts at the program's row and not at the root, since the library's row and the closing
    // message have no children and are allowed to.
    walk(root->child(1), walk);
    EXPECT_EQ(topLevelTexts()[2], "Build failed");
    EXPECT_GE(errors, 1) << log.toStdString();
    // The count in the status bar is kept apart from the log's rows, so the two are compared to
    // show that dropping the empty steps lost no error and counted none twice.
    EXPECT_EQ(arm->buildErrorCounts[0], errors);
    EXPECT_EQ(arm->buildStatusLabel->text(0), QString(" %1 ").arg(errors));
}

// A build that fails for a full disk: the assembler's messages name the object it could not write
// and the assembly file the compiler wrote. They stay in the log and the build steps to its first
// error, but no editor opens on a file the build made, and the status bar shows the error, not the end.
TEST_F(BuildControlTest, MessagesAboutTheBuildsOwnFilesOpenNoEditor)
{
    openExample();
    StandardProjectSystem *system = arm->projectSystem();
    ProjectElement *hello = system->findProject("Hello");
    ASSERT_NE(hello, nullptr);
    PropertyClass *toolchain = system->findPropertyClass("build_toolchain_directory");
    ASSERT_NE(toolchain, nullptr);
    // Read before the property is overridden below, as the fake folder is filled with links to the
    // tools in the directory that this value names.
    const QString installed = system->getExpandedPropertyValue(hello, toolchain, "Debug");
    // The installation's toolchain with an assembler that fails as on a full disk.
    const QString fake = work.path() + "/fulldisk";
    ASSERT_TRUE(QDir().mkpath(fake));
    // Links each entry of the real toolchain except "as", including its subfolders, so that the
    // compiler and the other tools work as before and only assembling fails.
    for (const QFileInfo &tool : QDir(installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (tool.fileName() != "as") {
            ASSERT_TRUE(QFile::link(tool.absoluteFilePath(), fake + "/" + tool.fileName()));
        }
    }
    QFile assembler(fake + "/as");
    ASSERT_TRUE(assembler.open(QIODevice::WriteOnly));
    assembler.write("#!/bin/sh\n"
                    "prev=; for a; do [ \"$prev\" = -o ] && out=$a; case $a in *.asm) in=$a;; esac; prev=$a; done\n"
                    "echo \"$out: No space left on device\" >&2\n"
                    "echo \"$in: Assembler messages:\" >&2\n"
                    "echo \"$in:1: Error: can't close $out: No space left on device\" >&2\n"
                    "exit 1\n");
    assembler.close();
    // A newly created file is not executable; without this bit the build could not start the
    // script, and the failure would be a different one.
    ASSERT_TRUE(assembler.setPermissions(assembler.permissions() | QFile::ExeOwner));
    // Set on the solution's "Common" configuration, so that the library and the program both take
    // it from there instead of each needing its own value.
    system->setElementPropertyValue(system->solution, toolchain, "Common", fake);
    setSetting("Environment/Build/Find Error After Build", "Yes");

    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        arm->resize(size);
        ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
        EXPECT_EQ(arm->lastBuildResult, 2);
        const QString log = arm->buildLog->allText();
        EXPECT_TRUE(log.contains("No space left on device")) << log.toStdString();
        ASSERT_GE(arm->buildErrorCounts[0], 1) << log.toStdString();
        // Looks at all editors open in the window, so it also catches one that was opened for such
        // a file along the way and is no longer the current one.
        for (CodeEdit *edit : arm->findChildren<CodeEdit *>())
            EXPECT_FALSE(edit->path().toString().endsWith(".asm") || edit->path().toString().endsWith(".o"))
                << edit->path().toString().toStdString();
        // The rows that stepping can go to must not name these files either. Otherwise a later
        // step or a double click could still open them, even if the first search did not.
        for (const BuildLogItem *row : arm->buildLog->locations())
            EXPECT_FALSE(row->bookmark().url().endsWith(".asm") || row->bookmark().url().endsWith(".o"))
                << row->bookmark().url().toStdString();
        EXPECT_NE(arm->corvelStatusBar->message(), "No more errors");
        EXPECT_TRUE(arm->corvelStatusBar->message().contains("No space left on device"))
            << arm->corvelStatusBar->message().toStdString();
        arm->showBuildLog();
        QTest::qWait(200);
        saveWindowScreenshot(arm.get(), QString::number(size.width()));
    }
}

TEST_F(BuildControlTest, ABuildMarksTheErrorsInTheOpenEditorsOfTheirFiles)
{
    const int errorLine = breakMainSource();
    ASSERT_GT(errorLine, 0);
    openExample();
    // Both files are opened before the build, so this covers marking editors that already exist;
    // an editor opened after the build is covered by the test that steps to the error.
    CodeEdit *main = arm->openTextFile(Path(mainSource()));
    CodeEdit *other = arm->openTextFile(Path(work.path() + "/hello/app/counter.cpp"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
    // A mark left from before goes: the new log has nothing for this file.
    other->lines.setLineFlags(0, CodeEditLine::ErrorMark);
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    ASSERT_EQ(arm->lastBuildResult, 2);
    EXPECT_TRUE(main->lines.lineFlags(errorLine - 1) & CodeEditLine::ErrorMark);
    // BuildMarks is the mask of all marks that a build sets, so this covers warnings as well: the
    // first line of the broken file has none.
    EXPECT_FALSE(main->lines.lineFlags(0) & CodeEditLine::BuildMarks);
    for (int i = 0; i < other->lines.lineCount(); ++i)
        EXPECT_FALSE(other->lines.lineFlags(i) & CodeEditLine::BuildMarks) << i;
}

TEST_F(BuildControlTest, CheckingTheSyntaxOfASourceSavesItAndCompilesItInItsProject)
{
    // The explorer is created before the solution is opened, so that it is there to be filled with
    // the solution's elements.
    arm->createProjectExplorer();
    openExample();
    const QString main = work.path() + "/hello/app/main.c";
    EXPECT_NE(arm->compilableElement(Path(main)), nullptr);
    EXPECT_EQ(arm->compilableElement(Path(work.path() + "/elsewhere.c")), nullptr) << "not in the solution";
    CodeEdit *edit = arm->openTextFile(Path(main));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->canCheckSyntax()) << "no checker for C, but the project compiles it";
    // Changes only the editor's text and not the file, so the error can be found only if the
    // command saves first. The empty last string gives the text a final newline.
    edit->setLines(edit->text().split('\n') + QStringList{"int broken(void) { return undeclared_name; }", ""});
    ASSERT_TRUE(buildUntilDone([&] {
        // Invoked by its name, as a menu entry would reach it. The return value shows that such a
        // slot exists; without that check a renamed slot would just do nothing.
        ASSERT_TRUE(QMetaObject::invokeMethod(edit, "checkSyntax"));
        EXPECT_TRUE(arm->building);
    }));
    EXPECT_FALSE(edit->isModified()) << "saved first";
    EXPECT_EQ(arm->lastBuildResult, 2) << arm->buildLog->allText().toStdString();
    EXPECT_TRUE(arm->buildLog->allText().contains("undeclared_name")) << arm->buildLog->allText().toStdString();
}

// An editor's menu fills the Open With menu for its own file; the selection commands still build
// what the explorer has selected.
TEST_F(BuildControlTest, TheSelectionCommandsBuildTheElementSelectedInTheExplorer)
{
    arm->createProjectExplorer();
    // The build actions reach this window only through these connections, so activating one below
    // would start nothing without them.
    arm->makeConnections();
    openExample();
    ProjectElement *library = arm->projectSystem()->findProject("ValueFormat");
    ASSERT_NE(library, nullptr);
    ASSERT_NE(projectWindow->selectElement(library), nullptr);
    CodeEdit *edit = arm->openTextFile(Path(mainSource()));
    ASSERT_NE(edit, nullptr);
    // Creating the menu is the step that matters: it makes the editor's own file the context
    // element, which now differs from the library selected in the explorer. The unique_ptr owns
    // the menu and deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(edit->createContextMenu());
    ASSERT_EQ(arm->contextElement, projectWindow->fileElementForPath(Path(mainSource())));
    auto *buildSelection = qobject_cast<Q3Action *>(ideActions->actionByName("BuildBuildSelection"));
    ASSERT_TRUE(buildSelection && buildSelection->isEnabled());
    ASSERT_TRUE(buildUntilDone([&] {
        buildSelection->activate();
        EXPECT_TRUE(arm->building);
    }));
    // The target is the explorer's selection and not the context element that the menu has just
    // set to main.c.
    EXPECT_EQ(arm->buildTarget, library);
    // Check Syntax compiles the editor's own file.
    ASSERT_TRUE(buildUntilDone([&] { ASSERT_TRUE(QMetaObject::invokeMethod(edit, "checkSyntax")); }));
    EXPECT_EQ(arm->buildTarget, projectWindow->fileElementForPath(Path(mainSource())));
}

TEST_F(BuildControlTest, CancellingEndsTheBuildAsTerminated)
{
    openExample();
    ASSERT_TRUE(buildUntilDone([&] {
        // The cancel comes right after the command, before the event loop has run again, so it
        // must also hold for a build that has hardly begun.
        arm->build(1);
        arm->cancelOperation();
        EXPECT_TRUE(arm->isOperationCancelled());
    }));
    EXPECT_EQ(arm->lastBuildResult, 3);
    const BuildLogItem *last = arm->buildLog->root()->lastChild();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->messageText(), "Build terminated");
    EXPECT_TRUE(last->flags() & BuildLogFlags::Terminated);
}

// Cancelling while the compiles run: the build and the project's row end as terminated, and no
// compile starts after the command.
TEST_F(BuildControlTest, CancellingWhileCompilingEndsTheBuildAndTheProjectAsTerminated)
{
    const QString folder = work.path() + "/big";
    QDir().mkpath(folder + "/src");
    QString files;
    // Far more files than threads, so that the build cannot be nearly done when its first object
    // appears. Each source defines a function of its own name, so the library has no duplicates.
    const int sources = 60;
    for (int i = 0; i < sources; ++i) {
        QFile source(folder + QStringLiteral("/src/f%1.c").arg(i));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(QStringLiteral("int f%1(void) { return %1; }\n").arg(i).toUtf8());
        files += QStringLiteral("    <file file_name=\"f%1.c\"/>\n").arg(i);
    }
    QFile solution(folder + "/big.duz");
    ASSERT_TRUE(solution.open(QIODevice::WriteOnly));
    solution.write((QStringLiteral("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"big\" target=\"8\" version=\"2\">\n"
                                   "  <configuration Name=\"Common\" arm_core_type=\"Cortex-M3\"/>\n"
                                   "  <configuration Name=\"Debug\"/>\n  <project Name=\"Big\">\n"
                                   "    <configuration Name=\"Common\" project_directory=\"src\" project_type=\"Library\"/>\n") +
                    files + QStringLiteral("  </project>\n</solution>\n"))
                       .toUtf8());
    solution.close();
    // Two at a time, so that most compiles are still to come when the command arrives.
    setSetting("Environment/Build/Building Threads", "2");
    arm->resize(1000, 700);
    arm->show();
    arm->openSolution(folder + "/big.duz", true);
    ASSERT_NE(arm->projectSystem(), nullptr);
    // Counts the object files on disk in all subfolders, so it measures the compiles that really
    // finished, independently of what the log or the builder says.
    const auto objects = [&] {
        int count = 0;
        QDirIterator found(folder, {"*.o"}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            found.next();
            ++count;
        }
        return count;
    };
    int atCancel = -1;
    ASSERT_TRUE(buildUntilDone([&] {
        arm->build(0);
        // Waits in steps of 1 ms so that the command comes soon after the first object. The loop
        // also ends when the build does, and the assertion below then tells that case from a
        // proper cancel.
        while (arm->building && objects() == 0)
            QTest::qWait(1);
        ASSERT_TRUE(arm->building) << "the build ended before its first object";
        // The slot of Build > Cancel Build and its key (the menus' and keys' tests check those reach it).
        ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), "cancelBuild"));
        // Taken directly after the command, as the number from which the compiles that still
        // finish are counted.
        atCancel = objects();
    }));
    EXPECT_EQ(arm->lastBuildResult, 3) << arm->buildLog->allText().toStdString();
    EXPECT_LT(atCancel, sources);
    // The two compiles under way when the command came may still finish; none starts after it.
    EXPECT_LE(objects(), atCancel + 2) << "no compile started after the command";
    EXPECT_EQ(topLevelTexts().last(), "Build terminated");
    QStringList projectRows;
    for (int i = 0; i < arm->buildLog->root()->childCount(); ++i) {
        const BuildLogItem *row = arm->buildLog->root()->child(i);
        if (row->messageText().contains("Big"))
            projectRows << row->messageText() + ": " + row->statusText;
    }
    ASSERT_FALSE(projectRows.isEmpty());
    for (const QString &row : projectRows)
        EXPECT_TRUE(row.endsWith(": Terminated")) << row.toStdString();
}

TEST_F(BuildControlTest, NoBuildWhileDebuggingAndNoSecondBuildWhileOneRuns)
{
    openExample();
    // Puts the window in the debugging state without a real session. Mode 0 is idle, 1 is building
    // and 2 is debugging.
    arm->mode = 2;
    // "Stop debugging?" first: Cancel refuses the build.
    setSetting("Environment/Build/Confirm Debugger Stop", "Yes");
    const QString kQuestion = QStringLiteral("This operation needs to stop the debugger.  Stop the debugger?");
    bool stop = false;
    QStringList shown;
    QTimer poll;
    // The box is modal and build does not return before it is closed, so the answer has to come
    // from a timer that fires in the box's own event loop. Each box's text is recorded, and a box
    // other than the question is closed with OK, so an unexpected one fails the comparison below
    // instead of blocking the test.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.append(box->text());
        const bool question = box->text() == kQuestion;
        // The ampersand that marks the shortcut key is removed, so "&Yes" compares equal to "Yes".
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->text().remove('&') == (question ? (stop ? "Yes" : "Cancel") : "OK"))
                button->click();
    });
    poll.start(10);
    arm->build(0);
    EXPECT_EQ(shown, QStringList({kQuestion}));
    EXPECT_FALSE(arm->building);
    // Yes ends the session, and the build goes ahead.
    shown.clear();
    stop = true;
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    EXPECT_EQ(shown, QStringList({kQuestion}));
    EXPECT_EQ(arm->mode, 0);
    poll.stop();

    EXPECT_TRUE(arm->confirmStopDebugging()) << "nothing to stop";
    ASSERT_TRUE(buildUntilDone([&] {
        arm->build(1);
        // The pointer is kept to show that the second command neither replaces the running builder
        // nor adds another.
        CorvelProjectSystemBuilder *running = arm->projectBuilder;
        arm->build(2);
        EXPECT_EQ(arm->projectBuilder, running);
    }));
    // Kind 1 builds again what the build before had just finished, so the result is 1 and not 0,
    // and the refused command in between has not disturbed it.
    EXPECT_EQ(arm->lastBuildResult, 1);
}

TEST_F(BuildControlTest, BuildAndDebugStartsTheDebuggerOnceTheBuildIsOver)
{
    openExample();
    arm->setActiveProject("Hello");
    ASSERT_TRUE(buildUntilDone([&] { arm->buildAndDebug(); }));
    // The action that follows a build stays stored after the build is over; the plain build
    // further down resets it to 0.
    EXPECT_EQ(arm->afterBuildAction, 3);
    EXPECT_EQ(arm->debugTarget, arm->projectSystem()->findProject("Hello"));
    // The debugger is started from the event loop after the build has ended, so the counter is
    // read only after a short wait. The wait before the last check likewise gives a wrong second
    // start time to show up.
    QTest::qWait(50);
    EXPECT_EQ(arm->debugStarts, 1);
    // A plain build command forgets the debug request.
    ASSERT_TRUE(buildUntilDone([&] { arm->build(7); }));
    QTest::qWait(50);
    EXPECT_EQ(arm->afterBuildAction, 0);
    EXPECT_EQ(arm->debugStarts, 1);
}

TEST_F(BuildControlTest, ADebugStartChecksTheProjectInAGroupOfItsOwn)
{
    openExample();
    arm->setActiveProject("Hello");
    setSetting("Environment/Build/Build Before Debug", "Yes");
    // Empties the log so that the check's group is its first and only top-level row; the checks
    // below address it by index.
    arm->buildLog->clear();
    arm->prepareDebug(arm->projectSystem()->findProject("Hello"), arm->buildConfiguration(), 3);
    EXPECT_TRUE(arm->buildLog->flag()) << "marked while the check runs";
    EXPECT_EQ(topLevelTexts(), QStringList{"Checking project status"});
    QElapsedTimer clock;
    clock.start();
    // Waits on the log's flag and not on building, because it is the flag that marks the status
    // check.
    while (arm->buildLog->flag() && clock.elapsed() < 120000)
        QTest::qWait(20);
    ASSERT_FALSE(arm->buildLog->flag());
    EXPECT_TRUE(arm->buildLog->root()->child(0)->statusText.startsWith("Project ")) << "the check's end closes it";
    // An empty callback turns the helper into a plain wait: if the check has led to a build, the
    // test lets it finish before the window is destroyed.
    ASSERT_TRUE(buildUntilDone([] {}));
}

TEST_F(BuildControlTest, TheStatusCheckOfADebugStartSavesTheSolutionFirstWhenTheSettingSays)
{
    openExample();
    arm->setActiveProject("Hello");
    setSetting("Environment/Build/Show Build Before Debug", "Yes");
    StandardProjectSystem *system = arm->projectSystem();
    ProjectElement *hello = system->findProject("Hello");
    for (const char *save : {"No", "Yes"}) {
        setSetting("Environment/Build/Save Project File On Build", save);
        // Adding a folder is what makes the solution modified. The setting's value is part of the
        // name, so the second round adds a different folder.
        system->addFolder(hello, QStringLiteral("Notes %1").arg(save), QString());
        ASSERT_TRUE(system->isSolutionModified());
        // The unbuilt example is out of date: its question is cancelled.
        closeWhenShown();
        arm->prepareDebug(hello, arm->buildConfiguration(), 3);
        // Read directly after the call and before waiting, so the save must have happened as part
        // of prepareDebug, ahead of the check itself. With "No" the solution is still modified,
        // with "Yes" it is not.
        EXPECT_EQ(system->isSolutionModified(), QLatin1String(save) == "No") << save;
        QTest::qWait(200);
        EXPECT_EQ(arm->debugStarts, 0);
    }
}

TEST_F(BuildControlTest, ProjectWarningsNameTheProjectAndConfigurationUnderTheirTitle)
{
    openExample();
    ProjectElement *hello = arm->projectSystem()->findProject("Hello");
    arm->buildLog->clear();
    // A title opens a group and the details go into it, each with its project and configuration.
    // Without a title, as in the two calls below, each detail becomes a top-level row.
    arm->reportMessages(hello, "Debug", "Project Dependency Cycle", {"Hello|ValueFormat|Hello", ""});
    arm->reportMessages(hello, "Release", QString(), {"untitled"});
    arm->reportMessages(nullptr, "Debug", QString(), {"PropertyClass Multiple Definition"});
    EXPECT_EQ(topLevelTexts(), QStringList({"Project Dependency Cycle",
                                            "untitled in project 'Hello' and configuration 'Release'",
                                            "PropertyClass Multiple Definition"}))
        << "without an element the message names no project";
    const BuildLogItem *group = arm->buildLog->root()->child(0);
    ASSERT_EQ(group->childCount(), 1) << "an empty detail is not logged";
    EXPECT_EQ(group->child(0)->messageText(), "Hello|ValueFormat|Hello in project 'Hello' and configuration 'Debug'");
}

TEST_F(BuildControlTest, TheStatusCheckOfADebugStartBuildsOrAsksFirst)
{
    openExample();
    arm->setActiveProject("Hello");
    arm->debugTarget = arm->projectSystem()->findProject("Hello");
    // Plays the end of a status check without running one: it opens the group, sets the result and
    // calls the handler. 0 stands for an up-to-date project and 2 for one that is out of date. The
    // wait lets a debugger start or a build begin.
    const auto check = [&](int result) {
        arm->buildLog->clear();
        arm->buildLog->beginGroup("Checking project status", 0x2100, -1);
        arm->lastBuildResult = result;
        arm->checkDebugStatusCheckFinished();
        QTest::qWait(50);
    };
    // Up to date: straight to the debugger.
    check(0);
    EXPECT_EQ(arm->buildLog->root()->child(0)->statusText, "Project up to date");
    EXPECT_EQ(arm->debugStarts, 1);
    EXPECT_FALSE(arm->building);

    // Out of date: the question; No debugs without building, Cancel does neither.
    setSetting("Environment/Build/Show Build Before Debug", "Yes");
    setSetting("Environment/Build/Build Before Debug", "No");
    struct Answer {
        int button;
        bool untick;
    };
    // Has to be called before check, because the box blocks the handler until it is answered. The
    // callback takes its copy of the answer, as it runs after this function has returned.
    const auto answer = [](Answer a) {
        closeWhenShown([a](QWidget *box) {
            if (a.untick)
                if (auto *again = box->findChild<QCheckBox *>())
                    again->setChecked(false);
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (button->text().remove('&') == (a.button == CorvelDialog::No ? "No" : a.button == CorvelDialog::Yes ? "Yes" : "Cancel")) {
                    button->click();
                    // Returns right after the click, since the click closes the box and its
                    // buttons must not be used any further.
                    return;
                }
        });
    };
    // The starts add up over the test: 1 after the up-to-date check, 2 after No, still 2 after
    // Cancel.
    answer({CorvelDialog::No, false});
    check(2);
    EXPECT_EQ(arm->buildLog->root()->child(0)->statusText, "Project out of date");
    EXPECT_EQ(arm->debugStarts, 2);
    answer({CorvelDialog::Cancel, false});
    check(2);
    EXPECT_EQ(arm->debugStarts, 2);
    EXPECT_FALSE(arm->building);

    // Yes with "show next time" unticked: built now, with the check's group kept, and later starts
    // build without asking.
    answer({CorvelDialog::Yes, true});
    // The build must not clear the log as a build command does: the check's group is still the
    // first row while the build runs.
    ASSERT_TRUE(buildUntilDone([&] {
        check(2);
        EXPECT_TRUE(arm->building);
        EXPECT_EQ(arm->buildLog->root()->child(0)->messageText(), "Checking project status");
    }));
    EXPECT_FALSE(settingOn("Environment/Build/Show Build Before Debug"));
    EXPECT_TRUE(settingOn("Environment/Build/Build Before Debug"));
    // The action was not set for the build after Yes, so that one started no debugger. With 3 set
    // here the next build does, and the count ends at 3.
    arm->afterBuildAction = 3;
    // No answer is prepared this time, because no question may come. The example was built just
    // before, so the build that the claimed result 2 leads to finds nothing to do.
    ASSERT_TRUE(buildUntilDone([&] { check(2); }));
    EXPECT_EQ(topLevelTexts().last(), "Build up to date") << "built without a question";
    QTest::qWait(50);
    EXPECT_EQ(arm->debugStarts, 3);
}


TEST_F(BuildControlTest, WithoutSegmentSymbolsTheProjectsMemoryMapGivesTheSegments)
{
    openExample();
    ProjectElement *hello = arm->projectSystem()->findProject("Hello");
    // An object file interface with nothing loaded has no segment symbols, so the segments must
    // come from the project's memory map. A null interface is a different case: it gives false and
    // no segments.
    ObjectFileInterface bare;
    std::vector<SegmentInformation *> segments;
    EXPECT_FALSE(collectMemorySegments(nullptr, hello, "Debug", segments));
    ASSERT_TRUE(collectMemorySegments(&bare, hello, "Debug", segments));
    QStringList names;
    for (const SegmentInformation *segment : segments) {
        names.append(segment->name());
        // The memory map gives only the ranges; with no program loaded, nothing is used in them.
        EXPECT_EQ(segment->used(), 0);
    }
    EXPECT_EQ(names, QStringList({"FLASH", "RAM"}));
    // Asserted before the two entries are indexed. The segments come in the order of their
    // addresses, FLASH below RAM.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_LT(segments[0]->start(), segments[1]->start());
    // The caller owns the collected segments and has to delete them.
    qDeleteAll(segments);
}


TEST_F(BuildControlTest, TheBuildSavesTheEditorsFirstAndAFailedSaveStartsNothing)
{
    openExample();
    const QString main = work.path() + "/hello/app/main.c";
    CodeEdit *edit = arm->openTextFile(Path(main));
    ASSERT_NE(edit, nullptr);
    // The error exists only in the editor. The file on disk still compiles, so the failed result
    // below proves that the text was saved before compiling.
    edit->insertText({0, 0}, "int unsaved_error(void) { return missing_name; }\n", true);
    ASSERT_TRUE(edit->isModified());
    ASSERT_TRUE(buildUntilDone([&] { arm->build(0); }));
    EXPECT_FALSE(edit->isModified());
    EXPECT_EQ(arm->lastBuildResult, 2) << "the build compiled the editor's text";

    // A save that fails: the log stays as it was and no build starts.
    edit->insertText({0, 0}, "\n", true);
    // A folder now has the source's name, so writing the file fails whatever rights the user
    // running the test has; a write-protected file would not stop an administrator.
    QFile::remove(main);
    QDir().mkpath(main);
    // Taken before the command, because a refused build must leave the previous build's rows
    // instead of clearing the log for a new one.
    const QStringList before = topLevelTexts();
    bool told = false;
    closeWhenShown([&](QWidget *) { told = true; });
    arm->build(0);
    EXPECT_TRUE(told) << "the failed save is reported";
    EXPECT_FALSE(arm->building);
    EXPECT_EQ(arm->projectBuilder, nullptr);
    EXPECT_EQ(topLevelTexts(), before);
}

#include "BuildControlTest.moc"
