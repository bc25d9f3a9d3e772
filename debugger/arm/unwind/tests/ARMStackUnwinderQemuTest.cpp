#include "ARMArchitecture.h"
#include "FreePort.h"
#include "QemuGdbStub.h"
#include "ARMStackComputer3.h"
#include "ARMStackUnwinder.h"
#include "ARMUnwindEnvironment.h"
#include "ElfDwarfFile.h"
#include "debugger/arm/core/tests/ARMPeerTargetFixture.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"
#include "elf/dwarf/DwarfFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>

namespace {

// Built as C and as C++ (where twice is a member function), and with the FPU in use when the
// exception is taken, so that the hardware stacks the extended frame.
const QByteArray unwindProgram = R"(
#ifdef __cplusplus
#define C_LINKAGE extern "C"
#else
#define C_LINKAGE
#endif
volatile int sink;
volatile float scale = 1.5f;
__attribute__((noinline)) int leaf(int x) { sink = x; return x + 1; }
#ifdef __cplusplus
struct Pair { __attribute__((noinline)) int twice(int x) { return leaf(x) * leaf(x + 2); } };
static int twice(int x) { Pair p; return p.twice(x); }
#else
__attribute__((noinline)) int twice(int x) { return leaf(x) * leaf(x + 2); }
#endif
__attribute__((noinline)) int loop(int n) { int s = 0; while (n--) s += twice(n); return s; }
__attribute__((noinline)) int handlerLeaf(int x) { sink = x; return x * 3; }
C_LINKAGE void PendSV_Handler(void) { sink = handlerLeaf(sink) + 1; }
C_LINKAGE void Reset_Handler(void)
{
    sink = loop(3);
#ifdef __ARM_FP
    *(volatile unsigned *)0xE000ED88 |= 0xFu << 20;
    __asm__ volatile("dsb\n isb");
    scale = scale * 2.0f;
#endif
    *(volatile unsigned *)0xE000ED04 = 1u << 28;
    for (;;)
        sink++;
}
C_LINKAGE __attribute__((section(".vectors"), used)) void (*const vectors[16])(void) = {
    (void (*)(void))0x20001000, Reset_Handler, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, PendSV_Handler, 0};
)";

const QByteArray unwindLinkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM AT > FLASH
  .bss : { *(.bss*) } > RAM
}
)";

constexpr uint32_t ramBase = 0x20000000, ramSize = 0x1000;

// One stop as gdb saw it: the registers, the stack memory and gdb's own backtrace.
struct GdbStop {
    ARMRegisters registers{false};
    QByteArray ram;
    QStringList functions;
    std::vector<uint32_t> pcs;  // 0 for the innermost frame, which gdb shows without one
    std::vector<int> lines;     // 0 where gdb shows no source line
};

// The program image and the dumped RAM of one stop.
class GdbStopEnvironment : public ARMUnwindEnvironment
{
public:
    GdbStopEnvironment(ElfDwarfFile &file, const QByteArray &ram) : file(file), ram(ram) {}
    ElfDwarfFile *programAt(uint32_t address) override { return inImage(address, 2) ? &file : nullptr; }
    bool lineRangeAt(uint32_t address, ElfDwarfFile *&program, QString &, QString &, Path &sourceFile,
                     int &line) override
    {
        program = programAt(address);
        int32_t number = 0;
        uint32_t start = 0, end = 0;
        if (!program || !file.dwarf ||
            !file.dwarf->sourceAddressMap.lineForRange(address, 0, 0xFFFFFFFF, sourceFile, number, start, end))
            return false;
        line = number;
        return number > 0;
    }
    bool isInaccessible(uint32_t address, uint32_t length) override
    {
        return !inRam(address, length) && !inImage(address, length);
    }
    uint32_t peekWord(uint32_t address) override
    {
        uint32_t value = 0;
        if (inRam(address, 4))
            memcpy(&value, ram.constData() + (address - ramBase), 4);
        else
            value = file.readWord(address);
        return value;
    }
    bool peekWords(uint32_t address, uint32_t count, uint32_t *values) override
    {
        for (uint32_t i = 0; i < count; ++i)
            values[i] = peekWord(address + 4 * i);
        return true;
    }
    bool readProgramCode(uint32_t address, uint32_t size, uint32_t &value) override
    {
        if (!inImage(address, size))
            return false;
        value = uint32_t(file.readValue(address, size));
        return true;
    }
    int maxBacktraceCalls() override { return 64; }
    std::unique_ptr<ARMStackComputer> stackComputer() override
    {
        return std::make_unique<ARMStackComputer3>(&file, v7M);
    }
    bool hasCMSE() override { return false; }

private:
    bool inRam(uint32_t address, uint32_t length) const
    {
        return address >= ramBase && address - ramBase + length <= ramSize;
    }
    bool inImage(uint32_t address, uint32_t length) const { return file.readValue(address, length) != ~uint64_t(0); }

    ElfDwarfFile &file;
    QByteArray ram;
};

// Runs the program on qemu to each breakpoint in turn and records what gdb sees there.
std::vector<GdbStop> qemuStops(const QString &elf, const QString &machine, const QStringList &breakpoints)
{
    int port = 0;
    QProcess qemu;
    if (!startQemuGdbStub(qemu, machine, port, elf))
        return {};
    QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
    QStringList dumps;
    for (int i = 0; i < breakpoints.size(); ++i) {
        const QString dump = scratchPath(QStringLiteral("ram-%1-%2.bin").arg(QFileInfo(elf).baseName()).arg(i));
        dumps << dump;
        arguments << "-ex" << "delete" << "-ex" << QStringLiteral("break %1").arg(breakpoints[i]) << "-ex"
                  << "continue" << "-ex" << "echo @@stop\\n" << "-ex" << "info registers" << "-ex" << "bt" << "-ex"
                  << QStringLiteral("dump binary memory %1 0x%2 0x%3").arg(dump).arg(ramBase, 0, 16).arg(ramBase + ramSize, 0, 16);
    }
    arguments << elf;
    const ToolResult r = runTool("gdb-multiarch", arguments);
    qemu.kill();
    qemu.waitForFinished();

    std::vector<GdbStop> stops;
    const QStringList sections = QString::fromLatin1(r.out).split(QStringLiteral("@@stop\n"));
    static const QRegularExpression registerLine(QStringLiteral("^(r\\d+|sp|lr|pc|xpsr)\\s+0x([0-9a-f]+)"));
    static const QRegularExpression frameLine(QStringLiteral("^#\\d+\\s+(?:0x([0-9a-f]+) in )?([\\w<][\\w: ]*?)\\s*\\("));
    static const QRegularExpression sourceLine(QStringLiteral(" at \\S+:(\\d+)$"));
    for (int i = 1; i < sections.size() && i <= dumps.size(); ++i) {
        GdbStop stop;
        for (const QString &line : sections[i].split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch reg = registerLine.match(line);
            if (reg.hasMatch()) {
                const QString name = reg.captured(1);
                const uint32_t value = reg.captured(2).toUInt(nullptr, 16);
                const int number = name == "sp" ? 13 : name == "lr" ? 14 : name == "pc" ? 15 : name == "xpsr" ? 16 : name.mid(1).toInt();
                stop.registers.writeRegister(number, value);
                continue;
            }
            if (line.contains(QLatin1String("<signal handler called>")))
                continue;
            const QRegularExpressionMatch frame = frameLine.match(line);
            if (frame.hasMatch()) {
                stop.functions << frame.captured(2);
                stop.pcs.push_back(frame.captured(1).toUInt(nullptr, 16));
                stop.lines.push_back(sourceLine.match(line).captured(1).toInt());
            }
        }
        QFile dump(dumps[i - 1]);
        if (dump.open(QIODevice::ReadOnly))
            stop.ram = dump.readAll();
        stops.push_back(std::move(stop));
    }
    return stops;
}

struct UnwindBuild {
    const char *name;
    QStringList flags;
    const char *machine;
    bool cpp;
    // The EXC_RETURN value the handler's frame holds: basic or extended frame.
    uint32_t exceptionReturn;
    // Without call-frame information gdb lists the innermost frame alone; ours must still
    // give the whole stack.
    bool gdbUnwinds = true;
    // gdb also reads the non-statement rows and the last of several lines at one address, where
    // the source map keeps statements and the highest line: the C++ build's -O1 table has both.
    bool gdbLines = true;
};

class ARMStackUnwinderQemuPeer : public ARMPeerTargetFixture,
                                 public ::testing::WithParamInterface<std::tuple<UnwindBuild, PeerTarget>>
{
protected:
    // The debugger on the simulator with the program as qemu's -kernel loads it, on the core and
    // floating-point unit of the build's board.
    void startDebugger(PeerTarget on, const UnwindBuild &build)
    {
        const bool fpu = build.flags.contains(QStringLiteral("-mfloat-abi=hard"));
        board = {build.machine, {}, "", "", fpu ? "Cortex-M4" : "Cortex-M3", v7M,
                 "RX 0x0 0x400000;RWX 0x20000000 0x10000"};
        set("arm_fpu_type", fpu ? "FPv4-SP-D16" : "None");
        ARMPeerTargetFixture::startDebugger(on);
    }

    // The debugger's call stack at the simulator's next stop at the address.
    std::vector<ARMFrame *> simulatorFramesAt(uint32_t address)
    {
        ARMBreakpoint *breakpoint = simulator->setBreakpoint(address, 2, 0, 0, 0, ARMBreakpoint::Execute, false);
        simulator->go();
        bool stopped = false;
        for (int i = 0; !stopped && i < 1000; ++i)
            simulator->poll(stopped);
        simulator->clearBreakpoint(breakpoint);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(simulator->armRegisters()->programCounter(), address);
        debugger->refreshFrames();
        std::vector<ARMFrame *> frames;
        for (int i = 0; i < debugger->frameCount(); ++i)
            frames.push_back(static_cast<ARMFrame *>(debugger->frame(i)));
        return frames;
    }
};

// Our backtrace at each stop gives gdb's functions and lines, each caller's pc being the call just
// before gdb's return address, and the interrupted pc itself after an exception frame.
TEST_P(ARMStackUnwinderQemuPeer, BacktracesMatchGdb)
{
    const UnwindBuild &build = std::get<0>(GetParam());
    const PeerTarget on = std::get<1>(GetParam());
    const QString script = scratchFile("unwind.ld", unwindLinkerScript);
    elf = buildArmProgram(QStringLiteral("unwind-%1").arg(build.name), unwindProgram,
                          QStringList{"-T", script} + build.flags, build.cpp);
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(true, 0, false, false, false, 0);
    std::vector<GdbStop> stops = qemuStops(elf, build.machine, {"leaf", "handlerLeaf"});
    ASSERT_EQ(stops.size(), 2u);
    // On qemu our backtrace is taken over gdb's own registers and RAM at its stop; on the
    // simulator the debugger's, stopped at the same pc.
    if (on == PeerTarget::Simulator)
        startDebugger(on, build);
    const QStringList outer = build.cpp ? QStringList{"leaf", "Pair::twice", "twice", "loop", "Reset_Handler"}
                                        : QStringList{"leaf", "twice", "loop", "Reset_Handler"};
    const std::vector<QStringList> expected = {outer,
                                               {"handlerLeaf", "PendSV_Handler", "Reset_Handler"}};
    for (size_t s = 0; s < stops.size(); ++s) {
        GdbStop &stop = stops[s];
        if (build.gdbUnwinds) {
            ASSERT_GE(stop.functions.size(), expected[s].size()) << stop.functions.join(' ').toStdString();
        }
        // The call sites of gdb's return addresses, from the program image alone.
        GdbStopEnvironment environment(file, stop.ram);
        ARMStackUnwinder unwinder(&environment, true, 0);
        ARMStackUnwinder::FrameList ownFrames;
        std::vector<ARMFrame *> frames;
        if (on == PeerTarget::Qemu) {
            unwinder.buildCallStack(stop.registers, ownFrames);
            for (const auto &frame : ownFrames)
                frames.push_back(frame.get());
        } else {
            frames = simulatorFramesAt(stop.registers.programCounter());
        }
        QStringList ours;
        for (const ARMFrame *frame : frames)
            ours << gdbFunctionName(frame->functionName);
        if (s == 1 && build.gdbUnwinds) {
            ASSERT_GE(frames.size(), 2u);
            ASSERT_TRUE(frames[1]->restoredRegisters);
            EXPECT_EQ(frames[1]->restoredRegisters->readRegister(14), build.exceptionReturn);
            EXPECT_TRUE(frames.back()->linkRegisterUsable);
        }
        EXPECT_EQ(ours, expected[s]) << "gdb: " << stop.functions.join(' ').toStdString() << "; ours: "
                                     << ours.join(' ').toStdString();
        for (size_t i = 0; i < std::min(frames.size(), stop.pcs.size()); ++i) {
            if (build.gdbLines && stop.lines[i]) {
                EXPECT_EQ(frames[i]->line, stop.lines[i]) << "frame " << i << " " << ours[int(i)].toStdString();
            }
            const uint32_t ourPC = uint32_t(frames[i]->programCounter()), gdbPC = stop.pcs[i];
            // gdb shows no address at the start of a line, nor for the function an inlined call
            // sits in; the interrupted code's pc is exact, a caller's is the call before gdb's
            // return address.
            if (i == 0 || !gdbPC)
                continue;
            const uint32_t expectedPC = frames[i]->linkRegisterUsable ? gdbPC : unwinder.callSiteOf(gdbPC | 1);
            EXPECT_EQ(ourPC, expectedPC) << "frame " << i << ", gdb 0x" << std::hex << gdbPC;
        }
    }
}

const UnwindBuild unwindBuilds[] = {
    {"O0", {"-g", "-O0"}, "mps2-an385", false, 0xFFFFFFF9},
    {"O2", {"-g", "-O2"}, "mps2-an385", false, 0xFFFFFFF9},
    {"Cpp", {"-g", "-O1"}, "mps2-an385", true, 0xFFFFFFF9, true, false},
    // Without call-frame information the prologues are read instead.
    {"NoCfiO0", {"-O0"}, "mps2-an385", false, 0xFFFFFFF9, false},
    {"NoCfiO2", {"-O2"}, "mps2-an385", false, 0xFFFFFFF9, false},
    {"Fpu", {"-g", "-O2", "-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"}, "mps2-an386", false,
     0xFFFFFFE9}};

INSTANTIATE_TEST_SUITE_P(
    Builds, ARMStackUnwinderQemuPeer,
    ::testing::Combine(::testing::ValuesIn(unwindBuilds),
                       ::testing::ValuesIn(bothPeerTargets)),
    [](const ::testing::TestParamInfo<std::tuple<UnwindBuild, PeerTarget>> &info) {
        return std::string(std::get<0>(info.param).name) + "_" + peerTargetName(std::get<1>(info.param));
    });

} // namespace
