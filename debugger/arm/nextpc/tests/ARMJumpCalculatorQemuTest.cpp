/*
 * Builds two small Arm programs, single-steps each under qemu through gdb, and checks that the
 * jump calculator predicts the pc of every step. gdb's printed registers, stack words and FPSCR
 * are parsed into one state per stop. The calculator is then given each state, with the code read
 * from the ELF file, and its answer is compared with the pc of the state that follows. A run of n
 * steps therefore needs n + 1 states, in the order gdb printed them.
 */
#include "ARMArchitecture.h"
#include "FreePort.h"
#include "QemuGdbStub.h"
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
)";

// A program whose reset handler calls the stepped function, then spins.
QByteArray resetCalling(const char *function, const QByteArray &code)
{
    // The vector table's first word is the initial stack pointer, 0x20001000, inside the linker
    // script's RAM; the second is the reset handler. The attribute "used" keeps the compiler from
    // dropping a table that no code refers to.
    return code + "void Reset_Handler(void)\n{\n    " + function + "();\n    for (;;)\n        ;\n}\n"
                  "__attribute__((section(\".vectors\"), used)) void (*const vectors[2])(void) = "
                  "{(void (*)(void))0x20001000, Reset_Handler};\n";
}

// The vectors come first in .text so that the table lands at address 0, and KEEP holds it there
// even if the linker discards unreferenced sections.
const QByteArray branchLinkerScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS { .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH  .bss : { *(.bss*) } > RAM }
)";

// The v8.1-M loops: WLS and WLSTP with no iterations and with some, DLS and DLSTP, LE and LETP
// taken and falling through, an LE after the body overwrote LR, and one reached with LR 0.
const QByteArray loopProgram = R"(
__attribute__((naked, noinline)) void loops(void)
{
    __asm__ volatile(
        "push {r4, lr}\n"
        "ldr r0, =0xE000ED88\n"
        "ldr r1, [r0]\n"
        "orr r1, r1, #0xF00000\n"
        "str r1, [r0]\n"
        "dsb\n"
        "isb\n"
        "movs r0, #0\n"
        "wls lr, r0, 2f\n"
        "1: nop\n"
        "le lr, 1b\n"
        "2: movs r0, #2\n"
        "wls lr, r0, 4f\n"
        "3: nop\n"
        "le lr, 3b\n"
        "4: movs r0, #2\n"
        "dls lr, r0\n"
        "5: nop\n"
        "le lr, 5b\n"
        "movs r0, #3\n"
        "dls lr, r0\n"
        "6: movs r1, #1\n"
        "mov lr, r1\n"
        "le lr, 6b\n"
        "movs r0, #0\n"
        "mov lr, r0\n"
        "7: le lr, 7b\n"
        "movs r0, #6\n"
        "dlstp.32 lr, r0\n"
        "8: nop\n"
        "letp lr, 8b\n"
        "movs r0, #0\n"
        "wlstp.8 lr, r0, 10f\n"
        "9: nop\n"
        "letp lr, 9b\n"
        "10: movs r0, #20\n"
        "wlstp.8 lr, r0, 12f\n"
        "11: nop\n"
        "letp lr, 11b\n"
        "12: pop {r4, pc}\n"
        ".ltorg\n");
}
)";

// Code from the program file, the stack words gdb showed before the step.
class SteppedJumpCalculator : public ARMJumpCalculator
{
public:
    // Both arguments are kept as references, so the file and the stack map must outlive the
    // calculator.
    SteppedJumpCalculator(int architecture, ElfDwarfFile &file, const std::map<uint32_t, uint32_t> &stack)
        : ARMJumpCalculator(architecture), file(file), stack(stack)
    {
    }
    // The mask leaves the low eight bits whatever the width or sign of the file reader's result,
    // so a table byte of 0x80 cannot turn into a negative offset.
    uint32_t engineReadByte(uint32_t address) override { return uint32_t(file.readByte(address)) & 0xFF; }
    uint32_t engineReadHalfWord(uint32_t address) override { return uint32_t(file.readHalfword(address)) & 0xFFFF; }
    uint32_t engineReadWord(uint32_t address) override
    {
        // Stack words have to win because the ELF file does not hold what the program pushed at
        // run time. The lookup needs the exact address of a dumped word; other reads, such as
        // literals and branch tables, go to the file.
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
    // Stays 0 when gdb prints no FPSCR value, as on a core without the register.
    uint32_t fpscr = 0;
};

// The state before each of count single steps from the breakpoint, and the pc after the last.
std::vector<StepState> steppedStates(const QString &machine, const QString &elf, const QString &breakpoint, int count)
{
    int port = 0;
    QProcess qemu;
    // An empty result fails the caller's check on the number of states.
    if (!startQemuGdbStub(qemu, machine, port, elf))
        return {};
    QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port),
                          "-ex", QStringLiteral("break *%1").arg(breakpoint), "-ex", "continue"};
    // One dump more than there are steps: with a count of 40, gdb stops for 41 dumps and 40 stepi
    // commands, and the last dump gives the pc that step 40 led to.
    for (int i = 0; i <= count; ++i) {
        // The marker line is what the output is later split on. Four words from sp cover what the
        // stepped instructions pop, for example r4 and pc at sp and sp + 4.
        arguments << "-ex" << "echo @@step\\n" << "-ex" << "info registers" << "-ex" << "x/4xw $sp" << "-ex"
                  << "printf \"fpscr 0x%x\\n\", $fpscr";
        if (i < count)
            arguments << "-ex" << "stepi";
    }
    const ToolResult r = runTool("gdb-multiarch", arguments << elf);
    // gdb has finished by now, so qemu can go; waiting lets the process end before its QProcess is
    // destroyed.
    qemu.kill();
    qemu.waitForFinished();

    std::vector<StepState> states;
    static const QRegularExpression registerLine(QStringLiteral("^(r\\d+|sp|lr|pc|xpsr|fpscr)\\s+0x([0-9a-f]+)"));
    // The colon followed by a blank tells a memory dump from the "0x... in function ()" line that
    // stepi prints, and the part before the colon leaves room for a symbol label after the
    // address.
    static const QRegularExpression memoryLine(QStringLiteral("^0x([0-9a-f]+)[^:]*:\\s+(.*)$"));
    const QStringList sections = QString::fromLatin1(r.out).split(QStringLiteral("@@step\n"));
    // Section 0 is what gdb printed before the first marker, such as the connection and breakpoint
    // messages, so the states start at 1.
    for (int i = 1; i < sections.size(); ++i) {
        StepState state;
        for (const QString &line : sections[i].split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch reg = registerLine.match(line);
            if (reg.hasMatch()) {
                const QString name = reg.captured(1);
                if (name == "fpscr") {
                    state.fpscr = reg.captured(2).toUInt(nullptr, 16);
                    continue;
                }
                // Named registers get their numbers, with xpsr as 16; the others are read from the
                // name, so "r7" gives 7.
                const int number = name == "sp" ? 13 : name == "lr" ? 14 : name == "pc" ? 15 : name == "xpsr" ? 16 : name.mid(1).toInt();
                state.registers.writeRegister(number, reg.captured(2).toUInt(nullptr, 16));
                continue;
            }
            const QRegularExpressionMatch memory = memoryLine.match(line);
            if (memory.hasMatch()) {
                uint32_t address = memory.captured(1).toUInt(nullptr, 16);
                for (const QString &word : memory.captured(2).split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
                    // A dump line shows its address once, followed by the words: 0x20000ff0 with
                    // four words fills 0x20000ff0, ff4, ff8 and ffc.
                    state.stack[address] = word.trimmed().toUInt(nullptr, 16);
                    address += 4;
                }
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

// A program stepped through from its function's entry on one machine.
struct SteppedProgram {
    const char *name;
    const QByteArray &source;
    const char *machine;
    QStringList flags;
    int architecture;
    int steps;
    // The least number of transfers the run must show, not the exact count.
    int transfers;
};

// At every step the calculator's answer (the next pc of a transfer, else the next instruction)
// is where qemu went.
TEST(ARMJumpCalculatorQemuPeer, NextPCIsWhereQemuSteps)
{
    for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const QString script = scratchFile("branches.ld", branchLinkerScript);
    // Through the function and back into the caller's endless loop.
    const SteppedProgram programs[] = {
        {"branches", branchProgram, "mps2-an385", {}, v7M, 40, 15},
        {"loops", loopProgram, "mps3-an547", {"-mcpu=cortex-m55", "-mfloat-abi=softfp"}, v8_1M_Mainline, 48, 8}};
    for (const SteppedProgram &program : programs) {
        SCOPED_TRACE(program.name);
        const QString elf = buildArmProgram(program.name, resetCalling(program.name, program.source),
                                            program.flags + QStringList{"-O1", "-T", script});
        ASSERT_FALSE(elf.isEmpty());
        ElfDwarfFile file{Path(elf)};
        file.open(false, 0, false, false, false, 0);
        ElfSymbol *function = file.elf->findSymbol(QString::fromLatin1(program.name));
        ASSERT_TRUE(function);
        std::vector<StepState> states = steppedStates(program.machine, elf,
                                                      QStringLiteral("0x%1").arg(function->address(), 0, 16),
                                                      program.steps);
        // Has to hold before the loop, which reads states[i + 1] up to the last step. It also
        // catches a stub that did not start and a gdb run that broke off.
        ASSERT_EQ(states.size(), size_t(program.steps + 1));
        int transfers = 0;
        for (int i = 0; i < program.steps; ++i) {
            StepState state = states[i];
            const uint32_t pc = state.registers.readRegister(15);
            SteppedJumpCalculator calculator(program.architecture, file, state.stack);
            // FPSCR bits 16 to 18 select the element size: 2 gives 16 >> 2 = 4 elements a vector,
            // and 4 gives 1, a plain count by one.
            calculator.tailPredicationElements = 16 >> ((state.fpscr >> 16) & 7);
            bool nextKnown = false, secondHalf = false;
            uint32_t nextPC = 0;
            // Starts at 0, which is neither instruction set, so the 2 expected below must come
            // from the calculator.
            int instructionSet = 0;
            // Conditions are evaluated and calls followed because stepi does both: it enters a
            // called function.
            bool transfer = calculator.computeNextPC(&state.registers, pc, uint32_t(file.readHalfword(pc)) & 0xFFFF,
                                                     true, true, nextKnown, nextPC, instructionSet, secondHalf);
            uint32_t size = 2;
            if (secondHalf) {
                // The second halfword is read at pc + 2, but the address passed stays the start of
                // the instruction, from which branch offsets are counted.
                transfer = calculator.computeNextPC(&state.registers, pc,
                                                    uint32_t(file.readHalfword(pc + 2)) & 0xFFFF, true, true,
                                                    nextKnown, nextPC, instructionSet, secondHalf);
                size = 4;
            }
            const uint32_t qemuNext = states[i + 1].registers.programCounter();
            if (transfer) {
                ++transfers;
                EXPECT_TRUE(nextKnown) << std::hex << pc;
                EXPECT_EQ(nextPC, qemuNext) << "step " << i << " at 0x" << std::hex << pc;
                EXPECT_EQ(instructionSet, 2);
            } else {
                // Covers branches not taken as well as ordinary instructions: a narrow one at
                // 0x100 must lead to 0x102, a wide one to 0x104.
                EXPECT_EQ(pc + size, qemuNext) << "step " << i << " at 0x" << std::hex << pc;
            }
        }
        // Without this, a calculator that reported no transfers could pass on a run that had
        // wandered into straight-line code.
        EXPECT_GE(transfers, program.transfers);
    }
}

} // namespace
