// The open solution: opening a copy of the example, its selectors, closing and re-opening, the
// session file written on close and read back on the next open, and files that fail to load.
#include "MainWindowFixture.h"
#include "MessageBoxAnswer.h"

#include <arm/ARMHalvaneWindow.h>
#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <mainwindow/WindowLookups.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/q3/Q3Action.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/actions/Actions.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/narrowing/ConfigurationSelector.h>
#include <gui/narrowing/ProjectSelector.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ConfigurationEditor.h>
#include <projectexplorer/ProjectElementItem.h>
#include <mainwindow/CorvelSessionWindow.h>
#include <mainwindow/DeferredFocusEvent.h>
#include <mainwindow/SessionKeeper.h>
#include <ide/history/HistoryWindow.h>
#include <output/OutputWindow.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/FileType.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <QtPrinters.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>

namespace {

// Copies the files below one folder to the same relative places below another. The relative part
// is cut off by length: with from "/s/hello", the file "/s/hello/app/main.c" gives mid(8),
// "/app/main.c", which is appended to the target. Both paths must therefore come without a
// trailing slash. Folders holding no files are not recreated.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        // QFile::copy makes no folders, so the parent has to exist first. It also does not replace
        // an existing file, which is no matter here because each test copies into a fresh
        // temporary folder.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// Reads the entries in display order. An entry without text, such as a separator, comes out as an
// empty string, so the expected lists have to name it too.
QStringList itemsOf(QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Gives each test its own writable copy of the example and a fresh window to open it in. Tests
// reach into the window's members directly, and use boxTextOf where the call under test blocks in
// a message box.
class SolutionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The base fixture's window goes before the new one is made, so the two do not exist side
        // by side. The host window test does the reverse and drops arm before it fills window
        // again.
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        // As start-up leaves it once the window is shown.
        arm->setDisplayEnabled(true);
        // Opening and closing a solution writes a session file beside it, and several tests delete
        // or damage files. All of that has to happen in a copy and not in the source tree.
        copyTree(QUENMARK_SOURCE_DIR "/examples/hello", work.path() + "/hello");
    }
    void TearDown() override
    {
        // The window was built with the address of macros, so it is destroyed before the base
        // fixture takes down its own state.
        arm.reset();
        MainWindowTest::TearDown();
    }

    QString example() const { return work.path() + "/hello/hello.duz"; }
    // Keeps the order of edits(), so a comparison with a list checks the order of the editors as
    // well as which files are open.
    QStringList openFiles() const
    {
        QStringList files;
        for (Edit *edit : arm->edits())
            files.append(edit->filePath().toString());
        return files;
    }
    // The heading and text of the message box that the call shows, which is answered with the
    // button (closed when there is none); empty when it shows none.
    template <class Call>
    QString boxTextOf(Call call, QMessageBox::StandardButton answer = QMessageBox::NoButton)
    {
        // The call blocks in the box's own event loop, and that loop is what lets the timer fire:
        // every 10 ms the handler looks for an active modal widget, notes its text and answers it.
        // The lambda may capture locals by reference because the call returns before they go. If
        // the call shows no box, the text stays empty.
        QString text;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The program's own box type is tried first. It is closed whatever answer was asked
            // for, and boxTitle keeps its earlier value, since only the platform box below sets
            // it.
            if (auto *ours = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
                text = ours->headerLabel()->text() + QLatin1Char('|') + ours->text();
                ours->close();
                return;
            }
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The texts are taken before the box is answered, because it may be gone once the
            // click or close returns.
            boxTitle = box->windowTitle();
            text = box->text() + QLatin1Char('|') + box->informativeText();
            // With a named answer the box must really have that standard button, since button()
            // returns null for one it lacks. Closing without a button leaves the choice to the
            // box's own escape handling.
            if (answer == QMessageBox::NoButton)
                box->close();
            else
                box->button(answer)->click();
        });
        poll.start(10);
        // If the call shows several boxes in a row, each gets the same answer and the text of the
        // last one is returned.
        call();
        return text;
    }

    // Declared ahead of arm, so that the folder and the files in it outlive the window even when
    // members are destroyed in reverse order.
    QTemporaryDir work;
    QString boxTitle; // of the last platform box boxTextOf answered
    std::unique_ptr<ARMHalvaneWindow> arm;
};

TEST_F(SolutionsTest, OpeningShowsTheProjectsAndTheActiveConfiguration)
{
    // The spy has to be connected before the open. The check for exactly one signal below would
    // otherwise miss it, as the signal is emitted during the call.
    QSignalSpy loaded(arm.get(), &CorvelWindow::solutionLoaded);
    arm->resize(900, 600);
    arm->show();
    arm->openSolution(example(), true);

    EXPECT_EQ(arm->solutionFileName, example());
    ASSERT_NE(arm->projectSystem(), nullptr);
    EXPECT_EQ(itemsOf(arm->activeProjectCombo), (QStringList{"Hello", "ValueFormat"}));
    // The example's session makes its program the active project.
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    // The positions matter further down: 0 is Debug, 1 is Release, 2 has no text and 3 is the
    // entry that opens the editor.
    EXPECT_EQ(itemsOf(arm->buildConfigurationCombo), (QStringList{"Debug", "Release", "", "<Edit Configurations...>"}));
    EXPECT_EQ(arm->buildConfiguration(), "Debug");
    EXPECT_TRUE(arm->windowTitle().startsWith("hello - "));
    EXPECT_EQ(arm->currentPerspective(), "Standard");
    EXPECT_EQ(arm->mode, 0);
    EXPECT_FALSE(arm->projectChangeCheckBusy);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).at(0).value<Path>().toString(), example());

    // The selectors follow the user's choice; the configuration is kept across projects that have it.
    auto *buildProject = qobject_cast<Q3Action *>(ideActions->actionByName("BuildBuildProject"));
    ASSERT_NE(buildProject, nullptr);
    // The place marker stands directly after the word, yet the result is "&Build Hello", so the
    // text put in for %1 brings its own leading space. The menu text is set before
    // setActiveProject, which is the call that fills in the name.
    buildProject->setMenuText("&Build%1");
    arm->setActiveProject("Hello");
    arm->setBuildConfiguration(QStringLiteral("Release"));
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    EXPECT_EQ(arm->buildConfiguration(), "Release");
    EXPECT_EQ(buildProject->menuText(), "&Build Hello")
        << "the project commands name the active project";
    arm->setActiveProject("ValueFormat");
    EXPECT_EQ(arm->buildConfiguration(), "Release");
    // A name the project lacks picks the first; the last entry returns to the previous choice.
    arm->setBuildConfiguration(QStringLiteral("Nonesuch"));
    EXPECT_EQ(arm->buildConfiguration(), "Debug");
    arm->setBuildConfiguration(1);
    // Puts the combo where a user's click would leave it. From here the choice of index 3 has to
    // open the editor and then fall back to index 1, Release, and not stay on the command entry.
    arm->buildConfigurationCombo->setCurrentIndex(3);
    // Armed before the choice is made: the editor is modal, so setBuildConfiguration does not
    // return until something closes it.
    closeWhenShown(); // the configurations editor
    arm->setBuildConfiguration(3);
    EXPECT_EQ(arm->buildConfiguration(), "Release");

    // The drop-down menus hold the narrowing choosers, with the tip of the command's keys under them.
    auto *findProjectAction = qobject_cast<Q3Action *>(ideActions->actionByName("ProjectFindProject"));
    auto *findConfigurationAction = qobject_cast<Q3Action *>(ideActions->actionByName("BuildFindConfiguration"));
    ASSERT_TRUE(findProjectAction && findConfigurationAction);
    // One command gets keys and the other gets none, so that both forms of the menu are covered: a
    // chooser with a tip below it, and a chooser alone.
    findProjectAction->setAccel(QKeySequence(Qt::ALT | Qt::Key_P));
    findConfigurationAction->setAccel(QKeySequence());
    // The menu is filled by its about-to-show handler. The handler is called directly, so the
    // contents can be checked without popping up the menu.
    arm->activeProjectMenuAboutToShow();
    auto *projectChooser = arm->activeProjectMenu->findChild<ProjectSelector *>();
    ASSERT_NE(projectChooser, nullptr);
    EXPECT_EQ(projectChooser->minimumWidth(), 370);
    EXPECT_EQ(arm->activeProjectMenu->focusProxy(), projectChooser);
    auto *tip = arm->activeProjectMenu->findChild<TextIconLabel *>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(0), " You can access this quickly using " + QKeySequence(Qt::ALT | Qt::Key_P).toString());
    // The row is looked up by its text, so the test does not depend on how the chooser orders its
    // projects. It stays -1 when no row matches, which the assertion below catches before the
    // index is used.
    int hello = -1;
    for (int i = 0; i < int(projectChooser->listBox()->count()); ++i)
        if (matchText(projectChooser->listBox(), i) == "Hello")
            hello = i;
    ASSERT_GE(hello, 0);
    projectChooser->matchActivated(hello);
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    arm->activeConfigurationMenuAboutToShow();
    ASSERT_EQ(arm->buildConfigurationMenu->actions().size(), 1) << "the chooser alone: the command has no keys";
    auto *configurationChooser = arm->buildConfigurationMenu->findChild<ConfigurationSelector *>();
    ASSERT_NE(configurationChooser, nullptr);
    EXPECT_EQ(configurationChooser->minimumWidth(), 350);
    configurationChooser->matchActivated(0);
    EXPECT_EQ(arm->buildConfiguration(), "Debug");

    // The narrowing chooser starts on the active configuration and makes the chosen one active.
    EXPECT_EQ(arm->findBuildConfiguration(), nullptr) << "nothing without a current window";
    // The chooser needs a current window, and an open editor provides one. The solution file
    // itself serves as the text file here.
    ASSERT_NE(arm->openTextFile(Path(work.path() + "/hello/hello.duz")), nullptr);
    // A QPointer turns null when its widget is deleted, which is how the lines below can see that
    // the chooser has gone.
    QPointer<ConfigurationSelector> selector = arm->findBuildConfiguration();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(currentMatchText(selector->listBox()), "Debug");
    EXPECT_EQ(selector->width(), 350);
    selector->matchActivated(1);
    EXPECT_EQ(arm->buildConfiguration(), "Release");
    // A closed chooser is deleted through a posted event, and the test does not go back to an
    // event loop in which that would happen. The pending deletions are therefore carried out by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(selector.isNull()) << "goes when closed";
    selector = arm->findBuildConfiguration();
    ASSERT_NE(selector, nullptr);
    QTest::keyClick(selector->lineEdit(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(selector.isNull()) << "Escape closes it";
    EXPECT_EQ(arm->buildConfiguration(), "Release") << "without a choice";
    // The project chooser likewise makes the chosen project active.
    QPointer<ProjectSelector> projects = arm->findProject();
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(projects->width(), 370);
    EXPECT_EQ(int(projects->windowFlags()), 0x100C09);
    projects->matchActivated(projects->listBox()->count() - 1);
    EXPECT_EQ(arm->activeProjectName(), matchText(projects->listBox(), projects->listBox()->count() - 1));
    QApplication::processEvents();
    saveWindowScreenshot(arm.get());
    // The selectors live in tool bars that this window has not built: shown on their own.
    saveWindowScreenshot(arm->activeProjectCombo, "project");
    saveWindowScreenshot(arm->buildConfigurationCombo, "configuration");
}

// Counts the focus requests posted to the application and the widget each names.
class FocusRequests : public QObject
{
public:
    // A filter on the application object sees the events of all objects in its thread, which is
    // why the handler has to check whom the event is meant for.
    FocusRequests() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The widget has to be read while the event passes through, as Qt deletes a posted event
        // once it is delivered.
        if (watched == QApplication::instance() && event->type() == QEvent::Type(DeferredFocusEvent::EventType))
            targets.append(static_cast<DeferredFocusEvent *>(event)->widget());
        // Returning false lets the request go on to its receiver, so counting does not change
        // where the focus ends up.
        return false;
    }
    // Guarded pointers, because a widget may be deleted between the request and the moment a test
    // looks at the list.
    QList<QPointer<QWidget>> targets;
};

TEST_F(SolutionsTest, OpeningStartsANewWaypointTrailAndFocusesTheCurrentWindowAfterwards)
{
    arm->resize(900, 600);
    arm->show();
    // A session that reopens an editor, which is then the current window.
    arm->openSolution(example(), true);
    // This first round only prepares the session file: the editor is open when the solution
    // closes, so the next open has an editor to bring back and a window to focus.
    ASSERT_NE(arm->openTextFile(Path(work.path() + "/hello/app/main.c")), nullptr);
    arm->closeSolution();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HistoryManager *trail = arm->waypointsWindow()->historyMenuList();
    // Gives the trail something to lose. Without an entry, the count of 0 after opening would
    // prove nothing.
    arm->waypointsWindow()->recordWaypoint(Bookmark(example(), 3, 1, "", 0));
    ASSERT_GT(trail->count(), 0);
    // Installed only now, so that focus requests delivered during the first open and close are not
    // counted.
    FocusRequests requests;
    arm->openSolution(example(), true);
    ASSERT_FALSE(arm->solutionFileName.isEmpty());
    EXPECT_EQ(trail->count(), 0) << "the trail of what was open before is gone";
    QWidget *current = arm->currentWindow(true);
    ASSERT_NE(current, nullptr) << "the session reopens an editor";
    // The request is posted and not sent, so it waits in the queue. This delivers just the focus
    // events addressed to the application, after which exactly one should have been seen.
    QCoreApplication::sendPostedEvents(QApplication::instance(), QEvent::Type(DeferredFocusEvent::EventType));
    ASSERT_EQ(requests.targets.size(), 1);
    EXPECT_EQ(requests.targets.first(), current);
}

TEST_F(SolutionsTest, EditConfigurationsInTheComboKeepsTheConfigurationAndOpensTheEditor)
{
    arm->openSolution(example(), true);
    QComboBox *combo = arm->buildConfigurationCombo;
    ASSERT_EQ(combo->itemText(combo->count() - 1), "<Edit Configurations...>");
    const QString before = arm->buildConfiguration();
    QString shown;
    // The callback runs with the dialog that has appeared and notes its class, before the helper
    // closes it. It has to be armed first because the next call blocks in that dialog.
    closeWhenShown([&shown](QWidget *dialog) { shown = dialog->metaObject()->className(); });
    arm->setBuildConfiguration(combo->count() - 1);
    EXPECT_EQ(shown, "ConfigurationEditor");
    EXPECT_EQ(arm->buildConfiguration(), before);
}

TEST_F(SolutionsTest, OpeningLeavesTheLoadStepsAsGroupsInTheBuildLog)
{
    arm->openSolution(example(), true);
    ASSERT_NE(arm->buildLog, nullptr);
    // The log is compared as plain text in which a nested step is indented by two spaces, so the
    // checks cover the nesting as well as the order.
    const QString log = arm->buildLog->allText();
    // The loader's own steps come first, then the window's, nested and each closed in turn.
    EXPECT_TRUE(log.startsWith("Loading solution hello.duz\nMapping project information\n  Mapping project "))
        << log.toStdString();
    EXPECT_TRUE(log.endsWith("\nRestoring state from previous session\n  Preparing to load data\n"
                             "  Loading session data from file\nHalvane is ready to use"))
        << log.toStdString();
    EXPECT_EQ(arm->buildLog->groupItem(), nullptr) << "every group is closed";

    // Opening again with the clear flag starts from an empty log; without it the log grows.
    arm->openSolution(example(), true);
    // After the second open the count is 1 and not 2, since the flag emptied the log first. The
    // third open passes false and adds its own line to the one already there, which makes 2.
    EXPECT_EQ(arm->buildLog->allText().count("Loading solution hello.duz"), 1);
    arm->openSolution(example(), false);
    EXPECT_EQ(arm->buildLog->allText().count("Loading solution hello.duz"), 2);
}

TEST_F(SolutionsTest, ASolutionFileOpenedByItsTypeLoads)
{
    FileType *type = arm->fileTypes().findFileType(Path(example()), false);
    ASSERT_NE(type, nullptr);
    // Goes in through the file type, as for any other file, and must give a result that is not
    // null and leave the same state as openSolution does.
    EXPECT_NE(type->open(Path(example()), nullptr), nullptr);
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_EQ(arm->activeProjectName(), "Hello");
}

TEST_F(SolutionsTest, ASolutionLinkOpensTheSolutionInTheProjectExplorer)
{
    // As start-up places it: hidden in a group of the main window.
    arm->createProjectExplorer();
    ASSERT_FALSE(projectWindow.isNull());
    WindowGroup *group = WindowGroup::findGroup("DockLeftTop");
    ASSERT_NE(group, nullptr);
    group->addWidget(projectWindow, 0);
    arm->focusURL(QUrl::fromLocalFile(example()).toString());
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_EQ(group->openIndex(projectWindow), 0) << "the explorer is shown in its group";
    EXPECT_EQ(arm->corvelStatusBar->currentMessage(), "Solution \"hello.duz\" opened");

    arm->closeSolution();
    // Hides the explorer again so that the second form of link has to bring it back by itself. An
    // openIndex of -1 means that the group does not show it.
    arm->hideWindow(projectWindow);
    ASSERT_EQ(group->openIndex(projectWindow), -1);
    arm->focusURL(QStringLiteral("project://") + example());
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_EQ(group->openIndex(projectWindow), 0);
}

TEST_F(SolutionsTest, TheSessionIsSavedOnCloseAndRestoredOnTheNextOpen)
{
    arm->openSolution(example(), true);
    arm->setActiveProject("Hello");
    // Release differs from the Debug that a plain open of the example gives, so finding it after
    // the next open shows that it came from the saved session.
    arm->setBuildConfiguration(QStringLiteral("Release"));
    arm->setSessionSetting("watch", "counter");
    const QString counter = work.path() + "/hello/app/counter.cpp";
    const QString main = work.path() + "/hello/app/main.c";
    ASSERT_NE(arm->openTextFile(Path(counter)), nullptr);
    CodeEdit *mainEdit = arm->openTextFile(Path(main));
    ASSERT_NE(mainEdit, nullptr);
    // Lines count from 0 here: elsewhere the tests add 1 before comparing with a line of the file.
    // The 2 set here is the 2 expected after the restore.
    mainEdit->setCaretPosition(CodeEditBufferPosition(2, 1));
    arm->setDebugSearchPath({"/opt/src"});
    arm->setDebugSearchFileMap({"/build/src/app/main.c", main});
    waypointHistory->storeBookmark(Bookmark(main, 3, 1, QString(), 0));

    arm->closeSolution();
    // Carries out the deletions that closing has posted, so that the list of editors is checked in
    // its final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(arm->edits().isEmpty());
    EXPECT_TRUE(arm->debugSearchFileMap().isEmpty());
    EXPECT_TRUE(waypointHistory->isEmpty()) << "the trail led through the closed solution";
    // Emptied by hand, so that the value found after the next open can only have been read from
    // the session file. The session settings are cleared below for the same reason.
    arm->setDebugSearchPath({});
    const QString session = work.path() + "/hello/hello.dus";
    ASSERT_TRUE(QFileInfo::exists(session));
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_EQ(arm->activeProjectCombo->count(), 0);
    EXPECT_EQ(arm->buildConfigurationCombo->count(), 0);
    EXPECT_EQ(arm->currentPerspective(), "Welcome");
    // Written through a temporary beside it, which is gone.
    EXPECT_EQ(QDir(work.path() + "/hello").entryList({".hello.dus.*"}, QDir::Hidden | QDir::Files).size(), 0);

    arm->sessionSettings.clear();
    arm->openSolution(example(), true);
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    EXPECT_EQ(arm->buildConfiguration(), "Release");
    EXPECT_EQ(arm->sessionSetting("watch", "-"), "counter");
    EXPECT_EQ(arm->debugSearchPath(), QStringList{"/opt/src"});
    EXPECT_EQ(arm->debugSearchFileMap(), (QStringList{"/build/src/app/main.c", main}));
    // The editors come back in their group's order, at their places.
    EXPECT_EQ(openFiles(), (QStringList{counter, main}));
    auto *restored = dynamic_cast<CodeEdit *>(arm->findEdit(Path(main)));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->caretPosition().line, 2);

    // Re-loading the open solution goes through the close, so the session in between is kept.
    arm->setBuildConfiguration(QStringLiteral("Debug"));
    arm->reloadProject();
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_EQ(arm->buildConfiguration(), "Debug");
}

TEST_F(SolutionsTest, TheSessionsConfigurationAndProjectAreChosenWhenItsPropertiesAreRead)
{
    arm->createProjectExplorer();
    arm->openSolution(example(), true);
    ASSERT_EQ(arm->activeProjectName(), "Hello");
    ASSERT_EQ(arm->buildConfiguration(), "Debug");
    // Both names differ from the active pair checked just above, so the result after the refresh
    // can only come from these two values.
    arm->setSessionActiveProject("ValueFormat");
    arm->setSessionBuildConfiguration("Release");
    // The session file's hook between its properties and its editors.
    CorvelSessionWindow(arm.get()).refreshConfigurationChooser();
    EXPECT_EQ(arm->activeProjectName(), "ValueFormat");
    EXPECT_EQ(arm->buildConfiguration(), "Release");
}

TEST_F(SolutionsTest, OnlyAFocusedCodeEditorIsMarkedSelectedInTheSession)
{
    arm->openSolution(example(), true);
    const QString counter = work.path() + "/hello/app/counter.cpp";
    const QString main = work.path() + "/hello/app/main.c";
    CodeEdit *counterEdit = arm->openTextFile(Path(counter));
    ASSERT_NE(counterEdit, nullptr);
    // The two editors show different files, so the path of a selected entry also tells which
    // editor was marked.
    Edit *binary = arm->openBinaryFile(Path(main));
    ASSERT_NE(binary, nullptr);
    arm->show();
    // A widget gets the keyboard focus only in an active window, and the window system grants
    // activation some time after it is asked for. Without the wait, the current editor could still
    // be undecided when it is checked.
    QApplication::setActiveWindow(arm.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(arm.get()));
    arm->focusEdit(binary);
    ASSERT_EQ(arm->currentEdit(false), binary);
    saveWindowScreenshot(arm.get());
    const QString session = work.path() + "/hello/hello.dus";
    // Reads the file afresh on each call, so that it reflects the latest saveSession. An entry
    // without the attribute gives an empty string and so counts as not selected.
    auto selectedEntries = [&] {
        QFile file(session);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        EXPECT_TRUE(document.setContent(&file));
        QStringList selected;
        const QDomNodeList entries = document.elementsByTagName("SessionOpenFile");
        for (int i = 0; i < entries.count(); ++i)
            if (entries.at(i).toElement().attribute("selected") == "1")
                selected << entries.at(i).toElement().attribute("path");
        return selected;
    };
    ASSERT_TRUE(arm->saveSession());
    EXPECT_TRUE(selectedEntries().isEmpty()) << "a focused binary editor is not the one to focus again";

    arm->focusEdit(counterEdit);
    ASSERT_EQ(arm->currentEdit(false), counterEdit);
    ASSERT_TRUE(arm->saveSession());
    // The entry holds the path relative to the solution's folder: "/hello/app/counter.cpp" below
    // the work folder is stored as "app/counter.cpp".
    EXPECT_EQ(selectedEntries(), QStringList{"app/counter.cpp"});
}

// A killed IDE writes no session on close: the session follows the editors as they open and close.
TEST_F(SolutionsTest, TheEditorsOfASessionThatEndedInACrashAreReopened)
{
    arm->openSolution(example(), true);
    const QString main = work.path() + "/hello/app/main.c";
    ASSERT_NE(arm->openTextFile(Path(main)), nullptr);
    const QString session = work.path() + "/hello/hello.dus";
    // Returns empty bytes while the file cannot be opened, so the wait loop below simply tries
    // again.
    const auto written = [&] {
        QFile file(session);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QElapsedTimer waited;
    waited.start();
    // The session is written some time after the editor opens, so the loop keeps the event loop
    // running in steps of 50 ms and gives up after three times the keeper's delay. The assertion
    // behind it tells success from a time-out.
    while (!written().contains("app/main.c") && waited.elapsed() < 3 * SessionKeeper::kDelay)
        QTest::qWait(50);
    ASSERT_TRUE(written().contains("app/main.c")) << written().toStdString();
    const QByteArray kept = written();

    // Destroying the window is an orderly end that may touch the session file. The bytes kept from
    // before are therefore written back, which leaves the disk as a killed program would have left
    // it.
    arm.reset();
    QFile file(session);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kept);
    file.close();
    arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
    arm->setDisplayEnabled(true);
    arm->openSolution(example(), true);
    EXPECT_EQ(openFiles(), QStringList{main});
}

TEST_F(SolutionsTest, ReloadAndCloseWithoutASolutionDoNothing)
{
    QSignalSpy loaded(arm.get(), &CorvelWindow::solutionLoaded);
    arm->reloadProject();
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(arm->findBuildConfiguration(), nullptr);
    // An open while another one runs is ignored.
    arm->projectChangeCheckBusy = true;
    arm->openSolution(example(), true);
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    arm->projectChangeCheckBusy = false;
}

// A missing file is refused before anything closes; a file that fails to read is read only after
// the open solution was closed (its session saved), so the window ends without a solution.
TEST_F(SolutionsTest, AFileThatFailsToReadIsReadAfterTheOpenSolutionClosed)
{
    const QString bad = work.path() + "/hello/bad.duz";
    const QString session = CorvelWindow::sessionFileName(example());
    // One row for each way a load can fail. In the message, %1 is replaced by the path of the bad
    // file; a row without it is compared as it stands.
    struct Case {
        const char *content; // null: no file at all
        const char *shown;
        int faultyLine; // the line the file opens at, 0 when it does not open
    };
    const Case cases[] = {
        {nullptr, "The project file '%1' cannot be read.", 0},
        {"<!DOCTYPE Halvane_Project_File>\n<solution Name=\"bad\">\n  <project Name=\"A\">\n</solution>\n",
         "The project file '%1' is invalid.\n\nThe reported error is 'tagName mismatch'", 4},
        {"<!DOCTYPE Halvane_Project_File>\n<solution Name=\"bad\">\n  <project Name>\n</solution>\n",
         "The reported error is 'attribute Name of <project> has no value'", 3},
        {"<!DOCTYPE Halvane_Project_File>\n<solution Name=\"bad\" target=\"99\"/>\n",
         "The project file '%1' is invalid.\n\nThe reported error is 'unsupported solution target'", 0},
        {"<!DOCTYPE Something_Else>\n<solution Name=\"bad\"/>\n", "not a solution file", 0},
    };
    for (const Case &each : cases) {
        arm->openSolution(example(), true);
        ASSERT_EQ(arm->solutionFileName, example());
        arm->setActiveProject("Hello");
        // Removed after the open, so that its presence later shows that the failed load closed the
        // example and saved its session, and its absence in the first row shows that nothing was
        // closed.
        QFile::remove(session);
        // Brings another log to the front. Otherwise the check that the build log is current could
        // pass without the failure having switched to it.
        arm->outputWindow->showLog("&Target");
        QFile::remove(bad);
        if (each.content) {
            QFile file(bad);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(each.content);
        }
        QSignalSpy loaded(arm.get(), &CorvelWindow::solutionLoaded);
        const QString text = boxTextOf([&] { arm->openSolution(bad, true); });
        const QString expected = QString::fromLatin1(each.shown).replace("%1", bad);
        EXPECT_TRUE(text.startsWith("Can't load project file|")) << text.toStdString();
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
        EXPECT_EQ(loaded.count(), 0);
        EXPECT_FALSE(arm->projectChangeCheckBusy);
        EXPECT_EQ(arm->mode, 0);
        EXPECT_EQ(arm->currentPerspective(), "Standard") << "a failed load changes no perspective";
        if (!each.content) {
            EXPECT_EQ(arm->solutionFileName, example()) << "nothing closes for a file that is not there";
            EXPECT_EQ(itemsOf(arm->activeProjectCombo), (QStringList{"Hello", "ValueFormat"}));
            EXPECT_FALSE(QFile::exists(session));
            continue;
        }
        EXPECT_TRUE(arm->solutionFileName.isEmpty()) << expected.toStdString();
        EXPECT_EQ(arm->activeProjectCombo->count(), 0);
        EXPECT_EQ(arm->buildConfigurationCombo->count(), 0);
        // Either outcome counts as having no solution: the project system is gone, or it is there
        // and holds nothing.
        EXPECT_TRUE(!arm->projectSystem() || !arm->projectSystem()->solution);
        EXPECT_TRUE(QFile::exists(session)) << "the closed solution's session is saved";
        const QString log = arm->buildLog->allText();
        EXPECT_TRUE(arm->outputWindow->isCurrentLog("&Build")) << "the failure's log is in front";
        EXPECT_TRUE(log.contains("Project load failed")) << log.toStdString();
        EXPECT_TRUE(log.contains("Reported error: ")) << log.toStdString();
        CodeEdit *faulty = arm->findCodeEdit(Path(bad), 0);
        EXPECT_EQ(faulty != nullptr, each.faultyLine != 0) << expected.toStdString();
        if (faulty) {
            EXPECT_EQ(faulty->caretPosition().line + 1, each.faultyLine);
            // The editor has to go before the next row uses the same path, or that row's search
            // would find this one.
            arm->closeAllEditors();
        }
    }
    EXPECT_TRUE(arm->updatesEnabled());

    // The same through Open Solution's file dialog, as a user opens a file.
    arm->openSolution(example(), true);
    // The example is opened once more so that there is something to close. The bad file still has
    // the content of the last row, which is why the message expected below is the one about not
    // being a solution file.
    ASSERT_EQ(arm->solutionFileName, example());
    bool chosen = false;
    QTimer chooser;
    // Two timers work side by side here. This one answers the file dialog, and the one in
    // boxTextOf passes over it, as it is neither kind of message box, and answers the failure box
    // that follows.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            enterFileName(files, bad);
            // QFileDialog makes accept() protected, while it is public in QDialog. The call
            // through the base pointer is virtual and still runs the file dialog's own checks.
            static_cast<QDialog *>(files)->accept();
            chosen = true;
        }
    });
    chooser.start(10);
    const QString text = boxTextOf([&] { arm->fileOpenSolutionClicked(); });
    // Stopped at once, so that it cannot answer a dialog that appears later.
    chooser.stop();
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(text.contains("not a solution file")) << text.toStdString();
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_EQ(arm->activeProjectCombo->count(), 0);
}

// A load whose command fails without a faulty line opens the last CMake error's place, the
// solution's own lists file standing for "CMakeLists.txt", and after a device-tree parse failure
// the overlay file too.
TEST_F(SolutionsTest, AFailedLoadCommandOpensTheCMakeErrorsPlaceAndTheOverlayAfterATreeFailure)
{
    const QString folder = work.path() + "/cm";
    QDir().mkpath(folder);
    QString lines;
    // Twenty lines are enough for the carets to reach the lines named in the errors, 12 and 7.
    for (int line = 1; line <= 20; ++line)
        lines += QStringLiteral("# line %1\n").arg(line);
    for (const char *name : {"/lists.cmake", "/other.cmake"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.toUtf8());
    }
    struct Case {
        const char *output;
        const char *opened; // the file the caret goes to, with its line
        int line;
        bool overlay;
    } cases[] = {
        {"CMake Error at other.cmake:2 (x):\nCMake Error at CMakeLists.txt:12 (project):\n", "/lists.cmake", 12, false},
        {"CMake Error at other.cmake:7 (x):\nCMake Error at nowhere:0:\nFATAL ERROR: Unable to parse input tree\n",
         "/other.cmake", 7, true},
    };
    for (const Case &each : cases) {
        // Clears the editors of the previous row, because the checks below ask whether a file is
        // open at all.
        arm->closeAllEditors();
        QFile overlay(folder + "/app.overlay");
        ASSERT_TRUE(overlay.open(QIODevice::WriteOnly));
        // The overlay stays empty but has to exist in both rows, so that whether it opens depends
        // on the output alone.
        overlay.close();
        QFile script(folder + "/fail.sh");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The output sits between single quotes as the format of printf, so its line breaks are
        // passed on as they are. A row must contain neither a single quote nor a percent sign,
        // which the shell or printf would take for its own. The exit code 1 is what makes the load
        // fail.
        script.write(QByteArray("printf '") + each.output + "'\nexit 1\n");
        script.close();
        QFile solution(folder + "/cm.duz");
        ASSERT_TRUE(solution.open(QIODevice::WriteOnly));
        // The command names fail.sh without a folder, so it is only found when it runs in the
        // folder of the solution.
        solution.write("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"cm\" load_command=\"sh fail.sh\" "
                       "cmakelists_file_name=\"lists.cmake\" dts_overlay_file_name=\"app.overlay\"/>\n");
        solution.close();
        const QString text = boxTextOf([&] { arm->openSolution(solution.fileName(), true); });
        EXPECT_TRUE(
            text.startsWith("Can't load project file|The project file '" + solution.fileName() + "' is invalid."))
            << text.toStdString();
        CodeEdit *opened = arm->findCodeEdit(Path(folder + each.opened), 0);
        ASSERT_NE(opened, nullptr) << each.opened;
        EXPECT_EQ(opened->caretPosition().line + 1, each.line);
        EXPECT_TRUE(opened->lines.lineFlags(each.line - 1) & CodeEditLine::ErrorMark) << each.opened;
        EXPECT_EQ(arm->findCodeEdit(Path(folder + "/app.overlay"), 0) != nullptr, each.overlay) << each.opened;
    }
}

// A load keeps the display off; a box it shows lets the window paint behind it again.
TEST_F(SolutionsTest, TheWindowPaintsBehindABoxThatALoadShows)
{
    arm->show();
    const QString bad = work.path() + "/hello/bad.duz";
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE Something_Else>\n<solution Name=\"bad\"/>\n");
    file.close();
    bool paintsBehind = false;
    // Does not use boxTextOf, because the state of the window has to be read while the box is
    // still open.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            paintsBehind = arm->updatesEnabled();
            saveWindowScreenshot(arm.get());
            box->close();
        }
    });
    poll.start(10);
    arm->openSolution(bad, true);
    EXPECT_TRUE(paintsBehind);
    EXPECT_TRUE(arm->updatesEnabled());
    // The counterpart: with no modal box in the way, switching the display off really stops the
    // painting. It is switched on again before the window is taken down.
    arm->setDisplayEnabled(false);
    EXPECT_FALSE(arm->updatesEnabled()) << "without a box the display stays off";
    arm->setDisplayEnabled(true);
}

TEST_F(SolutionsTest, AProjectFileChangedOnDiskIsOfferedForReloadOnceInEditingMode)
{
    arm->openSolution(example(), true);
    QFile file(example());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A time one minute ahead is sure to differ from the one noted at the open, even where the
    // file system stores times coarsely. Qt sets the time through the file handle, so the file has
    // to be open for it.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();

    // Outside mode 0 nothing is asked, and the change is not used up either: the same check asks
    // as soon as the mode is back to 0.
    arm->mode = 2;
    EXPECT_EQ(boxTextOf([&] { arm->checkProjectChanged(); }), "");
    arm->mode = 0;
    // No (the box closed): asked once only.
    EXPECT_EQ(boxTextOf([&] { arm->checkProjectChanged(); }),
              "Project modified externally|The project file been modified externally.\n\n"
              "Do you want to re-load the project?");
    EXPECT_EQ(boxTextOf([&] { arm->checkProjectChanged(); }), "");

    // Yes re-loads it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moved on again, to two minutes ahead, since the earlier change has been asked about already
    // and would not be offered a second time.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    file.close();
    QSignalSpy loaded(arm.get(), &CorvelWindow::solutionLoaded);
    EXPECT_NE(boxTextOf([&] { arm->checkProjectChanged(); }, QMessageBox::Yes), "");
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(arm->solutionFileName, example());
}

// File > New's editor has a title and no file: closing the solution asks about it before the session
// is written, and Cancel keeps the solution open with its session file untouched.
TEST_F(SolutionsTest, ClosingAsksAboutAModifiedUntitledEditorBeforeTheSessionIsSaved)
{
    arm->openSolution(example(), true);
    const QString session = work.path() + "/hello/hello.dus";
    // The example brings a session file along, so it is removed first. Its existence then shows
    // whether a close has written one.
    ASSERT_TRUE(QFile::remove(session));
    arm->newBlankFile();
    CodeEdit *untitled = arm->codeEdits().last();
    untitled->insertTextAtCaret("draft");
    ASSERT_TRUE(untitled->isModified());
    const QString question = "Do you want to save the changes made to " + untitled->filePath().toString() + "?|";

    QString shown;
    // The answer is arranged before the close, which blocks in the question until it is answered.
    answer("Cancel", &shown);
    arm->closeSolution();
    EXPECT_EQ(shown, question);
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_FALSE(QFile::exists(session)) << "nothing is saved before the answer";

    // No: the session is saved; the editors' own close then lets the draft go unsaved.
    shown.clear();
    answer("No", &shown);
    const auto keptAsk = CorvelWindow::askSaveFiles;
    // Replaces the window class's shared question about unsaved files for the length of one close.
    // No assertion stands between the change and its reversal, so the replacement cannot be left
    // behind for later tests.
    CorvelWindow::askSaveFiles = [](QWidget *, const QStringList &) { return 2; };
    arm->closeSolution();
    CorvelWindow::askSaveFiles = keptAsk;
    EXPECT_EQ(shown, question);
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_TRUE(QFile::exists(session));
}

TEST_F(SolutionsTest, ASessionThatCannotBeWrittenIsAskedAbout)
{
    arm->openSolution(example(), true);
    // A folder in the way: the file cannot take its name.
    const QString session = work.path() + "/hello/hello.dus";
    QFile::remove(session);
    // Turns the name of the session file into a folder. The subfolder keeps it from being empty,
    // so it cannot simply be removed or replaced by a file.
    ASSERT_TRUE(QDir().mkpath(session + "/blocked"));
    const QString asked = "Cannot save session file|Cannot open " + session + " for writing.";

    EXPECT_EQ(boxTextOf([&] { arm->closeSolution(); }, QMessageBox::Cancel), asked);
    EXPECT_EQ(boxTitle, "");
    EXPECT_EQ(arm->solutionFileName, example());
    EXPECT_EQ(arm->activeProjectCombo->count(), 2);

    // Ignore closes the solution without a session, while Cancel above kept it open with both of
    // its projects. The folder in the way is left as it was in either case.
    EXPECT_EQ(boxTextOf([&] { arm->closeSolution(); }, QMessageBox::Ignore), asked);
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_TRUE(QFileInfo(session).isDir());
}

// "linked.duz" with its project "Top", importing "part/part.duz" with its project "Piece".
void writeLinkedSolution(const QTemporaryDir &work)
{
    // The fatal assertions of GoogleTest need a function that returns void, and they leave only
    // this helper: a test that calls it carries on.
    ASSERT_TRUE(QDir().mkpath(work.path() + "/part"));
    writeTestFile(work, "part/part.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Part\" target=\"8\" version=\"2\">\n"
                  "  <project Name=\"Piece\"/>\n</solution>\n");
    writeTestFile(work, "linked.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"linked\" target=\"8\" version=\"2\">\n"
                  "  <project Name=\"Top\"/>\n  <import file_name=\"part/part.duz\"/>\n</solution>\n");
}

// Yes to "Solution has changed" writes every modified solution file: a linked solution lives in its
// own file, which the root's only names, with the explorer and without one.
TEST_F(SolutionsTest, YesToTheChangedSolutionQuestionSavesALinkedSolutionInItsOwnFile)
{
    const QString root = work.path() + "/linked.duz";
    const QString part = work.path() + "/part/part.duz";
    writeLinkedSolution(work);
    const QString asked = "Solution has changed|Do you want to save the changes made to the current solution?";
    // Looks the project up by name on every call, as opening the solution again makes new
    // elements. It also asserts that the rename has marked the solution as modified, without which
    // no question would come.
    auto renamePiece = [&](const char *from, const char *to) {
        StandardProjectSystem *system = arm->projectSystem();
        ProjectElement *piece = system ? system->findProject(QLatin1String(from)) : nullptr;
        ASSERT_NE(piece, nullptr);
        system->renameElement(piece, QLatin1String(to));
        ASSERT_TRUE(system->isSolutionModified());
    };

    // As start-up makes it.
    arm->createProjectExplorer();
    arm->openSolution(root, true);
    ASSERT_FALSE(projectWindow.isNull());
    renamePiece("Piece", "Renamed");
    EXPECT_EQ(boxTextOf([&] { arm->closeSolution(); }, QMessageBox::Yes), asked);
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_TRUE(readWholeFile(part).contains("Name=\"Renamed\"")) << readWholeFile(part).constData();

    arm->openSolution(root, true);
    // The second round runs without an explorer. The guarded pointer turns null with the deletion,
    // so nothing keeps pointing to the old window.
    delete projectWindow.data();
    renamePiece("Renamed", "Again");
    // The shared helper answers by the button's text, and that button's answer stands.
    QString shown;
    answer("&Yes", &shown);
    // Asks directly and does not close, so that the project system is still there for the check
    // that saving has cleared the modified mark.
    EXPECT_TRUE(arm->querySaveSolution());
    EXPECT_EQ(shown, "Solution has changed|");
    EXPECT_TRUE(readWholeFile(part).contains("Name=\"Again\"")) << readWholeFile(part).constData();
    EXPECT_FALSE(arm->projectSystem()->isSolutionModified());
}

// A project's file is found by its path, else by the name it is listed under in any case; a listed
// file that is not on disk is found but not there.
TEST_F(SolutionsTest, AProjectFileIsLocatedByItsPathOrByItsListedName)
{
    arm->openSolution(example(), true);
    ASSERT_NE(arm->projectSystem(), nullptr);
    const QString app = QDir(work.path() + "/hello/app").absolutePath();
    // The file goes from the disk but stays listed in the project, which is the case of being
    // found but not there.
    ASSERT_TRUE(QFile::remove(app + "/counter.cpp"));
    ProjectElement *format = arm->projectSystem()->findProject("ValueFormat");
    ASSERT_NE(format, nullptr);
    // A null element searches the whole solution, another one only what lies below it, so main.c
    // is not found under ValueFormat. The returned path tells the two kinds of failure apart:
    // "counter.cpp" gives false with a path, "absent.c" gives false with an empty one.
    const struct {
        ProjectElement *below;
        const char *configuration;
        QString file;
        bool located;
        QString found;
    } cases[] = {
        {nullptr, "", app + "/main.c", true, app + "/main.c"},
        {nullptr, "Release", "MAIN.C", true, app + "/main.c"},
        {nullptr, "", "counter.cpp", false, app + "/counter.cpp"},
        {format, "", app + "/main.c", false, ""},
        {nullptr, "", "absent.c", false, ""},
    };
    for (const auto &c : cases) {
        // Made anew for each row, so a path from the row before cannot pass for a result.
        Path found;
        EXPECT_EQ(arm->locateProjectFile(c.below, QLatin1String(c.configuration), Path(c.file), found), c.located)
            << c.file.toStdString();
        EXPECT_EQ(found.toString(), c.found) << c.file.toStdString();
    }
}

// The configurations edited, and the folder the open-file commands start in, are those of the active
// project, one of a linked solution too.
TEST_F(SolutionsTest, TheConfigurationsEditorOpensOnTheActiveProjectsSolution)
{
    writeLinkedSolution(work);
    arm->openSolution(work.path() + "/linked.duz", true);
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    ProjectElement *piece = system->findProject(QStringLiteral("Piece"));
    ASSERT_NE(piece, nullptr);
    // Makes sure that the two projects belong to different solutions. If they shared one, the
    // comparisons below would hold whichever project was active.
    ASSERT_NE(StandardProjectSystem::solutionOf(piece), system->solution);
    ProjectElement *shown = nullptr;
    // Opens the editor, notes the solution it shows while it is up and lets the helper close it.
    // The variable is reset first, so an editor that does not appear gives null and not the
    // previous answer.
    const auto editedSolution = [&] {
        shown = nullptr;
        closeWhenShown([&](QWidget *box) {
            if (auto *editor = qobject_cast<ConfigurationEditor *>(box))
                shown = editor->solution();
        });
        arm->editProjectConfigurations();
        return shown;
    };
    arm->setActiveProject(QStringLiteral("Top"));
    EXPECT_EQ(editedSolution(), system->solution);
    arm->setActiveProject(QStringLiteral("Piece"));
    ASSERT_EQ(arm->activeProjectName(), system->projectName(piece));
    EXPECT_EQ(editedSolution(), StandardProjectSystem::solutionOf(piece));
    // The open-file commands start in that project's folder too.
    EXPECT_EQ(QDir(arm->fileDialogStartDirectory()).canonicalPath(), QDir(work.path() + "/part").canonicalPath());
}

TEST_F(SolutionsTest, OpenFileCommandsStartInTheEditorsTheActiveProjectsOrTheHomeFolder)
{
    EXPECT_EQ(arm->fileDialogStartDirectory(), qEnvironmentVariable("HOME"));
    arm->openSolution(example(), true);
    const QString root = work.path() + "/hello";
    EXPECT_EQ(QDir(arm->fileDialogStartDirectory()).canonicalPath(), QDir(root + "/app").canonicalPath());
    arm->setActiveProject("ValueFormat");
    EXPECT_EQ(QDir(arm->fileDialogStartDirectory()).canonicalPath(), QDir(root + "/format").canonicalPath());
    // An open editor takes precedence over the active project: the folder is now board, although
    // ValueFormat is still the active project.
    arm->openTextFile(Path(root + "/board/flash_placement.xml"));
    EXPECT_EQ(arm->fileDialogStartDirectory(), root + "/board");
}

TEST_F(SolutionsTest, SessionSettingsAndTheSessionFileName)
{
    QSignalSpy changed(arm.get(), &CorvelWindow::sessionSettingChanged);
    arm->setSessionSetting("a", "1");
    // A key that begins with the other one, to show that settings are matched by the whole name
    // and not by its start.
    arm->setSessionSetting("ab", "2");
    // The same value once more is no change, so three calls give only two signals.
    arm->setSessionSetting("a", "1");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(arm->sessionSetting("a", "-"), "1");
    EXPECT_EQ(arm->sessionSetting("ab", "-"), "2");
    EXPECT_EQ(arm->sessionSetting("b", "-"), "-");
    // Settings are kept as "name=value" strings, as the list below shows. "a=x=y" has to be split
    // at its first equals sign to give back "x=y".
    arm->setSessionSetting("a", "x=y");
    EXPECT_EQ(arm->sessionSetting("a", "-"), "x=y");
    EXPECT_EQ(changed.count(), 3);
    // Removing a name that is not there does nothing, and removing a real one sends no signal, so
    // the count stays at 3.
    arm->removeSessionSetting("zz");
    arm->removeSessionSetting("a");
    EXPECT_EQ(arm->sessionSettings, (QStringList{"ab=2"}));
    EXPECT_EQ(changed.count(), 3);

    // Only the last suffix is exchanged; the dot inside "demo.board" stays.
    EXPECT_EQ(CorvelWindow::sessionFileName("/work/x/demo.board.duz"), "/work/x/demo.board.dus");
    EXPECT_EQ(CorvelWindow::sessionFileName("/work/blinky/blinky.duz"), "/work/blinky/blinky.dus");
    // Read from the file itself, as no solution is open in this test. An empty path gives 0.
    EXPECT_EQ(CorvelWindow::solutionTarget(example()), 8);
    EXPECT_EQ(CorvelWindow::solutionTarget(QString()), 0);
}

TEST_F(SolutionsTest, AnOpenedSolutionIsKeptInTheProjectHistoryWhichTheReopenActionFollows)
{
    // The history is kept in the settings, so entries from earlier runs have to go before the
    // action can be expected to be disabled.
    arm->projectHistoryList()->clear();
    auto *reopen = registeredAction("ProjectReload");
    ASSERT_NE(reopen, nullptr);
    EXPECT_FALSE(reopen->isEnabled());
    EXPECT_EQ(reopen->text(), "Project");

    QSignalSpy recent(arm.get(), &CorvelWindow::recentSolutionsChanged);
    arm->openSolution(example(), true);
    ASSERT_EQ(arm->projectHistoryList()->count(), 1);
    const Bookmark entry = arm->projectHistoryList()->entries().first();
    EXPECT_EQ(entry.url(), example());
    EXPECT_EQ(entry.title(), "hello");
    // The same 8 that solutionTarget gives for this file.
    EXPECT_EQ(entry.rating(), 8);
    EXPECT_FALSE(entry.lastClosed().isValid());
    EXPECT_GE(recent.count(), 1);
    EXPECT_TRUE(reopen->isEnabled());
    EXPECT_EQ(reopen->text(), "hello");

    // Closing marks the entry closed, and both survive in the settings.
    arm->closeSolution();
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    HistoryManager::saveAll();
    // A second manager on the same settings key reads what saveAll has just written, so the checks
    // are about the stored form and not the list in memory.
    const HistoryManager kept(QStringLiteral("Environment/Project History"), 0);
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.entries().first().title(), "hello");
    EXPECT_EQ(kept.entries().first().rating(), 8);
    EXPECT_TRUE(kept.entries().first().lastClosed().isValid());

    arm->openLastProject();
    EXPECT_EQ(arm->solutionFileName, example());
    arm->closeSolution();
    // With an empty history there is nothing to open again: the call leaves the window without a
    // solution and the action is disabled.
    arm->projectHistoryList()->clear();
    arm->openLastProject();
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_FALSE(reopen->isEnabled());
}

TEST_F(SolutionsTest, AnUnreadableSolutionLeavesTheProjectHistory)
{
    const QString gone = work.path() + "/gone/gone.duz";
    arm->projectHistoryList()->clear();
    arm->projectHistoryList()->addBookmark(Bookmark(example(), -1, -1, "hello", 0));
    // Added last, so it is the entry the action names. When its load fails and it is dropped, the
    // action falls back to the remaining "hello".
    arm->projectHistoryList()->addBookmark(Bookmark(gone, -1, -1, "gone", 0));
    auto *reopen = registeredAction("ProjectReload");
    EXPECT_EQ(reopen->text(), "gone");

    const QString text = boxTextOf([&] { arm->openSolution(gone, true); });
    EXPECT_EQ(text, "Can't load project file|The project file '" + gone + "' cannot be read.");
    ASSERT_EQ(arm->projectHistoryList()->count(), 1);
    EXPECT_EQ(arm->projectHistoryList()->entries().first().url(), example());
    EXPECT_EQ(reopen->text(), "hello");
    EXPECT_TRUE(reopen->isEnabled());
}

TEST_F(SolutionsTest, FilesOpenedInTextEditorsAreVisitsOfTheFileHistoryWhileTheDisplayIsOn)
{
    HistoryManager *files = arm->fileHistoryList();
    files->clear();
    const QString main = work.path() + "/hello/app/main.c";
    const QString other = work.path() + "/hello/hello.duz";
    ASSERT_NE(arm->openTextFile(Path(main)), nullptr);
    ASSERT_NE(arm->openTextFile(Path(other)), nullptr);
    // Focusing an open file again brings it forward.
    ASSERT_NE(arm->openTextFile(Path(main)), nullptr);
    QStringList visited;
    for (const Bookmark &entry : files->bookmarksSortedBy(7, 9999))
        visited.append(entry.url());
    // Three opens leave two entries, with main.c in front because it was visited last.
    EXPECT_EQ(visited, (QStringList{main, other}));
    HistoryManager::saveAll();
    EXPECT_EQ(HistoryManager(QStringLiteral("Environment/File History"), 0).count(), 2);

    files->clear();
    // With the display off, as it is during a load, the same open leaves no entry, so editors
    // brought back by a session do not count as visits.
    arm->setDisplayEnabled(false);
    ASSERT_NE(arm->openTextFile(Path(main)), nullptr);
    EXPECT_EQ(files->count(), 0);
    arm->setDisplayEnabled(true);
}

} // namespace

TEST_F(SolutionsTest, TheExplorersRowsAreMadeAsAStepOfTheLoad)
{
    // The pointer is not kept here: the window is handed over as parent, and tests that need the
    // explorer reach it through projectWindow.
    new ProjectWindow(arm.get());
    arm->openSolution(example(), true);
    const QString log = arm->buildLog->allText();
    // The explorer reads and shows the solution before the session is restored.
    const int rows = log.indexOf("\nPreparing solution 'hello'\n  Preparing project '");
    // This has to be checked by itself, since an absent text gives -1 and would pass the
    // comparison of positions below.
    EXPECT_GE(rows, 0) << log.toStdString();
    EXPECT_LT(rows, log.indexOf("\nRestoring state from previous session\n")) << log.toStdString();
    EXPECT_EQ(arm->buildLog->groupItem(), nullptr) << "every group is closed";
}

TEST_F(SolutionsTest, ExistingFilesChosenByTheUserJoinTheActiveProject)
{
    new ProjectWindow(arm.get());
    arm->openSolution(example(), true);
    arm->setActiveProject("Hello");
    const QString file = work.path() + "/hello/app/extra.c";
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    QString caption, directory;
    // The step runs while the file dialog is up. It records the caption and the folder, then
    // chooses the file by its bare name, which works because the dialog already starts in the
    // project's folder.
    ModalSteps steps({[&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(chooser, nullptr);
        caption = chooser->windowTitle();
        directory = chooser->directory().canonicalPath();
        enterFileName(chooser, "extra.c");
        // Called by name through the meta-object, because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(chooser, "accept");
    }});
    arm->addExistingFileToActiveProject();
    EXPECT_EQ(caption, "Add Existing Items");
    EXPECT_EQ(directory, QDir(work.path() + "/hello/app").canonicalPath()) << "the project's folder";
    QStringList names;
    for (Q3ListViewItem *row = projectWindow->activeProjectItem()->firstChild(); row; row = row->nextSibling())
        names << row->text(0);
    EXPECT_TRUE(names.contains("extra.c")) << names.join(',').toStdString();
    arm->addExistingItems(nullptr); // no item: no question
}

// The host window takes its own and unmarked solutions, expanding their templated projects from the
// window's templates, and refuses a target solution.
TEST_F(SolutionsTest, TheHostWindowOpensHostSolutionsWithItsTemplatesAndRefusesTargetOnes)
{
    arm.reset();
    window = std::make_unique<GCCHostCorvelWindow>(
        &macros, QStringLiteral(QUENMARK_SOURCE_DIR "/toolchain/gcc/templates/host_project_templates.xml"));
    window->setDisplayEnabled(true);
    new ProjectWindow(window.get());
    // The target is a ready piece of markup with its own leading space, put in right after the
    // name: " target=\"15\"" gives a marked solution and an empty string an unmarked one.
    const auto write = [&](const QString &name, const char *target) {
        const QString path = work.path() + "/" + name + ".duz";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"") + name.toUtf8() + "\"" + target +
                   " version=\"2\">\n  <project Name=\"app\" template_name=\"HOST_EXE\"/>\n</solution>\n");
        return path;
    };
    for (const char *target : {"", " target=\"15\""}) {
        const QString host = write(QStringLiteral("host"), target);
        // An empty text means that no box appeared, so the load went through without complaint.
        EXPECT_EQ(boxTextOf([&] { window->openSolution(host, true); }), QString()) << target;
        ASSERT_EQ(window->solutionFileName, host) << target;
        StandardProjectSystem *system = window->projectSystem();
        ProjectElement *app = system->findProject(system->solution, QStringLiteral("app"));
        ASSERT_NE(app, nullptr);
        // The project in the file has no children of its own, so a "Source Files" folder can only
        // come from expanding HOST_EXE with the templates given to the window.
        QStringList children;
        for (ProjectElement *child = StandardProjectSystem::firstChildElement(app); child;
             child = StandardProjectSystem::nextSiblingElement(child))
            children << StandardProjectSystem::elementName(child);
        EXPECT_TRUE(children.contains("Source Files")) << "made from the window's host template: "
                                                       << children.join(',').toStdString();
    }
    const QString cross = write(QStringLiteral("cross"), " target=\"8\"");
    const QString text = boxTextOf([&] { window->openSolution(cross, true); });
    EXPECT_TRUE(text.contains("unsupported solution target")) << text.toStdString();
    // The host solution was closed before the refused one was read.
    EXPECT_TRUE(window->solutionFileName.isEmpty());
}

// The explorer keeps its open branches in the session file under the element "Project".
TEST_F(SolutionsTest, TheExplorersOpenBranchesAreKeptInTheSessionUnderProject)
{
    arm->createProjectExplorer();
    ASSERT_FALSE(projectWindow.isNull());
    arm->openSolution(example(), true);
    Q3ListViewItem *solution = projectWindow->listView()->firstChild();
    ASSERT_NE(solution, nullptr);
    solution->setOpen(true);
    ASSERT_TRUE(arm->saveSession());

    QFile file(work.path() + "/hello/hello.dus");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement session = document.documentElement();
    QStringList names;
    // Goes through the direct children only, since the explorer's element is expected right below
    // the root of the session.
    for (QDomElement e = session.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    EXPECT_TRUE(names.contains("Project")) << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains("ProjectExplorer"));
    EXPECT_FALSE(session.firstChildElement("Project").firstChildElement("ProjectSessionItem").isNull());

    arm->closeSolution();
    arm->openSolution(example(), true);
    // The row has to be fetched again: the earlier pointer belongs to the solution that was just
    // closed.
    solution = projectWindow->listView()->firstChild();
    ASSERT_NE(solution, nullptr);
    EXPECT_TRUE(solution->isOpen()) << "the branch comes back from the element";
}
