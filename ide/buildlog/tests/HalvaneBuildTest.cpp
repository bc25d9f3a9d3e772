// The installed IDE builds the example from its Build menu on a virtual X server, as a user does:
// the log fills, the result reaches the status bar, and a broken copy's error opens its source.
#include <ToolRun.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Last: Xlib's macros would clash with the names of the headers above.
#include "VirtualDisplay.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

QString screenshot(const char *step)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    return QString(QUENMARK_INSTALL_DIR "/../screenshots/%1.%2-%3.png").arg(info->test_suite_name(), info->name(), step);
}

// Presses the key with the modifiers held, through the server's test extension.
void press(Display *display, KeySym key, std::initializer_list<KeySym> held = {})
{
    for (KeySym modifier : held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, 0);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, 0);
    for (KeySym modifier : held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, 0);
    XFlush(display);
    QThread::msleep(300);
}

// "Build Solution" of the Build menu, from the keyboard: the menu, then its second entry.
void buildSolutionFromTheMenu(Display *display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    QThread::msleep(200);
    press(display, XK_b, {XK_Alt_L});
    press(display, XK_Down);
    press(display, XK_Return);
}

int linesBefore(const QByteArray &text, const QByteArray &marker)
{
    return text.left(text.indexOf(marker)).count('\n') + 1;
}

} // namespace

TEST(HalvaneBuild, TheBuildMenuBuildsTheExampleAndAnErrorOpensItsSource)
{
    QTemporaryDir work;
    const QString example = work.path() + "/hello";
    copyTree(QUENMARK_SOURCE_DIR "/examples/hello", example);
    VirtualDisplay display;
    ASSERT_NE(display.display, nullptr) << "no virtual X server";

    const QString log = work.path() + "/trace.log";
    QProcess ide;
    ide.setProcessEnvironment(display.environment(work.path() + "/home"));
    ide.start(installedTool("halvane"), {"-rootuserdir", work.path() + "/user", "-log", log, "-log-level", "2",
                                         example + "/hello.duz"});
    ASSERT_TRUE(ide.waitForStarted());
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = display.windowTitled("Halvane", "hello - ")) != 0; }))
        << readWholeFile(log).toStdString();
    ASSERT_TRUE(waitFor([&] { return readWholeFile(log).contains("Entering main loop\n"); }));
    QThread::msleep(500);

    buildSolutionFromTheMenu(display.display, window);
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Build complete\n"); }, 120000))
        << readWholeFile(log).toStdString();
    QStringList executables;
    QDirIterator outputs(example, {"*.elf"}, QDir::Files, QDirIterator::Subdirectories);
    while (outputs.hasNext())
        executables.append(outputs.next());
    EXPECT_EQ(executables.size(), 1) << executables.join(' ').toStdString();
    QThread::msleep(700);
    display.grab().save(screenshot("built"));

    // The copy breaks: the failed build's first error opens main.c at its line (found after the build).
    QFile source(example + "/app/main.c");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    source.close();
    text.replace("int main(", "int broken(void) { return undeclared_name; }\nint main(");
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(text);
    source.close();
    const int errorLine = linesBefore(text, "undeclared_name");
    buildSolutionFromTheMenu(display.display, window);
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Build failed\n"); }, 120000))
        << readWholeFile(log).toStdString();
    EXPECT_TRUE(waitFor([&] {
        return readWholeFile(log).contains(QString("Located %1:%2\n").arg(example + "/app/main.c").arg(errorLine).toUtf8());
    })) << readWholeFile(log).toStdString();
    QThread::msleep(700);
    display.grab().save(screenshot("failed"));

    ide.terminate();
    if (!ide.waitForFinished(5000)) {
        ide.kill();
        ide.waitForFinished();
    }
}
