// Stepping and breakpoints of the ARM debugger on qemu's GDB stub, stop by stop against
// gdb-multiarch on the same program and stub.
#include "GdbServerQemuFixture.h"

#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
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

// The A-profile board: code and stack in its RAM, entered in ARM state in supervisor mode.
const char *aProfileStartupSource = R"(
int main(void);
__attribute__((naked, section(".vectors"))) void Reset_Handler(void)
{
    __asm__ volatile("ldr sp, =0x60100000\n bl main\n 1: b 1b");
}
)";

const char *aProfileScript = R"(
ENTRY(Reset_Handler)
MEMORY { RAM (rwx) : ORIGIN = 0x60000000, LENGTH = 0x100000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > RAM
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

constexpr int loopLine = 17, factCallLine = 18;

// The caller's frame of a function stopped at its first instruction: the call before lr.
class EntryCallerFrame : public ElfDwarfFrame
{
public:
    explicit EntryCallerFrame(uint32_t lr) : callAddress((lr & ~1u) - 4) {}
    uint64_t registerValue(uint32_t) const override { return 0; }
    uint64_t programCounter() const override { return callAddress; }
    uint64_t stackPointer() const override { return 0; }
    uint32_t callAddress;
};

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
    buildPeerProgram();
    const uint32_t fact = symbol("fact") & ~1u;
    const std::vector<uint32_t> expected = printedValues([&] {
        startQemu();
        const QString out = gdb({QString("break peer.c:%1").arg(factCallLine), QString("break *0x%1").arg(fact, 0, 16),
                                 "continue", "p/x $pc", "continue", "p/x $pc"});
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
    std::vector<uint32_t> ours{shownStop()};
    EntryCallerFrame caller(registers().readRegister(14));
    debugger->stepOut(&caller);
    ours.push_back(shownStop());
    debugger->continueExecution();
    ours.push_back(shownStop());
    EntryCallerFrame inner(registers().readRegister(14));
    debugger->stepOut(&inner);
    ours.push_back(shownStop());
    EXPECT_EQ(ours, expected);
    finishDebugger();
}
