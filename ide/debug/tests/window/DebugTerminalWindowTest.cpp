// The debug terminal's dock window in the ARM window: its place, its context menu, raised once per
// session at the program's first output, the session's log and the expressions a program prints.
#include "DebugWindowFixture.h"

#include <gui/actions/CorvelAction.h>
#include <project/StandardProjectSystem.h>
#include <target/terminal/TargetIOServerWindowServices.h>
#include <ide/scripthost/HalvaneJavaScriptCorvelObject.h>
#include <ide/debug/DebugTerminalWidget.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

using DebugTerminalWindowTest = DebugWindowTest;

namespace {
// A window that counts the program's debug I/O requests it serves.
class CountingDebugIOWindow : public ARMHalvaneWindow
{
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;
    void debugIORequest(TargetMemoryInterface *memory, TargetMemoryInterface *secondMemory, uint32_t operation,
                        uint32_t parameter, bool aligned) override
    {
        ++requests;
        ARMHalvaneWindow::debugIORequest(memory, secondMemory, operation, parameter, aligned);
    }
    int requests = 0;
};

class DebugIOWindowTest : public DebugWindowTest
{
protected:
    std::unique_ptr<ARMHalvaneWindow> createWindow() override
    {
        return std::make_unique<CountingDebugIOWindow>(&macros, QString(), true);
    }
};
} // namespace

// A window of another kind serves the program's requests its own way: the debugger reaches them
// through the window's own entry.
TEST_F(DebugIOWindowTest, TheProgramsDebugIORequestsGoThroughTheWindowsOwnEntry)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "next_count()")));
    EXPECT_GT(static_cast<CountingDebugIOWindow *>(arm.get())->requests, 0);
    EXPECT_TRUE(terminalText().endsWith("sum of squares to 10: 385\n")) << terminalText().toStdString();
}

TEST_F(DebugTerminalWindowTest, DocksAtTheBottomAndItsMenuHasNoShortcuts)
{
    TargetIOServerWindow *window = arm->terminalWindow();
    EXPECT_EQ(window->objectName(), "DebugTerminalWindow");
    EXPECT_EQ(window->defaultDockSite("Debug"), "*DockBottom");
    EXPECT_EQ(window->defaultDockSite("Standard"), "DockBottom");
    EXPECT_EQ(window->focusProxy(), arm->terminal());
    ASSERT_NE(window->focusAction(), nullptr);
    EXPECT_EQ(window->focusAction()->accel(), QKeySequence(QStringLiteral("Ctrl+Alt+D")));
    QStringList entries;
    bool shortcuts = false;
    closeWhenShown([&](QWidget *shown) {
        if (auto *menu = qobject_cast<QMenu *>(shown))
            for (QAction *action : menu->actions()) {
                entries << action->text();
                shortcuts = shortcuts || !action->shortcut().isEmpty();
            }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window, &event);
    EXPECT_TRUE(entries.contains("Clea&r")) << entries.join(',').toStdString();
    EXPECT_TRUE(entries.contains("Export to Text Editor"));
    EXPECT_FALSE(shortcuts);
}

TEST_F(DebugTerminalWindowTest, AHiddenTerminalIsRaisedAtTheFirstOutputOfEachSession)
{
    EXPECT_FALSE(arm->isTargetConnected());
    EXPECT_EQ(arm->currentDebugProject(), nullptr);
    EXPECT_EQ(arm->currentDebugConfiguration(), "");
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(arm->isTargetConnected());
    EXPECT_NE(arm->currentDebugProject(), nullptr);
    EXPECT_FALSE(arm->currentDebugConfiguration().isEmpty());
    // The Debug perspective shows the terminal; hidden by the user before any output, the first raises it.
    arm->hideWindow(arm->terminalWindow());
    EXPECT_FALSE(arm->terminalWindow()->isVisible());
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "sum_of_squares(10)")));
    EXPECT_TRUE(arm->terminalWindow()->isVisible());
    // Hidden again by the user: later output of the session leaves it hidden.
    arm->hideWindow(arm->terminalWindow());
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "next_count()")));
    EXPECT_TRUE(terminalText().endsWith("sum of squares to 10: 385\n"));
    EXPECT_FALSE(arm->terminalWindow()->isVisible());
    arm->debugStopClicked();
    EXPECT_TRUE(arm->isTargetConnected()) << "the next session reuses the connection";

    // The next session starts with a clear terminal and raises it again.
    setSetting("Environment/Clear Debug Terminal On Run", "Yes");
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(terminalText(), "");
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "sum_of_squares(10)")));
    EXPECT_TRUE(arm->terminalWindow()->isVisible());
}

TEST_F(DebugTerminalWindowTest, PrintedExpressionsAndTheSessionLog)
{
    ProjectElement *hello = arm->projectSystem()->findProject("Hello");
    // No log named: none is written and nothing is reported.
    EXPECT_TRUE(arm->openDebugTerminalLog(hello, "Debug", true));
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // Values print as the debugger's display settings show them.
    setSetting("Environment/Debugger/Default Variable Display Mode", "Hexadecimal");
    arm->targetServices().printExpression("6*7");
    setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
    arm->targetServices().printExpression("6*7");
    arm->targetServices().printExpression("6*");
    const QStringList lines = terminalText().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("6*7=0x") && lines[0].endsWith("2a")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "6*7=42");
    EXPECT_TRUE(lines[2].startsWith("6*=")) << lines[2].toStdString();
    EXPECT_GT(lines[2].size(), 3) << "the parser's message stands for the value";
}

TEST_F(DebugTerminalWindowTest, PageScriptsHearWhatTheTerminalReceives)
{
    auto object = std::unique_ptr<QObject>(arm->createJavaScriptObject(nullptr));
    auto *page = qobject_cast<HalvaneJavaScriptCorvelObject *>(object.get());
    ASSERT_NE(page, nullptr) << "the ARM window's page object";
    QSignalSpy heard(page, &HalvaneJavaScriptCorvelObject::debugTerminalTextAppended);
    arm->terminal()->appendText("hello\n");
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.first().first().toString(), "hello\n");
}
