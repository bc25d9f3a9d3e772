// The installed IDE debugging the example on the simulator as a user does, through its menu, on a
// virtual X server: stop at main, step, see the program's output, stop debugging.
#include <ToolRun.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Last: Xlib's macros would clash with the names of the headers above.
#include <startup/tests/VirtualDisplay.h>

#include <X11/extensions/XTest.h>

namespace {

QString screenshotPath(const QString &step)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    return QString(QUENMARK_INSTALL_DIR "/../screenshots/%1.%2-%3.png").arg(info->test_suite_name(), info->name(), step);
}

// One click of the first button at the place on the screen.
void click(Display *display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}

} // namespace

TEST(HalvaneDebugSession, StopsAtMainStepsShowsTheOutputAndStops)
{
    QTemporaryDir work;
    const QString example = work.path() + "/hello";
    copyTree(QUENMARK_SOURCE_DIR "/examples/hello", example);
    // The project keeps a copy of its debug terminal; the session makes the program the active project.
    QByteArray solution = readWholeFile(example + "/hello.duz");
    solution.replace("project_directory=\"app\" project_type=\"Executable\"",
                     "project_directory=\"app\" project_type=\"Executable\" "
                     "debug_terminal_log_file=\"$(SolutionDir)/terminal.log\"");
    ASSERT_TRUE(solution.contains("terminal.log"));
    ASSERT_TRUE(writeWholeFile(example + "/hello.duz", solution));
    ASSERT_TRUE(writeWholeFile(example + "/hello.dus", "<!DOCTYPE Halvane_Session_File>\n<session>\n"
                                                         " <ARMHalvaneWindow activeProject=\"Hello\" "
                                                         "buildConfiguration=\"Debug\"/>\n</session>\n"));
    const ToolResult built = runTool("tembrel", {example + "/hello.duz", "-config", "Debug"}, work.path());
    ASSERT_TRUE(QFile::exists(example + "/app/Hello Debug/Hello.elf")) << built.out.toStdString() << built.err.toStdString();

    VirtualDisplay display;
    ASSERT_NE(display.display, nullptr) << "no virtual X server";
    const QString log = work.path() + "/trace.log";
    QProcess ide;
    ide.setProcessEnvironment(display.environment(work.path() + "/home"));
    ide.start(installedTool("halvane"), {"-rootuserdir", work.path() + "/user", "-log", log, "-log-level", "2",
                                         example + "/hello.duz", example + "/app/main.c"});
    ASSERT_TRUE(ide.waitForStarted());
    struct Ender
    {
        QProcess &process;
        ~Ender()
        {
            process.terminate();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished();
            }
        }
    } ender{ide};
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = display.windowTitled("Halvane", "hello - ")) != 0; })) << readWholeFile(log).toStdString();
    ASSERT_TRUE(waitFor([&] { return readWholeFile(log).contains("Entering main loop\n"); }));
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
    EXPECT_EQ(ide.state(), QProcess::Running);
}
