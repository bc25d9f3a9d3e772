// The debug terminal's context menu as the user opens it: its last entry switches the terminal
// between the window system's colours and white on black.
#include <ide/debug/DebugTerminalWidget.h>

#include <gui/actions/tests/MenuSettingsFixture.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <PaintCount.h>

namespace {

// Opens the terminal's context menu with a synthetic mouse event and checks that its last entry
// toggles both a stored setting and the terminal's colours. The fixture shows a real terminal
// widget, and openMenu reads the entries from inside the open menu and can trigger one of them.
// The test compares entries, colours and setting before the switch, after it and after switching
// back.
class DebugTerminalMenuTest : public MenuSettingsFixture
{
protected:
    void SetUp() override
    {
        MenuSettingsFixture::SetUp();
        terminal = std::make_unique<DebugTerminalWidget>(nullptr);
        terminal->resize(400, 200);
        terminal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(terminal.get()));
    }
    void TearDown() override
    {
        // Built after the base set-up, the terminal is destroyed before the base tears down.
        terminal.reset();
        MenuSettingsFixture::TearDown();
    }
    // The menu's entries, "(on)" after a checked one; the entry named `choose` is chosen.
    QStringList openMenu(const QString &choose = QString())
    {
        QStringList entries;
        // Queued before the event is sent, because sendEvent does not return while the menu is
        // open. The lambda fills locals by reference, so it has to run within that call.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                entries << (action->isSeparator() ? QStringLiteral("-")
                                                  : action->text() + (action->isChecked() ? " (on)" : ""));
                // Compares the bare text, without "(on)", so one name finds the entry whether it
                // is checked or not.
                if (!action->isSeparator() && action->text() == choose)
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, terminal->mapToGlobal(at));
        QApplication::sendEvent(terminal.get(), &event);
        return entries;
    }

    std::unique_ptr<DebugTerminalWidget> terminal;
};

TEST_F(DebugTerminalMenuTest, TheLastEntrySwitchesBetweenTheSystemsColoursAndWhiteOnBlack)
{
    const QStringList entries = openMenu();
    // Stops here on a shorter menu, since the start index for mid would be negative.
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries.mid(entries.size() - 4),
              QStringList({"-", "Export to Text Editor", "-", "Use Window System Colors (on)"}));
    const QColor systemBlack = terminal->terminalColor(0, false);
    const QColor systemWhite = terminal->terminalColor(7, true);

    PaintCount paints(true);
    // Delivers pending paints before the counter is installed, so they are not counted as the
    // switch's repaint.
    QCoreApplication::processEvents();
    terminal->installEventFilter(&paints);
    openMenu("Use Window System Colors");
    QCoreApplication::processEvents();
    EXPECT_GE(paints.count, 1) << "the text is painted again in the new colours";
    EXPECT_FALSE(settings->builtinValue("Debug Terminal/Use Window System Colors")->boolValue());
    EXPECT_EQ(terminal->terminalColor(0, false), QColor(Qt::white));
    EXPECT_EQ(terminal->terminalColor(0, true), QColor(Qt::white));
    EXPECT_EQ(terminal->terminalColor(7, true), QColor(Qt::black));
    EXPECT_EQ(openMenu().last(), "Use Window System Colors") << "the entry shows the setting";

    openMenu("Use Window System Colors");
    EXPECT_EQ(terminal->terminalColor(0, false), systemBlack);
    EXPECT_EQ(terminal->terminalColor(7, true), systemWhite);
}

} // namespace
