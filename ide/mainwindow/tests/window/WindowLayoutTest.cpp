// The main window's window groups and layout commands: showing, hiding, toggling and focusing
// windows wherever they sit, mirroring the layout, moving editors between the editor groups, full
// screen, and the window state saved and restored.
#include "GroupEditorsTest.h"

#include <mainwindow/MainWindowGlobals.h>

#include <editor/documents/Edit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/HUD.h>
#include <gui/groups/LayoutPerspectives.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/q3/Q3Action.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/splitter/CorvelSplitter.h>
#include <base/core/Settings.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <WindowScreenshot.h>

namespace {

// A dock window with as little as the layout needs: a caption, a way to take the focus and a
// default site that a test can choose.
class Dock : public CorvelDockWindow
{
public:
    Dock(const QString &caption, QWidget *parent) : CorvelDockWindow(caption, QIcon(), caption.toLatin1(), parent, nullptr)
    {
        // Without a focus policy an empty dock could not hold the focus, and the tests that call
        // focusWindow() on one would find nothing focused in it.
        setFocusPolicy(Qt::StrongFocus);
    }
    // Gives the same answer for whichever argument it gets. ResetLayout changes site to steer
    // where the dock is sent.
    QString defaultDockSite(const QString &) override { return site; }
    QString site = QStringLiteral("*DockLeftTop");
};

struct WindowLayoutTest : GroupEditorsTest {
    // Creates a dock as a child of the window and puts it into the group, by default as the active
    // page. The pointer returned is for looking at; the test must not delete it.
    Dock *dock(const char *caption, WindowGroup *group, int state = WindowGroup::Active)
    {
        auto *d = new Dock(QLatin1String(caption), window.get());
        group->addWidget(d, state);
        return d;
    }
};

} // namespace

// Fixes the object names of the ten groups and the splitter each one sits in. The names are also
// what perspectives store as a window's group, as in "DockBottomRight", so renaming one would
// affect stored layouts.
TEST_F(WindowLayoutTest, TenGroupsStartHiddenInTheirSplitters)
{
    struct Case {
        WindowGroup *group;
        const char *name, *splitter;
    } cases[] = {
        {window->leftTopGroup, "DockLeftTop", "Left Splitter"},
        {window->leftMiddleGroup, "DockLeftMiddle", "Left Splitter"},
        {window->leftBottomGroup, "DockLeftBottom", "Left Splitter"},
        {window->editLeftGroup, "DockEditLeft", "Edit Splitter"},
        {window->editRightGroup, "DockEditRight", "Edit Splitter"},
        {window->bottomGroup, "DockBottom", "Bottom Splitter"},
        {window->bottomRightGroup, "DockBottomRight", "Bottom Splitter"},
        {window->rightTopGroup, "DockRightTop", "Right Splitter"},
        {window->rightMiddleGroup, "DockRightMiddle", "Right Splitter"},
        {window->rightBottomGroup, "DockRightBottom", "Right Splitter"},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.group, nullptr) << c.name;
        EXPECT_EQ(c.group->objectName(), c.name);
        EXPECT_EQ(c.group->parent()->objectName(), c.splitter) << c.name;
        // isHidden() is used because the window itself has not been shown: isVisible() would be
        // false for every group and prove nothing.
        EXPECT_TRUE(c.group->isHidden()) << c.name;
        // The left editor group is the one exception; it keeps its place when it is empty.
        EXPECT_EQ(c.group->hidesWhenEmpty(), c.group != window->editLeftGroup) << c.name;
    }
}

// Separates showing from focusing. showWindow() brings a page to the front and opens the splitters
// around it while the focus stays in the editor; focusWindow() moves the focus as well, unless
// autoFocus is off.
TEST_F(WindowLayoutTest, ShowingWithoutFocusLeavesTheFocusWhereItWas)
{
    showWindow();
    Dock *first = dock("Output", window->bottomGroup);
    Dock *second = dock("Terminal", window->bottomGroup);
    // Hidden first, so that showing it later has to open the page again and not merely bring it
    // forward.
    window->hideWindow(second);
    CodeEdit *edit = editor(window->editLeftGroup);
    window->focusWindow(edit);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    window->showWindow(second);
    EXPECT_EQ(window->bottomGroup->currentWidget(), second);
    EXPECT_TRUE(window->bottomSplitter->isVisible()) << "the splitters on the way are shown";
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // With the flag off focusWindow() does not even change the page in front, so Terminal stays
    // there although Output was asked for.
    window->autoFocus = false;
    window->focusWindow(first);
    EXPECT_EQ(window->bottomGroup->currentWidget(), second) << "no automatic focus: nothing moves";
    window->autoFocus = true;
    window->focusWindow(first);
    EXPECT_EQ(window->bottomGroup->currentWidget(), first);
    // The focus may be on the dock itself or on a widget inside it, and both count as the dock
    // having it.
    EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == first);
    EXPECT_EQ(window->focusedWindowGroup(), window->bottomGroup);
    // With false the answer is the window that has the focus, here the dock; with true it is the
    // editor, even while the focus is elsewhere.
    EXPECT_EQ(window->currentWindow(false), first);
    EXPECT_EQ(window->currentWindow(true), edit);
    // A group passed in place of a page counts as its own group.
    EXPECT_EQ(window->windowGroupOf(window->bottomGroup), window->bottomGroup);
    saveWindowScreenshot(window.get());

    window->toggleWindow(first);
    // openIndex() is negative for a page that is not open, although the page still belongs to the
    // group. That is how the tests here tell hidden from shown.
    EXPECT_LT(window->bottomGroup->openIndex(first), 0) << "toggled off";
    window->toggleWindow(first);
    EXPECT_GE(window->bottomGroup->openIndex(first), 0) << "toggled on again";
    EXPECT_EQ(window->bottomGroup->currentWidget(), first);
    window->setVisible(second, false);
    EXPECT_LT(window->bottomGroup->openIndex(second), 0);

    QLineEdit loose;
    window->hideWindow(&loose);
    // Null is a permitted argument for both of these calls.
    window->showWindow(nullptr, true);
    window->focusWindow(nullptr);
    EXPECT_TRUE(loose.isHidden()) << "a widget outside every group is hidden directly";
}

// Both windows are shown and then hidden, which leaves two empty groups. The left editor group
// must remain and the other disappear, in line with their hidesWhenEmpty() values.
TEST_F(WindowLayoutTest, EditorLeftGroupStaysWhenEmptyOthersHide)
{
    showWindow();
    CodeEdit *edit = editor(window->editLeftGroup);
    Dock *d = dock("Symbols", window->rightTopGroup);
    window->showWindow(edit);
    window->showWindow(d);
    ASSERT_TRUE(window->rightTopGroup->isVisible());
    window->hideWindow(edit);
    window->hideWindow(d);
    EXPECT_TRUE(window->editLeftGroup->isVisible());
    EXPECT_FALSE(window->rightTopGroup->isVisible());
}

// Close Window with the focus in a dock window hides it through its own hide command and gives the
// focus back to the current document.
TEST_F(WindowLayoutTest, ClosingTheFocusedDockWindowHidesItThroughItsHideCommand)
{
    showWindow();
    // Connects the actions to the window; the close command activated below has to reach it.
    window->makeConnections();
    Dock *output = dock("Output", window->bottomGroup);
    CodeEdit *edit = editor(window->editLeftGroup);
    window->focusWindow(output);
    QApplication::processEvents();
    ASSERT_TRUE(output->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == output);
    // Watches the dock's own hide action. A count of 1 shows that the command went through it,
    // which the hidden page alone would not tell.
    QSignalSpy hidden(output->hideAction(), SIGNAL(activated()));

    action("WindowCloseFocused")->activate();
    QApplication::processEvents();
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_LT(window->bottomGroup->openIndex(output), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// Each left group changes places with the right group at the same height: top with top, middle
// with middle. The bottom groups and the editor groups are not touched.
TEST_F(WindowLayoutTest, ReverseLayoutMirrorsLeftAndRightGroupsOnly)
{
    showWindow();
    Dock *left = dock("Project", window->leftTopGroup);
    // A second page behind the first, to see that the order of front and back survives the move
    // between groups.
    Dock *leftBehind = dock("Files", window->leftTopGroup, WindowGroup::Background);
    Dock *rightMiddle = dock("Symbols", window->rightMiddleGroup);
    Dock *bottom = dock("Output", window->bottomGroup);
    Dock *bottomRight = dock("Watch", window->bottomRightGroup);
    CodeEdit *edit = editor(window->editLeftGroup);
    // Puts Project in front of Files, so there is a known front page to look for after the move.
    window->showWindow(left);

    window->reverseLayout();
    EXPECT_EQ(window->windowGroupOf(left), window->rightTopGroup);
    EXPECT_EQ(window->windowGroupOf(leftBehind), window->rightTopGroup);
    EXPECT_EQ(window->windowGroupOf(rightMiddle), window->leftMiddleGroup);
    EXPECT_EQ(window->windowGroupOf(bottom), window->bottomGroup);
    EXPECT_EQ(window->windowGroupOf(bottomRight), window->bottomRightGroup);
    EXPECT_EQ(window->windowGroupOf(edit), window->editLeftGroup);
    EXPECT_EQ(window->rightTopGroup->currentWidget(), left) << "the front page stays in front";
    EXPECT_GE(window->rightTopGroup->openIndex(leftBehind), 0) << "a shown page stays shown";
    QApplication::processEvents();
    EXPECT_TRUE(window->rightTopGroup->isVisible()) << "the group of a front page is shown";
    saveWindowScreenshot(window.get(), "reversed");

    // Mirroring twice has to give back the first arrangement, including the page in front.
    window->reverseLayout();
    EXPECT_EQ(window->windowGroupOf(left), window->leftTopGroup);
    EXPECT_EQ(window->windowGroupOf(rightMiddle), window->rightMiddleGroup);
    EXPECT_EQ(window->leftTopGroup->currentWidget(), left);
}

// The command acts on the editor that has the focus. From the left group it goes to the right and
// from the right to the left; an editor in any other group goes to the left.
TEST_F(WindowLayoutTest, MoveOppositeSendsTheFocusedEditorAcross)
{
    showWindow();
    CodeEdit *edit = editor(window->editLeftGroup);
    Dock *d = dock("Output", window->bottomGroup);
    // The focus is in a dock while an editor is open, so the command has nothing to move.
    window->focusWindow(d);
    window->windowMoveOpposite();
    EXPECT_EQ(window->windowGroupOf(edit), window->editLeftGroup) << "the focus is not in an editor";

    window->focusWindow(edit);
    window->windowMoveOpposite();
    EXPECT_EQ(window->windowGroupOf(edit), window->editRightGroup);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    window->windowMoveOpposite();
    EXPECT_EQ(window->windowGroupOf(edit), window->editLeftGroup);

    // An unusual place for an editor, used to reach the case that is neither left nor right.
    window->bottomRightGroup->addWidget(edit, WindowGroup::Focused);
    window->focusWindow(edit);
    window->windowMoveOpposite();
    EXPECT_EQ(window->windowGroupOf(edit), window->editLeftGroup) << "from anywhere else to the left group";
}

TEST_F(WindowLayoutTest, SwitchPreviousFocusesTheLastFocusedEditor)
{
    showWindow();
    // The window keeps its list of focused editors from focus events it sees as an application
    // filter, so the filter has to be in place before the first editor is focused.
    QApplication::instance()->installEventFilter(window.get());
    CodeEdit *first = editor(window->editLeftGroup);
    window->focusWindow(first);
    window->windowSwitchPreviousClicked();
    EXPECT_EQ(QApplication::focusWidget(), first) << "one editor: nothing happens";

    CodeEdit *second = editor(window->editRightGroup);
    window->focusWindow(second);
    window->focusWindow(first);
    QApplication::processEvents();
    // The list runs from the most recent to the oldest: second was focused before first, so first
    // heads it.
    EXPECT_EQ(window->editorActivationList().first(), first);
    window->windowSwitchPreviousClicked();
    EXPECT_EQ(QApplication::focusWidget(), first) << "the most recently focused editor";
    // Taken off again while the window still exists.
    QApplication::instance()->removeEventFilter(window.get());
}

// Follows the window into full screen and out by both ways, the item in the menu bar and
// exitFullScreenMode(). The status bar is hidden on the way in, and on the way out the setting
// decides whether it returns.
TEST_F(WindowLayoutTest, FullScreenAddsTheExitItemAndHidesTheStatusBar)
{
    showWindow();
    window->viewFullScreenToggled(true);
    saveWindowScreenshot(window.get());
    EXPECT_TRUE(action("ViewFullScreen")->isOn());
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(window->corvelStatusBar->isHidden());
    EXPECT_NE(window->exitFullScreenMenuId, 0x12345678);
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_TRUE(window->menuBar()->actions().first()->text().isEmpty());
    // The window is already in full screen. A repeated call must not put a second exit item beside
    // the first.
    window->viewFullScreenToggled(true);
    EXPECT_EQ(window->menuBar()->actions().size(), 1) << "one exit item at a time";

    // Changed while in full screen, so the value has to be read on the way out, not remembered
    // from the way in.
    setSetting("Environment/Status Bar", "No");
    window->menuBar()->actions().first()->trigger();
    EXPECT_FALSE(action("ViewFullScreen")->isOn());
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->actions().isEmpty());
    EXPECT_TRUE(window->corvelStatusBar->isHidden()) << "the bar stays hidden when the setting says so";
    // The window has already left full screen here; a further call has to be accepted and must not
    // upset the next round.
    window->exitFullScreenMode();

    setSetting("Environment/Status Bar", "Yes");
    window->viewFullScreenToggled(true);
    window->exitFullScreenMode();
    EXPECT_TRUE(window->corvelStatusBar->isVisible());
}

// Covers a first start, a restart with saved values and a stored geometry that reaches past the
// screen, and then the names under which the states are saved: Normal, Fulled and Maximized.
TEST_F(WindowLayoutTest, WindowStateIsSavedAndRestored)
{
    setSetting("Environment/Main Window/State", "Maximized");
    // Switched off beforehand, so finding it on afterwards shows that restoreWindowState() enabled
    // it.
    window->setDockMenuEnabled(false);
    window->restoreWindowState();
    EXPECT_TRUE(window->isDockMenuEnabled()) << "a right click on the dock areas brings up the dock menu";
    EXPECT_TRUE(window->normalGeometry.isNull()) << "a first start has no stored geometry";
    EXPECT_TRUE(window->isMaximized());
    // Leaving the maximised state uncovers the geometry the window was given underneath.
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), QRect(50, 50, 650, 440)) << "the default geometry under the maximised window";

    // Set directly, without moving the window. The saved value must come from this field and be
    // written as "60,70,500,300".
    window->normalGeometry = QRect(60, 70, 500, 300);
    HistoryManager favourites("Environment/Browser/Favorites", 1);
    favourites.addFavorite("Home", "https://example.org/", "Web", 2, true, QString());
    ::Settings *release = settings.settingsStore(EnvironmentSettings::ReleaseStoreIndex);
    // Emptied before saving, so a value found there afterwards was written by saveSettings().
    release->setValue("Environment/Browser/Favorites", QString());
    window->saveSettings();
    EXPECT_FALSE(release->value("Environment/Browser/Favorites").isEmpty()) << "the history stores are saved too";
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/Geometry")->value(), "60,70,500,300");
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/State")->value(), "Normal");
    EXPECT_FALSE(settings.builtinValue("Environment/Main Window/Toolbar State")->value().isEmpty());

    // A new window has no geometry of its own yet, so what it shows after restoring must come from
    // the settings.
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    window->restoreWindowState();
    QApplication::processEvents();
    EXPECT_EQ(window->normalGeometry, QRect(60, 70, 500, 300));
    EXPECT_EQ(window->geometry(), QRect(60, 70, 500, 300));
    EXPECT_FALSE(window->isMaximized());
    saveWindowScreenshot(window.get(), "restored");

    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Starts 100 pixels left of the last column and is 400 wide. On a desktop from 0 to 1919 it
    // would run from 1819 to 2218, which is 299 pixels too far; after restoring, its right edge
    // must be 1919.
    setSetting("Environment/Main Window/Geometry",
               QStringLiteral("%1,10,400,300").arg(desktop.right() - 100));
    setSetting("Environment/Main Window/State", "Fulled");
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    window->restoreWindowState();
    EXPECT_TRUE(window->isFullScreen());
    // The geometry applies to the normal state, so full screen has to be left before it can be
    // measured.
    window->exitFullScreenMode();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry().right(), desktop.right()) << "cut to the desktop";
    window->viewFullScreenToggled(true);
    window->saveSettings();
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/State")->value(), "Fulled");
    window->exitFullScreenMode();
    window->showMaximized();
    window->saveSettings();
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/State")->value(), "Maximized");
}

// Stores one division of the bottom splitter under Debug and another under Standard, then goes
// back to Debug. The name in perspectiveName decides which one is saved or applied.
TEST_F(WindowLayoutTest, SplitterSizesAreKeptPerPerspective)
{
    showWindow();
    Dock *d = dock("Output", window->bottomGroup);
    // Both bottom groups need a shown page, otherwise the splitter has no two panes to share its
    // width between.
    dock("Watch", window->bottomRightGroup);
    window->showWindow(d);
    QApplication::processEvents();
    window->perspectiveName = "Debug";
    window->bottomSplitter->setSizes({100, 300});
    // Read back instead of assuming 100 and 300: a splitter scales the sizes asked for to the
    // width it really has.
    const QList<int> debugSizes = window->bottomSplitter->sizes();
    window->saveSplitterStates();
    window->perspectiveName = "Standard";
    // A clearly different division, so that applying the Debug state has to change something.
    window->bottomSplitter->setSizes({300, 100});
    window->saveSplitterStates();
    window->perspectiveName = "Debug";
    window->applySplitterStates();
    EXPECT_EQ(window->bottomSplitter->sizes(), debugSizes);
}

// Three rounds: the answer No, the answer Yes while a build is running, and Yes when idle. Only
// the last one may clear the stored settings and restart.
TEST_F(WindowLayoutTest, RestoringDefaultWindowSettingsAsksThenRestarts)
{
    // Prepares the reply to the next box before that box exists, so it has to be called ahead of
    // the command. Buttons are found by their text without the shortcut marker: "&Yes" matches
    // "Yes". The button name is captured as a pointer, which is fine for the string literals
    // passed here.
    auto answer = [](const char *button) {
        closeWhenShown([button](QWidget *box) {
            for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                if (b->text().remove('&') == QLatin1String(button)) {
                    b->click();
                    return;
                }
        });
    };
    setSetting("Environment/Main Window/Geometry", "1,2,300,200");
    answer("No");
    window->restoreDefaultWindowSettingsClicked();
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/Geometry")->value(), "1,2,300,200");
    EXPECT_FALSE(window->isRestartRequested());

    window->mode = 1;
    answer("Yes");
    // The refusal that follows the question is a message box.
    QTimer::singleShot(300, [] { closeWhenShown(); });
    window->restoreDefaultWindowSettingsClicked();
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/Geometry")->value(), "1,2,300,200")
        << "the solution cannot close while building";

    // Confirms that the key is present in store 1 before the final round, so finding it empty
    // afterwards means it was removed.
    ASSERT_EQ(settings.settingsStore(1)->value("Environment/Main Window/Geometry"), "1,2,300,200");
    window->mode = 0;
    answer("Yes");
    QTimer::singleShot(300, [] { closeWhenShown(); });
    // The restart leaves the running event loop, as start-up's would be.
    QTimer::singleShot(0, window.get(), &CorvelWindow::restoreDefaultWindowSettingsClicked);
    QApplication::exec();
    // The stores lose the keys; the restart reads them afresh.
    for (int store : {0, 1})
        EXPECT_TRUE(settings.settingsStore(store)->value("Environment/Main Window/Geometry").isEmpty()) << store;
    EXPECT_TRUE(window->isRestartRequested());
    EXPECT_TRUE(window->quitRequested);
}

// The cache may hold several entries for one path, one per configuration. A single entry gives the
// element and its configuration; none or several give null and leave the caller's string as it
// was.
TEST_F(WindowLayoutTest, CachedSourceFileNeedsExactlyOneEntry)
{
    QString configuration = "untouched";
    EXPECT_EQ(window->cachedSourceFile(Path("/src/a.c"), configuration), nullptr);
    // An invented address that serves only for comparison. It must never be dereferenced or
    // deleted.
    auto *element = reinterpret_cast<ProjectElement *>(0x10);
    window->sourceFileCache.insert(Path("/src/a.c"), {element, "Debug"});
    EXPECT_EQ(window->cachedSourceFile(Path("/src/a.c"), configuration), element);
    EXPECT_EQ(configuration, "Debug");
    // The second insert adds to the first and does not replace it. With Debug and Release both
    // present the path no longer settles the configuration.
    window->sourceFileCache.insert(Path("/src/a.c"), {element, "Release"});
    configuration = "untouched";
    EXPECT_EQ(window->cachedSourceFile(Path("/src/a.c"), configuration), nullptr);
    EXPECT_EQ(configuration, "untouched");
}

TEST_F(WindowLayoutTest, UntitledEditorsAreAskedToSaveBeforeTheSolutionCloses)
{
    // As File > New makes it: the title stands in its path, yet it has no file.
    CodeEdit *untitled = window->newUntitledEditor(QStringLiteral("File%1.txt"));
    CodeEdit *named = editor(window->editLeftGroup);
    // Gives this editor a path of its own, which sets it apart from the untitled one. Both are
    // then modified in the same way.
    named->setFilePath(Path("/w/main.c"), true);
    for (CodeEdit *edit : {untitled, named}) {
        edit->beginEdit();
        edit->insertTextAtCaret("draft");
        edit->endEdit();
        ASSERT_TRUE(edit->isModified());
    }
    QStringList asked;
    int answer = 2; // Cancel
    const auto previous = Edit::askToSave;
    // Replaces the question with a function that notes the text and returns the prepared answer.
    // It refers to the local variables, so changing answer later changes the next reply.
    Edit::askToSave = [&](const QString &, const QString &text) {
        asked << text;
        return answer;
    };
    // Cancel makes the query fail, which stops the solution from closing; No, further down, lets
    // it go on with the text unsaved.
    EXPECT_FALSE(window->querySaveEditors());
    ASSERT_EQ(asked.size(), 1) << "only the editor without a file is asked";
    answer = 1; // No
    EXPECT_TRUE(window->querySaveEditors());
    // The hook is static. It is put back because the replacement refers to variables that end with
    // this test.
    Edit::askToSave = previous;
}

// The dock starts at the top left with a default site at the bottom right, so the reset has to
// move it. In "*DockRightBottom" the star asks for the window to be shown and the rest names the
// group.
TEST_F(WindowLayoutTest, ResetLayoutSendsDocksToTheirDefaultSites)
{
    showWindow();
    Dock *d = dock("Registers", window->leftTopGroup);
    d->site = "*DockRightBottom";
    window->windowResetLayout();
    EXPECT_EQ(window->windowGroupOf(d), window->rightBottomGroup);
    EXPECT_GE(window->rightBottomGroup->openIndex(d), 0) << "a leading * shows it";
    saveWindowScreenshot(window.get());
}

// setUpLayout() is called twice, first without a strip and then with one, so it has to cope with a
// layout that already exists.
TEST_F(WindowLayoutTest, NavigationStripGoesRightBelowTheMenuBar)
{
    window->setUpLayout();
    window->navigationStrip = new WidgetStrip(window.get(), "NavigationStrip");
    // Hidden on purpose: if it is visible at the end, the second setUpLayout() showed it.
    window->navigationStrip->hide();
    window->setUpLayout();
    showWindow();
    auto *box = qobject_cast<QBoxLayout *>(window->centralWidget()->layout());
    ASSERT_NE(box, nullptr);
    // Index 0 is the first place in the central layout, with nothing between the strip and the
    // menu bar.
    EXPECT_EQ(box->indexOf(window->navigationStrip), 0);
    EXPECT_TRUE(window->navigationStrip->isVisible());
}

// Each panel is a hidden child of the window with an identifier of its own, so two panels can be
// told apart.
TEST_F(WindowLayoutTest, HeadsUpPanelsAndRaising)
{
    HUD *first = window->createHud();
    HUD *second = window->createHud();
    EXPECT_EQ(first->parent(), window.get());
    EXPECT_TRUE(first->isHidden());
    EXPECT_NE(first->uuid(), second->uuid());

    showWindow();
    window->showMinimized();
    window->raiseAndFocus();
    // Tests the one bit, because the window state is a set of flags and others may be set at the
    // same time.
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
}

// Two docks go through the same switch to Debug. Output has a stored group that does not exist and
// must stay where it is; Watch has a valid one and must be placed there, so one bad entry does not
// stop the rest.
TEST_F(WindowLayoutTest, PerspectiveWhoseStoredGroupIsGoneLeavesTheWindowWhereItIs)
{
    showWindow();
    window->displayUpdatesEnabled = true;
    Dock *output = dock("Output", window->bottomGroup);
    Dock *watch = dock("Watch", window->bottomRightGroup);
    // A settings file of another version names a group this one does not have.
    dockSiteHostValue("Debug", output)->setValue("DockGone");
    dockSiteHostValue("Debug", watch)->setValue("DockBottomRight");
    dockWindowStateValue("Debug", watch)->setValue(2);
    QToolButton *debug = window->createPerspectiveButton(window.get(), QIcon(), "Debug");
    // Clicking the button performs the switch, the same way a user would.
    debug->click();
    EXPECT_EQ(window->currentPerspective(), "Debug");
    EXPECT_TRUE(window->bottomGroup->members().contains(output)) << "where it was";
    EXPECT_FALSE(window->leftTopGroup->members().contains(output));
    // The unknown name has to survive the switch, so settings that refer to a group this window
    // lacks are not lost.
    EXPECT_EQ(dockSiteHostValue("Debug", output)->value(), "DockGone") << "the switch writes nothing";
    EXPECT_EQ(window->bottomRightGroup->currentWidget(), watch) << "a window whose group exists takes it";
}
