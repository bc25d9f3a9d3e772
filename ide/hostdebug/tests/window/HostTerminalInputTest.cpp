// What the user types into the host window's debug terminal reaches the debugged program key by
// key, for the program's pseudo terminal to edit and echo.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <debug/DebugTerminalWidget.h>
#include <hostdebug/GCCHostCorvelWindowDebugger.h>

#include <QTest>

namespace {

// The debugger with what the window hands to the program's terminal recorded.
class TypedInputDebugger : public GCCHostCorvelWindowDebugger
{
public:
    void terminalInput(const QString &text) override { received << text; }
    QStringList received;
};

class TypingHostWindow : public GCCHostCorvelWindow
{
public:
    explicit TypingHostWindow(SystemMacros *macros) : GCCHostCorvelWindow(macros, QString())
    {
        own = hostDebugger;
        hostDebugger = &recorder;
    }
    ~TypingHostWindow() override { hostDebugger = own; }
    TypedInputDebugger recorder;

private:
    GDBHostDebugger *own = nullptr;
};

} // namespace

TEST_F(MainWindowTest, TypedKeysReachTheHostProgramAsTheyAreTyped)
{
    window.reset();
    auto *host = new TypingHostWindow(&macros);
    window.reset(host);
    showWindow();
    DebugTerminalWidget *terminal = host->terminal();
    terminal->setFocus();

    QTest::keyClicks(terminal, "ab");
    EXPECT_EQ(host->recorder.received, QStringList({"a", "b"})) << "no waiting for the line's end";
    EXPECT_EQ(terminal->pendingInput(), QStringList({""}));
    EXPECT_EQ(terminal->lineText(0), "") << "the program's terminal echoes, not the window";

    host->recorder.received.clear();
    QTest::keyClick(terminal, Qt::Key_Backspace);
    QTest::keyClick(terminal, Qt::Key_Return);
    QTest::keyClick(terminal, Qt::Key_Up);
    EXPECT_EQ(host->recorder.received, QStringList({QString(QChar(127)), "\n", "\x1b[A"}));

    // A paste goes on whole, in one piece, whatever line ends it holds.
    host->recorder.received.clear();
    terminal->pasteText("one\r\ntwo");
    EXPECT_EQ(host->recorder.received, QStringList({"one\r\ntwo"}));
    EXPECT_EQ(terminal->pendingInput(), QStringList({""}));
}
