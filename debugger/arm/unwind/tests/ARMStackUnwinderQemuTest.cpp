#include "ARMArchitecture.h"
#include "FreePort.h"
#include "ARMStackComputer3.h"
#include "ARMStackUnwinder.h"
#include "ARMUnwindEnvironment.h"
#include "ElfDwarfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"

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
};

// The program image and the dumped RAM of one stop.
class GdbStopEnvironment : public ARMUnwindEnvironment
{
public:
    GdbStopEnvironment(ElfDwarfFile &file, const QByteArray &ram) : file(file), ram(ram) {}
    ElfDwarfFile *programAt(uint32_t address) override { return inImage(address, 2) ? &file : nullptr; }
    bool lineRangeAt(uint32_t address, ElfDwarfFile *&program, QString &, QString &, Path &, int &) override
    {
        program = programAt(address);
        return false;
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
std::vector<GdbStop> gdbStops(const QString &elf, const QString &machine, const QStringList &breakpoints)
{
    const int port = freeLocalPort();
    QProcess qemu;
    qemu.start("qemu-system-arm", {"-M", machine, "-kernel", elf, "-S", "-gdb",
                                   QStringLiteral("tcp:127.0.0.1:%1").arg(port), "-nographic", "-monitor", "none",
                                   "-serial", "none"});
    if (!qemu.waitForStarted())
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
};

class ARMStackUnwinderQemuPeer : public ::testing::TestWithParam<UnwindBuild>
{
};

// Our backtrace at each stop gives gdb's functions, each caller's pc being the call just
// before gdb's return address, and the interrupted pc itself after an exception frame.
TEST_P(ARMStackUnwinderQemuPeer, BacktracesMatchGdb)
{
    for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const UnwindBuild &build = GetParam();
    const QString script = scratchFile("unwind.ld", unwindLinkerScript);
    const QString elf = buildArmProgram(QStringLiteral("unwind-%1").arg(build.name), unwindProgram,
                                        QStringList{"-T", script} + build.flags, build.cpp);
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(true, 0, false, false, false, 0);
    const std::vector<GdbStop> stops = gdbStops(elf, build.machine, {"leaf", "handlerLeaf"});
    ASSERT_EQ(stops.size(), 2u);
    const QStringList outer = build.cpp ? QStringList{"leaf", "Pair::twice", "twice", "loop", "Reset_Handler"}
                                        : QStringList{"leaf", "twice", "loop", "Reset_Handler"};
    const std::vector<QStringList> expected = {outer,
                                               {"handlerLeaf", "PendSV_Handler", "Reset_Handler"}};
    for (size_t s = 0; s < stops.size(); ++s) {
        const GdbStop &stop = stops[s];
        if (build.gdbUnwinds) {
            ASSERT_GE(stop.functions.size(), expected[s].size()) << stop.functions.join(' ').toStdString();
        }
        GdbStopEnvironment environment(file, stop.ram);
        ARMStackUnwinder unwinder(&environment, true, 0);
        ARMStackUnwinder::FrameList frames;
        unwinder.buildCallStack(stop.registers, frames);
        QStringList ours;
        for (const auto &frame : frames)
            ours << frame->functionName.section(QLatin1Char('('), 0, 0);
        if (s == 1 && build.gdbUnwinds) {
            ASSERT_GE(frames.size(), 2u);
            ASSERT_TRUE(frames[1]->restoredRegisters);
            EXPECT_EQ(frames[1]->restoredRegisters->readRegister(14), build.exceptionReturn);
            EXPECT_TRUE(frames.back()->linkRegisterUsable);
        }
        EXPECT_EQ(ours, expected[s]) << "gdb: " << stop.functions.join(' ').toStdString() << "; ours: "
                                     << ours.join(' ').toStdString();
        for (size_t i = 1; i < std::min(frames.size(), stop.pcs.size()); ++i) {
            const uint32_t ourPC = uint32_t(frames[i]->programCounter()), gdbPC = stop.pcs[i];
            // gdb shows no address at the start of a line, nor for the function an inlined call
            // sits in; the interrupted code's pc is exact, a caller's is the call before gdb's
            // return address.
            if (!gdbPC)
                continue;
            const uint32_t expectedPC = frames[i]->linkRegisterUsable ? gdbPC : unwinder.callSiteOf(gdbPC | 1);
            EXPECT_EQ(ourPC, expectedPC) << "frame " << i << ", gdb 0x" << std::hex << gdbPC;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, ARMStackUnwinderQemuPeer,
    ::testing::Values(UnwindBuild{"O0", {"-g", "-O0"}, "mps2-an385", false, 0xFFFFFFF9},
                      UnwindBuild{"O2", {"-g", "-O2"}, "mps2-an385", false, 0xFFFFFFF9},
                      UnwindBuild{"Cpp", {"-g", "-O1"}, "mps2-an385", true, 0xFFFFFFF9},
                      // Without call-frame information the prologues are read instead.
                      UnwindBuild{"NoCfiO0", {"-O0"}, "mps2-an385", false, 0xFFFFFFF9, false},
                      UnwindBuild{"NoCfiO2", {"-O2"}, "mps2-an385", false, 0xFFFFFFF9, false},
                      UnwindBuild{"Fpu", {"-g", "-O2", "-mcpu=cortex-m4", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"},
                                  "mps2-an386", false, 0xFFFFFFE9}),
    [](const ::testing::TestParamInfo<UnwindBuild> &info) { return std::string(info.param.name); });

} // namespace
