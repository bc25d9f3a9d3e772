// The ARM evaluator on qemu's GDB stub against gdb-multiarch at the same stop: register
// variables of -O2 code in core and VFP registers, register names, and target calls with
// arguments on the stack, after which registers and stack are as before.
#include "GdbServerQemuFixture.h"

#include "ARMDwarfExpressionEvaluator.h"
#include "DwarfLocationExpressionEvaluator.h"
#include "VarInfo.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "debugger/programs/ElfDwarfFile.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"
#include "target/arm/ARMRegisters.h"

#include <QRegularExpression>
#include <cstring>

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

// The location machine over the evaluator's registers, at a function's first instruction.
class EntryLocations : public DwarfLocationExpressionEvaluator
{
public:
    EntryLocations(DwarfExpressionEvaluator *types, ARMDwarfExpressionEvaluator &evaluator, ARMFrame &frame,
                   TargetMemoryInterface &memory)
        : DwarfLocationExpressionEvaluator(types), evaluator(evaluator), frame(frame), memory(memory)
    {
    }
    uint64_t readAddress(uint64_t address) override { return memory.peekWord(address); }
    uint64_t stackPointer() override { return frame.stackPointer(); }
    uint64_t programCounter() override { return frame.programCounter(); }
    uint64_t registerValue(uint32_t number) override { return evaluator.readFrameRegister(number); }
    uint64_t typedRegisterValue(uint32_t number, uint32_t size, uint32_t offset) override
    {
        return evaluator.readRegisterValue(number, size, offset);
    }
    uint64_t entryRegisterValue(uint32_t number) override { return evaluator.readEntryRegister(number); }
    uint64_t readSized(uint64_t address, uint32_t) override { return memory.peekWord(address); }
    uint64_t tlsBase() override { return 0; }
    uint64_t callFrameCFA() override { return frame.stackPointer(); }

private:
    ARMDwarfExpressionEvaluator &evaluator;
    ARMFrame &frame;
    TargetMemoryInterface &memory;
};

DwarfDebuggingInformationEntry *child(DwarfDebuggingInformationEntry *parent, const QString &name)
{
    for (DwarfDebuggingInformationEntry *c = parent ? parent->firstChild : nullptr; c; c = c->nextSibling)
        if (c->name() == name)
            return c;
    return nullptr;
}

uint32_t byteSizeOfType(DwarfFile *dwarf, DwarfDebuggingInformationEntry *entry)
{
    DwarfAttributeValue type, size;
    if (!entry->getAttribute(0x49, &type))
        return 4;
    DwarfDebuggingInformationEntry *resolved = dwarf->resolveTypeReference(type, 0);
    return resolved && resolved->getAttribute(0x0B, &size) ? uint32_t(size.value) : 4;
}

double asNumber(uint64_t bits, uint32_t size, bool floating)
{
    if (!floating)
        return double(int32_t(bits));
    if (size == 4) {
        float single;
        const uint32_t word = uint32_t(bits);
        std::memcpy(&single, &word, 4);
        return single;
    }
    double number;
    std::memcpy(&number, &bits, 8);
    return number;
}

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

    ExpressionValue call(const char *name, const QList<ExpressionValue> &arguments)
    {
        DwarfDebuggingInformationEntry *entry = evaluator->dwarf->subprogramByName(name);
        EXPECT_NE(entry, nullptr) << name;
        VarInfo function(evaluator, DebugMarkerType::DataSpace, entry ? entry->lowAddress() : 0, entry, 0, 0, 0, 0,
                         false, 4);
        return evaluator->callFunction(&function, arguments);
    }

    uint32_t blend = 0;
    ElfDwarfFiles files;
    std::unique_ptr<ARMDebugger> debugger;
    std::unique_ptr<ARMFrame> frame;
    ARMDwarfExpressionEvaluator *evaluator = nullptr;
};

TEST_F(ARMDwarfExpressionEvaluatorQemuTest, RegisterVariablesAndNamesReadAsGdbPrintsThem)
{
    startQemu("mps2-an386");
    const QStringList gdbValues = printed(gdb({QString("break *0x%1").arg(blend, 0, 16), "continue", "print f",
                                               "print d", "print n", "print/x $r0", "print/x $sp", "print/x $lr",
                                               "print/x $pc"}));
    stopQemu();
    ASSERT_EQ(gdbValues.size(), 7) << gdbValues.join(' ').toStdString();

    stopAtBlend();
    DwarfDebuggingInformationEntry *function = evaluator->dwarf->subprogramByName("blend");
    ASSERT_NE(function, nullptr);
    DwarfExpressionEvaluator types(Endian::LittleEndian);
    types.dwarfFile = evaluator->dwarf;
    types.elfFile = evaluator->elf;
    EntryLocations locations(&types, *evaluator, *frame, *target);
    const char *names[] = {"f", "d", "n"};
    for (int i = 0; i < 3; ++i) {
        DwarfDebuggingInformationEntry *variable = child(function, names[i]);
        ASSERT_NE(variable, nullptr) << names[i];
        DwarfAttributeValue location;
        ASSERT_TRUE(variable->getAttribute(0x02, &location)) << names[i];
        uint32_t length = 0;
        const uint8_t *expression = locations.locationExpressionFor(variable, length, location);
        ASSERT_NE(expression, nullptr) << names[i];
        bool isRegister = false, isValue = false;
        uint32_t pieceSize = 0, offset = 0;
        const uint64_t place = locations.evaluateLocation(variable, expression, length, false, isRegister, isValue,
                                                          pieceSize, offset);
        ASSERT_TRUE(isRegister || isValue) << names[i] << " lives in registers at -O2";
        const uint32_t size = byteSizeOfType(evaluator->dwarf, variable);
        // A value in two single registers comes assembled from its pieces.
        const uint64_t bits = isRegister ? evaluator->readRegisterValue(uint32_t(place), size, offset) : place;
        EXPECT_EQ(asNumber(bits, size, i < 2), gdbValues[i].toDouble())
            << names[i] << " in DWARF register " << place << " (" << evaluator->registerPieceName(uint32_t(place), int(size), int(offset)).toStdString() << ")";
    }
    // A register named in an expression is read as a 4-byte piece of its number.
    const char *registers[] = {"r0", "sp", "lr", "pc"};
    for (int i = 0; i < 4; ++i) {
        unsigned char bytes[4] = {};
        evaluator->readRegisterPiece(evaluator->registerNumber(registers[i]), 4, 0, bytes);
        EXPECT_EQ(Endian::unpackUINT32(bytes, 0, Endian::LittleEndian), gdbValues[3 + i].toUInt(nullptr, 16))
            << registers[i];
    }
}

TEST_F(ARMDwarfExpressionEvaluatorQemuTest, CallsGiveGdbsResultsAndLeaveRegistersAndStackAsBefore)
{
    startQemu("mps2-an386");
    const QStringList gdbValues = printed(gdb({QString("break *0x%1").arg(blend, 0, 16), "continue",
                                               "print six(1, 2, 3, 4, 5, 6)", "print wide(3, 5)",
                                               "print six(-1, 2, -3, 4, -5, 600)"}));
    stopQemu();
    ASSERT_EQ(gdbValues.size(), 3) << gdbValues.join(' ').toStdString();

    stopAtBlend();
    ARMRegisters before = *target->armRegisters();
    const uint32_t sp = before.stackPointer();
    auto stackWords = [&] {
        std::vector<uint64_t> words;
        for (uint32_t a = sp - 8; a < sp + 32; a += 4)
            words.push_back(target->peekWord(a));
        return words;
    };
    const std::vector<uint64_t> stackBefore = stackWords();
    auto ints = [](std::initializer_list<int> values) {
        QList<ExpressionValue> list;
        for (int v : values)
            list << ExpressionValue::makeSigned(v, 4);
        return list;
    };
    EXPECT_EQ(QString::number(call("six", ints({1, 2, 3, 4, 5, 6})).toSigned()), gdbValues[0]);
    EXPECT_EQ(QString::number(call("wide", ints({3, 5})).toSigned()), gdbValues[1]);
    EXPECT_EQ(QString::number(call("six", ints({-1, 2, -3, 4, -5, 600})).toSigned()), gdbValues[2]);

    EXPECT_EQ(stackWords(), stackBefore);
    // The restored registers reach the core at the next resume; written now, the core is read back.
    target->writeRegisters();
    target->readRegisters();
    ARMRegisters &after = *target->armRegisters();
    for (int n = 0; n <= 16; ++n)
        EXPECT_EQ(after.registerValue(n), before.registerValue(n)) << "register " << n;
}
