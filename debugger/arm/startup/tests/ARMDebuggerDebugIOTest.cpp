// The example solution, built with tembrel, runs under the ARM debugger on the simulator and on
// qemu's GDB stub with its debug I/O served through the target I/O server into the debug terminal.
#include "debugger/arm/core/tests/ARMPeerTargetFixture.h"

#include "ToolRun.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "target/ioserver/TargetIOServer.h"
#include "target/terminal/tests/RecordingTerminal.h"
#include "target/terminal/TargetIOServerWindowServices.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

namespace {

const QString exampleSolution = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");

// The main window's debug I/O service as far as the terminal: each request goes to the target
// I/O server, whose console text lands in the terminal model.
class TerminalDebugIOHost : public SymbolicDebuggerInterfaceHelpers, public HalvaneDebuggerHelperFunctions
{
public:
    TerminalDebugIOHost()
        : window(terminal, {[] {}, [](const QString &, QString &) { return false; },
                            [this](const QString &text) { errors << text; },
                            [this](const QString &text) { errors << text; }, [] {},
                            [this](int status) { exitStatus = status; }, [](const QString &, uint64_t, const QString &) {},
                            [](const QString &) {}, [](const QString &) { return true; }, [] {}})
    {
        initTargetIOServerOperations(server, &window, &terminal);
        targetIOServerReset(server, {});
        window.startSession();
    }
    void debugIORequest(TargetMemoryInterface *memory, uint32_t operation, uint32_t parameter, bool aligned) override
    {
        targetIOServerHandleRequest(server, memory, memory, int(operation), parameter, aligned);
    }
    uint32_t semihostingRequest(TargetMemoryInterface *, TargetMemoryInterface *, uint32_t, uint32_t, bool, bool,
                                bool) override
    {
        return 0;
    }
    void displayError(const QString &text) override { errors << text; }

    RecordingTerminal terminal;
    TargetIOServerWindowServices window;
    TargetIOServer server;
    int exitStatus = -1;
    QStringList errors;
};

} // namespace

class ARMDebuggerDebugIOTest : public ARMPeerTargetFixture
{
protected:
    // The example's sources copied into the solution folder and built as a user builds them, with
    // the debug I/O mechanism chosen.
    void buildExample(const QString &debugIOType)
    {
        QDirIterator it(exampleSolution, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            if (source.contains(QLatin1String(" Debug/")) || source.contains(QLatin1String(" Release/")))
                continue;
            const QString copy = directory.path() + "/hello" + source.mid(exampleSolution.size());
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::copy(source, copy);
        }
        elf = directory.filePath("hello/app/Hello Debug/Hello.elf");
        QFile::remove(elf);
        const ToolResult built = runTool("tembrel", {directory.filePath("hello/hello.duz"), "-config", "Debug",
                                                     "-property", "arm_link_debugio_type=" + debugIOType},
                                         directory.path());
        ASSERT_TRUE(QFile::exists(elf)) << built.out.toStdString() << built.err.toStdString();
    }
};

// Both of the library's Cortex-M mechanisms, on both targets: the simulator traps the library's
// instruction itself, qemu's stub stops at a breakpoint on the routine and is read while it runs.
TEST_F(ARMDebuggerDebugIOTest, TheExamplesPrintfTextReachesTheTerminal)
{
    const struct
    {
        const char *type;
        int kind;
    } mechanisms[] = {{"Memory Poll", 2}, {"Breakpoint", 1}};
    for (const auto &mechanism : mechanisms) {
        buildExample(mechanism.type);
        for (const PeerTarget on : bothPeerTargets) {
            SCOPED_TRACE(std::string(mechanism.type) + " on " + peerTargetName(on));
            TerminalDebugIOHost host;
            host.terminal.type("13\n");
            // A peer that did not start is this test's failure, with its reason, not a null debugger.
            ASSERT_NO_FATAL_FAILURE(startDebugger(on, &host));
            ASSERT_TRUE(debugger);
            EXPECT_EQ(debugger->debugIOKind, mechanism.kind);
            // Start-up clears the enabling flag with the rest of .bss: the hook-up comes once main is reached.
            debugger->setExpressionBreakpoint(EvaluationContext(), "main", "Execute", 0, false, false, QString());
            debugger->continueExecution();
            ASSERT_EQ(shownStop(), symbol("main") & ~1u);
            debugger->deleteBreakpoint(nullptr);
            debugger->startupCompleted();
            debugger->continueExecution();
            QElapsedTimer timer;
            timer.start();
            while (host.exitStatus == -1 && timer.elapsed() < 20000)
                debugger->updateAfterStop();
            EXPECT_EQ(host.terminal.text(), "Hello from the Cortex-M3\nsum of squares to 10: 385\ncount: 4\n"
                                            "Enter a number: sum of squares to n: 819\n");
            EXPECT_EQ(host.exitStatus, 13 % 8) << "scanf read the typed line";
            EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join('\n').toStdString();
            finishDebugger();
        }
    }
}
