// The ARM evaluator on qemu's GDB stub against gdb-multiarch at the same stop: register
// variables of -O2 code in core and VFP registers, register names, and target calls with
// arguments on the stack, after which registers and stack are as before.
#include "GdbServerQemuFixture.h"

#include "ARMDwarfExpressionEvaluator.h"
#include "base/core/HException.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/programs/ElfDwarfFile.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "target/arm/ARMRegisters.h"

#include <QRegularExpression>

namespace {

const char *callSource = R"(
volatile int sink;
volatile float fsink;
__attribute__((noinline)) int six(int a, int b, int c, int d, int e, int f)
{
    return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
}
__attribute__((noinline)) long long wide(int a, long long b) { return b * a - 1; }
__attribute__((noinline)) float blend(float f, double d, int n)
{
    fsink = f;
    sink = n;
    return f * n + (float)d;
}
int main(void)
{
    sink = six(1, 2, 3, 4, 5, 6);
    sink = (int)wide(3, 5);
    fsink = blend(1.25f, 2.5, 3);
    return 0;
}
void Reset_Handler(void)
{
    *(volatile unsigned *)0xE000ED88 |= 0xFu << 20;
    __asm__ volatile("dsb\n isb");
    main();
    for (;;)
        ;
}
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

const char *callScript = R"(
MEMORY { FLASH (rx) : ORIGIN = 0, LENGTH = 0x40000  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 0x10000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > FLASH
  .data : { *(.data*) } > RAM
  .bss : { *(.bss*) } > RAM
}
)";

QStringList printed(const QString &output)
{
    QStringList values;
    static const QRegularExpression value("\\$\\d+ = (\\S+)");
    for (auto it = value.globalMatch(output); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

} // namespace

class ARMDwarfExpressionEvaluatorQemuTest : public GdbServerQemuFixture
{
protected:
    void SetUp() override
    {
        GdbServerQemuFixture::SetUp();
        if (IsSkipped())
            return;
        writeFile("calls.c", callSource);
        writeFile("calls.ld", callScript);
        const QString output = runPeer("arm-none-eabi-gcc",
                                       {"-mcpu=cortex-m4", "-mthumb", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard", "-O2",
                                        "-g", "-nostdlib", "-T", "calls.ld", "calls.c", "-lgcc", "-o", "calls.elf"},
                                       directory.path());
        elf = directory.filePath("calls.elf");
        ASSERT_TRUE(QFile::exists(elf)) << output.toStdString();
        blend = symbol("blend") & ~1u;
    }

    // Our debugger on the target, stopped at blend's first instruction.
    void stopAtBlend()
    {
        set("arm_core_type", "Cortex-M4");
        target->setProject(project, debug);
        startQemu("mps2-an386");
        ASSERT_TRUE(connectTarget());
        debugger = std::make_unique<ARMDebugger>(nullptr, nullptr, &files, nullptr, target.get(), nullptr, v7EM,
                                                 Endian::LittleEndian, false, 0, false, "Breakpoint");
        debugger->loadProgramFile(Path(elf), 0);
        evaluator = dynamic_cast<ARMDwarfExpressionEvaluator *>(debugger->evaluator);
        ASSERT_NE(evaluator, nullptr);
        ARMBreakpoint *stop = target->setBreakpoint(blend, 2, 0, 0, 0, ARMBreakpoint::Execute, false);
        target->go();
        ASSERT_TRUE(waitForStop());
        target->clearBreakpoint(stop);
        ASSERT_EQ(target->armRegisters()->programCounter(), blend);
        frame = std::make_unique<ARMFrame>(*target->armRegisters());
        evaluator->setFrame(frame.get());
    }

    void TearDown() override
    {
        if (debugger) {
            debugger->unloadProgramFile(Path());
            debugger.reset();
        }
        GdbServerQemuFixture::TearDown();
    }

    // The value of an expression in blend's frame, as a watch shows it.
    ExpressionValue value(const QString &text)
    {
        try {
            EvaluationScope scope;
            scope.frame = frame.get();
            const ExpressionValue result = evaluator->evaluateInContext(scope, text);
            return result.kind() == ExpressionValue::Marker ? result.markerObject()->value() : result;
        } catch (const HException &e) {
            ADD_FAILURE() << text.toStdString() << ": " << e.message;
            return ExpressionValue();
        }
    }

    uint32_t blend = 0;
    ElfDwarfFiles files;
    std::unique_ptr<ARMDebugger> debugger;
    std::unique_ptr<ARMFrame> frame;
    ARMDwarfExpressionEvaluator *evaluator = nullptr;
};

TEST_F(ARMDwarfExpressionEvaluatorQemuTest, RegisterVariablesAndNamesReadAsGdbPrintsThem)
{
    // At the entry of blend, -O2 code holds f in s0, d in s2 and s3 and n in r0.
    const QStringList texts = {"f", "d", "n", "f * 2", "d * 2"};
    const QStringList registers = {"r0", "sp", "lr", "pc"};
    QStringList commands{QString("break *0x%1").arg(blend, 0, 16), "continue"};
    for (const QString &text : texts)
        commands << "print " + text;
    for (const QString &name : registers)
        commands << "print/x $" + name;
    startQemu("mps2-an386");
    const QStringList gdbValues = printed(gdb(commands));
    stopQemu();
    ASSERT_EQ(gdbValues.size(), texts.size() + registers.size()) << gdbValues.join(' ').toStdString();

    stopAtBlend();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(value(texts[i]).toDouble(), gdbValues[i].toDouble()) << texts[i].toStdString();
    for (int i = 0; i < registers.size(); ++i)
        EXPECT_EQ(value("@" + registers[i]).toUnsigned(), gdbValues[texts.size() + i].toUInt(nullptr, 16))
            << registers[i].toStdString();
}

TEST_F(ARMDwarfExpressionEvaluatorQemuTest, CallsGiveGdbsResultsAndLeaveRegistersAndStackAsBefore)
{
    // Six arguments put two on the stack; a long long takes the even register pair r2 and r3.
    // Floating arguments and results of this hard-float build travel in VFP registers.
    const QStringList calls = {"six(1, 2, 3, 4, 5, 6)", "wide(3, 5)", "six(-1, 2, -3, 4, -5, 600)",
                               "six(n, n, n, n, n, n) + n", "blend(0.5, 4.25, 2)", "blend(f, d, n) + f"};
    QStringList commands{QString("break *0x%1").arg(blend, 0, 16), "continue"};
    // gdb's own breakpoint would stop the calls of blend.
    commands << "delete";
    for (const QString &text : calls)
        commands << "print " + text;
    startQemu("mps2-an386");
    const QString gdbOutput = gdb(commands);
    const QStringList gdbValues = printed(gdbOutput);
    stopQemu();
    ASSERT_EQ(gdbValues.size(), calls.size()) << gdbOutput.toStdString();

    stopAtBlend();
    ARMRegisters before = *target->armRegisters();
    const uint32_t sp = before.stackPointer();
    // Below sp lie the callees' own frames, as after any call gdb makes.
    auto stackWords = [&] {
        std::vector<uint64_t> words;
        for (uint32_t a = sp; a < sp + 32; a += 4)
            words.push_back(target->peekWord(a));
        return words;
    };
    const std::vector<uint64_t> stackBefore = stackWords();
    std::vector<uint64_t> vfpBefore(8), vfpAfter(8);
    for (int d = 0; d < 8; ++d)
        ASSERT_TRUE(target->readCoprocessorRegister64(11, 1, d, vfpBefore[size_t(d)]));
    for (int i = 0; i < calls.size(); ++i)
        EXPECT_EQ(value(calls[i]).toDouble(), gdbValues[i].toDouble()) << calls[i].toStdString();
    for (int d = 0; d < 8; ++d)
        ASSERT_TRUE(target->readCoprocessorRegister64(11, 1, d, vfpAfter[size_t(d)]));
    EXPECT_EQ(vfpAfter, vfpBefore);

    EXPECT_EQ(stackWords(), stackBefore);
    // The restored registers reach the core at the next resume; written now, the core is read back.
    target->writeRegisters();
    target->readRegisters();
    ARMRegisters &after = *target->armRegisters();
    for (int n = 0; n <= 16; ++n)
        EXPECT_EQ(after.registerValue(n), before.registerValue(n)) << "register " << n;
}
