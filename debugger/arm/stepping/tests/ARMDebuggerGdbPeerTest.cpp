// Stepping and breakpoints of the ARM debugger on qemu's GDB stub, stop by stop against
// gdb-multiarch on the same program and stub.
#include "GdbServerQemuFixture.h"

#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/core/tests/ARMPeerBoardPrograms.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "target/arm/ARMRegisters.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

const char *peerSource = R"(volatile int total;
static int twice(int x)
{
    return 2 * x;
}
static int fact(int n)
{
    if (n <= 1)
        return 1;
    return n * fact(n - 1);
}
int (*op)(int) = twice;
int main(void)
{
    int i;
    for (i = 0; i < 3; i++)
        total += op(i);
    total += fact(4);
    if (total > 100)
        total = 0;
    return total;
}
)";

// Optimised: IT blocks, 32-bit Thumb-2 instructions and recursion that returns into the middle of lines.
const char *optimisedSource = R"(volatile int sink;
__attribute__((noinline)) int clamp(int v, int lo, int hi)
{
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}
__attribute__((noinline)) int fib(int n)
{
    return n < 2 ? n : fib(n - 1) + fib(n - 2);
}
int main(void)
{
    int i;
    for (i = 0; i < 4; i++)
        sink = clamp(i * 7, 3, 12);
    sink = fib(5);
    return 0;
}
)";

const char *startupSource = R"(
void Reset_Handler(void)
{
    main();
    for (;;)
        ;
}
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

const char *peerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM
  .bss : { *(.bss*) } > RAM
}
)";

// The board a peer program runs on, with how it is built and which core the project names.
struct PeerBoard
{
    const char *machine;
    QStringList compilerFlags;
    const char *startup, *script, *coreType;
    ARMArchitecture architecture;
};

const PeerBoard an385{"mps2-an385", {"-mcpu=cortex-m3", "-mthumb"}, startupSource, peerScript, "Cortex-M3", v7M};
const PeerBoard vexpressA9{"vexpress-a9", {"-mcpu=cortex-a9", "-marm"}, aProfileStartupSource, aProfileScript,
                           "Cortex-A9", v7A};

// SysTick interrupts a loop of calls; its handler calls one function more.
const char *interruptSource = R"(volatile int ticks, spin;
__attribute__((noinline)) void tickWork(int n)
{
    ticks += n;
}
void SysTick_Handler(void)
{
    tickWork(1);
}
__attribute__((noinline)) int busy(int n)
{
    int i;
    for (i = 0; i < n; i++)
        spin += i;
    return spin;
}
int main(void)
{
    *(volatile unsigned *)0xE000E014 = 9999;
    *(volatile unsigned *)0xE000E018 = 0;
    *(volatile unsigned *)0xE000E010 = 7;
    for (;;)
        busy(100);
}
)";

const char *interruptStartupSource = R"(
void Reset_Handler(void)
{
    main();
    for (;;)
        ;
}
__attribute__((section(".vectors"), used)) const void *vectors[16] = {
    (void *)0x20001000, (void *)Reset_Handler, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (void *)SysTick_Handler};
)";

const PeerBoard an385Interrupts{"mps2-an385", {"-mcpu=cortex-m3", "-mthumb"}, interruptStartupSource, peerScript,
                                "Cortex-M3", v7M};

constexpr int loopLine = 17, factCallLine = 18;

std::vector<uint32_t> printedValues(const QString &output)
{
    std::vector<uint32_t> values;
    const QRegularExpression value("\\$\\d+ = 0x([0-9a-f]+)");
    for (auto it = value.globalMatch(output); it.hasNext();)
        values.push_back(it.next().captured(1).toUInt(nullptr, 16));
    return values;
}

} // namespace

class ARMDebuggerGdbPeerTest : public GdbServerQemuFixture
{
protected:
    void buildPeerProgram(const char *source = peerSource, const char *optimisation = "-O0",
                          const PeerBoard &on = an385)
    {
        board = on;
        writeFile("peer.c", QByteArray(source) + board.startup);
        writeFile("peer.ld", board.script);
        const QString output =
            runPeer("arm-none-eabi-gcc", board.compilerFlags + QStringList{optimisation, "-g", "-nostdlib", "-T",
                                                                           "peer.ld", "peer.c", "-o", "peer.elf"},
                    directory.path());
        elf = directory.filePath("peer.elf");
        ASSERT_TRUE(QFile::exists(elf)) << output.toStdString();
    }

    // gdb's pc after each command, the start breakpoint's stop first.
    std::vector<uint32_t> gdbStops(const QString &start, const QStringList &steps)
    {
        startQemu(board.machine);
        QStringList commands{start, "continue", "p/x $pc"};
        for (const QString &step : steps)
            commands << step << "p/x $pc";
        const std::vector<uint32_t> stops = printedValues(gdb(commands));
        stopQemu();
        return stops;
    }

    void startDebugger()
    {
        // The project's core decides the register file's profile.
        set("arm_core_type", board.coreType);
        target->setProject(project, debug);
        startQemu(board.machine);
        ASSERT_TRUE(connectTarget());
        debugger = std::make_unique<ARMDebugger>(nullptr, nullptr, &files, nullptr, target.get(), nullptr,
                                                 board.architecture, Endian::LittleEndian, false, 0, false,
                                                 "Breakpoint");
        debugger->loadProgramFile(Path(elf), 0);
    }

    void finishDebugger()
    {
        debugger->deleteBreakpoint(nullptr);
        debugger->unloadProgramFile(Path());
        debugger.reset();
        target->disconnect();
        stopQemu();
    }

    // Polls as the main window's timer does; the stopped pc, or 0 when no stop is shown.
    uint32_t shownStop()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            if (debugger->updateAfterStop())
                return target->armRegisters()->programCounter();
            QThread::msleep(2);
        }
        return 0;
    }

    ARMRegisters &registers() { return *target->armRegisters(); }

    ElfDwarfFiles files;
    std::unique_ptr<ARMDebugger> debugger;
    PeerBoard board = an385;
};

TEST_F(ARMDebuggerGdbPeerTest, SourceLineAndAddressBreakpointsStopWhereGdbStops)
{
    for (const PeerBoard *on : {&an385, &vexpressA9}) {
        SCOPED_TRACE(on->machine);
        buildPeerProgram(peerSource, "-O0", *on);
        const uint32_t fact = symbol("fact") & ~1u;
        const std::vector<uint32_t> expected = printedValues([&] {
            startQemu(board.machine);
            const QString out = gdb({QString("break peer.c:%1").arg(factCallLine),
                                     QString("break *0x%1").arg(fact, 0, 16), "continue", "p/x $pc", "continue",
                                     "p/x $pc"});
            stopQemu();
            return out;
        }());
        ASSERT_EQ(expected.size(), 2u);
        startDebugger();
        const Path source(debugger->sourceFileNames().value(0));
        debugger->setSourceBreakpoint(QString(), source, factCallLine, 0, false, false, "Stop");
        debugger->setExpressionBreakpoint(QString("0x%1").arg(fact, 0, 16), "Execute", 0, false, false, QString());
        std::vector<uint32_t> ours;
        for (int i = 0; i < 2; ++i) {
            debugger->continueExecution();
            ours.push_back(shownStop());
        }
        EXPECT_EQ(ours, expected);
        finishDebugger();
    }
}

TEST_F(ARMDebuggerGdbPeerTest, StepSequencesMatchGdbs)
{
    struct Sequence
    {
        const PeerBoard &board;
        const char *source, *optimisation;
        // A source line, or 0 to start at the entry of the function.
        int startLine;
        const char *function;
        const char *command;
        int count;
    };
    const Sequence sequences[] = {
        {an385, peerSource, "-O0", loopLine, nullptr, "stepi", 16},
        {an385, peerSource, "-O0", loopLine, nullptr, "next", 7},
        {an385, peerSource, "-O0", loopLine, nullptr, "step", 6},
        {an385, optimisedSource, "-O1", 0, "clamp", "stepi", 40},
        {an385, optimisedSource, "-O1", 0, "fib", "stepi", 60},
        {vexpressA9, peerSource, "-O0", loopLine, nullptr, "stepi", 16},
        {vexpressA9, peerSource, "-O0", loopLine, nullptr, "next", 7},
        {vexpressA9, peerSource, "-O0", loopLine, nullptr, "step", 6},
        {vexpressA9, optimisedSource, "-O1", 0, "fib", "stepi", 40},
    };
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(std::string(sequence.board.machine) + " " + sequence.optimisation + " " + sequence.command);
        buildPeerProgram(sequence.source, sequence.optimisation, sequence.board);
        const QStringList steps = QVector<QString>(sequence.count, sequence.command).toList();
        const uint32_t entry = sequence.function ? symbol(sequence.function) & ~1u : 0;
        const QString start = sequence.startLine ? QString("break peer.c:%1").arg(sequence.startLine)
                                                 : QString("break *0x%1").arg(entry, 0, 16);
        const std::vector<uint32_t> expected = gdbStops(start, steps);
        ASSERT_EQ(expected.size(), size_t(sequence.count + 1));
        startDebugger();
        if (sequence.startLine)
            debugger->setSourceBreakpoint(QString(), Path(debugger->sourceFileNames().value(0)), sequence.startLine,
                                          0, false, false, "Stop");
        else
            debugger->setExpressionBreakpoint(QString("0x%1").arg(entry, 0, 16), "Execute", 0, false, false, QString());
        debugger->continueExecution();
        std::vector<uint32_t> ours{shownStop()};
        for (int i = 0; i < sequence.count; ++i) {
            const QLatin1String command(sequence.command);
            if (command == QLatin1String("stepi"))
                debugger->stepInto(true);
            else if (command == QLatin1String("step"))
                debugger->stepInto(false);
            else
                debugger->stepOver(false);
            ours.push_back(shownStop());
        }
        EXPECT_EQ(ours, expected);
        finishDebugger();
    }
}

TEST_F(ARMDebuggerGdbPeerTest, FinishReturnsWhereGdbReturns)
{
    buildPeerProgram();
    const uint32_t fact = symbol("fact") & ~1u;
    const std::vector<uint32_t> expected =
        gdbStops(QString("break *0x%1").arg(fact, 0, 16), {"finish", "continue", "finish"});
    ASSERT_EQ(expected.size(), 4u);
    startDebugger();
    debugger->setExpressionBreakpoint(QString("0x%1").arg(fact, 0, 16), "Execute", 0, false, false, QString());
    debugger->continueExecution();
    // Each stop's caller frame, from the call stack, is the one stepped out to.
    std::vector<uint32_t> ours{shownStop()};
    ASSERT_GE(debugger->frameCount(), 2);
    debugger->stepOut(debugger->frame(1));
    ours.push_back(shownStop());
    debugger->continueExecution();
    ours.push_back(shownStop());
    ASSERT_GE(debugger->frameCount(), 2);
    debugger->stepOut(debugger->frame(1));
    ours.push_back(shownStop());
    EXPECT_EQ(ours, expected);
    finishDebugger();
}

TEST_F(ARMDebuggerGdbPeerTest, ABacktraceFromAnInterruptHandlerIsGdbs)
{
    buildPeerProgram(interruptSource, "-O1", an385Interrupts);
    startDebugger();
    debugger->setExpressionBreakpoint("tickWork", "Execute", 0, false, false, QString());
    debugger->continueExecution();
    ASSERT_NE(shownStop(), 0u);
    QStringList ours;
    std::vector<uint32_t> ourPCs;
    std::vector<bool> interrupted;
    for (int i = 0; i < debugger->frameCount(); ++i) {
        const auto *frame = debugger->frames[size_t(i)].get();
        ours << frame->functionName.section(QLatin1Char('('), 0, 0);
        ourPCs.push_back(uint32_t(frame->programCounter()));
        interrupted.push_back(frame->linkRegisterUsable);
    }
    // gdb on the same stub, at the same stop.
    debugger->deleteBreakpoint(nullptr);
    debugger->unloadProgramFile(Path());
    debugger.reset();
    target->disconnect();
    const QString trace = gdb({"set backtrace past-main on", "bt"});
    stopQemu();

    QStringList theirs;
    std::vector<uint32_t> theirPCs;
    const QRegularExpression frameLine("^#\\d+\\s+(?:0x([0-9a-f]+) in )?(\\w+) \\(");
    for (const QString &line : trace.split('\n')) {
        const QRegularExpressionMatch m = frameLine.match(line);
        if (m.hasMatch()) {
            theirs << m.captured(2);
            theirPCs.push_back(m.captured(1).toUInt(nullptr, 16));
        }
    }
    ASSERT_GE(theirs.size(), 4) << trace.toStdString();
    EXPECT_EQ(theirs.mid(0, 2), QStringList({"tickWork", "SysTick_Handler"}));
    EXPECT_EQ(ours, theirs) << trace.toStdString();
    // The interrupted pc is exact; a caller stands at its call, just before gdb's return address.
    for (size_t i = 1; i < std::min(ourPCs.size(), theirPCs.size()); ++i) {
        if (!theirPCs[i])
            continue;
        if (interrupted[i])
            EXPECT_EQ(ourPCs[i], theirPCs[i]) << "frame " << i;
        else
            EXPECT_TRUE(ourPCs[i] < theirPCs[i] && theirPCs[i] - ourPCs[i] <= 4)
                << "frame " << i << std::hex << " ours 0x" << ourPCs[i] << " gdb 0x" << theirPCs[i];
    }
}
