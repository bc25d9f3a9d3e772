// The installed IDE started as a user starts it: on a virtual X server with a copy of the example.
#include <CrashReporters.h>
#include <ToolRun.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

// Last: Xlib's macros would clash with the names of the headers above.
#include "ExampleOnDisplay.h"

namespace {

// Starts the IDE without a display, waits until its log holds the text and ends it with the signal:
// for the failures that end in a message box, which would wait for a user.
struct Stopped
{
    QByteArray log;
    int status = -1; // -1: ended by the signal
};

// A process that has ended has the number 0, which kill() takes for the whole process group:
// the test, and whatever runs the tests, would get the signal.
void signalProcess(const QProcess &process, int signal)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(pid_t(pid), signal);
}

Stopped logUntil(const QStringList &words, const QString &logFile, const QByteArray &text, int signal = SIGKILL,
                 const QString &userRoot = QString())
{
    QProcess process;
    if (!userRoot.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUENMARK_ROOT_USER_DIR", userRoot);
        process.setProcessEnvironment(environment);
    }
    process.start(installedTool("halvane"), QStringList{"-log", logFile, "-log-level", "2"} + words);
    process.waitForStarted();
    // Each wait ends at its event; the bounds only end a hang: on a loaded machine a Debug build
    // takes long to start and to write its dump.
    waitFor([&] { return readWholeFile(logFile).contains(text) || process.state() == QProcess::NotRunning; }, 180000);
    signalProcess(process, signal);
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
    }
    Stopped result;
    result.log = readWholeFile(logFile);
    if (process.exitStatus() == QProcess::NormalExit)
        result.status = process.exitCode();
    return result;
}

void writeDump(const QString &path, int daysOld)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile dump(path);
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write("MDMP");
    dump.flush();
    ASSERT_TRUE(dump.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime));
}

// Every IDE a test starts keeps its per-user files (made before the command line is read) in the test's
// folder instead of the home folder.
class UserRootInFolder
{
public:
    explicit UserRootInFolder(const QString &folder) { qputenv("QUENMARK_ROOT_USER_DIR", folder.toLocal8Bit()); }
    ~UserRootInFolder() { qunsetenv("QUENMARK_ROOT_USER_DIR"); }
};

ToolResult runWithEnvironment(const QStringList &words, const QMap<QString, QString> &variables)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.begin(); it != variables.end(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.start(installedTool("halvane"), words);
    ToolResult result;
    if (process.waitForFinished(60000))
        result.status = process.exitCode();
    result.err = process.readAllStandardError();
    return result;
}

// The tests that start the IDE on a display of their own.
using HalvaneProgramOnDisplay = ExampleOnDisplay;

} // namespace

TEST_F(HalvaneProgramOnDisplay, StartsOnTheExampleSolutionAndTakesOverLaterStarts)
{
    UserRootInFolder userRoot(work.path() + "/home");

    // Started on the X server through Debian's Qt: its platform plug-in is found beside the suite's own.
    Ide ide(ideEnvironment(), work.path() + "/user", log, {example + "/hello.duz", example + "/app/main.c"});
    Window window = 0;
    // The solution of the command line is open: its name leads the caption.
    ASSERT_TRUE(waitFor([&] { return (window = display.windowTitled("Halvane", "hello - ")) != 0; }))
        << readWholeFile(log).toStdString() << ide.process.readAllStandardError().toStdString();
    EXPECT_TRUE(display.title(window).startsWith("hello - ")) << display.title(window).toStdString();
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Entering main loop\n"); }));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display.display, window, &attributes));
    EXPECT_GT(attributes.width, 400);
    QThread::msleep(500);
    const QImage shot = display.grab();
    ASSERT_TRUE(shot.save(screenshotPath()));
    // Something is drawn in the window: not a single colour across its top rows.
    QSet<QRgb> colours;
    for (int x = attributes.x; x < attributes.x + attributes.width; x += 3)
        colours.insert(shot.pixel(x, attributes.y + 10));
    EXPECT_GT(colours.size(), 2);
    // The user folder of the command line holds the packages folder, not the one it replaced.
    EXPECT_TRUE(QFileInfo::exists(work.path() + "/user/Quenmark for ARM/v5/packages/targets/frequencies.xml"));
    EXPECT_FALSE(QFileInfo::exists(work.path() + "/home/Quenmark for ARM/v5/packages"));

    // A later start with a file hands the file to the running IDE and ends at once; its log goes where
    // the environment says, over the command line, and a named file that is not there is reported.
    const QString user = work.path() + "/user";
    ToolResult second = runWithEnvironment(
        {"-rootuserdir", user, "-log", work.path() + "/ignored.log", example + "/app/main.c", "nothere.c"},
        {{"CORVEL_LOG_FILE", work.path() + "/env.log"}, {"CORVEL_LOG_LEVEL", "2"}});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains("halvane: error: cannot open "));
    EXPECT_TRUE(second.err.contains("/nothere.c: no such file or directory"));
    EXPECT_TRUE(readWholeFile(work.path() + "/env.log").contains("Opening files in existing corvel\n"));
    EXPECT_FALSE(QFileInfo::exists(work.path() + "/ignored.log"));
    // Several instances permitted: a source file alone still goes to the running one.
    ToolResult third = runTool("halvane", {"-rootuserdir", user, "-permit-multiple-corvel-instances", example + "/app/main.c"});
    EXPECT_EQ(third.status, 0) << third.err.toStdString();
    // The level variable without the file variable changes nothing.
    ToolResult quiet = runWithEnvironment({"-rootuserdir", user, example + "/app/main.c"}, {{"CORVEL_LOG_LEVEL", "2"}});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
    EXPECT_EQ(ide.process.state(), QProcess::Running);

    // Several instances permitted and a solution named: a second IDE window opens.
    Ide another(ideEnvironment(), user, work.path() + "/another.log",
                {"-permit-multiple-corvel-instances", example + "/hello.duz"});
    EXPECT_TRUE(waitFor([&] { return display.windowsTitled("Halvane", "hello - ").size() == 2; }))
        << readWholeFile(work.path() + "/another.log").toStdString();
}

TEST_F(HalvaneProgramOnDisplay, AFileOfASecondStartOpensInTheRunningIdeOrTheSecondStartFails)
{
    UserRootInFolder userRoot(work.path() + "/home");
    const QString user = work.path() + "/user";
    Ide ide(ideEnvironment(), user, log, {example + "/hello.duz"});
    ASSERT_TRUE(waitFor([&] { return readWholeFile(log).contains("Entering main loop\n"); }))
        << readWholeFile(log).toStdString();

    // Started from another folder with a relative name: the running IDE gets the whole path.
    QProcess second;
    second.setWorkingDirectory(example + "/app");
    second.start(installedTool("halvane"), {"-rootuserdir", user, "main.c"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Opened " + (example + "/app/main.c").toUtf8() + " for another start"); }))
        << readWholeFile(log).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(display.grab().save(screenshotPath()));

    // A running IDE that does not answer: the second start says so and fails.
    signalProcess(ide.process, SIGSTOP);
    ToolResult unanswered = runTool("halvane", {"-rootuserdir", user, example + "/app/main.c"});
    signalProcess(ide.process, SIGCONT);
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_TRUE(unanswered.err.contains("halvane: error: cannot hand " + (example + "/app/main.c").toUtf8() +
                                        " over to the running IDE"))
        << unanswered.err.toStdString();
}

TEST(HalvaneProgram, ACommandLineErrorIsShownInItsBoxAndOkEndsTheStartWithStatusOne)
{
    QTemporaryDir work;
    VirtualDisplay display;
    ASSERT_NE(display.display, nullptr) << "no virtual X server";
    const QString log = work.path() + "/a.log";
    QProcess ide;
    ide.setProcessEnvironment(display.environment(work.path() + "/home"));
    ide.start(installedTool("halvane"), {"-log", log, "-log-level", "2", "-rootuserdir", work.path(), "-foo"});
    ASSERT_TRUE(ide.waitForStarted());
    Window box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = display.windowTitled(nullptr, "Command Line Error")) != 0; }, 180000))
        << readWholeFile(log).toStdString();
    QThread::msleep(300);
    display.grab().save(screenshotPath());
    XSetInputFocus(display.display, box, RevertToParent, CurrentTime);
    pressKey(display.display, XK_Return);
    ASSERT_TRUE(ide.waitForFinished(60000));
    EXPECT_EQ(ide.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ide.exitCode(), 1);
    const QByteArray text = readWholeFile(log);
    EXPECT_TRUE(text.contains("Parsing arguments (pass 0)")) << text.toStdString();
    EXPECT_FALSE(text.contains("Parsing arguments (pass 1)"));
    EXPECT_FALSE(text.contains("unrecognised option")) << "the box alone shows the parser's text";
}

TEST(HalvaneProgram, FailuresThatStopTheStartup)
{
    QTemporaryDir work;
    UserRootInFolder userRoot(work.path() + "/home");
    // The user's keyboard map is read instead of the installation's, even when it is broken.
    const QString release = work.path() + "/Quenmark for ARM/v5";
    QDir().mkpath(release);
    QFile broken(release + "/keyboard.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<keyboard");
    broken.close();
    const QByteArray badKeys = logUntil({"-rootuserdir", work.path()}, work.path() + "/b.log", "cannot load").log;
    EXPECT_TRUE(badKeys.contains("error: cannot load " + release.toUtf8() + "/keyboard.xml (exists = 1)\n"))
        << badKeys.toStdString();
}

TEST(HalvaneProgram, TheStyleStepIsSkippedWithNoStyle)
{
    QTemporaryDir work;
    UserRootInFolder userRoot(work.path());
    const QByteArray styled = logUntil({}, work.path() + "/a.log", "Entering main loop").log;
    EXPECT_TRUE(styled.contains("Loading color schemes\nCreating corvel style\nCreating Build Log...\n"))
        << styled.toStdString();
    const QByteArray plain = logUntil({"-nostyle"}, work.path() + "/b.log", "Entering main loop").log;
    EXPECT_TRUE(plain.contains("Loading color schemes\nCreating Build Log...\n")) << plain.toStdString();
}

TEST(HalvaneProgram, CrashesLeaveADumpStartTheReporterOnItAndEndWithStatusOne)
{
    QTemporaryDir work;
    const QString dumps = work.path() + "/Quenmark for ARM/v5/dumps";
    QDir().mkpath(dumps);
    // Stopped at a message box (a broken keyboard map) and crashed there.
    QFile broken(work.path() + "/Quenmark for ARM/v5/keyboard.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<keyboard");
    broken.close();

    writeDump(dumps + "/old.dmp", 20);
    // The dumps' folder is fixed before the command line is read: the root comes from the environment.
    const Stopped crashed = logUntil({}, work.path() + "/a.log", "cannot load", SIGSEGV, work.path());
    EXPECT_EQ(crashed.status, 1) << crashed.log.toStdString();
    const QStringList written = QDir(dumps).entryList({"*.dmp"}, QDir::Files);
    EXPECT_EQ(written.size(), 1) << written.join(' ').toStdString();
    EXPECT_FALSE(written.contains("old.dmp"));
    // The handler goes on only once the reporter's program is being started, so it is there when
    // the IDE has ended; its command line shows once the kernel has set the new program up, which
    // a loaded machine may delay. The bound only ends a hang.
    QList<pid_t> reporters;
    waitFor([&] { return !(reporters = reportersOn(dumps)).isEmpty(); }, 180000);
    EXPECT_EQ(reporters.size(), 1);
    for (pid_t reporter : reporters)
        ::kill(reporter, SIGKILL);

    // Without the handler nothing is pruned and the crash takes its ordinary course.
    QDir(dumps).removeRecursively();
    writeDump(dumps + "/old.dmp", 20);
    const Stopped plain = logUntil({"-disable-crash-handler"}, work.path() + "/b.log", "cannot load", SIGSEGV, work.path());
    EXPECT_EQ(plain.status, -1);
    EXPECT_EQ(QDir(dumps).entryList({"*.dmp"}, QDir::Files), QStringList({"old.dmp"}));
    EXPECT_FALSE(plain.log.contains("Installing crash handler"));
}

TEST(HalvaneProgram, StartupFailuresBeforeAnyWindow)
{
    QTemporaryDir work;
    UserRootInFolder userRoot(work.path());
    ToolResult noDestination = runTool("halvane", {"-log-level", "2", "-log"});
    EXPECT_EQ(noDestination.status, 1);
    EXPECT_EQ(noDestination.err, "error: argument expected\n");
}
