// The main window's reaction to the event stream of the whole application: focus bookkeeping, held
// keys, the clock, geometry, close, drops and activation; and exit, restart and the crash tests.
#include "CorvelWindow.h"

#include "CrashThread.h"
#include "MainWindowGlobals.h"

#include <base/core/Path.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/documents/Edit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/shell/LocateInterface.h>
#include <ide/history/HistoryWindow.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3UriDrag.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/shell/ApplicationActions.h>
#include <gui/splitter/CorvelSplitter.h>
#include <settings/EnvironmentPropertyValue.h>
#include <target/core/CorvelCancelException.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QTime>
#include <QTimer>


namespace {

// Counts how many calls of windowActivationChange are on the stack, so that only the outermost one
// schedules a check of the files.
int activationChangeDepth = 0;

// Gives null while ideActions is not set and when the object found is not a Q3Action, so callers
// have to test the result.
Q3Action *namedAction(const char *name)
{
    return ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name))) : nullptr;
}

// Accepts null and returns null for it, which keyPressEvent relies on when no widget has the
// focus.
Edit *editorOf(QWidget *widget)
{
    return dynamic_cast<Edit *>(widget);
}

// The key whose holding the editor-switch shortcut's first combination needs.
int editorSwitchKey()
{
    // The shortcut is read anew on each call, so a changed key binding counts from the next key
    // event. Without an action or accelerator the combination is 0, no modifier bit matches and
    // the result is 0.
    Q3Action *next = namedAction("EditorNext");
    const int combination = next && !next->accel().isEmpty() ? next->accel()[0] : 0;
    // The order decides when several modifiers are combined: for Ctrl+Alt+X the key to watch is
    // Alt, not Control.
    if (combination & Qt::ALT)
        return Qt::Key_Alt;
    if (combination & Qt::CTRL)
        return Qt::Key_Control;
    if (combination & Qt::META)
        return Qt::Key_Meta;
    return 0;
}

// Runs the line cut and copy commands from the numeric keypad. The return value tells eventFilter
// whether to swallow the key.
bool keypadEditing(QKeyEvent *key)
{
    const EnvironmentPropertyValue *enabled =
        environmentSetting(QStringLiteral("Text Editor/Numeric Keypad Enabled"));
    if (!enabled || !enabled->boolValue())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // The modifiers are compared as a whole, not bit by bit. Shift with keypad minus gives
    // EditCutLinesAppend, while Ctrl with keypad minus matches neither form and stays an ordinary
    // key.
    const bool plain = modifiers == Qt::KeypadModifier;
    const bool shifted = modifiers == (Qt::KeypadModifier | Qt::ShiftModifier);
    if (!plain && !shifted)
        return false;
    const char *command = nullptr;
    if (key->key() == Qt::Key_Minus)
        command = plain ? "EditCutLines" : "EditCutLinesAppend";
    else if (key->key() == Qt::Key_Plus)
        command = plain ? "EditCopyLines" : "EditCopyLinesAppend";
    if (!command)
        return false;
    // From here on the key counts as handled, even if no action is found under the command name.
    key->accept();
    if (Q3Action *action = namedAction(command))
        emit action->activated();
    return true;
}

} // namespace

// Returning true ends the delivery of an event, so the watched object never sees it; every other
// path hands the event on to the base class. The early returns for keys therefore also skip the
// steps that follow them.
bool CorvelWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (destroying)
        return Q3MainWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    const bool focusIn = type == QEvent::FocusIn;
    const bool press = type == QEvent::MouseButtonPress;
    const bool keyPress = type == QEvent::KeyPress;
    const bool keyRelease = type == QEvent::KeyRelease;
    const bool accelerator = type == QEvent::Shortcut;
    const bool geometry = (type == QEvent::Move || type == QEvent::Resize) && watched == this;
    // The filter is passed events of many kinds, so those that none of the steps below handles
    // leave here before any further work.
    if (!focusIn && !press && type != QEvent::MouseButtonDblClick && !keyPress && !keyRelease && !accelerator &&
        !geometry)
        return Q3MainWindow::eventFilter(watched, event);

    QWidget *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    // While a popup is open, focus changes leave the locate target, the waypoints and the editor
    // order as they were.
    const bool popupActive = QApplication::activePopupWidget() != nullptr;

    if (widget && !popupActive && (focusIn || press)) {
        const bool topLevel = widget->windowFlags() & (Qt::Window | Qt::Popup);
        QWidget *active = QApplication::activeWindow();
        // A click or focus change in a window other than the active one brings that window to the
        // front, unless the widget is itself a window or popup.
        if (!topLevel && active && active->window() != widget->window())
            widget->window()->activateWindow();
        // The search climbs from the widget to its ancestors and the nearest match wins. If there
        // is none, the previous target stays.
        for (QObject *level = widget; level; level = level->parent())
            if (dynamic_cast<LocateInterface *>(level)) {
                locateTarget = level;
                break;
            }
    }

    // The navigation history follows the editor the user comes to.
    if (widget && !popupActive && focusIn)
        if (auto *edit = qobject_cast<CodeEdit *>(widget))
            waypointsWindow()->recordWaypoint(editorLocation(edit));

    if (geometry || press || type == QEvent::MouseButtonDblClick)
        CodeEdit::dismissEditorPopup();

    if (keyPress || accelerator) {
        corvelStatusBar->clearMessage();
        corvelStatusBar->removeMessage();
        if (accelerator)
            CodeEdit::dismissEditorPopup();
        // One Escape closes one thing: the editor popup first, the completion popup only on a
        // further press. Returning true keeps the same key from reaching keyPressEvent, which
        // would hide panes or move the focus.
        if (keyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            if (CodeEdit::isEditorPopupVisible()) {
                event->accept();
                CodeEdit::dismissEditorPopup();
                return true;
            }
            if (CodeEdit::isCompletionPopupVisible()) {
                event->accept();
                CodeEdit::dismissEditorCompletionPopup();
                return true;
            }
        }
    }

    if (keyPress || keyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A press stores true and a release false, so the flag follows the physical key.
        if (key == Qt::Key_Control)
            controlKeyDown = keyPress;
        const int switchKey = editorSwitchKey();
        if (switchKey && key == switchKey)
            editorSwitchKeyHeld = keyPress;
        // This comes after the held-key flags because it may return early.
        if (keyPress && keypadEditing(static_cast<QKeyEvent *>(event)))
            return true;
    }

    if (focusIn && widget && !popupActive)
        noteFocusIn(widget);
    return Q3MainWindow::eventFilter(watched, event);
}

void CorvelWindow::noteFocusIn(QWidget *widget)
{
    if (widget == menuWidget() || qobject_cast<QDialog *>(widget->window()))
        return;
    if (auto *edit = qobject_cast<CodeEdit *>(widget)) {
        // The signal goes out before the field changes, so directly connected slots still find the
        // previous editor in lastFocusedCodeEdit.
        if (edit != lastFocusedCodeEdit) {
            emit currentCodeEditChanged(edit);
            lastFocusedCodeEdit = edit;
        }
    }
    // The debugger's disassembly view is a text editor but no document of the switch order.
    Edit *edit = editorOf(widget);
    if (edit && !qobject_cast<DisassemblyCodeEdit *>(widget)) {
        // Removing before prepending keeps each editor in the list once, latest first: with A, B,
        // C a focus on C gives C, A, B.
        editorFocusHistory.removeAll(edit);
        editorFocusHistory.prepend(edit);
    }
    // Starting a running timer restarts it, so a quick series of focus changes leads to one
    // timeout, 200 ms after the last.
    smartUpdateTimer->start(200);
}

// Handles the Escape presses that eventFilter let through, one step per press: clear the search
// marks, else hide the bottom panes if an editor has the focus, else return the focus to the
// current window.
void CorvelWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (event->modifiers() != Qt::NoModifier)
            return;
        // The first Escape only takes away the marks of a search.
        CodeEdit *edit = currentCodeEdit(true);
        if (edit && edit->hasHighlightPattern()) {
            edit->beginEdit();
            edit->clearHighlightPattern();
            edit->endEdit(RepaintAll);
        } else if (editorOf(QApplication::focusWidget())) {
            event->accept();
            bottomSplitter->hide();
        } else if (!QApplication::activePopupWidget()) {
            event->accept();
            focusWindow(currentWindow(true));
        }
        return;
    }
    if (event->key() == Qt::Key_0 && event->modifiers() == Qt::AltModifier) {
        // isHidden() reports the splitter's own state, whereas isVisible() would also be false
        // when only a parent is hidden.
        bottomSplitter->setVisible(bottomSplitter->isHidden());
        event->accept();
    }
}

void CorvelWindow::timerEvent(QTimerEvent *)
{
    const QTime now = QTime::currentTime();
    timeLabel->setText(QString::asprintf("%02d:%02d", now.hour(), now.minute()));
    const QDate today = QDate::currentDate();
    // The time is written on every tick, but the date tooltip is rebuilt only when the day number
    // changes, in the form "Monday 5 May 2025" with names from the default locale.
    if (today.toJulianDay() != lastClockDay) {
        lastClockDay = int(today.toJulianDay());
        const QLocale locale;
        timeLabel->setToolTip(QString());
        timeLabel->setToolTip(QStringLiteral("%1 %2 %3 %4")
                                  .arg(locale.dayName(today.dayOfWeek(), QLocale::LongFormat), 0, QLatin1Char(' '))
                                  .arg(today.day(), 0, 10, QLatin1Char(' '))
                                  .arg(locale.monthName(today.month(), QLocale::LongFormat), 0, QLatin1Char(' '))
                                  .arg(today.year(), 0, 10, QLatin1Char(' ')));
    }
}

// Remembers the last geometry the window had while neither minimized, maximized nor full screen.
// Move and resize events also arrive for those states and would otherwise overwrite it.
void CorvelWindow::keepNormalGeometry()
{
    if (!ideActions || isMinimized() || isMaximized())
        return;
    if (Q3Action *fullScreen = namedAction("ViewFullScreen"))
        if (fullScreen->isOn())
            return;
    normalGeometry = geometry();
}

void CorvelWindow::moveEvent(QMoveEvent *)
{
    keepNormalGeometry();
}

void CorvelWindow::resizeEvent(QResizeEvent *)
{
    keepNormalGeometry();
}

void CorvelWindow::showEvent(QShowEvent *event)
{
    Q3MainWindow::showEvent(event);
    emit onShow();
}

void CorvelWindow::closeEvent(QCloseEvent *event)
{
    closing = true;
    // The guard resets the flag on every way out of the function, including the refused close and
    // both exception handlers.
    struct ClosingScope
    {
        bool &flag;
        ~ClosingScope() { flag = false; }
    } scope{closing};
    try {
        saveSplitterStates();
        if (!canCloseSolution(QStringLiteral("Exit"))) {
            event->ignore();
            return;
        }
        // Set only once the solution has agreed to close; a refusal above leaves the window open
        // and this flag untouched.
        quitRequested = true;
        saveSettings();
        Q3MainWindow::closeEvent(event);
        event->accept();
    } catch (const CorvelCancelException &) {
        // A cancel keeps the window open, while any other exception lets it close, so a failure
        // during saving cannot trap the user in the program.
        event->ignore();
    } catch (...) {
        event->accept();
    }
}

void CorvelWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt delivers a drop only if the drag was accepted on entering.
    if (Q3UriDrag::canDecode(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CorvelWindow::dropEvent(QDropEvent *event)
{
    QStringList files;
    if (!Q3UriDrag::decodeLocalFiles(event->mimeData(), files)) {
        event->ignore();
        return;
    }
    for (const QString &file : files)
        openFile(Path(file));
    event->acceptProposedAction();
}

void CorvelWindow::changeEvent(QEvent *event)
{
    // Qt sends this event after the activation has changed, so the present state negated is the
    // former one.
    if (event->type() == QEvent::ActivationChange)
        windowActivationChange(!isActiveWindow());
    Q3MainWindow::changeEvent(event);
}

void CorvelWindow::windowActivationChange(bool wasActive)
{
    const bool outermost = activationChangeDepth++ == 0;
    if (outermost && !wasActive && isActiveWindow()) {
        // Unless the solution itself is to be reloaded, the open files are checked: a change made
        // outside while the user was away must not be overwritten by the next save.
        if (projectSystem() && solutionChangedOnDisk() && mode == 0 && canCheckProjectChanged())
            QTimer::singleShot(0, this, [this] { checkProjectChanged(); });
        else
            QTimer::singleShot(0, this, [this] { refreshEditors(); });
    }
    --activationChangeDepth;
}

void CorvelWindow::doubleEsc()
{
    focusWindow(currentWindow(true));
}

// In mode 1 the build is cancelled and the method queues itself again, until the mode has changed.
// cancelBuild may thus be called several times in a row. The final close() goes through
// closeEvent, which can still refuse.
void CorvelWindow::exit()
{
    if (mode == 1) {
        cancelBuild();
        QTimer::singleShot(0, this, &CorvelWindow::exit);
        return;
    }
    close();
}

void CorvelWindow::restart()
{
    // Both flags are set before quit(), so whatever runs as the event loop ends already finds
    // them.
    restartOnExit = true;
    quitRequested = true;
    QCoreApplication::quit();
}

void CorvelWindow::crashTestClicked()
{
    if (crashTestEnabled())
        CrashThread::failFatally();
}

void CorvelWindow::crashTest2Clicked()
{
    if (!crashTestEnabled())
        return;
    auto *thread = new CrashThread;
    thread->start(QThread::InheritPriority);
    // The process ends in the thread; the GUI thread must not run on meanwhile.
    thread->wait();
}

void CorvelWindow::closeActiveMenu()
{
    // If the menu widget is not a QMenuBar, or no entry is active, nothing happens.
    auto *bar = qobject_cast<QMenuBar *>(menuWidget());
    if (QAction *active = bar ? bar->activeAction() : nullptr)
        if (active->menu())
            active->menu()->hide();
}
