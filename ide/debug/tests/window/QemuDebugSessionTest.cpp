// The debug start over a GDB server target on qemu's stub, set up as a user does in the targets
// window: the program downloaded, the stop at main, the registers and a memory snapshot across a
// step, the call stack of inlined calls as gdb-multiarch's backtrace gives it, and qemu ended
// underneath the session.
#include "DebugWindowFixture.h"

#include <base/loadfile/LoadFileInterface.h>
#include <build/log/BuildLog.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegistersWindowListViewItem.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelListView.h>
#include <mainwindow/DebugProjectEntry.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <target/core/TargetInterface.h>
#include <target/memory/TargetMemoryInterface.h>

#include <FreePort.h>
#include <InlinedCallsProgram.h>
#include <QemuGdbStub.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// One frame of a call stack: the function, its parameters' names, the file's name and the line.
struct Frame {
    QString function, parameters, file;
    int line = 0;
    bool operator==(const Frame &other) const
    {
        return function == other.function && parameters == other.parameters && file == other.file &&
               line == other.line;
    }
};

std::ostream &operator<<(std::ostream &out, const Frame &frame)
{
    return out << frame.function.toStdString() << "(" << frame.parameters.toStdString() << ") "
               << frame.file.toStdString() << ":" << frame.line;
}

// The names of an argument list as gdb ("n=n@entry=5, p=0x20") and the window ("n=5, p=32") print it.
QString parameterNames(const QString &arguments)
{
    QStringList names;
    for (const QString &argument : arguments.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        names << argument.section(QLatin1Char('='), 0, 0);
    return names.join(QLatin1Char(','));
}

// The frames of gdb's "bt".
std::vector<Frame> backtraceFrames(const QString &output)
{
    std::vector<Frame> frames;
    static const QRegularExpression frame(QStringLiteral(R"(^#\d+\s+(?:0x[0-9a-f]+ in )?(\w+) \((.*)\) at (\S+):(\d+))"),
                                          QRegularExpression::MultilineOption);
    for (auto it = frame.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        frames.push_back({match.captured(1), parameterNames(match.captured(2)), QFileInfo(match.captured(3)).fileName(),
                          match.captured(4).toInt()});
    }
    return frames;
}

} // namespace

class QemuDebugSessionTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"qemu-system-arm", "gdb-multiarch"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        DebugWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // A board that starts halted and empty: the session downloads the program.
        ASSERT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port)) << qemu.readAllStandardError().toStdString();
        targetWindow->importDefinitionsFrom(writeTestFile(targetFolder, "qemu.xml", R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects><ARMGdbServerTargetInterface name="qemu"/></objects>
)"));
        TargetInterface *target = targetWindow->findTarget("qemu");
        ASSERT_NE(target, nullptr);
        // As the user sets them in the target's properties: qemu's stub, started already.
        setTargetProperty(target, "Host", "127.0.0.1");
        setTargetProperty(target, "Port", QString::number(port));
        setTargetProperty(target, "Auto Start GDB Server", "No");
        arm->setAutoConnectTarget("qemu");
        setSetting("Environment/Call Stack/Show Parameter Types", "No");
        setSetting("Environment/Call Stack/Show Parameter Names", "Yes");
        setSetting("Environment/Call Stack/Show Parameter Values", "Yes");
        setSetting("Environment/Call Stack/Show Call Location", "Yes");
        setSetting("Environment/Call Stack/Most Recent At Top", "Yes");
        calls = arm->callsWindow;
    }
    void TearDown() override
    {
        DebugWindowTest::TearDown();
        qemu.kill();
        qemu.waitForFinished(5000);
    }
    void setTargetProperty(TargetInterface *target, const char *name, const QString &value)
    {
        std::vector<PropertyValue *> values;
        target->properties(values);
        for (PropertyValue *each : values)
            if (each->propertyClass() && each->propertyClass()->shortDescription() == QLatin1String(name)) {
                each->setValue(value);
                return;
            }
        ADD_FAILURE() << "no target property " << name;
    }
    QString targetLogTexts()
    {
        QStringList texts;
        if (processTargetLog)
            for (int i = 0; i < processTargetLog->root()->childCount(); ++i)
                texts << processTargetLog->root()->child(i)->messageText();
        return texts.join('\n');
    }
    QString program() const { return sourceFolder() + "app/Hello Debug/Hello.elf"; }
    // The example with the inlined calls as its main file, built at -O2, once for the test program.
    static QString builtInlinedSolution(QString *failure)
    {
        static QTemporaryDir folder;
        static QString solution, output;
        if (solution.isEmpty())
            solution = buildExampleCopy(folder.path() + "/inlined", [](const QString &copy) {
                QString text = QString::fromUtf8(readWholeFile(copy + "/hello.duz"));
                text.replace(QStringLiteral("gcc_optimization_level=\"None\""),
                             QStringLiteral("gcc_optimization_level=\"Level 2\""));
                writeWholeFile(copy + "/hello.duz", text.toUtf8());
                writeWholeFile(copy + "/app/main.c", inlinedCallsSource());
            }, &output);
        *failure = output;
        return solution;
    }
    // The calls window's rows as frames: the function and parameters of the first column
    // ("scale(x=6)") and the file and line of the location column ("main.c : 4").
    std::vector<Frame> windowFrames()
    {
        std::vector<Frame> frames;
        // A function is listed after its result type, which gdb's backtrace does not show.
        static const QRegularExpression row(QStringLiteral(R"(^(?:[^(]* )?(\w+)\((.*)\)$)"));
        for (Q3ListViewItem *item = calls->listView()->firstChild(); item; item = item->nextSibling()) {
            const QStringList place = item->text(calls->fileColumn).split(QStringLiteral(" : "));
            const QRegularExpressionMatch function = row.match(item->text(0));
            frames.push_back({function.captured(1), parameterNames(function.captured(2)),
                              QFileInfo(place.value(0)).fileName(), place.value(1).toInt()});
        }
        return frames;
    }
    // Target memory as the debugger's target reads it.
    QByteArray targetBytes(uint64_t address, uint32_t size)
    {
        QByteArray bytes(int(size), '\0');
        arm->connectedTargetInterface()->targetMemoryInterface()->peekBytes(
            address, size, reinterpret_cast<unsigned char *>(bytes.data()));
        return bytes;
    }
    QString status() { return arm->corvelStatusBar->currentMessage(); }

    int port = 0;
    QProcess qemu;
    CallsWindow *calls = nullptr;
};

TEST_F(QemuDebugSessionTest, TheProgramStopsAtMainStepsAndTheLostBoardEndsTheSession)
{
    auto *registers = new RegistersWindow(QStringLiteral("Registers &1"), QIcon(), "Registers1Window", arm.get(),
                                          "$ide_register_window", Qt::WindowFlags());
    arm->sessionObjects.insert("Register1", registers);
    // Room for the debug windows' columns in the screenshots.
    arm->resize(1600, 1000);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString() << "\n" << targetLogTexts().toStdString();
    EXPECT_EQ(arm->connectedTargetInterface(), targetWindow->findTarget("qemu"));
    const QString log = targetLogTexts();
    EXPECT_TRUE(log.contains(QStringLiteral("Connecting 'qemu' using '127.0.0.1:%1'").arg(port))) << log.toStdString();
    EXPECT_TRUE(log.contains("Downloading 'Hello.elf'")) << log.toStdString();
    EXPECT_TRUE(log.contains("Verifying 'Hello.elf'")) << log.toStdString();
    EXPECT_EQ(here().function, "int main") << std::hex << here().pc << " " << status().toStdString() << "\n"
                                       << log.toStdString();

    // The registers window shows the core's description and the stop's values, read over the stub.
    arm->showWindow(registers, false);
    registers->resize(420, 500);
    const auto row = [&](const char *name) { return registers->findRegisterItem("CPU", name); };
    ASSERT_TRUE(waitUntil([&] { return row("pc") && row("pc")->valid; }))
        << "groups: " << registers->cpuGroupNames().join(",").toStdString();
    EXPECT_EQ(registers->cpuGroupNames(), arm->debugger()->registerGroupNames());
    EXPECT_TRUE(registers->cpuGroupNames().contains("CPU - Stack Pointers"));
    EXPECT_TRUE(registers->findGroupItem("CPU")->isExpanded());
    EXPECT_EQ(row("pc")->value & ~1ull, here().pc & ~1ull);
    EXPECT_EQ(row("sp")->value, here().sp);
    saveWindowScreenshot(registers, "registers");
    arm->showWindow(calls, false);
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() > 0; }));
    EXPECT_EQ(calls->listView()->firstChild()->text(0), "int main()");
    EXPECT_EQ(calls->listView()->firstChild()->text(calls->fileColumn),
              QStringLiteral("%1 : %2").arg(sourceFolder() + "app/main.c").arg(here().line));
    saveWindowScreenshot(calls, "calls");
    saveWindowScreenshot(arm.get(), "stop");

    // The snapshot of main's code is the target's memory; a step leaves it as it was and the new
    // stop lies within it.
    SymbolicDebuggerInterface *debugger = arm->debugger();
    const uint64_t code = here().pc & ~1ull;
    debugger->loadSnapshot(code, 64);
    ASSERT_TRUE(debugger->snapshotCovers(code, 64));
    const QByteArray before(reinterpret_cast<const char *>(debugger->codeCache.data()), int(debugger->codeCache.size()));
    EXPECT_EQ(before, targetBytes(code, 64));
    const int line = here().line;
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped()) << status().toStdString();
    EXPECT_EQ(here().function, "int main");
    EXPECT_GT(here().line, line) << "the step went on in main";
    ASSERT_TRUE(debugger->snapshotCovers(here().pc & ~1ull, 2)) << "the step stays in the 64 bytes";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(debugger->codeCache.data()), int(debugger->codeCache.size())),
              targetBytes(code, 64));
    ASSERT_TRUE(waitUntil([&] { return (row("pc")->value & ~1ull) == (here().pc & ~1ull); }));
    EXPECT_TRUE(row("pc")->changed);
    // Stepping over the greeting runs the program's debug I/O through the stub.
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "print_value(\"sum of squares to 10\"")));
    EXPECT_TRUE(terminalText().contains("Hello from the Cortex-M3")) << terminalText().toStdString();

    // The board goes away under the stopped session: the window says so and is idle again.
    qemu.kill();
    qemu.waitForFinished(5000);
    ASSERT_TRUE(waitUntil([&] { return arm->connectedTargetInterface() == nullptr; }, 5000));
    EXPECT_EQ(arm->debugger(), nullptr);
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->targetDeviceLabel->text(0), " Disconnected (qemu)");
    EXPECT_TRUE(targetLogTexts().contains("Target connection has been lost")) << targetLogTexts().toStdString();
    saveWindowScreenshot(arm.get(), "lost");
}

TEST_F(QemuDebugSessionTest, TheCallStackOfInlinedCallsIsGdbsBacktrace)
{
    QString failure;
    const QString inlined = builtInlinedSolution(&failure);
    ASSERT_FALSE(inlined.isEmpty()) << failure.toStdString();
    openProgram(inlined);
    arm->breakpointWindow->setBreakpoint(Path(sourceFolder() + "app/main.c"), inlinedCallsScaleLine, 1);

    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString() << "\n" << targetLogTexts().toStdString();
    EXPECT_EQ(here().function, "int main");
    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString();
    EXPECT_EQ(here().line, inlinedCallsScaleLine);
    arm->showWindow(calls, false);
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() > 0; }));

    const QString gdb = gdbOnQemu("mps2-an385", program(), {QStringLiteral("break main.c:%1").arg(inlinedCallsScaleLine), "continue", "bt"});
    const std::vector<Frame> expected = backtraceFrames(gdb);
    ASSERT_GE(expected.size(), 4u) << "scale and offset inlined in work, called by main: " << gdb.toStdString();
    // gdb's backtrace ends at main; the window goes on into the start-up code that called it.
    std::vector<Frame> shown = windowFrames();
    ASSERT_GE(shown.size(), expected.size());
    shown.resize(expected.size());
    EXPECT_EQ(shown, expected) << gdb.toStdString();
    saveWindowScreenshot(calls, "inlined");
}

// Step Into from the idle state loads the program and stops at its first instruction, where the
// board then runs from; Restart runs it from there again.
TEST_F(QemuDebugSessionTest, StepIntoStopsAtTheEntryPointGoAndRestartRunToMain)
{
    arm->debugStepIntoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString() << "\n" << targetLogTexts().toStdString();
    const DebugProjectEntry *entry = arm->currentDebugProjectEntry();
    ASSERT_TRUE(entry && entry->programFile);
    EXPECT_EQ(here().pc & ~1ull, entry->programFile->entryPoint() & ~1ull);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString();
    EXPECT_EQ(here().function, "int main");
    // Restart runs the program from its start to main again, past the greeting it printed.
    const int mainLine = here().line;
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "printf(\"Hello") + 1));
    arm->debugRestartClicked();
    ASSERT_TRUE(stopped()) << status().toStdString();
    EXPECT_EQ(here().function, "int main");
    EXPECT_EQ(here().line, mainLine);
}

// The board goes away while the program runs and waits for its console: the session ends as well.
TEST_F(QemuDebugSessionTest, TheLostBoardEndsARunningSession)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped()) << status().toStdString() << "\n" << targetLogTexts().toStdString();
    arm->debugGoClicked();
    ASSERT_TRUE(waitUntil([&] { return terminalText().contains("Enter a number: "); })) << terminalText().toStdString();
    EXPECT_EQ(arm->mode, 2);
    qemu.kill();
    qemu.waitForFinished(5000);
    ASSERT_TRUE(waitUntil([&] { return arm->connectedTargetInterface() == nullptr; }, 5000));
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->targetDeviceLabel->text(0), " Disconnected (qemu)");
}
