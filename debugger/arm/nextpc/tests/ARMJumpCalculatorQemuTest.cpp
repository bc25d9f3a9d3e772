#include "ARMArchitecture.h"
#include "FreePort.h"
#include "ARMJumpCalculator.h"
#include "ARMRegisters.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <map>

namespace {

// One instruction of every branch class, taken and not taken, stepped through by qemu.
const QByteArray branchProgram = R"(
__attribute__((naked, noinline)) void leafReturn(void) { __asm__ volatile("bx lr"); }
__attribute__((naked, noinline)) void branches(void)
{
    __asm__ volatile(
        "push {r4, lr}\n"
        "movs r0, #0\n"
        "movs r1, #1\n"
        "cbz r0, 1f\n"
        "nop\n"
        "1: cbnz r0, 2f\n"
        "nop\n"
        "2: cmp r1, #1\n"
        "beq 3f\n"
        "nop\n"
        "3: bne 4f\n"
        "b.w 4f\n"
        "nop\n"
        "4: bl leafReturn\n"
        "ldr r3, =leafReturn\n"
        "blx r3\n"
        "cmp r1, #1\n"
        "it ne\n"
        "bne 5f\n"
        "it eq\n"
        "beq 5f\n"
        "nop\n"
        "5: beq.w 6f\n"
        "nop\n"
        "6: bne.w 7f\n"
        "movs r2, #1\n"
        "tbb [pc, r2]\n"
        "8: .byte (9f-8b)/2, (10f-8b)/2\n"
        "9: nop\n"
        "10: tbh [pc, r2, lsl #1]\n"
        "11: .hword (12f-11b)/2, (13f-11b)/2\n"
        "12: nop\n"
        "13: adr r0, 14f\n"
        "adds r0, #1\n"
        "push {r0}\n"
        "pop {pc}\n"
        ".align 2\n"
        "14: adr r0, 15f\n"
        "adds r0, #1\n"
        "push {r0}\n"
        "ldr.w pc, [sp], #4\n"
        ".align 2\n"
        "15: mov r3, pc\n"
        "adds r3, #5\n"
        "mov pc, r3\n"
        "nop\n"
        "7: pop {r4, pc}\n"
        ".ltorg\n");
}
void Reset_Handler(void)
{
    branches();
    for (;;)
        ;
}
__attribute__((section(".vectors"), used)) void (*const vectors[2])(void) = {(void (*)(void))0x20001000, Reset_Handler};
)";

const QByteArray branchLinkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS { .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH  .bss : { *(.bss*) } > RAM }
)";

// Code from the program file, the stack words gdb showed before the step.
class SteppedJumpCalculator : public ARMJumpCalculator
{
public:
    SteppedJumpCalculator(ElfDwarfFile &file, const std::map<uint32_t, uint32_t> &stack)
        : ARMJumpCalculator(v7M), file(file), stack(stack)
    {
    }
    uint32_t readByte(uint32_t address) override { return uint32_t(file.readByte(address)) & 0xFF; }
    uint32_t readHalfWord(uint32_t address) override { return uint32_t(file.readHalfword(address)) & 0xFFFF; }
    uint32_t readWord(uint32_t address) override
    {
        const auto at = stack.find(address);
        return at != stack.end() ? at->second : file.readWord(address);
    }

private:
    ElfDwarfFile &file;
    const std::map<uint32_t, uint32_t> &stack;
};

struct StepState {
    ARMRegisters registers{false};
    std::map<uint32_t, uint32_t> stack;
};

// The state before each of count single steps from the breakpoint, and the pc after the last.
std::vector<StepState> steppedStates(const QString &elf, const QString &breakpoint, int count)
{
    const int port = freeLocalPort();
    QProcess qemu;
    qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-kernel", elf, "-S", "-gdb",
                                   QStringLiteral("tcp:127.0.0.1:%1").arg(port), "-nographic", "-monitor", "none",
                                   "-serial", "none"});
    if (!qemu.waitForStarted())
        return {};
    QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port),
                          "-ex", QStringLiteral("break *%1").arg(breakpoint), "-ex", "continue"};
    for (int i = 0; i <= count; ++i) {
        arguments << "-ex" << "echo @@step\\n" << "-ex" << "info registers" << "-ex" << "x/4xw $sp";
        if (i < count)
            arguments << "-ex" << "stepi";
    }
    const ToolResult r = runTool("gdb-multiarch", arguments << elf);
    qemu.kill();
    qemu.waitForFinished();

    std::vector<StepState> states;
    static const QRegularExpression registerLine(QStringLiteral("^(r\\d+|sp|lr|pc|xpsr)\\s+0x([0-9a-f]+)"));
    static const QRegularExpression memoryLine(QStringLiteral("^0x([0-9a-f]+)[^:]*:\\s+(.*)$"));
    const QStringList sections = QString::fromLatin1(r.out).split(QStringLiteral("@@step\n"));
    for (int i = 1; i < sections.size(); ++i) {
        StepState state;
        for (const QString &line : sections[i].split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch reg = registerLine.match(line);
            if (reg.hasMatch()) {
                const QString name = reg.captured(1);
                const int number = name == "sp" ? 13 : name == "lr" ? 14 : name == "pc" ? 15 : name == "xpsr" ? 16 : name.mid(1).toInt();
                state.registers.writeRegister(number, reg.captured(2).toUInt(nullptr, 16));
                continue;
            }
            const QRegularExpressionMatch memory = memoryLine.match(line);
            if (memory.hasMatch()) {
                uint32_t address = memory.captured(1).toUInt(nullptr, 16);
                for (const QString &word : memory.captured(2).split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
                    state.stack[address] = word.trimmed().toUInt(nullptr, 16);
                    address += 4;
                }
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

// At every step the calculator's answer (the next pc of a transfer, else the next instruction)
// is where qemu went.
TEST(ARMJumpCalculatorQemuPeer, NextPCIsWhereQemuSteps)
{
    for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const QString script = scratchFile("branches.ld", branchLinkerScript);
    const QString elf = buildArmProgram("branches", branchProgram, {"-O1", "-T", script});
    ASSERT_FALSE(elf.isEmpty());
    ElfDwarfFile file{Path(elf)};
    file.open(false, 0, false, false, false, 0);
    ElfSymbol *branches = file.elf->findSymbol(QStringLiteral("branches"));
    ASSERT_TRUE(branches);
    // Through the function and back into the caller's endless loop.
    const int steps = 40;
    std::vector<StepState> states =
        steppedStates(elf, QStringLiteral("0x%1").arg(branches->address(), 0, 16), steps);
    ASSERT_EQ(states.size(), size_t(steps + 1));
    int transfers = 0;
    for (int i = 0; i < steps; ++i) {
        StepState state = states[i];
        const uint32_t pc = state.registers.readRegister(15);
        SteppedJumpCalculator calculator(file, state.stack);
        bool nextKnown = false, secondHalf = false;
        uint32_t nextPC = 0;
        int instructionSet = 0;
        bool transfer = calculator.computeNextPC(&state.registers, pc, uint32_t(file.readHalfword(pc)) & 0xFFFF, true,
                                                 true, nextKnown, nextPC, instructionSet, secondHalf);
        uint32_t size = 2;
        if (secondHalf) {
            transfer = calculator.computeNextPC(&state.registers, pc, uint32_t(file.readHalfword(pc + 2)) & 0xFFFF,
                                                true, true, nextKnown, nextPC, instructionSet, secondHalf);
            size = 4;
        }
        const uint32_t qemuNext = states[i + 1].registers.programCounter();
        if (transfer) {
            ++transfers;
            EXPECT_TRUE(nextKnown) << std::hex << pc;
            EXPECT_EQ(nextPC, qemuNext) << "step " << i << " at 0x" << std::hex << pc;
            EXPECT_EQ(instructionSet, 2);
        } else {
            EXPECT_EQ(pc + size, qemuNext) << "step " << i << " at 0x" << std::hex << pc;
        }
    }
    EXPECT_GE(transfers, 15);
}

} // namespace
