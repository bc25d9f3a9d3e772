#pragma once
// The installed IDE as the program tests start it: on a virtual X server of their own, over a copy of
// the example in a scratch folder, with its own user folder and trace log there.
#include <ToolRun.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// Last: Xlib's macros would clash with the names of the headers above.
#include "VirtualDisplay.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Presses the key with the modifiers held, through the server's test extension, as a user types it.
inline void pressKey(Display *display, KeySym key, std::initializer_list<KeySym> held = {})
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

// Where the test's grab of the screen goes: out/screenshots/<suite>.<test>.png, with "-<step>"
// before the ending when a test takes several.
inline QString screenshotPath(const QString &step = QString())
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    return QString(QUENMARK_INSTALL_DIR "/../screenshots/%1.%2%3.png")
        .arg(info->test_suite_name(), info->name(), step.isEmpty() ? QString() : "-" + step);
}

// The IDE with its own user folder and trace log, ended with the test.
class Ide
{
public:
    Ide(const QProcessEnvironment &environment, const QString &userRoot, const QString &logFile, const QStringList &words)
    {
        process.setProcessEnvironment(environment);
        process.start(installedTool("halvane"),
                      QStringList{"-rootuserdir", userRoot, "-log", logFile, "-log-level", "2"} + words);
        started = process.waitForStarted();
    }
    ~Ide()
    {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
    bool started = false;
};

// A copy of the example in a scratch folder and a virtual X server to start the IDE on.
class ExampleOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        copyTree(QUENMARK_SOURCE_DIR "/examples/hello", example);
        ASSERT_NE(display.display, nullptr) << "no virtual X server";
    }
    // What the IDE sees on the display: the per-user files it makes before reading its command line
    // go to the scratch folder too.
    QProcessEnvironment ideEnvironment() const { return display.environment(work.path() + "/home"); }
    // Starts the IDE on the files and waits until its window shows the example and its main loop runs.
    void startIde(const QStringList &files)
    {
        ide = std::make_unique<Ide>(ideEnvironment(), work.path() + "/user", log, files);
        ASSERT_TRUE(ide->started);
        ASSERT_TRUE(waitFor([&] { return (window = display.windowTitled("Halvane", "hello - ")) != 0; }))
            << readWholeFile(log).toStdString();
        ASSERT_TRUE(waitFor([&] { return readWholeFile(log).contains("Entering main loop\n"); }));
    }

    QTemporaryDir work;
    const QString example = work.path() + "/hello";
    const QString log = work.path() + "/trace.log";
    VirtualDisplay display;
    std::unique_ptr<Ide> ide;
    Window window = 0;
};
