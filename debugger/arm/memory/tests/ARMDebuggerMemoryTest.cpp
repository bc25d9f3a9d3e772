#include "debugger/arm/core/tests/ARMDebuggerSession.h"
#include "debugger/frontend/MemoryAccessException.h"
#include "target/memory/MemoryValueReceiver.h"

#include <gtest/gtest.h>

namespace {

class RecordingMemorySink : public MemoryValueReceiver
{
public:
    void begin(uint64_t at, int digits, int unitSize, uint32_t &count) override
    {
        start = at, digitCount = digits, unit = unitSize, offered = count;
        if (limit)
            count = limit;
    }
    void value(uint64_t address, uint64_t unitValue) override { values.emplace_back(address, unitValue); }

    uint64_t start = 0;
    int digitCount = 0, unit = 0;
    uint32_t offered = 0, limit = 0;
    std::vector<std::pair<uint64_t, uint64_t>> values;
};

} // namespace

TEST(ARMDebuggerMemoryTest, TheMemoryViewStopsAtTheEndOfTheSegment)
{
    ARMDebuggerSession s;
    s.target.memorySegments().add(0x1000, 0x100F, 0, false, "RAM");
    for (uint32_t i = 0; i < 16; ++i)
        s.target.image[0x1000 + i] = uint8_t(0x10 + i);
    EXPECT_EQ(s.debugger.bytesToSegmentEnd(0x100F), 1u);
    EXPECT_EQ(s.debugger.bytesToSegmentEnd(0x2000), 0u);
    RecordingMemorySink words;
    s.debugger.readMemoryView(nullptr, 0x1002, 10, 4, true, words);
    EXPECT_EQ(words.start, 0x1000u);
    EXPECT_EQ(words.offered, 3u);
    RecordingMemorySink clipped;
    s.debugger.readMemoryView(nullptr, 0x100E, 16, 1, true, clipped);
    EXPECT_EQ(clipped.values, (std::vector<std::pair<uint64_t, uint64_t>>{{0x100E, 0x1E}, {0x100F, 0x1F}}));
}

TEST(ARMDebuggerMemoryTest, BlocksAreReadInUnitsOfTheTargetByteOrder)
{
    ARMDebuggerSession s;
    for (uint32_t i = 0; i < 16; ++i)
        s.target.image[0x1000 + i] = uint8_t(0x10 + i);

    RecordingMemorySink words;
    s.debugger.readMemoryBlock(0x1000, 10, 4, false, words);
    EXPECT_EQ(words.offered, 3u);
    EXPECT_EQ(words.digitCount, 8);
    ASSERT_EQ(words.values.size(), 3u);
    EXPECT_EQ(words.values[1], std::make_pair(uint64_t(0x1004), uint64_t(0x17161514)));

    // Unit access aligns the start down to the unit; the sink may ask for fewer elements.
    RecordingMemorySink halves;
    halves.limit = 2;
    s.debugger.readMemoryBlock(0x1003, 4, 2, true, halves);
    EXPECT_EQ(halves.start, 0x1002u);
    ASSERT_EQ(halves.values.size(), 2u);
    EXPECT_EQ(halves.values[0], std::make_pair(uint64_t(0x1002), uint64_t(0x1312)));

    RecordingMemorySink doubles;
    s.debugger.readMemoryBlock(0x1000, 16, 8, true, doubles);
    ASSERT_EQ(doubles.values.size(), 2u);
    EXPECT_EQ(doubles.values[1].second, 0x1F1E1D1C1B1A1918u);

    RecordingMemorySink none;
    s.debugger.readMemoryBlock(0x1000, 16, 0, true, none);
    EXPECT_EQ(none.offered, 0u);
}

// Chunks the target cannot read are passed over; a range none of which can be read is secured.
TEST(ARMDebuggerMemoryTest, MemoryThatCannotBeReadAtAllIsReportedSecured)
{
    ARMDebuggerSession s;
    s.target.unreadableFrom = 0x1000;
    RecordingMemorySink partly;
    s.debugger.readMemoryBlock(0xFF8, 16, 1, false, partly);
    ASSERT_EQ(partly.values.size(), 8u) << "the block below the unreadable memory";
    EXPECT_EQ(partly.values.back().first, 0xFFFu);
    RecordingMemorySink none;
    EXPECT_THROW(s.debugger.readMemoryBlock(0x1000, 16, 4, false, none), MemoryAccessException);
    EXPECT_EQ(none.offered, 4u) << "the dump was begun";
    RecordingMemorySink nothingAsked;
    nothingAsked.limit = 0;
    EXPECT_NO_THROW(s.debugger.readMemoryBlock(0x1000, 0, 4, false, nothingAsked));
}

TEST(ARMDebuggerMemoryTest, ValuesAreWrittenInTheirUnit)
{
    ARMDebuggerSession s;
    s.debugger.writeMemoryValue(nullptr, 0x2000, 0xA1B2C3D4, 2, true);
    EXPECT_EQ(s.target.peekUint32(0x2000), 0xC3D4u);
    // No unit of three bytes: unit access writes nothing, a plain write writes three bytes.
    s.debugger.writeMemoryValue(nullptr, 0x2010, 0xA1B2C3D4, 3, true);
    EXPECT_EQ(s.target.peekUint32(0x2010), 0u);
    s.debugger.writeMemoryValue(nullptr, 0x2010, 0xA1B2C3D4, 3, false);
    EXPECT_EQ(s.target.peekUint32(0x2010), 0xB2C3D4u);
    s.debugger.writeMemoryValue(nullptr, 0x2020, 0x0102030405060708, 8, true);
    EXPECT_EQ(s.target.peekUint(0x2020, 8), 0x0102030405060708u);

    const unsigned char bytes[] = {1, 2, 3};
    EXPECT_EQ(s.debugger.writeMemory(0x2030, 3, bytes), 0);
    unsigned char back[3] = {};
    EXPECT_EQ(s.debugger.readMemory(0x2030, 3, back), 0);
    EXPECT_EQ(back[2], 3);
}
