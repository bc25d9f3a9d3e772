// The ARM evaluator over a scripted target: register pieces, VFP registers, entry values and
// names, and target calls with their argument placement, checks and restored stack.
#include "ARMDwarfExpressionEvaluator.h"

#include "ParserException.h"
#include "debugger/expressions/MemoryBlockInterface.h"
#include "debugger/expressions/OptimizedOutException.h"
#include "VarInfo.h"
#include "debugger/arm/core/tests/ARMDebuggerSession.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "elf/ElfDwarfFile.h"
#include "debugger/programs/tests/DebuggerTestPrograms.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"

#include <QStandardPaths>
#include <array>
#include <map>

namespace {

const QByteArray callProgram = R"(
struct Pair { int a, b; };
typedef const unsigned int word_t;
int two(int a, int b) { return a + b; }
long long wide(int a, long long b) { return b - a; }
int five(int a, int b, int c, int d, int e) { return a + b + c + d + e; }
int six(int a, int b, int c, int d, int e, int f) { return a + b + c + d + e + f; }
int byPair(struct Pair p) { return p.a; }
signed char narrow(signed char c, word_t w) { return (signed char)(c + w); }
double scaled(double x) { return x; }
int firstByte(const char *restrict text) { return text[0]; }
int none(void) { return 7; }
void *__aeabi_read_tp(void) { return (void *)0x20000400; }
int main(void)
{
    struct Pair p = {1, 2};
    return two(1, 2) + (int)wide(1, 2) + five(1, 2, 3, 4, 5) + six(1, 2, 3, 4, 5, 6) + byPair(p)
        + narrow(1, 2) + none() + firstByte("a") + (int)__aeabi_read_tp();
}
)";

// A target that records the call it is asked to run, with the stack words at its sp, and
// writes below that sp and over its stacked arguments, as a callee may.
class CallRecordingTarget : public ScriptedARMTarget
{
public:
    using ScriptedARMTarget::ScriptedARMTarget;
    bool isStopped() override { return halted; }
    bool callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t stackPointer,
                      uint32_t returnAddress, uint32_t, uint32_t &result, uint32_t *r1Result,
                      const uint32_t *) override
    {
        entry = address, returnTo = returnAddress, sp = stackPointer;
        arguments = {r0, r1, r2, r3};
        for (uint32_t i = 0; i < 4; ++i) {
            stacked[i] = uint32_t(peekWord(stackPointer + 4 * i));
            pokeWord(stackPointer - 4 - 4 * i, 0xDEAD0000 + i);
            if (i < argumentsToClobber)
                pokeWord(stackPointer + 4 * i, 0xBEEF0000 + i);
        }
        file.setRegisterValue(0, 0xBAD), file.setRegisterValue(13, 0xBAD), file.setRegisterValue(15, address);
        for (int d = 0; d < 8; ++d)
            doubles[d] = 0xC10BBE12;
        ++calls_;
        result = low;
        if (r1Result)
            *r1Result = high;
        return succeeds;
    }
    // Single registers are the halves of the doubles, s(2k) the low one of d(k).
    bool readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm, uint32_t &value) override
    {
        if (!hasVFP || coprocessor != 10 || opc1 != 0 || crm != 0)
            return false;
        value = uint32_t(doubles[crn] >> (opc2 ? 32 : 0));
        return true;
    }
    bool writeCoprocessorRegister(int coprocessor, int, int opc2, int crn, int, uint32_t value) override
    {
        if (!hasVFP || coprocessor != 10)
            return false;
        const int shift = opc2 ? 32 : 0;
        doubles[crn] = (doubles[crn] & ~(uint64_t(0xFFFFFFFF) << shift)) | uint64_t(value) << shift;
        return true;
    }
    bool readCoprocessorRegister64(int coprocessor, int opc1, int crm, uint64_t &value) override
    {
        if (!hasVFP || coprocessor != 11 || opc1 != 1)
            return false;
        value = doubles[crm];
        return true;
    }
    bool writeCoprocessorRegister64(int, int, int crm, uint64_t value) override
    {
        doubles[crm] = value;
        return hasVFP;
    }

    uint32_t entry = 0, returnTo = 0, sp = 0, low = 0, high = 0;
    std::array<uint32_t, 4> arguments{}, stacked{};
    uint32_t argumentsToClobber = 0;
    int calls_ = 0;
    bool succeeds = true, hasVFP = true;
    std::map<int, uint64_t> doubles;
};

class ARMDwarfExpressionEvaluatorTest : public ::testing::Test
{
protected:
    static constexpr uint32_t stackTop = 0x20000100;

    void SetUp() override
    {
        debugger.bindTarget(&target);
        if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty())
            GTEST_SKIP() << "arm-none-eabi-gcc is not installed";
        static const QString elf = buildArmProgram("armcalls", callProgram, {"-g", "-O0"});
        ASSERT_FALSE(elf.isEmpty());
        debugger.loadProgramFile(Path(elf), 0);
        evaluator = dynamic_cast<ARMDwarfExpressionEvaluator *>(debugger.evaluator);
        ASSERT_NE(evaluator, nullptr);
        ASSERT_NE(evaluator->dwarfFile, nullptr);
        target.file.writeRegister(13, stackTop);
        for (uint32_t a = stackTop - 32; a < stackTop + 16; a += 4)
            target.pokeWord(a, 0x5A000000 + a);
    }
    void TearDown() override { debugger.unloadProgramFile(Path()); }

    std::shared_ptr<VarInfo> function(const char *name)
    {
        DwarfDebuggingInformationEntry *entry = evaluator->dwarfFile->subprogramByName(name);
        EXPECT_NE(entry, nullptr) << name;
        return std::make_shared<VarInfo>(evaluator, DebugMarkerType::DataSpace, entry ? entry->lowAddress() : 0,
                                         entry, 0, 0, 0, 0, false, 4);
    }
    ExpressionValue call(const char *name, const QList<ExpressionValue> &arguments)
    {
        return evaluator->callFunction(function(name).get(), arguments);
    }
    // Below `from`, the call's stack pointer, lies the callee's own frame.
    std::vector<uint32_t> stackWords(uint32_t from = stackTop - 8)
    {
        std::vector<uint32_t> words;
        for (uint32_t a = from; a < stackTop + 16; a += 4)
            words.push_back(uint32_t(target.peekWord(a)));
        return words;
    }
    static QList<ExpressionValue> ints(std::initializer_list<int> values)
    {
        QList<ExpressionValue> list;
        for (int v : values)
            list << ExpressionValue::makeSigned(v, 4);
        return list;
    }

    RecordingHelper helper;
    CallRecordingTarget target{&helper};
    ElfDwarfFiles files;
    ARMDebugger debugger{nullptr, nullptr, &files, nullptr, v7M, Endian::LittleEndian, false, 0, false,
                         "Breakpoint"};
    ARMDwarfExpressionEvaluator *evaluator = nullptr;
};

TEST_F(ARMDwarfExpressionEvaluatorTest, CallsPlaceArgumentsAsTheProcedureCallStandardSays)
{
    struct Case
    {
        const char *function;
        QList<ExpressionValue> arguments;
        std::array<uint32_t, 4> registers;
        std::vector<uint32_t> stack;
        uint32_t sp;
    };
    const ExpressionValue big = ExpressionValue::makeSigned(0x100000002LL, 8);
    const Case cases[] = {
        {"two", ints({1, 2}), {1, 2, 0, 0}, {}, stackTop},
        // A doubleword skips r1 to start at an even register.
        {"wide", {ExpressionValue::makeSigned(7, 4), big}, {7, 0, 2, 1}, {}, stackTop},
        {"six", ints({1, 2, 3, 4, 5, 6}), {1, 2, 3, 4}, {5, 6}, stackTop - 8},
        // One stacked word still leaves the stack 8-byte aligned.
        {"five", ints({1, 2, 3, 4, 5}), {1, 2, 3, 4}, {5}, stackTop - 8},
        // Narrow signed values are sign-extended to a word; typedefs and qualifiers are seen through.
        {"narrow", ints({-1, 2}), {0xFFFFFFFF, 2, 0, 0}, {}, stackTop},
        {"scaled", {ExpressionValue::makeFloating(8, 1.5)}, {0, 0x3FF80000, 0, 0}, {}, stackTop},
        {"firstByte", {ExpressionValue::makeUnsigned(0x20000040, 4)}, {0x20000040, 0, 0, 0}, {}, stackTop},
    };
    target.doubles[3] = 0x4008000000000000;
    for (const Case &c : cases) {
        const std::vector<uint32_t> before = stackWords(c.sp);
        const uint32_t r4 = target.file.readRegister(4);
        target.argumentsToClobber = uint32_t(c.stack.size());
        call(c.function, c.arguments);
        EXPECT_EQ(target.arguments, c.registers) << c.function;
        EXPECT_EQ(target.sp, c.sp) << c.function;
        for (size_t i = 0; i < c.stack.size(); ++i)
            EXPECT_EQ(target.stacked[i], c.stack[i]) << c.function << " word " << i;
        EXPECT_EQ(target.entry, uint32_t(function(c.function)->address) | 1) << "Thumb code";
        EXPECT_EQ(target.returnTo, target.entry - 2);
        EXPECT_EQ(stackWords(c.sp), before) << c.function << ": the stacked words are put back";
        EXPECT_EQ(target.file.readRegister(13), stackTop);
        EXPECT_EQ(target.file.readRegister(4), r4);
        EXPECT_EQ(target.doubles[3], 0x4008000000000000u) << "d0-d7 are put back after the callee";
    }
    // A stop at a word boundary still calls with an 8-byte aligned stack.
    target.file.writeRegister(13, stackTop - 4);
    call("two", ints({1, 2}));
    EXPECT_EQ(target.sp, stackTop - 8);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, CallResultsTakeTheReturnType)
{
    target.low = 0xFFFFFFFE, target.high = 0xFFFFFFFF;
    const ExpressionValue wide = call("wide", {ExpressionValue::makeSigned(1, 4), ExpressionValue::makeSigned(2, 8)});
    EXPECT_EQ(wide.kind(), ExpressionValue::Signed);
    EXPECT_EQ(wide.byteSize(), 8);
    EXPECT_EQ(wide.toSigned(), -2);
    target.low = 0xFF;
    EXPECT_EQ(call("narrow", ints({1, 2})).toSigned(), -1);
    target.low = 0, target.high = 0x40080000;
    const ExpressionValue scaled = call("scaled", {ExpressionValue::makeFloating(8, 1.5)});
    EXPECT_EQ(scaled.kind(), ExpressionValue::Floating);
    EXPECT_DOUBLE_EQ(scaled.toDouble(), 3.0);
    target.low = 7;
    EXPECT_EQ(call("none", {}).toSigned(), 7);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, RefusedCallsTouchNothing)
{
    struct Case
    {
        const char *function;
        QList<ExpressionValue> arguments;
        const char *message;
    };
    const Case cases[] = {
        {"byPair", ints({1}), "only integer and pointer argument types are supported"},
        {"six", ints({1, 2, 3, 4, 5}), "not enough arguments"},
        {"two", ints({1, 2, 3}), "too many arguments"},
        {"none", ints({1}), "too many arguments"},
    };
    const std::vector<uint32_t> before = stackWords();
    for (const Case &c : cases) {
        try {
            call(c.function, c.arguments);
            ADD_FAILURE() << c.function << " was called";
        } catch (const ParserException &e) {
            EXPECT_EQ(e.text(), c.message) << c.function;
        }
    }
    // A variable's location is no code to run.
    std::shared_ptr<VarInfo> parameter = function("two");
    parameter->entry = parameter->entry->firstChild;
    try {
        evaluator->callFunction(parameter.get(), ints({1}));
        ADD_FAILURE() << "a parameter was called";
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), "not a function");
    }
    target.halted = false;
    try {
        call("two", ints({1, 2}));
        ADD_FAILURE() << "called while running";
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), "can only call function when target is stopped");
    }
    EXPECT_EQ(target.calls_, 0);
    EXPECT_EQ(stackWords(), before);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, TimedOutCallLeavesRegistersAndStackAsBefore)
{
    target.succeeds = false;
    target.argumentsToClobber = 2;
    const std::vector<uint32_t> before = stackWords();
    target.file.writeRegister(0, 0x1234);
    try {
        call("six", ints({1, 2, 3, 4, 5, 6}));
        ADD_FAILURE() << "a time-out passed for a result";
    } catch (const ParserException &e) {
        EXPECT_EQ(e.text(), "execute function timed out");
    }
    EXPECT_EQ(target.calls_, 1);
    EXPECT_EQ(stackWords(), before);
    EXPECT_EQ(target.file.readRegister(0), 0x1234u);
    EXPECT_EQ(target.file.readRegister(13), stackTop);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, ThreadPointerComesFromTheRunTimeFunction)
{
    target.low = 0x20000400;
    uint64_t base = 0;
    ASSERT_TRUE(evaluator->readThreadPointer(base));
    EXPECT_EQ(base, 0x20000408u);
    EXPECT_EQ(target.entry, uint32_t(function("__aeabi_read_tp")->address) | 1);
    EXPECT_EQ(evaluator->tlsBase(), 0x20000408u);

    debugger.unloadProgramFile(Path());
    EXPECT_FALSE(evaluator->readThreadPointer(base)) << "no program, no run-time function";
}

TEST_F(ARMDwarfExpressionEvaluatorTest, RegistersOfTheSelectedFrame)
{
    EXPECT_EQ(evaluator->readFrameRegister(4), 0u) << "no frame yet";
    ARMRegisters values(false);
    for (int n = 0; n <= 15; ++n)
        values.writeRegister(n, 0x100 + n);
    ARMFrame frame(values);
    evaluator->setFrame(&frame);

    EXPECT_EQ(evaluator->readRegisterValue(4, 4, 0), 0x104u);
    EXPECT_EQ(evaluator->readRegisterValue(4, 8, 0), 0x0000010500000104u) << "r5 is the upper half";
    EXPECT_EQ(evaluator->readRegisterValue(4, 12, 0), 0u);
    EXPECT_EQ(evaluator->readRegisterValue(15, 4, 0), 0u);

    target.doubles[1] = 0x3FF0000000000000;
    target.doubles[0] = 0x3F80000000000000;
    EXPECT_EQ(evaluator->readRegisterValue(66, 8, 0), target.doubles[1]) << "older numbering: d1";
    EXPECT_EQ(evaluator->readRegisterValue(257, 8, 0), target.doubles[1]);
    EXPECT_EQ(evaluator->readRegisterValue(256, 4, 4), 0x3F800000u) << "s1";
    EXPECT_EQ(evaluator->readRegisterValue(65, 4, 0), 0x3F800000u);
    EXPECT_EQ(evaluator->readRegisterValue(66, 4, 0), 0u) << "s2, the low half of d1";
    target.hasVFP = false;
    EXPECT_EQ(evaluator->readRegisterValue(257, 8, 0), 0u);
    target.hasVFP = true;

    // Pieces in the program's byte order, spanning registers; a quad is two doubles.
    unsigned char bytes[16] = {};
    evaluator->readRegisterBytes(4, 6, 0, bytes);
    const unsigned char core[] = {0x04, 0x01, 0, 0, 0x05, 0x01, 0, 0};
    EXPECT_EQ(QByteArray((const char *)bytes, 8), QByteArray((const char *)core, 6) + QByteArray(2, 0));
    target.doubles[2] = 0x1122334455667788;
    evaluator->readRegisterBytes(257, 16, 0, bytes);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[7], 0x3F);
    EXPECT_EQ(bytes[8], 0x88);

    const unsigned char stored[] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    evaluator->writeRegisterBytes(6, 6, 0, stored);
    EXPECT_EQ(frame.readRegister(6), 0xDDCCBBAAu);
    EXPECT_EQ(frame.readRegister(7), 0x0000FFEEu) << "a partial last register keeps its other bytes";
    EXPECT_EQ(target.file.readRegister(6), 0u) << "the frame's own copy changes";
    const uint32_t msp = frame.registers->registerValue(17);
    evaluator->writeRegisterBytes(16, 8, 0, stored);
    EXPECT_EQ(frame.registers->registerValue(17), msp) << "a piece stops at the status register";
    evaluator->writeRegisterBytes(256, 4, 4, stored);
    EXPECT_EQ(target.doubles[0], 0xDDCCBBAA00000000u) << "s1";
    evaluator->writeRegisterBytes(66, 16, 0, bytes);
    EXPECT_EQ(target.doubles[2], 0x1122334455667788u);

    // An entry value is what the caller's call site passed; without one it is gone, whatever the
    // frame's registers hold now.
    frame.restoredRegisters = std::make_unique<ARMRegisters>(false);
    frame.restoredRegisters->writeRegister(4, 0x44);
    EXPECT_THROW(evaluator->readEntryRegister(4), OptimizedOutException);
    debugger.clearFrames();
    EXPECT_EQ(evaluator->frame, nullptr);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, NamesInATextExpandAsTheMacrosOfTheContextSource)
{
    static const QString elf = buildArmProgram(
        "armmacros", "#define ANSWER (40 + 2)\n#define ALIAS ANSWER\nint main(void) { return ANSWER; }\n",
        {"-g3", "-O0"});
    ASSERT_FALSE(elf.isEmpty());
    debugger.unloadProgramFile(Path());
    debugger.loadProgramFile(Path(elf), 0);
    ASSERT_NE(evaluator->dwarfFile, nullptr);

    EvaluationContext scope;
    scope.path = Path(scratchPath("armmacros.c"));
    scope.line = 3;
    EXPECT_EQ(evaluator->evaluateInContext(scope, "ALIAS * 2").toSigned(), 84);
    EXPECT_EQ(evaluator->macroDefinition("ANSWER"), "(40 + 2)");

    evaluator->setFrame(nullptr);
    EXPECT_EQ(evaluator->macroDefinition("ANSWER"), QString()) << "without a source context";
    EXPECT_THROW(evaluator->evaluateInContext(EvaluationContext(), "ANSWER"), ParserException);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, RegisterNamesAndNumbers)
{
    const std::tuple<uint32_t, int, int, const char *> names[] = {
        {4, 4, 0, "r4"},   {4, 8, 0, "r4"}, {0, 12, 0, "r0+r1+r2"}, {0, 4, 8, "r2"},   {64, 4, 0, "s0"},   {256, 4, 4, "s1"},
        {66, 8, 0, "d1"},  {257, 8, 0, "d1"},  {257, 16, 0, "d1+d2"}, {260, 8, 8, "d5"},
    };
    for (const auto &[number, size, offset, text] : names)
        EXPECT_EQ(evaluator->registerLocationName(number, size, offset), text) << number << "/" << size;
    EXPECT_EQ(evaluator->registerNumber("r0"), 0u);
    EXPECT_EQ(evaluator->registerNumber("sp"), 13u);
    EXPECT_EQ(evaluator->registerNumber("pc"), 15u);
    EXPECT_EQ(int32_t(evaluator->registerNumber("nonesuch")), -1);
}

TEST_F(ARMDwarfExpressionEvaluatorTest, ThirtyTwoBitDoublesUseASinglesFourBytes)
{
    // A computed value's bytes: -2.25 as a single in the low word, a marker word above it.
    VarInfo value(evaluator, DebugMarkerType::Computed, 0x5A5A5A5AC0100000ull, nullptr, 0, 8, 0, 0, false, 4);
    EXPECT_EQ(evaluator->doubles32, 0);
    evaluator->pushBlock(&value, false);
    EXPECT_NE(evaluator->readFloatingValue(8).floatingValue(), -2.25) << "without the flag the 8 bytes are a double";
    evaluator->doubles32 = 1;
    evaluator->topBlock()->seek(0);
    const ExpressionValue read = evaluator->readFloatingValue(8);
    EXPECT_EQ(read.floatingValue(), -2.25);
    EXPECT_EQ(read.byteSize(), 8);

    evaluator->topBlock()->seek(0);
    evaluator->writeFloatingValue(8, 1.5);
    evaluator->topBlock()->seek(0);
    EXPECT_EQ(evaluator->topBlock()->readNumber(8), 0x5A5A5A5A3FC00000ull) << "1.5 as a single; the next word kept";
    evaluator->popBlock();
    evaluator->doubles32 = 0;
}

} // namespace
