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

#include <QSignalSpy>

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
