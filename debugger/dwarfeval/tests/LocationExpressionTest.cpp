// The location stack machine over a scripted frame: arithmetic, branches, pieces, typed values,
// frame bases and the bounds that keep damaged expressions from running away.
#include "DwarfCompilationUnit.h"
#include "DwarfLocationExpressionEvaluator.h"
#include "OfflineDwarfTypeQueries.h"
#include "ParserException.h"
#include "TargetlessLocationValues.h"
#include "debugger/expressions/OptimizedOutException.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Made before the machine that uses it.
struct LocationFrameTypes
{
    DwarfTypedValues made{Endian::LittleEndian, 4};
};

// A frame whose registers are 0x1000 + 0x10 × number and whose memory reads give address + 1.
class ScriptedLocationFrame : private LocationFrameTypes, public DwarfLocationExpressionEvaluator
{
public:
    ScriptedLocationFrame() : DwarfLocationExpressionEvaluator(&made) {}
    uint64_t readAddress(uint64_t address) override { return address + 1; }
    uint64_t stackPointer() override { return registerValue(13); }
    uint64_t programCounter() override { return 0x100; }
    uint64_t registerValue(uint32_t n) override { return 0x1000 + 0x10 * n; }
    uint64_t typedRegisterValue(uint32_t n, uint32_t, uint32_t) override { return registerValue(n); }
    uint64_t entryRegisterValue(uint32_t n) override { return 0x5000 + n; }
    uint64_t readSized(uint64_t address, uint32_t size) override { return address * 0x100 + size; }
    uint64_t tlsBase() override { throw ParserException(QStringLiteral("TLS variables not supported")); }
    uint64_t callFrameCFA() override { return 0x2000; }

    struct Result
    {
        uint64_t value;
        bool isRegister, isValue;
        uint32_t size, offset;
    };
    Result run(const std::vector<uint8_t> &bytes, DwarfDebuggingInformationEntry *entry = nullptr)
    {
        Result r{};
        r.value = evaluateLocation(entry, bytes.data(), uint32_t(bytes.size()), false, r.isRegister, r.isValue,
                                   r.size, r.offset);
        return r;
    }
    size_t depth(const std::vector<uint8_t> &bytes)
    {
        return runLocationExpression(nullptr, bytes.data(), uint32_t(bytes.size()), false).size();
    }
};

TEST(LocationExpressionTest, ArithmeticAndComparisons)
{
    ScriptedLocationFrame frame;
    const struct { std::vector<uint8_t> bytes; uint64_t value; } cases[] = {
        {{0x09, 0xfc, 0x7d, 0x00, 0x22}, 0x1000 + 0xd0 - 4},             // const1s -4, breg13 0, plus
        {{0x33, 0x35, 0x2d}, 1},                                          // 3 < 5
        {{0x35, 0x33, 0x2d}, 0},
        {{0x31, 0x30, 0x1b}, 1},                                          // divide by zero stops
        {{0x0d, 0x00, 0x00, 0x00, 0x80, 0x11, 0x7f, 0x1b}, 0xFFFFFFFF80000000u},  // INT_MIN / -1 wraps
        // Signed 32-bit results stay negative on the 64-bit stack, for the signed comparisons.
        {{0x09, 0xf8, 0x32, 0x1b}, ~uint64_t(3)},                         // -8 / 2
        {{0x09, 0xf8, 0x32, 0x1b, 0x30, 0x2d}, 1},                        // -8 / 2 < 0
        {{0x09, 0xf8, 0x31, 0x26}, ~uint64_t(3)},                         // -8 >>a 1
        {{0x0c, 0xf8, 0xff, 0xff, 0xff, 0x31, 0x26, 0x30, 0x2d}, 1},      // 0xfffffff8 >>a 1 < 0
        {{0x35, 0x33, 0x1c}, 2},                                          // minus
        {{0x33, 0x1f, 0x19}, 3},                                          // neg, abs
        {{0x08, 0x81, 0x31, 0x26}, 0x40},                                 // 0x81 >>a 1
        {{0x0f, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}, ~uint64_t(0)},       // const8s keeps the low word
        {{0x31, 0x32, 0x33, 0x17, 0x13, 0x13}, 3},                        // rot: top becomes third
        {{0x10, 0x80, 0x01, 0x23, 0x05}, 133},                            // constu 128, plus_uconst 5
        {{0x30, 0x28, 0x01, 0x00, 0x35}, 5},                              // bra not taken
        {{0x31, 0x28, 0x01, 0x00, 0x35, 0x36}, 6},                        // bra taken over lit5
        {{0x9c, 0x06}, 0x2001},                                           // deref of the CFA
        {{0x33, 0x94, 0x02}, 0x302},                                      // deref_size
    };
    for (const auto &c : cases) {
        const auto r = frame.run(c.bytes);
        EXPECT_EQ(r.value, c.value) << "bytes " << c.bytes.size() << " first op " << int(c.bytes[0]);
    }
    EXPECT_EQ(frame.depth({0x31, 0x32, 0x33, 0x17}), 3u);
    EXPECT_EQ(frame.depth({0x31, 0x9e, 0x03, 1, 2, 3}), 1u);          // implicit_value of 3 bytes is skipped
    EXPECT_EQ(frame.depth({0x31, 0x2f, 0x10, 0x00, 0x32}), 1u);       // skip past the end ends it
    EXPECT_EQ(frame.depth({0x31, 0x2f, 0xf0, 0xff, 0x32}), 1u);       // skip before the start ends it
    EXPECT_EQ(frame.depth({0x31, 0x97, 0x32}), 1u);                   // unsupported operation ends it
}

TEST(LocationExpressionTest, LocationKinds)
{
    ScriptedLocationFrame frame;
    auto r = frame.run({0x55});
    EXPECT_TRUE(r.isRegister);
    EXPECT_EQ(r.value, 5u);
    EXPECT_EQ(r.size, 0u);
    r = frame.run({0x3a, 0x9f});
    EXPECT_TRUE(r.isValue);
    EXPECT_EQ(r.value, 10u);
    r = frame.run({0x9e, 0x04, 0x78, 0x56, 0x34, 0x12});
    EXPECT_TRUE(r.isValue);
    EXPECT_EQ(r.value, 0x12345678u);
    r = frame.run({0x90, 0x40, 0x93, 0x04});
    EXPECT_TRUE(r.isRegister);
    EXPECT_EQ(r.value, 64u);
    EXPECT_EQ(r.size, 4u);
    r = frame.run({0x50, 0x9d, 0x10, 0x08});
    EXPECT_EQ(r.size, 2u);
    EXPECT_EQ(r.offset, 1u);
    r = frame.run({0xa3, 0x01, 0x52});                                // entry value of r2
    EXPECT_FALSE(r.isRegister);
    EXPECT_EQ(r.value, 0x5002u);
    EXPECT_THROW(frame.run({0x30, 0x9b}), ParserException);
    // A parameter named only by its caller's call site is not shown as 0 when there is no caller.
    EXPECT_THROW(frame.run({0xfa, 0x10, 0x00, 0x00, 0x00}), OptimizedOutException);
}

TEST(LocationExpressionTest, PiecesAssembleLowBytesFirst)
{
    ScriptedLocationFrame frame;
    auto r = frame.run({0x50, 0x93, 0x04, 0x51, 0x93, 0x04});
    EXPECT_TRUE(r.isValue);
    EXPECT_EQ(r.value, (uint64_t(0x1010) << 32) | 0x1000);
    EXPECT_FALSE(frame.highPartValid);
    r = frame.run({0x50, 0x93, 0x04, 0x51, 0x93, 0x04, 0x52, 0x93, 0x04});
    EXPECT_TRUE(frame.highPartValid);
    EXPECT_EQ(frame.highPart, 0x1020u);
    r = frame.run({0x34, 0x93, 0x02, 0x3a, 0x9f, 0x93, 0x01});        // memory piece, then a value piece
    EXPECT_EQ(r.value, 0x0a0005u);
    frame.run({});
    EXPECT_FALSE(frame.highPartValid);
}

TEST(LocationExpressionTest, BranchLoopsStopAtTheStepLimit)
{
    ScriptedLocationFrame frame;
    // lit1; bra -4: back to lit1 for ever.
    EXPECT_THROW(frame.run({0x31, 0x28, 0xfc, 0xff}), ParserException);
    EXPECT_THROW(frame.run({0x2f, 0xfd, 0xff}), ParserException);
}

TEST(LocationExpressionTest, FrameBaseFromTheEnclosingFunction)
{
    ScriptedLocationFrame frame;
    DwarfCompilationUnit unit(Endian::LittleEndian);
    auto *function = new DwarfDebuggingInformationEntry(Endian::LittleEndian, &unit, 0x2e);
    auto *block = new DwarfDebuggingInformationEntry(Endian::LittleEndian, &unit, 0x0b);
    auto *variable = new DwarfDebuggingInformationEntry(Endian::LittleEndian, &unit, 0x34);
    unit.addEntry(function);
    unit.addEntry(block);
    unit.addEntry(variable);
    block->parent = function;
    variable->parent = block;
    static const uint8_t base[] = {0x57};                               // frame base in r7
    testEntryBlock(function, 0x40, base, sizeof base);
    EXPECT_EQ(frame.run({0x91, 0x7c}, variable).value, 0x1070u - 4);
    // A frame base that refers to itself nests only so deep.
    static const uint8_t selfReference[] = {0x91, 0x04};
    function->attributes.clear();
    testEntryBlock(function, 0x40, selfReference, sizeof selfReference);
    EXPECT_EQ(frame.depth({0x91, 0x00}), 0u);
    frame.run({0x91, 0x00}, variable);
}

TEST(LocationExpressionTest, MemberOffsetsFromConstantsAndExpressions)
{
    DwarfTypedValues types(Endian::LittleEndian, 4);
    TargetlessLocationValues<DwarfLocationExpressionEvaluator> evaluator(&types);
    const DwarfFile file(Endian::LittleEndian, true);
    DwarfCompilationUnit unit(Endian::LittleEndian);
    static const uint8_t plus12[] = {0x23, 0x0c};                        // plus_uconst 12 on the pushed 0
    static const uint8_t endless[] = {0x31, 0x28, 0xfc, 0xff};           // lit1; bra back to it
    const struct
    {
        const char *what;
        const uint8_t *block;
        size_t length;
        int64_t constant;
        uint32_t offset;
    } cases[] = {
        {"constant", nullptr, 0, 8, 8},
        {"expression", plus12, sizeof plus12, -1, 12},
        {"failing expression", endless, sizeof endless, -1, 0},
        {"no location", nullptr, 0, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto *member = new DwarfDebuggingInformationEntry(Endian::LittleEndian, &unit, 0x0d);
        unit.addEntry(member);
        if (c.block)
            testEntryBlock(member, 0x38, c.block, c.length);
        else if (c.constant >= 0)
            testEntryNumber(member, 0x38, uint64_t(c.constant));
        EXPECT_EQ(file.evaluateMemberLocation(member, evaluator), c.offset);
    }
}

} // namespace
