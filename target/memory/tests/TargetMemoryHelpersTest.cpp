#include "target/core/tests/TargetTestDoubles.h"
#include "target/memory/MemoryValueReceiver.h"
#include "target/memory/TargetMemoryCursor.h"
#include "target/memory/TargetMemoryView.h"

#include <gtest/gtest.h>

namespace {

class MemoryMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memory.segments.add(0x0, 0xFFFF, 1, false, "FLASH");
        memory.segments.add(0x20000000, 0x20007FFF, 0, false, "RAM1");
        memory.segments.add(0x20008000, 0x2000FFFF, 0, false, "RAM2");
        memory.segments.add(0x40000000, 0x4000FFFF, 2, false, "FIFO");
        memory.segments.add(0x50000000, 0x5000FFFF, 0, false, "A");
        memory.segments.add(0x5000F000, 0x5001FFFF, 0, false, "B");
        memory.segments.add(0xFFFF0000, 0xFFFFFFFF, 0, false, "TOP");
        memory.segments.add(0x0, 0xFF, 0, false, "LOW");
    }
    bool refused(uint64_t start, uint32_t length, bool forRead, const char *expectedSegment)
    {
        const MemorySegment *segment = nullptr;
        const bool result = target.checkRangeAccess(&memory, start, length, forRead, segment);
        EXPECT_STREQ(segment ? segment->name() : nullptr, expectedSegment) << std::hex << start;
        return result;
    }

    RecordingHelper helper;
    RecordingMemory memory;
    StubTarget target{&helper, &memory};
};

struct Units : MemoryValueReceiver {
    void begin(uint64_t start, int digits, int unitSize, uint32_t &count) override
    {
        header = {start, uint64_t(digits), uint64_t(unitSize), count};
    }
    void value(uint64_t address, uint64_t unitValue) override { values.emplace_back(address, unitValue); }
    std::vector<uint64_t> header;
    std::vector<std::pair<uint64_t, uint64_t>> values;
};

} // namespace

TEST_F(MemoryMapTest, RangeAccessFollowsTheSegmentsAndTheirDirection)
{
    EXPECT_FALSE(refused(0x20000010, 0x10, true, "RAM1"));
    // Only one segment covers a range: not two that touch, nor two that overlap, nor a gap.
    EXPECT_TRUE(refused(0x20007FF0, 0x20, true, "RAM1"));
    EXPECT_TRUE(refused(0x5000EFF0, 0x2000, true, "A"));
    EXPECT_TRUE(refused(0x2000FFF0, 0x20, false, "RAM2"));
    EXPECT_FALSE(refused(0x100, 0x10, true, "FLASH"));
    EXPECT_TRUE(refused(0x100, 0x10, false, nullptr));
    EXPECT_TRUE(refused(0x40000000, 4, true, nullptr));
    EXPECT_FALSE(refused(0x40000000, 4, false, "FIFO"));
    EXPECT_TRUE(refused(0x30000000, 4, true, nullptr));
    EXPECT_TRUE(refused(0x1FFFFFF0, 0x20, true, "RAM1"));
    // Past the top of the address space the range goes on at 0.
    EXPECT_FALSE(refused(0xFFFFFFF0, 0x20, true, "TOP"));
    EXPECT_TRUE(target.isReadOnlyRange(&memory, 0x100, 0x10));
    EXPECT_FALSE(target.isReadOnlyRange(&memory, 0xFFF0, 0x20));
}

TEST_F(MemoryMapTest, MemoryViewsAlignUnitsAndStopAtTheSegmentEnd)
{
    for (int i = 0; i < 16; ++i)
        memory.bytes[0x20001000 + i] = uint8_t(0x10 + i);
    EXPECT_EQ(TargetMemoryView::bytesToSegmentEnd(&memory, 0x20007FFF), 1u);
    EXPECT_EQ(TargetMemoryView::bytesToSegmentEnd(&memory, 0x30000000), 0u);

    Units words;
    TargetMemoryView::readMemoryView(&memory, 0x20001002, 10, 4, true, words);
    EXPECT_EQ(words.header, (std::vector<uint64_t>{0x20001000, 8, 4, 3}));
    ASSERT_EQ(words.values.size(), 3u);
    EXPECT_EQ(words.values[0], std::make_pair(uint64_t(0x20001000), uint64_t(0x13121110)));

    Units bytes;
    TargetMemoryView::readMemoryView(&memory, 0x20001003, 2, 1, true, bytes);
    EXPECT_EQ(bytes.values, (std::vector<std::pair<uint64_t, uint64_t>>{{0x20001003, 0x13}, {0x20001004, 0x14}}));

    Units converted;
    TargetMemoryView::readMemoryView(&memory, 0x20001002, 4, 2, false, converted);
    EXPECT_EQ(converted.values, (std::vector<std::pair<uint64_t, uint64_t>>{{0x20001002, 0x1312}, {0x20001004, 0x1514}}));

    Units odd;
    TargetMemoryView::readMemoryView(&memory, 0x20001002, 8, 3, true, odd);
    EXPECT_EQ(odd.header, (std::vector<uint64_t>{0x20001002, 8, 3, 3}));
    EXPECT_TRUE(odd.values.empty());

    Units clipped;
    TargetMemoryView::readMemoryView(&memory, 0x20007FFE, 16, 1, true, clipped);
    EXPECT_EQ(clipped.values.size(), 2u);

    // 64-bit units stop at the first that cannot be read; those before it are shown.
    memory.failingRead = 0x20001012;
    Units doubles;
    TargetMemoryView::readMemoryView(&memory, 0x20001004, 32, 8, true, doubles);
    EXPECT_EQ(doubles.header, (std::vector<uint64_t>{0x20001000, 8, 8, 4}));
    EXPECT_EQ(doubles.values, (std::vector<std::pair<uint64_t, uint64_t>>{{0x20001000, 0x1716151413121110},
                                                                         {0x20001008, 0x1F1E1D1C1B1A1918}}));
}

TEST(TargetMemoryCursor, EachOperationAdvancesByOneTargetWord)
{
    RecordingMemory narrow(0, 2);
    narrow.pokeUint16(0x100, 0x1234);
    narrow.pokeUint16(0x102, 0x0200);
    TargetMemoryCursor::setCursor(&narrow, 0x100);
    EXPECT_EQ(TargetMemoryCursor::cursorReadUnit(), 0x1234u);
    EXPECT_EQ(TargetMemoryCursor::address(), 0x102u);
    TargetMemoryCursor::cursorWriteWord(0xBEEF);
    EXPECT_EQ(narrow.peekUint16(0x200), 0xBEEF);
    EXPECT_EQ(TargetMemoryCursor::address(), 0x104u);

    RecordingMemory wide;
    wide.pokeUint32(0x10, 0xCAFEF00D);
    TargetMemoryCursor::setCursor(&wide, 0x10);
    EXPECT_EQ(TargetMemoryCursor::cursorReadUint32(), 0xCAFEF00Du);
    EXPECT_EQ(TargetMemoryCursor::address(), 0x14u);
    TargetMemoryCursor::setCursor(nullptr, 0);
}
