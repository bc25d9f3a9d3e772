// Stepping and breakpoints of the ARM debugger on qemu's GDB stub and on the simulator, stop by stop
// against gdb-multiarch on the same program on qemu.
#include "debugger/arm/core/tests/ARMPeerTargetFixture.h"

#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "target/arm/ARMRegisters.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include <QRegularExpression>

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

// An assembly helper without line information or a call-frame description, called from C code
// that has both: a step into it stops in it, as gdb's does. gdb's "next" stops in it too, seeing no
// call; our step over passes over it as over any call (the loader's tests show it).
const char *undescribedSource = R"(volatile int sink;
int plain(int);
__asm__(".text\n.thumb\n.align 1\n.global plain\n.type plain, %function\n.thumb_func\n"
        "plain:\n adds r0, r0, #1\n bx lr\n.size plain, .-plain\n");
__attribute__((noinline)) int wrap(int x)
{
    sink = plain(x);
    return sink + 1;
}
int main(void)
{
    sink = wrap(2);
    sink = plain(sink);
    return 0;
}
)";

constexpr int plainCallLine = 7;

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

PeerBoard withInterrupts()
{
    PeerBoard board = an385PeerBoard;
    board.startup = interruptStartupSource;
    return board;
}

constexpr int loopLine = 17, factCallLine = 18;

const PeerBoard &an385 = an385PeerBoard;
const PeerBoard &vexpressA9 = vexpressA9PeerBoard;

} // namespace

class ARMDebuggerGdbPeerTest : public ARMPeerTargetFixture
{
};

// Ours are set at a function's entry, as gdb's "break *function" is; gdb's "break function" skips
// the prologue, which is an intended difference.
TEST_F(ARMDebuggerGdbPeerTest, SourceLineFunctionAndAddressBreakpointsStopWhereGdbStops)
{
    for (const PeerBoard *on : {&an385, &vexpressA9}) {
        SCOPED_TRACE(on->machine);
        buildPeerProgram(peerSource, "-O0", *on);
        const uint32_t twice = symbol("twice") & ~1u, fact = symbol("fact") & ~1u;
        const QStringList breaks{QString("break peer.c:%1").arg(factCallLine), "break *fact",
                                 QString("break *0x%1").arg(twice, 0, 16)};
        const int stops = 5;
        const std::vector<uint32_t> expected = gdbStops(breaks, QVector<QString>(stops - 1, "continue").toList());
        ASSERT_EQ(expected.size(), size_t(stops));
        const QRegularExpressionMatch afterPrologue = QRegularExpression("Breakpoint 1 at 0x([0-9a-f]+)")
                                                          .match(runPeer("gdb-multiarch", {"-batch", "-nx", "-ex", "break fact", elf}));
        ASSERT_TRUE(afterPrologue.hasMatch());
        EXPECT_GT(afterPrologue.captured(1).toUInt(nullptr, 16), fact) << "gdb's \"break fact\" is past the prologue";
        for (PeerTarget target : bothPeerTargets) {
            SCOPED_TRACE(peerTargetName(target));
            startDebugger(target);
            const Path source(debugger->sourceFileNames().value(0));
            debugger->setSourceBreakpoint(QString(), source, factCallLine, 0, false, false, "Stop");
            debugger->setExpressionBreakpoint(EvaluationContext(), "fact", "Execute", 0, false, false, QString());
            debugger->setExpressionBreakpoint(EvaluationContext(), QString("0x%1").arg(twice, 0, 16), "Execute", 0, false, false, QString());
            std::vector<uint32_t> ours;
            for (int i = 0; i < stops; ++i) {
                debugger->continueExecution();
                ours.push_back(shownStop());
            }
            EXPECT_EQ(ours, expected);
            finishDebugger();
        }
    }
}

// A run-to that a breakpoint stops first is over, as gdb's advance is: the next continue does not
// stop at its line.
TEST_F(ARMDebuggerGdbPeerTest, ARunToStoppedElsewhereFirstLeavesNoBreakpointBehind)
{
    buildPeerProgram(peerSource, "-O0", an385);
    const uint32_t twice = symbol("twice") & ~1u;
    // Stopped in main before its loop, the run-to line is past the loop's calls of twice.
    const std::vector<uint32_t> expected = gdbStops(
        {QString("break peer.c:%1").arg(loopLine - 1), QString("break *0x%1").arg(twice, 0, 16),
         QString("break peer.c:%1").arg(factCallLine + 1)},
        {QString("advance peer.c:%1").arg(factCallLine), "delete 2", "continue"});
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_EQ(expected[1], twice) << "gdb's advance stopped at the breakpoint on its way";
    for (PeerTarget target : bothPeerTargets) {
        SCOPED_TRACE(peerTargetName(target));
        startDebugger(target);
        const Path source(debugger->sourceFileNames().value(0));
        debugger->setSourceBreakpoint(QString(), source, loopLine - 1, 0, false, false, "Stop");
        DebuggerBreakpoint *onTwice = debugger->setExpressionBreakpoint(
            EvaluationContext(), QString("0x%1").arg(twice, 0, 16), "Execute", 0, false, false, QString());
        debugger->setSourceBreakpoint(QString(), source, factCallLine + 1, 0, false, false, "Stop");
        std::vector<uint32_t> ours;
        debugger->continueExecution();
        ours.push_back(shownStop());
        // Run to the line as the IDE asks for it: a temporary breakpoint, then continue.
        ASSERT_TRUE(debugger->setSourceBreakpoint(QString(), source, factCallLine, 0, true, true, QString()));
        debugger->continueExecution();
        ours.push_back(shownStop());
        debugger->deleteBreakpoint(onTwice);
        ours.push_back(ours.back());
        debugger->continueExecution();
        ours.push_back(shownStop());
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
        {an385, undescribedSource, "-O0", plainCallLine, nullptr, "step", 5},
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
        const std::vector<uint32_t> expected = gdbStops(QStringList{start}, steps);
        ASSERT_EQ(expected.size(), size_t(sequence.count + 1));
        for (PeerTarget target : bothPeerTargets) {
            SCOPED_TRACE(peerTargetName(target));
            startDebugger(target);
            if (sequence.startLine)
                debugger->setSourceBreakpoint(QString(), Path(debugger->sourceFileNames().value(0)),
                                              sequence.startLine, 0, false, false, "Stop");
            else
                debugger->setExpressionBreakpoint(EvaluationContext(), QString("0x%1").arg(entry, 0, 16), "Execute", 0, false, false,
                                                  QString());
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
}

TEST_F(ARMDebuggerGdbPeerTest, FinishReturnsWhereGdbReturns)
{
    buildPeerProgram(peerSource, "-O0", an385);
    const uint32_t fact = symbol("fact") & ~1u;
    const std::vector<uint32_t> expected =
        gdbStops(QStringList{QString("break *0x%1").arg(fact, 0, 16)}, {"finish", "continue", "finish"});
    ASSERT_EQ(expected.size(), 4u);
    for (PeerTarget target : bothPeerTargets) {
        SCOPED_TRACE(peerTargetName(target));
        startDebugger(target);
        debugger->setExpressionBreakpoint(EvaluationContext(), QString("0x%1").arg(fact, 0, 16), "Execute", 0, false, false, QString());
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
}

// Every level of fact returns to the same address: a step out of fact(2) passes fact(1)'s return
// there and stops in fact(3), as gdb's finish does.
TEST_F(ARMDebuggerGdbPeerTest, FinishInARecursionReturnsToTheCallersLevel)
{
    buildPeerProgram(peerSource, "-O0", an385);
    const uint32_t fact = symbol("fact") & ~1u;
    const std::vector<uint32_t> theirs = gdbStops(QStringList{QString("break *0x%1").arg(fact, 0, 16)},
                                                  {"continue", "continue", "delete", "finish", "p/x $sp"});
    // The stops, the pc again after delete, then the pc and stack pointer finish left.
    ASSERT_EQ(theirs.size(), 7u);
    for (PeerTarget target : bothPeerTargets) {
        SCOPED_TRACE(peerTargetName(target));
        startDebugger(target);
        debugger->setExpressionBreakpoint(EvaluationContext(), "fact", "Execute", 2, false, false, QString());
        debugger->continueExecution();
        ASSERT_EQ(shownStop(), theirs[2]);
        debugger->deleteBreakpoint(nullptr);
        const int depth = debugger->frameCount();
        ASSERT_GE(depth, 3);
        debugger->stepOut(debugger->frame(1));
        EXPECT_EQ(shownStop(), theirs[4]);
        EXPECT_EQ(debugger->frames[0]->stackPointer(), theirs[5]);
        EXPECT_EQ(debugger->frameCount(), depth - 1);
        finishDebugger();
    }
}

// Where SysTick interrupts the loop depends on the target's clock, so finish out of the handler's
// callee is compared with gdb's, and the backtrace at the next tick with gdb's on qemu at that
// same stop; the simulator's backtrace names gdb's frames.
TEST_F(ARMDebuggerGdbPeerTest, AnInterruptHandlersFinishAndBacktraceAreGdbs)
{
    buildPeerProgram(interruptSource, "-O1", withInterrupts());
    const uint32_t tickWork = symbol("tickWork") & ~1u;
    const std::vector<uint32_t> finished = gdbStops(QStringList{QString("break *0x%1").arg(tickWork, 0, 16)}, {"finish"});
    ASSERT_EQ(finished.size(), 2u);
    QStringList theirs;
    for (PeerTarget on : bothPeerTargets) {
        SCOPED_TRACE(peerTargetName(on));
        startDebugger(on);
        debugger->setExpressionBreakpoint(EvaluationContext(), "tickWork", "Execute", 0, false, false, QString());
        debugger->continueExecution();
        ASSERT_EQ(shownStop(), tickWork);
        ASSERT_GE(debugger->frameCount(), 2);
        debugger->stepOut(debugger->frame(1));
        EXPECT_EQ(shownStop(), finished[1]);
        debugger->continueExecution();
        ASSERT_EQ(shownStop(), tickWork);
        QStringList ours;
        std::vector<uint32_t> ourPCs;
        std::vector<bool> interrupted;
        for (int i = 0; i < debugger->frameCount(); ++i) {
            const auto *frame = debugger->frames[size_t(i)].get();
            ours << gdbFunctionName(frame->functionName);
            ourPCs.push_back(uint32_t(frame->programCounter()));
            interrupted.push_back(frame->linkRegisterUsable);
        }
        if (on == PeerTarget::Simulator) {
            // qemu's tick comes by host time, so it may land inside busy() or between its calls;
            // the frames around that one must be gdb's.
            auto withoutBusy = [](QStringList frames) {
                frames.removeAll("busy");
                return frames;
            };
            EXPECT_EQ(withoutBusy(ours), withoutBusy(theirs));
            finishDebugger();
            continue;
        }
        debugger->deleteBreakpoint(nullptr);
        debugger->unloadProgramFile(Path());
        debugger.reset();
        target->disconnect();
        const QString trace = gdb({"set backtrace past-main on", "bt"});
        stopQemu();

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
}
