// The ARM evaluator on qemu's GDB stub against gdb-multiarch at the same stop: register
// variables of -O2 code in core and VFP registers and register names, on an M4 and an A9; target
// calls, which a GDB server's core does not run, are refused with registers and stack as before.
#include "GdbServerQemuFixture.h"

#include "ARMDwarfExpressionEvaluator.h"
#include "debugger/arm/core/tests/ARMPeerBoardPrograms.h"
#include "base/core/HException.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "debugger/frontend/DebuggerMemoryInterface.h"
#include "debugger/frontend/DebuggerTargetInterface.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "elf/ElfDwarfFile.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "base/loadfile/MemorySegmentList.h"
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
)";

// The Cortex-M4 board with its FPU on: floating values in VFP registers.
const char *m4Startup = R"(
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

struct CallBoard
{
    const char *machine;
    QStringList compilerFlags;
    const char *startup, *script, *coreType;
    ARMArchitecture architecture;
    bool thumb;
};

const CallBoard an386{"mps2-an386", {"-mcpu=cortex-m4", "-mthumb", "-mfpu=fpv4-sp-d16", "-mfloat-abi=hard"},
                      m4Startup, mps2Script, "Cortex-M4", v7EM, true};
// Its supervisor mode banks r13 and r14.
const CallBoard vexpressA9{"vexpress-a9", {"-mcpu=cortex-a9", "-marm"}, aProfileStartupSource, aProfileScript,
                           "Cortex-A9", v7A, false};

// The target's memory as the debugger engine reads it, for variables on the stack.
class TargetDebugMemory : public DebuggerTargetInterface, public DebuggerMemoryInterface
{
public:
    explicit TargetDebugMemory(TargetMemoryInterface *memory) : memory(memory) {}
    DebuggerMemoryInterface *memoryInterface() override { return this; }
    void outputMessage(const QString &) override {}
    void outputError(const QString &) override {}
    bool readMemory(uint64_t address, uint32_t length, unsigned char *buffer) override
    {
        return memory->peekBytes(address, length, buffer);
    }
    void writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer) override
    {
        memory->pokeBytes(address, length, buffer);
    }
    QString readString(uint64_t, uint32_t, uint32_t, uint32_t) override { return QString(); }
    uint64_t peekAddress(uint64_t address) override { return memory->peekWord(address); }
    uint64_t peekSized(uint64_t address, int size) override
    {
        unsigned char bytes[8] = {};
        memory->peekBytes(address, uint32_t(std::min(size, 8)), bytes);
        return Endian::unpackNumber(bytes, 0, std::min(size, 8), Endian::LittleEndian);
    }
    const MemorySegmentList &memoryMap() override { return segments; }

private:
    TargetMemoryInterface *memory;
    MemorySegmentList segments;
};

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
    // Builds the program for the board at -O2.
    void buildFor(const CallBoard &on)
    {
        board = &on;
        writeFile("calls.c", QByteArray(callSource) + on.startup);
        writeFile("calls.ld", on.script);
        const QString output = runPeer("arm-none-eabi-gcc",
                                       on.compilerFlags + QStringList{"-O2", "-g", "-nostdlib", "-T", "calls.ld",
                                                                      "calls.c", "-lgcc", "-o", "calls.elf"},
                                       directory.path());
        elf = directory.filePath("calls.elf");
        ASSERT_TRUE(QFile::exists(elf)) << output.toStdString();
        blend = symbol("blend") & ~1u;
    }

    // gdb's values of the texts at blend's first instruction.
    QStringList gdbValues(const QStringList &texts)
    {
        // gdb's own breakpoint would stop the calls of blend.
        QStringList commands{QString("break *0x%1").arg(blend, 0, 16), "continue", "delete"};
        for (const QString &text : texts)
            commands << "print " + text;
        startQemu(board->machine);
        const QString output = gdb(commands);
        stopQemu();
        const QStringList values = printed(output);
        EXPECT_EQ(values.size(), texts.size()) << output.toStdString();
        return values;
    }

    // Our debugger on the target, stopped at blend's first instruction.
    void stopAtBlend()
    {
        set("arm_core_type", board->coreType);
        target->setProject(project, debug);
        startQemu(board->machine);
        ASSERT_TRUE(connectTarget());
        debugMemory = std::make_unique<TargetDebugMemory>(target.get());
        debugger = std::make_unique<ARMDebugger>(nullptr, nullptr, &files, debugMemory.get(), board->architecture,
                                                 Endian::LittleEndian, false, 0, false, "Breakpoint");
        debugger->bindTarget(target.get());
        debugger->loadProgramFile(Path(elf), 0);
        evaluator = dynamic_cast<ARMDwarfExpressionEvaluator *>(debugger->evaluator);
        ASSERT_NE(evaluator, nullptr);
        const uint32_t kind = ARMBreakpoint::Execute | (board->thumb ? 0u : uint32_t(ARMBreakpoint::ARMInstruction));
        ARMBreakpoint *stop = target->setBreakpoint(blend, 2, 0, 0, 0, kind, false);
        target->go();
        ASSERT_TRUE(waitForStop());
        target->clearBreakpoint(stop);
        ASSERT_EQ(target->armRegisters()->programCounter(), blend);
        // The debugger's own call stack: its unwinding gives frame 0 the CFA of stack arguments.
        debugger->refreshFrames();
        frame = debugger->frame(0);
        ASSERT_NE(frame, nullptr);
        evaluator->setFrame(frame);
    }

    // Ends our session, so the next board starts afresh.
    void finish()
    {
        evaluator = nullptr;
        frame = nullptr;
        if (debugger) {
            debugger->unloadProgramFile(Path());
            debugger.reset();
        }
        target->disconnect();
        stopQemu();
    }

    void TearDown() override
    {
        finish();
        GdbServerQemuFixture::TearDown();
    }

    // The value of an expression in blend's frame, as a watch shows it.
    ExpressionValue value(const QString &text)
    {
        try {
            EvaluationContext scope;
            scope.frame = frame;
            const ExpressionValue result = evaluator->evaluateInContext(scope, text);
            return result.kind() == ExpressionValue::Marker ? result.markerObject()->value() : result;
        } catch (const HException &e) {
            ADD_FAILURE() << text.toStdString() << ": " << e.message;
            return ExpressionValue();
        }
    }

    const CallBoard *board = nullptr;
    uint32_t blend = 0;
    ElfDwarfFiles files;
    std::unique_ptr<TargetDebugMemory> debugMemory;
    std::unique_ptr<ARMDebugger> debugger;
    ElfDwarfFrame *frame = nullptr;
    ARMDwarfExpressionEvaluator *evaluator = nullptr;
};

TEST_F(ARMDwarfExpressionEvaluatorQemuTest, RegisterVariablesAndNamesReadAsGdbPrintsThem)
{
    buildFor(an386);
    // At the entry of blend, -O2 code holds f in s0, d in s2 and s3 and n in r0.
    const QStringList texts = {"f", "d", "n", "f * 2", "d * 2"};
    const QStringList registers = {"r0", "sp", "lr", "pc"};
    QStringList printedTexts = texts;
    for (const QString &name : registers)
        printedTexts << "/x $" + name;
    const QStringList expected = gdbValues(printedTexts);
    ASSERT_EQ(expected.size(), printedTexts.size());

    stopAtBlend();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(value(texts[i]).toDouble(), expected[i].toDouble()) << texts[i].toStdString();
    for (int i = 0; i < registers.size(); ++i)
        EXPECT_EQ(value("@" + registers[i]).toUnsigned(), expected[texts.size() + i].toUInt(nullptr, 16))
            << registers[i].toStdString();
}

// A GDB server's core runs no code of ours: every call, with arguments in registers, on the stack
// or in VFP registers, is refused and leaves the registers and the stack as they were.
TEST_F(ARMDwarfExpressionEvaluatorQemuTest, CallsAreRefusedAndLeaveRegistersAndStackAsBefore)
{
    const QStringList calls = {"six(1, 2, 3, 4, 5, 6)", "wide(3, 5)", "blend(f, d, n) + f"};
    for (const CallBoard *on : {&an386, &vexpressA9}) {
        SCOPED_TRACE(on->machine);
        buildFor(*on);
        stopAtBlend();
        const ARMRegisters before = *target->armRegisters();
        const uint32_t sp = target->armRegisters()->stackPointer();
        // Below sp lie the callees' own frames, as after any call gdb makes.
        auto stackWords = [&] {
            std::vector<uint64_t> words;
            for (uint32_t a = sp; a < sp + 32; a += 4)
                words.push_back(target->peekWord(a));
            return words;
        };
        auto vfpRegisters = [&] {
            std::vector<uint64_t> values(8);
            for (int d = 0; d < 8; ++d)
                target->readCoprocessorRegister64(11, 1, d, values[size_t(d)]);
            return values;
        };
        const std::vector<uint64_t> stackBefore = stackWords(), vfpBefore = vfpRegisters();
        for (const QString &call : calls) {
            EvaluationContext scope;
            scope.frame = frame;
            try {
                evaluator->evaluateInContext(scope, call);
                ADD_FAILURE() << call.toStdString() << " ran on the server's core";
            } catch (const HException &e) {
                EXPECT_NE(e.message.find("execute function timed out"), std::string::npos) << e.message;
            }
        }
        EXPECT_EQ(vfpRegisters(), vfpBefore);
        EXPECT_EQ(stackWords(), stackBefore);
        // The restored registers reach the core at the next resume; written now, the core is read back.
        target->writeRegisters();
        target->readRegisters();
        ARMRegisters after = *target->armRegisters();
        for (int n = 0; n <= 16; ++n)
            EXPECT_EQ(after.readRegister(n), ARMRegisters(before).readRegister(n)) << "register " << n;
        finish();
    }
}
