#include "target/core/tests/TargetTestDoubles.h"

#include "base/core/HException.h"

#include <gtest/gtest.h>

TEST(TargetMemoryInterface, BlockOperationsNeverPassMoreThan256BytesToOneRawTransfer)
{
    RecordingMemory memory;
    memory.recordRaw = true;
    memory.TargetMemoryInterface::fill(0x1000, 600, 0xAA);
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"poke 4096 256", "poke 4352 256", "poke 4608 88"}));
    EXPECT_EQ(memory.bytes[0x1000 + 599], 0xAA);

    memory.calls.clear();
    memory.setMultUint32(0x2000, 65, 0x11223344);
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"poke 8192 256", "poke 8448 4"}));
    EXPECT_EQ(memory.bytes[0x2000 + 256], 0x44);

    memory.calls.clear();
    memory.TargetMemoryInterface::fill(0x3000, 0, 0);
    EXPECT_TRUE(memory.calls.empty());
    uint16_t none = 0;
    EXPECT_TRUE(memory.peekMultUint16(0x3000, 0, &none));
}

TEST(TargetMemoryInterface, TypedValuesFollowTheByteOrder)
{
    struct Case {
        int bigEndian;
        std::vector<unsigned char> expected;
    };
    for (const Case &c : {Case{1, {0x11, 0x22, 0x33, 0x44}}, Case{0, {0x44, 0x33, 0x22, 0x11}}}) {
        RecordingMemory memory(c.bigEndian);
        memory.pokeUint32(0x100, 0x11223344);
        std::vector<unsigned char> written;
        for (int i = 0; i < 4; ++i)
            written.push_back(memory.bytes[0x100 + i]);
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(memory.peekUint32(0x100), 0x11223344u);
        EXPECT_EQ(memory.peekWord(0x100), 0x11223344u);
        memory.pokeUint64(0x200, 0x0102030405060708ull);
        EXPECT_EQ(memory.peekUint64(0x200), 0x0102030405060708ull);
        uint64_t wide = 0;
        EXPECT_TRUE(memory.peekMultUint64(0x200, 1, &wide));
        EXPECT_EQ(wide, 0x0102030405060708ull);
        memory.pokeUint16(0x300, 0xBEEF);
        EXPECT_EQ(memory.bytes[0x300], c.bigEndian ? 0xBE : 0xEF);
    }
}

TEST(TargetMemoryInterface, FailedReadsStopTheMultipleReadsAndRaiseInTheCheckedOnes)
{
    RecordingMemory memory;
    for (int i = 0; i < 512; ++i)
        memory.bytes[0x1000 + i] = uint8_t(i);
    memory.failingRead = 0x1000 + 300;
    std::vector<uint16_t> values(200, 0);
    EXPECT_FALSE(memory.peekMultUint16(0x1000, 200, values.data()));
    EXPECT_EQ(values[127], 0xFFFE);
    EXPECT_EQ(values[128], 0);
    try {
        memory.peekUint32(0x1000 + 300);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "peekUint32 from address 0x0000112c failed");
    }
    EXPECT_THROW(memory.peekUint16(0x1000 + 300), HException);
    EXPECT_THROW(memory.blankCheck(), HException);
}

TEST(TargetMemoryInterface, StringsStopAtTheFirstZeroAndReadUpToEachAlignment)
{
    RecordingMemory memory;
    const char text[] = "hello, target";
    for (size_t i = 0; i < sizeof text; ++i)
        memory.bytes[0x1009 + i] = uint8_t(text[i]);
    memory.recordRaw = true;
    EXPECT_EQ(memory.peekString(0x1009, 100, 64, 16), "hello, target");
    EXPECT_EQ(memory.calls.front(), "peek 4105 7");
    EXPECT_EQ(memory.peekString(0x1009 + 13, 100, 64, 16), "");
    EXPECT_EQ(memory.peekString(0x1009, 5, 64, 16), "hello");
}

TEST(TargetMemoryInterface, VerifyReadsKilobyteBlocksAndStopsAtTheFirstDifference)
{
    RecordingMemory memory;
    std::vector<unsigned char> expected(3000, 0x5A);
    for (int i = 0; i < 3000; ++i)
        memory.bytes[i] = 0x5A;
    memory.recordRaw = true;
    EXPECT_TRUE(memory.TargetMemoryInterface::verify(0, 3000, expected.data()));
    EXPECT_EQ(memory.calls, (std::vector<std::string>{"peek 0 1024", "peek 1024 1024", "peek 2048 952"}));
    memory.calls.clear();
    memory.bytes[1500] = 0;
    EXPECT_FALSE(memory.TargetMemoryInterface::verify(0, 3000, expected.data()));
    EXPECT_EQ(memory.calls.size(), 2u);
    EXPECT_TRUE(memory.TargetMemoryInterface::verify(0, 0, nullptr));
}

TEST(TargetMemoryInterface, BaseEraseReportsTheRangeAskedAndNoAccessNeedsOneSegment)
{
    RecordingMemory memory;
    uint64_t start = 0;
    uint32_t count = 0;
    memory.TargetMemoryInterface::erase(0x4000, 0x100, &start, &count);
    EXPECT_EQ(start, 0x4000u);
    EXPECT_EQ(count, 0x100u);
    memory.TargetMemoryInterface::erase(0x4000, 0x100, nullptr, nullptr);

    memory.segments.add(0x0, 0xFFF, 0, false);
    memory.segments.add(0x1000, 0x1FFF, 3, false);
    EXPECT_TRUE(memory.isNoAccessRange(0x1000, 0x10));
    EXPECT_FALSE(memory.isNoAccessRange(0xFF0, 0x20));
    EXPECT_FALSE(memory.isNoAccessRange(0x10, 0x10));
    EXPECT_EQ(memory.digitCount(), 8);
}
