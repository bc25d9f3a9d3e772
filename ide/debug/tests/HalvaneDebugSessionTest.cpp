// The installed IDE debugging the example on the simulator as a user does, through its menu, on a
// virtual X server: stop at main, step, see the program's output, stop debugging.
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QThread>

// Last: Xlib's macros would clash with the names of the headers above.
#include <startup/tests/ExampleOnDisplay.h>

#include <X11/extensions/XTest.h>

namespace {

// One click of the first button at the place on the screen.
void click(Display *display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}

using HalvaneDebugSession = ExampleOnDisplay;

} // namespace

TEST_F(HalvaneDebugSession, StopsAtMainStepsShowsTheOutputAndStops)
{
    // The project keeps a copy of its debug terminal; the session makes the program the active project
    // and, as after a first connection, names the simulator as the target to connect.
    QByteArray solution = readWholeFile(example + "/hello.duz");
    solution.replace("project_directory=\"app\" project_type=\"Executable\"",
                     "project_directory=\"app\" project_type=\"Executable\" "
                     "debug_terminal_log_file=\"$(SolutionDir)/terminal.log\"");
    ASSERT_TRUE(solution.contains("terminal.log"));
    ASSERT_TRUE(writeWholeFile(example + "/hello.duz", solution));
    ASSERT_TRUE(writeWholeFile(example + "/hello.dus", "<!DOCTYPE Halvane_Session_File>\n<session>\n"
                                                         " <ARMHalvaneWindow activeProject=\"Hello\" "
                                                         "buildConfiguration=\"Debug\" autoConnectTarget=\"ARM Simulator\" "
                                                         "autoConnectCapabilities=\"4479\"/>\n</session>\n"));
    const ToolResult built = runTool("tembrel", {example + "/hello.duz", "-config", "Debug"}, work.path());
    ASSERT_TRUE(QFile::exists(example + "/app/Hello Debug/Hello.elf")) << built.out.toStdString() << built.err.toStdString();

    ASSERT_NO_FATAL_FAILURE(startIde({example + "/hello.duz", example + "/app/main.c"}));
    QThread::msleep(500);
    // Driven through its menu: without a window manager the window takes no keys.
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display.display, window, &attributes));
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display.display, window, DefaultRootWindow(display.display), 0, 0, &x, &y, &child);
    ASSERT_EQ(QPoint(x, y), QPoint(50, 50)) << "the menu rows below are measured for this place";
    const auto logged = [&](const QByteArray &text) {
        return waitFor([&] { return readWholeFile(log).contains(text); });
    };

    // The Debug menu's commands, by their rows in the menu that opens under its title.
    const auto debugMenu = [&](const char *command) {
        static const QMap<QString, int> rows{{"Go", 270}, {"Stop", 374}, {"Step Into", 454}, {"Step Over", 480}};
        click(display.display, x + 370, y + 10);
        QThread::msleep(400);
        click(display.display, 500, rows.value(command));
    };
    // Go: the session starts on the simulator and stops where the program's start-up completes.
    debugMenu("Go");
    const QByteArray atMain = "Debugger stopped at " + example.toUtf8() + "/app/main.c:10\n";
    const bool reachedMain = logged(atMain);
    if (!reachedMain)
        display.grab().save(screenshotPath("not-stopped"));
    ASSERT_TRUE(reachedMain) << readWholeFile(log).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(display.grab().save(screenshotPath("main")));

    // Two steps over: past the greeting, whose text reaches the terminal and its log file.
    debugMenu("Step Over");
    ASSERT_TRUE(logged("Debugger stopped at " + example.toUtf8() + "/app/main.c:12\n")) << readWholeFile(log).toStdString();
    debugMenu("Step Over");
    ASSERT_TRUE(logged("Debugger stopped at " + example.toUtf8() + "/app/main.c:13\n")) << readWholeFile(log).toStdString();
    EXPECT_TRUE(waitFor([&] { return readWholeFile(example + "/terminal.log") == "Hello from the Cortex-M3\n"; }))
        << readWholeFile(example + "/terminal.log").toStdString();
    // Step into the call on that line.
    debugMenu("Step Into");
    EXPECT_TRUE(logged("Debugger stopped at " + example.toUtf8() + "/format/format.c:")) << readWholeFile(log).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(display.grab().save(screenshotPath("stepped")));

    // Stop debugging: the session ends and the window is back to editing.
    debugMenu("Stop");
    EXPECT_TRUE(logged("Debugger ended\n")) << readWholeFile(log).toStdString();
    EXPECT_EQ(ide->process.state(), QProcess::Running);
}
