// The main window's reaction to the application's events: focus history and the current editor,
// held keys, keypad editing, Escape and Alt+0, the clock, geometry, drops, close, exit and restart.
#include "GroupEditorsTest.h"

#include <mainwindow/MainWindowGlobals.h>

#include <base/core/DisassemblyLineMap.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/disassembly/FileDisassemblyCodeEdit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/groups/ShellHost.h>
#include <gui/groups/WindowGroup.h>
#include <gui/q3/Q3Action.h>
#include <gui/help/HistoryManager.h>
#include <gui/splitter/CorvelSplitter.h>
#include <ide/history/HistoryWindow.h>

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QTest>
#include <WindowScreenshot.h>

namespace {

// A window that records the calls other parts of the window would answer.
class ProbeWindow : public GCCHostCorvelWindow
{
    Q_OBJECT

public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    // Paths handed to openFile, in call order. The drop test clears the list before each case, so
    // a comparison covers one drop.
    QStringList opened;
    int buildCancels = 0;
    int editorRefreshes = 0;
    int projectChecks = 0;
    using GCCHostCorvelWindow::windowActivationChange;
    // Makes the next activation notice arrive while the first is being handled.
    bool nestActivation = false;
    // Called while the window handles an activation notice. The flag is cleared before
    // windowActivationChange runs again, so the nesting stops at one level; clearing it afterwards
    // would let the inner call come back here and recurse without end. The answer is true in
    // either case, so this class never holds back a check.
    bool canCheckProjectChanged() override
    {
        if (nestActivation) {
            nestActivation = false;
            windowActivationChange(false);
        }
        return true;
    }

public slots:
    // Records the path and returns null without reading a file or creating an editor, so the paths
    // used by the drop test need not exist on disk.
    Edit *openFile(const Path &path) override
    {
        opened << path.filePath();
        return nullptr;
    }
    void refreshEditors() override { ++editorRefreshes; }
    void checkProjectChanged() override { ++projectChecks; }
    // Leaves the window in mode 0, as if the build had stopped at once. CloseExitAndRestart
    // depends on this: it calls exit() in mode 1, where the window may not close, and expects the
    // window to be gone a moment later.
    void cancelBuild() override
    {
        ++buildCancels;
        mode = 0;
    }
};

// Runs the tests against a ProbeWindow that is also an event filter on the application. The
// inherited window pointer owns the object and probe is a second, typed view of it, so a test that
// replaces window must not use probe afterwards.
struct WindowEventsTest : GroupEditorsTest {
    ProbeWindow *probe = nullptr;

    // The base set-up runs first because the new window is built from its macros. The assignment
    // then destroys whatever window held before, and the filter goes on last, when the final
    // window is known.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = std::make_unique<ProbeWindow>(&macros, QString());
        probe = static_cast<ProbeWindow *>(window.get());
        // As an application filter the window sees events sent to widgets outside it. The key
        // tests need this, since they send their keys to a bare QLineEdit that has no connection
        // to the window.
        QApplication::instance()->installEventFilter(window.get());
    }
    void TearDown() override
    {
        // Comes before the base tear-down, while window still points to a live object.
        QApplication::instance()->removeEventFilter(window.get());
        MainWindowTest::TearDown();
    }

    // Delivers the key synchronously, so its effects can be checked as soon as the call returns.
    // The modifiers are those the event claims; no real key is held, and a test that wants Control
    // to be down has to say so itself.
    void press(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(to, &event);
    }
    // Counterpart of press(). The tests pass the released key's own modifier here, for instance
    // ControlModifier with Key_Control.
    void release(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(to, &event);
    }
};

} // namespace

// Three focus calls on two editors, a, b, b, must give two change signals. The later parts show
// which focus changes count as a change of editor, which enter the switch order, and which are
// ignored altogether.
TEST_F(WindowEventsTest, FocusKeepsTheCurrentEditorAndTheHistory)
{
    showWindow();
    CodeEdit *a = editor(window->editLeftGroup);
    CodeEdit *b = editor(window->editRightGroup);
    // QSignalSpy stores signal arguments as QVariant, so the pointer type has to be known to the
    // meta-object system before the spy records anything.
    qRegisterMetaType<CodeEdit *>();
    QSignalSpy changed(window.get(), &CorvelWindow::currentCodeEditChanged);
    ASSERT_TRUE(changed.isValid());

    window->focusWindow(a);
    window->focusWindow(b);
    window->focusWindow(b);
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 2) << "the same editor twice is one change";
    EXPECT_EQ(window->lastFocusedCodeEdit, b);
    // The most recent editor comes first and none is listed twice. Focusing a again below moves it
    // to the front, from {b, a} to {a, b}, and adds no third entry.
    EXPECT_EQ(window->editorFocusHistory, (QList<Edit *>{b, a}));
    EXPECT_TRUE(window->smartUpdateTimer->isActive());
    EXPECT_TRUE(window->smartUpdateTimer->isSingleShot());
    EXPECT_EQ(window->smartUpdateTimer->interval(), 200);
    // Stopped so that it cannot run out during a later processEvents() and do its work in the
    // middle of the test.
    window->smartUpdateTimer->stop();

    window->focusWindow(a);
    EXPECT_EQ(window->editorFocusHistory, (QList<Edit *>{a, b}));

    // Starts the count afresh, so the single signal expected below belongs to the disassembly view
    // and not to the focus changes before it.
    changed.clear();
    auto *disassembly = new DisassemblyCodeEdit(nullptr);
    window->editRightGroup->addWidget(disassembly, WindowGroup::Active);
    window->focusWindow(disassembly);
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 1) << "the debugger's disassembly view is a text editor";
    EXPECT_EQ(window->lastFocusedCodeEdit, disassembly);
    EXPECT_EQ(window->editorFocusHistory, (QList<Edit *>{a, b})) << "but not in the switch order";
    // A file's disassembly listing is a document like any other.
    auto *listing = new FileDisassemblyCodeEdit(nullptr, "/tmp/none.elf", new DisassemblyLineMap, Qt::WindowFlags());
    window->editRightGroup->addWidget(listing, WindowGroup::Active);
    window->focusWindow(listing);
    QApplication::processEvents();
    EXPECT_EQ(window->editorFocusHistory, (QList<Edit *>{listing, a, b}));
    // Makes a the current editor again. The dialog part can then tell a focus change that was
    // ignored from one that was taken.
    window->focusWindow(a);

    // Lives on the stack although it has a parent: it is destroyed at the end of the test, before
    // the window, and takes itself off the window's list of children.
    QDialog dialog(window.get());
    auto *field = new QLineEdit(&dialog);
    dialog.show();
    // Stopped after the dialog is shown and before the field gets the focus. If the timer runs
    // afterwards, the focus change inside the dialog must have started it.
    window->smartUpdateTimer->stop();
    field->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->lastFocusedCodeEdit, a) << "focus inside a dialog is not the window's";
    EXPECT_EQ(window->editorFocusHistory.first(), static_cast<Edit *>(a));
    EXPECT_FALSE(window->smartUpdateTimer->isActive());
    dialog.close();
}

TEST_F(WindowEventsTest, FocusOnAnEditorNotesItsPlaceInTheNavigationHistory)
{
    showWindow();
    QTemporaryDir sources;
    CodeEdit *edits[2];
    QString paths[2];
    for (int i = 0; i < 2; ++i) {
        paths[i] = sources.filePath(QStringLiteral("file%1.c").arg(i));
        QFile file(paths[i]);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("int x;\n");
        file.close();
        edits[i] = editor(i ? window->editRightGroup : window->editLeftGroup);
        // The history entry is compared by path, so the editor has to have loaded a file that
        // exists; the directory and its files go when the test ends.
        ASSERT_TRUE(edits[i]->load(Path(paths[i])));
    }
    HistoryManager *trail = window->waypointsWindow()->historyMenuList();
    for (int i : {0, 1}) {
        window->focusWindow(edits[i]);
        QApplication::processEvents();
        ASSERT_EQ(trail->count(), 1) << "a passing place replaces the one before it";
        EXPECT_EQ(trail->entries().first().url(), paths[i]);
        EXPECT_EQ(trail->entries().first().line(), 1);
    }
}

// The key goes to a line edit outside the window, so it is the application filter that clears the
// message. Both the text on display and the message the bar remembers must go, or the old note
// could come back later.
TEST_F(WindowEventsTest, AKeyClearsTheStatusBarMessage)
{
    QLineEdit target;
    window->showNote("Build complete");
    press(&target, Qt::Key_A);
    EXPECT_TRUE(window->corvelStatusBar->currentMessage().isEmpty());
    EXPECT_TRUE(window->corvelStatusBar->message().isEmpty()) << "the remembered message is forgotten too";
}

// The flag editorSwitchKeyHeld follows the modifier in the shortcut of EditorNext, while
// controlKeyDown follows Control itself. With Ctrl+Tab a press of Control sets both; with
// Alt+Right it sets controlKeyDown alone and Alt sets the other.
TEST_F(WindowEventsTest, HeldControlAndTheEditorSwitchKey)
{
    QLineEdit target;
    action("EditorNext")->setAccel(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    press(&target, Qt::Key_Control);
    EXPECT_TRUE(window->controlKeyDown);
    EXPECT_TRUE(window->editorSwitchKeyHeld);
    release(&target, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(window->controlKeyDown);
    EXPECT_FALSE(window->editorSwitchKeyHeld);

    // The shortcut changes while the window is running, and the next key press must already go by
    // the new one.
    action("EditorNext")->setAccel(QKeySequence(Qt::ALT | Qt::Key_Right));
    press(&target, Qt::Key_Control);
    EXPECT_TRUE(window->controlKeyDown);
    EXPECT_FALSE(window->editorSwitchKeyHeld) << "the switch key is Alt now";
    // Control was pressed above and has not been released, which is why this press of Alt carries
    // ControlModifier.
    press(&target, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_TRUE(window->editorSwitchKeyHeld);
    release(&target, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(window->editorSwitchKeyHeld);
}

// Six key combinations are tried with the setting off and on. A null command marks a key that must
// set off none of the four actions even when the keypad is enabled: keypad minus with Control, and
// the minus of the main keyboard.
TEST_F(WindowEventsTest, KeypadMinusAndPlusCutAndCopyLinesWhenEnabled)
{
    QLineEdit target;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *command;
    } cases[] = {
        {Qt::Key_Minus, Qt::KeypadModifier, "EditCutLines"},
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier, "EditCutLinesAppend"},
        {Qt::Key_Plus, Qt::KeypadModifier, "EditCopyLines"},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, "EditCopyLinesAppend"},
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier, nullptr},
        {Qt::Key_Minus, Qt::NoModifier, nullptr},
    };
    for (bool enabled : {false, true}) {
        // Changed after the window was built, so the new value has to take effect without a new
        // window.
        setSetting("Text Editor/Numeric Keypad Enabled", enabled ? "Yes" : "No");
        for (const Case &c : cases) {
            // Built anew for each case, so all four counts start from zero.
            QSignalSpy cut(action("EditCutLines"), &Q3Action::activated);
            QSignalSpy cutAppend(action("EditCutLinesAppend"), &Q3Action::activated);
            QSignalSpy copy(action("EditCopyLines"), &Q3Action::activated);
            QSignalSpy copyAppend(action("EditCopyLinesAppend"), &Q3Action::activated);
            target.clear();
            press(&target, c.key, c.modifiers);
            const int fired = cut.count() + cutAppend.count() + copy.count() + copyAppend.count();
            // With the setting on, Shift and keypad minus is taken, so the total is 1. Control and
            // keypad minus has a null command, so it stays 0. With the setting off all six cases
            // give 0.
            const bool taken = enabled && c.command;
            EXPECT_EQ(fired, taken ? 1 : 0) << c.key << int(c.modifiers) << enabled;
            if (taken) {
                QSignalSpy *spies[] = {&cut, &cutAppend, &copy, &copyAppend};
                const char *names[] = {"EditCutLines", "EditCutLinesAppend", "EditCopyLines", "EditCopyLinesAppend"};
                // The total above shows that one action fired; this shows it was the right one.
                // For EditCutLinesAppend the four counts must be 0, 1, 0, 0.
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(spies[i]->count(), qstrcmp(names[i], c.command) == 0 ? 1 : 0) << names[i];
                EXPECT_TRUE(target.text().isEmpty()) << "the key is consumed";
            }
        }
    }
}

// Escape works in stages: search marks in the current editor go first, then the output area, and
// from a widget that is not an editor the focus goes back to the editor. The steps build on each
// other, so their order matters.
TEST_F(WindowEventsTest, EscapeClearsTheSearchMarksThenHidesTheOutputAreaAndAltZeroTogglesIt)
{
    showWindow();
    CodeEdit *edit = editor(window->editLeftGroup);
    auto *output = new QLabel("output");
    window->bottomGroup->addWidget(output, WindowGroup::Active);
    window->showWindow(output);
    window->focusWindow(edit);
    QApplication::processEvents();
    ASSERT_TRUE(window->bottomSplitter->isVisible());

    // sendEvent does not take ownership, so an event on the stack is enough and the plain Escape
    // below can be sent several times.
    QKeyEvent shiftEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QApplication::sendEvent(window.get(), &shiftEscape);
    EXPECT_TRUE(window->bottomSplitter->isVisible()) << "Shift+Escape is ignored";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Gives the first Escape something to clear. Without a pattern that key press would already
    // hide the output area.
    edit->setHighlightPattern(QRegExp("output"), false);
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(edit->hasHighlightPattern()) << "the first Escape clears the search marks";
    EXPECT_TRUE(window->bottomSplitter->isVisible()) << "and does nothing else";
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->bottomSplitter->isVisible());
    saveWindowScreenshot(window.get(), "output-hidden");

    auto *field = new QLineEdit;
    window->bottomGroup->addWidget(field, WindowGroup::Active);
    // Moves the focus out of the editor into a plain line edit, the starting point for the Escape
    // that has to bring it back.
    window->focusWindow(field);
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "Escape outside an editor goes back to the main editor";
    window->focusWindow(field);
    // Called directly, this must bring the focus back just as the Escape key did.
    window->doubleEsc();
    EXPECT_EQ(QApplication::focusWidget(), edit);

    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool toggles;
    } cases[] = {{Qt::AltModifier, true}, {Qt::ControlModifier, false}, {Qt::AltModifier | Qt::ShiftModifier, false}};
    // The state is read anew for each case, so a case does not depend on what the previous one
    // left. Alt+0 must flip it whichever way it was; Ctrl+0 and Alt+Shift+0 must leave it alone.
    for (const Case &c : cases) {
        const bool before = window->bottomSplitter->isHidden();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0, c.modifiers);
        QApplication::sendEvent(window.get(), &key);
        EXPECT_EQ(window->bottomSplitter->isHidden(), c.toggles ? !before : before) << int(c.modifiers);
    }
}

// Drives the clock with hand-made timer events instead of waiting. The first tick fills in the
// time and the date, the second falls on the same day and must leave the date alone.
TEST_F(WindowEventsTest, ClockShowsTheTimeAndOnceADayTheDate)
{
    // Not 0: the base window takes timer events of that id as its own.
    QTimerEvent tick(4711);
    QApplication::sendEvent(window.get(), &tick);
    // exactMatch covers the whole text, so "09:05" passes while "9:05" or a time with seconds does
    // not.
    EXPECT_TRUE(QRegExp("\\d\\d:\\d\\d").exactMatch(window->timeLabel->text())) << window->timeLabel->text().toStdString();
    const QDate today = QDate::currentDate();
    // The day is remembered as a Julian day number. A tick compares against it to tell whether the
    // date in the tool tip is still good.
    EXPECT_EQ(window->lastClockDay, int(today.toJulianDay()));
    const QString tip = window->timeLabel->toolTip();
    // The tip is checked in pieces, weekday first, year last and month somewhere between, with
    // names from the default locale, so the test does not depend on the language or on the exact
    // punctuation.
    EXPECT_TRUE(tip.startsWith(QLocale().dayName(today.dayOfWeek())));
    EXPECT_TRUE(tip.endsWith(QString::number(today.year())));
    EXPECT_TRUE(tip.contains(QLocale().monthName(today.month())));

    // A text the clock would never produce. If the second tick rewrote the date, this would be
    // lost.
    window->timeLabel->setToolTip("kept until tomorrow");
    QApplication::sendEvent(window.get(), &tick);
    EXPECT_EQ(window->timeLabel->toolTip(), "kept until tomorrow");
}

// normalGeometry is what gets saved, so it must follow the window while it is in its normal state
// and keep the last such value when the window is maximised or full screen.
TEST_F(WindowEventsTest, NormalGeometryIgnoresMaximisedAndFullScreen)
{
    showWindow();
    window->setGeometry(40, 50, 700, 500);
    QApplication::processEvents();
    EXPECT_EQ(window->normalGeometry, window->geometry());
    // A copy, so later changes to the window cannot alter the value compared against.
    const QRect normal = window->normalGeometry;

    window->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window->normalGeometry, normal);
    window->showNormal();
    action("ViewFullScreen")->setOn(true);
    // Causes a resize while the window is in full screen. A size of 300 by 200 in normalGeometry
    // afterwards would mean it had been recorded.
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window->normalGeometry.size(), normal.size()) << "full screen keeps the last normal geometry";
}

// The drag is accepted as soon as it carries URLs; whether they can be opened is decided at the
// drop. One URL that is not a local file refuses the whole drop, so in the third case /w/a.c is
// not opened either.
TEST_F(WindowEventsTest, DroppedLocalFilesOpenInOrder)
{
    struct Case {
        QList<QUrl> urls;
        QStringList opened;
        bool accepted;
    } cases[] = {
        {{QUrl::fromLocalFile("/w/a.c"), QUrl::fromLocalFile("/w/b.h"), QUrl::fromLocalFile("/w/c d.s")},
         {"/w/a.c", "/w/b.h", "/w/c d.s"},
         true},
        {{QUrl("https://example.org/x.c")}, {}, false},
        {{QUrl::fromLocalFile("/w/a.c"), QUrl("https://example.org/x.c")}, {}, false},
    };
    for (const Case &c : cases) {
        probe->opened.clear();
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts out as refused, so an accepted event afterwards was accepted by the window.
        drop.setAccepted(false);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_EQ(probe->opened, c.opened);
        EXPECT_EQ(drop.isAccepted(), c.accepted);
    }
    // Plain text carries no URLs and is turned away when the drag enters, before any drop.
    QMimeData text;
    text.setText("not files");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// Goes through the modes in which closing differs: 3 while debugging, where it is refused, and 1
// while building, where exit() cancels the build and closes later. The restart comes last, since
// by then the window has been closed.
TEST_F(WindowEventsTest, CloseExitAndRestart)
{
    showWindow();
    window->mode = 3;
    // The refusal is a message box.
    closeWhenShown();
    EXPECT_FALSE(window->close()) << "the solution cannot close while debugging";
    EXPECT_FALSE(window->quitRequested);
    EXPECT_TRUE(window->isVisible());

    window->mode = 1;
    // Set by hand to have a known value to look for in the settings, where it is written as
    // "10,20,640,480".
    window->normalGeometry = QRect(10, 20, 640, 480);
    // Returns with the window still open. ProbeWindow::cancelBuild has set the mode to 0 by then,
    // and the close itself needs the event loop, which the short wait below provides.
    window->exit();
    EXPECT_EQ(probe->buildCancels, 1) << "exit cancels the build first";
    EXPECT_TRUE(window->isVisible());
    QTest::qWait(20);
    EXPECT_FALSE(window->isVisible()) << "and closes once the build stopped";
    EXPECT_TRUE(window->quitRequested);
    EXPECT_EQ(settings.builtinValue("Environment/Main Window/Geometry")->value(), "10,20,640,480")
        << "closing saves the window settings";
    EXPECT_FALSE(window->isRestartRequested());

    // A restart leaves the running event loop, as start-up's would be.
    QTimer::singleShot(0, window.get(), &CorvelWindow::restart);
    // The restart was queued beforehand and runs inside this loop. It has to end the loop,
    // otherwise exec() would not return.
    QApplication::exec();
    EXPECT_TRUE(window->isRestartRequested());
    EXPECT_TRUE(window->quitRequested);
}

// The same focus event is sent twice, first with destroying set and then without. The second
// delivery shows that the flag alone made the window ignore the first one.
TEST_F(WindowEventsTest, DestroyingStopsTheFilter)
{
    CodeEdit *edit = editor(window->editLeftGroup);
    window->destroying = true;
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(edit, &focus);
    EXPECT_EQ(window->lastFocusedCodeEdit, nullptr);
    // Reset for the second half of the check, and so that tear-down finds the window in its
    // ordinary state.
    window->destroying = false;
    QApplication::sendEvent(edit, &focus);
    EXPECT_EQ(window->lastFocusedCodeEdit, edit);
}

// A chooser closing inside a drop-down menu asks the shell to close the menu bar's open menu.
TEST_F(WindowEventsTest, ClosingTheActiveMenuHidesTheMenuBarsOpenMenu)
{
    auto *bar = new QMenuBar;
    // The window takes ownership of the bar, so the test does not delete it.
    window->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Open"));
    bar->addAction(QStringLiteral("Plain"));
    showWindow();
    ShellHost::current()->closeActiveMenu();
    EXPECT_FALSE(file->isVisible()) << "with no active entry nothing happens";

    // Making File the active entry also opens its menu. The assertion below confirms that before
    // the shell is asked to close it; otherwise the final check would pass without a menu ever
    // having been open.
    bar->setActiveAction(file->menuAction());
    QApplication::processEvents();
    ASSERT_TRUE(file->isVisible());
    ShellHost::current()->closeActiveMenu();
    EXPECT_FALSE(file->isVisible());
}

#include "WindowEventsTest.moc"

// Counts which of two reactions follows when the window becomes active. Without a solution, or
// with one unchanged on disk, the editors are refreshed. With a changed one the solution is
// checked in mode 0, while in mode 3 the editors are refreshed as before.
TEST_F(WindowEventsTest, BecomingActiveRefreshesEditorsOrChecksTheSolution)
{
    showWindow();
    window->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    // Showing and activating the window may already have counted, so both counters start again
    // from zero.
    probe->editorRefreshes = probe->projectChecks = 0;
    // The argument is the state before the change, so false stands for a window that has just
    // become active. The reaction is queued, which is why the events have to be processed before
    // the counters are read.
    const auto activate = [this] {
        probe->windowActivationChange(false);
        QApplication::processEvents();
    };

    probe->windowActivationChange(true);
    activate();
    EXPECT_EQ(probe->editorRefreshes, 1) << "only becoming active counts";
    EXPECT_EQ(probe->projectChecks, 0);

    // With a solution open, its files as they were read, the editors are checked all the same.
    QTemporaryDir dir;
    const QString solution = writeTestFile(dir, "s.duz",
                                           "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"15\" "
                                           "version=\"2\">\n  <project Name=\"P\"/>\n</solution>\n");
    window->openSolution(solution, true);
    ASSERT_NE(window->projectSystem(), nullptr);
    // Two activations, one in each mode, raise the count from 1 to 3.
    for (int mode : {0, 3}) {
        window->mode = mode;
        activate();
    }
    EXPECT_EQ(probe->editorRefreshes, 3);
    EXPECT_EQ(probe->projectChecks, 0);

    // Changed on disk, the solution is checked instead while editing, and the editors otherwise.
    QFile file(solution);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the time five seconds ahead, so it differs from the one noted at opening even on a
    // file system with coarse time stamps. setFileTime needs the file to be open.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    window->mode = 3;
    activate();
    EXPECT_EQ(probe->editorRefreshes, 4);
    EXPECT_EQ(probe->projectChecks, 0);
    window->mode = 0;
    // The probe's check merely counts and does not read the solution again, so the file still
    // counts as changed and the nested case below leads to a check as well.
    activate();
    EXPECT_EQ(probe->projectChecks, 1);
    EXPECT_EQ(probe->editorRefreshes, 4);

    // Makes canCheckProjectChanged() send a second notice while the first is in progress. The
    // count goes from 1 to 2; a 3 would mean that the inner notice had queued a check of its own.
    probe->nestActivation = true;
    activate();
    EXPECT_EQ(probe->projectChecks, 2) << "a nested notice queues nothing";
    EXPECT_EQ(probe->editorRefreshes, 4);
    // Closed while the temporary directory still exists; the directory is removed when the test
    // returns.
    window->closeSolution();
}

// Deletes the window through pointers to two of its secondary bases. That requires a virtual
// destructor in each of them, and the global corvelWindow becoming null shows that the window's
// own destructor ran.
TEST_F(WindowEventsTest, DestructionThroughAnyBase)
{
    // release() gives up ownership, so the window is not deleted a second time. The cast may
    // change the address, which the virtual destructor has to make good when the object is
    // deleted.
    auto *helpers = static_cast<ProjectSystemHelpers *>(window.release());
    delete helpers;
    EXPECT_EQ(corvelWindow, nullptr);
    window = std::make_unique<ProbeWindow>(&macros, QString());
    auto *handler = static_cast<FileTypeHandler *>(window.release());
    delete handler;
    EXPECT_EQ(corvelWindow, nullptr);
    // Tear-down expects a live window with the filter installed, so both are supplied again. The
    // probe pointer still refers to the first window and is not used here.
    window = std::make_unique<ProbeWindow>(&macros, QString());
    QApplication::instance()->installEventFilter(window.get());
}

// The two commands must do nothing while the switch is off and end the process with SIGSEGV while
// it is on. The calls with the switch off run in the test process itself, so a crash there would
// take the whole run down.
TEST_F(WindowEventsTest, CrashTestsOnlyWhenEnabled)
{
    // In this style the child process starts the test program afresh and runs this test up to the
    // statement under test, instead of going on from a fork of a process that may have several
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Actions::setCrashTestEnabled(false);
    window->crashTestClicked();
    window->crashTest2Clicked();
    Actions::setCrashTestEnabled(true);
    EXPECT_EXIT(window->crashTestClicked(), ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(window->crashTest2Clicked(), ::testing::KilledBySignal(SIGSEGV), "");
    // The switch is static and outlives this test, so it is turned off again for those that
    // follow.
    Actions::setCrashTestEnabled(false);
}
