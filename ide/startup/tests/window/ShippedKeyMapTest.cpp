// The shipped key map in the assembled IDE: it has no conflicts, every binding shows in its action,
// and every key reaches its command with the focus in the editor, the project explorer or a debug
// window.
#include "AssembledIdeFixture.h"

#include <mainwindow/MainWindowGlobals.h>
#include <debugwindows/BreakpointWindow.h>
#include <projectexplorer/ProjectWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/windows/WindowSelector.h>
#include <gui/labels/MessageBoxTitleLabel.h>

#include <QSignalSpy>
#include <QTimer>

#include <tuple>

namespace {

class ShippedKeyMap : public AssembledIdeTest
{
protected:
    void SetUp() override
    {
        AssembledIdeTest::SetUp();
        ASSERT_TRUE(Actions::readKeyScheme(QUENMARK_INSTALL_DIR "/bin/keyboard.xml", shipped));
    }

    // The commands of the shipped map that have a key, with the key.
    QList<QPair<QString, QKeySequence>> bindings() const
    {
        QList<QPair<QString, QKeySequence>> keys;
        for (auto it = shipped.begin(); it != shipped.end(); ++it)
            if (!it.value().isEmpty())
                keys.append({it.key(), it.value()});
        return keys;
    }
    static QString commandOf(const QString &keyName) { return keyName.section(QLatin1Char('.'), 0, -2); }

    KeyMap shipped;
};

// Presses each key of the sequence in turn at the widget.
void press(QWidget *widget, const QKeySequence &sequence)
{
    for (int i = 0; i < int(sequence.count()); ++i) {
        const int code = sequence[uint(i)];
        QTest::keyClick(widget, Qt::Key(code & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(code & Qt::KeyboardModifierMask));
    }
}

} // namespace

TEST_F(ShippedKeyMap, HasNoConflictsAndEveryBindingShowsInItsCommand)
{
    assemble();
    ASSERT_NE(ideActions, nullptr);
    EXPECT_EQ(ideActions->findKeyConflicts(), QString());
    QStringList unbound;
    for (const auto &[name, key] : bindings()) {
        auto *action = window->findChild<Q3Action *>(commandOf(name));
        const bool primary = name.endsWith(QLatin1String(".primary"));
        if (!action)
            unbound << commandOf(name) + ": no command";
        else if (primary && action->accel() != key)
            unbound << commandOf(name) + ": " + action->accel().toString() + " for " + key.toString();
        else if (primary && action->menuAction()->shortcut() != key)
            unbound << commandOf(name) + ": the menu shows " + action->menuAction()->shortcut().toString();
    }
    EXPECT_EQ(unbound, QStringList());
}

// Each key, pressed in each place, reaches its command once.
TEST_F(ShippedKeyMap, EveryKeyReachesItsCommandFromTheEditorTheExplorerAndADebugWindow)
{
    assemble();
    window->resize(1024, 768);
    CodeEdit *edit = window->openTextFile(Path(user.filePath("hello/app/main.c")));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(projectWindow, nullptr);
    ASSERT_NE(window->breakpointWindow, nullptr);
    window->breakpointWindow->show();
    QApplication::processEvents();
    QWidget *explorer = projectWindow->listView();
    const QList<QPair<const char *, QWidget *>> places = {
        {"editor", edit->focusProxy() ? edit->focusProxy() : edit},
        {"explorer", explorer},
        {"breakpoints", window->breakpointWindow->focusProxy() ? window->breakpointWindow->focusProxy()
                                                              : window->breakpointWindow}};
    // The commands are cut off from what carries them out, so that none opens a dialog or ends the
    // session; what reaches a command is its own signal.
    for (Q3Action *command : window->findChildren<Q3Action *>()) {
        QObject::disconnect(command, SIGNAL(activated()), nullptr, nullptr);
        QObject::disconnect(command, SIGNAL(toggled(bool)), nullptr, nullptr);
        if (command->metaObject()->indexOfSignal("deferredActivated()") >= 0)
            QObject::disconnect(command, SIGNAL(deferredActivated()), nullptr, nullptr);
    }
    QStringList missed;
    for (const auto &[placeName, widget] : places) {
        for (const auto &[name, key] : bindings()) {
            auto *action = window->findChild<Q3Action *>(commandOf(name));
            if (!action)
                continue;
            widget->activateWindow();
            widget->setFocus();
            QApplication::processEvents();
            action->setEnabled(true);
            QSignalSpy activated(action, &Q3Action::activated);
            QSignalSpy toggled(action, &Q3Action::toggled);
            press(QApplication::focusWidget() ? QApplication::focusWidget() : widget, key);
            if (activated.count() + toggled.count() != 1)
                missed << QStringLiteral("%1 in the %2 (%3)").arg(commandOf(name), placeName, key.toString());
        }
    }
    EXPECT_EQ(missed, QStringList());
}

namespace {

// A key release as the window system sends it: the state still holds the released modifier.
void release(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers state)
{
    QKeyEvent up(QEvent::KeyRelease, key, state);
    QApplication::sendEvent(widget, &up);
}

} // namespace

// Ctrl+Tab, held and released as a user does: the selector opens on the next editor, Tab moves on
// while Control is held, and letting go of Control brings the chosen editor forward.
TEST_F(ShippedKeyMap, CtrlTabOpensTheSelectorAndReleasingControlActivatesTheChosenOne)
{
    assemble();
    window->resize(1024, 768);
    QList<CodeEdit *> edits;
    for (const char *file : {"hello/format/format.c", "hello/app/counter.cpp", "hello/app/main.c"})
        edits << window->openTextFile(Path(user.filePath(file)));
    ASSERT_FALSE(edits.contains(nullptr));
    // Most recently used first: main.c (current), counter.cpp, format.c.
    for (CodeEdit *edit : edits) {
        window->focusEdit(edit);
        QApplication::processEvents();
    }
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);

    for (const auto &[shift, tabs, chosen] :
         {std::tuple{false, 1, edits[0]}, std::tuple{true, 0, edits[1]}, std::tuple{false, 0, edits[0]}}) {
        SCOPED_TRACE(std::to_string(shift) + "/" + std::to_string(tabs));
        // The window system gives the main window back its activation when the pop-up closes.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        QStringList seen;
        QTimer::singleShot(0, window.get(), [&] {
            auto *selector = qobject_cast<WindowSelector *>(QApplication::activePopupWidget());
            if (!selector)
                return;
            seen << selector->titleLabel()->text();
            for (int i = 0; i < tabs; ++i) {
                QTest::keyPress(selector, Qt::Key_Tab, Qt::ControlModifier);
                seen << selector->titleLabel()->text();
            }
            release(selector, Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_TRUE(selector->isVisible()) << "still open while Control is held";
            release(selector, Qt::Key_Control, Qt::ControlModifier);
        });
        QTest::keyPress(typing, Qt::Key_Control);
        // With Shift held the window system sends Backtab.
        if (shift)
            QTest::keyPress(typing, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyPress(typing, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(seen.isEmpty()) << "Ctrl+Tab opens the selector";
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(window->currentWindow(true), static_cast<QWidget *>(chosen));
        EXPECT_EQ(seen.last(), chosen->windowTitle());
        release(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Control,
                Qt::ControlModifier);
    }
}
