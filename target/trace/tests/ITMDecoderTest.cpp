#include "ARMv7MDebugInterfaceSWOITMDecoder.h"
#include "ITMDecoder.h"
#include "TraceTestDoubles.h"

#include <gtest/gtest.h>

namespace {

// An SWO capture decoded chunk by chunk, as the M-profile debug interface does it.
struct SWOCapture
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    std::vector<uint8_t> pushBack;
    uint64_t timestamp = 0;
    int displayPort = -1;

    void chunk(const std::vector<uint8_t> &bytes)
    {
        ARMv7MDebugInterfaceSWOITMDecoder decoder(debug, target, bytes.data(), bytes.size(),
                                                  displayPort, pushBack);
        decoder.setRunningTimestamp(timestamp);
        decoder.decode();
        timestamp = decoder.runningTimestamp();
    }
    const std::vector<TraceItem> &items() { return debug.traceItems().all(); }
};

struct Expected
{
    int kind;
    uint32_t address;
    int size;
    uint32_t value;
    uint64_t timestamp;
};

void expectItems(const std::vector<TraceItem> &items, const std::vector<Expected> &expected)
{
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].kind, expected[i].kind);
        EXPECT_EQ(items[i].address, expected[i].address);
        EXPECT_EQ(items[i].size, expected[i].size);
        EXPECT_EQ(items[i].value, expected[i].value);
        EXPECT_EQ(items[i].timestamp, expected[i].timestamp);
    }
}

const uint32_t None = 0xFFFFFFFF;

TEST(ITMDecoderTest, EveryPacketKindOfTheITMFormat)
{
    SWOCapture c;
    c.debug.setWord(0xE0001020 + 16, 0x20001000); // DWT_COMP1
    c.chunk({
        0x00, 0x00, 0x00, 0x00, 0x00, 0x80,   // synchronisation
        0x01, 0x41,                           // stimulus port 0, one byte
        0x0A, 0x34, 0x12,                     // port 1, halfword
        0x13, 0x78, 0x56, 0x34, 0x12,         // port 2, word
        0x18, 0x01, 0x42,                     // page 1: port 32
        0x05, 0x21,                           // event counter: CPI and FOLD wrapped
        0x0E, 0x0F, 0x10,                     // SysTick entered
        0x0E, 0x10, 0x21,                     // interrupt 0x110 exited
        0x0E, 0x0F, 0x30,                     // SysTick returned to
        0x17, 0x00, 0x10, 0x00, 0x00,         // PC sample 0x1000
        0x15, 0x00,                           // sampled while sleeping
        0x47, 0x04, 0x10, 0x00, 0x00,         // data trace PC of comparator 0
        0x5E, 0x08, 0x10,                     // data address offset of comparator 1
        0x9D, 0xAB,                           // data write of comparator 1, one byte
        0x96, 0xCD, 0xAB,                     // data read of comparator 1, halfword
        0x70,                                 // overflow
        0x1C,                                 // a hardware source not decoded
        0x30,                                 // local timestamp 3
        0xC0, 0x81, 0x01,                     // local timestamp 129 with continuation
        0x94, 0x85, 0x80, 0x80, 0x02,         // global timestamp 1 (low bits)
        0x01, 0x44,
        0xB4, 0x81, 0x00,                     // global timestamp 2 (high bits)
        0x01, 0x45,
        0x94, 0x86, 0x80, 0x80, 0x42,         // global timestamp 1 with wrap: stamps nothing
        0xF4,                                 // a header of no packet
    });
    c.target.terminal.clear();
    expectItems(c.items(), {
        {Instrumentation, 0, 1, 0x41, 0},
        {Instrumentation, 1, 2, 0x1234, 0},
        {Instrumentation, 2, 4, 0x12345678, 0},
        {Instrumentation, 32, 1, 0x42, 0},
        {Event, None, 0, 0x21, 0},
        {ExceptionEntered, None, 0, 15, 0},
        {ExceptionExited, None, 0, 0x110, 0},
        {ExceptionReturned, None, 0, 15, 0},
        {InstructionExecuted, 0x1001, 0, 0, 0},
        {Sleeping, None, 0, 0, 0},
        {InstructionExecuted, 0x1005, 0, 0, 0},
        {DataAddress, 0x20001008, 4, 0, 0},
        {DataWrite, 0x20001000, 1, 0xAB, 0},
        {DataRead, 0x20001000, 2, 0xABCD, 0},
        {Event, None, 0, 0, 0},
        {Instrumentation, 255, 0, 0x1C, 3},           // the local timestamp stamps the last item
        // A timestamp stamps the item before it: the first global packet finds the last one
        // stamped, the second stamps 0x44, the wrapped one nothing.
        {Instrumentation, 32, 1, 0x44, 0x4400005},
        {Instrumentation, 32, 1, 0x45, 0},
        {Instrumentation, 255, 0, 0xF4, 0},
    });
    EXPECT_EQ(c.timestamp, 0x4400006u);
}

TEST(ITMDecoderTest, DisplayPortWritesGoToTheTerminal)
{
    const struct
    {
        int displayPort;
        std::vector<uint8_t> bytes;
        std::string terminal;
        size_t items;
    } cases[] = {
        {0, {0x01, 0x41}, "A", 0},
        {1, {0x01, 0x41}, "", 1},
        {0, {0x03, 0x41, 0x42, 0x43, 0x00}, "ABC", 0},
        {0, {0x08, 0x01, 0x41}, "A", 0}, // page bits of 0x08 are 0
        {255, {0xF4}, "\xF4", 0},
    };
    for (const auto &t : cases) {
        SWOCapture c;
        c.displayPort = t.displayPort;
        c.chunk(t.bytes);
        EXPECT_EQ(c.target.terminal, t.terminal);
        EXPECT_EQ(c.items().size(), t.items);
    }
}

TEST(ITMDecoderTest, PacketsSplitBetweenChunksDecodeWhole)
{
    SWOCapture c;
    c.chunk({0x03, 0x11, 0x22});
    EXPECT_TRUE(c.items().empty());
    c.chunk({0x33, 0x44, 0xC0, 0x81});
    c.chunk({0x01, 0x15, 0x00, 0x15, 0x01, 0x70});
    // The write completes; the local timestamp split over two chunks stamps it; 0x15 0x01 ends
    // the run, so the overflow after it waits for the next chunk.
    expectItems(c.items(), {{Instrumentation, 0, 4, 0x44332211, 129}, {Sleeping, None, 0, 0, 0}});
    ASSERT_EQ(c.pushBack.size(), 1u);
    EXPECT_EQ(c.pushBack.back(), 0x15);
}

TEST(ITMDecoderTest, PCSamplesCountAsExecutions)
{
    SWOCapture c;
    c.chunk({0x17, 0x00, 0x10, 0x00, 0x00, 0x17, 0x00, 0x10, 0x00, 0x00});
    EXPECT_EQ(c.debug.executionCount(0x1001), 2u);
}

TEST(ITMDecoderTest, SoftwareITMDecodesOnlyStimulusWrites)
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    const std::vector<uint8_t> bytes = {0x19, 0x41, 0x05, 0x18, 0x70, 0x30, 0x85, 0x01, 0x0A, 0x34};
    ITMDecoder decoder(target, debug, bytes.data(), bytes.size(), false, 0);
    decoder.decodeSoftwareTrace();
    // Port 3 (no page), a hardware source and an extension skipped, the overflow, then a
    // running sum of 0x85 as timestamp; the last write is cut off and skipped.
    expectItems(debug.traceItems().all(),
                {{Instrumentation, 3, 1, 0x41, 0}, {Event, None, 0, 0, 0x85}});
}

TEST(ITMDecoderTest, FormattedITMStreamCarriesItsTraceID)
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    // One frame: ID 5 with 0x01 0x41 (its low bit in the auxiliary byte) and a sync byte, then
    // ID 0 padding.
    std::vector<uint8_t> frame = {0x0B, 0x01, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    ITMDecoder decoder(target, debug, frame.data(), frame.size(), true, 5);
    decoder.decode();
    expectItems(debug.traceItems().all(), {{Instrumentation, 0, 1, 0x41, 0}});
    EXPECT_EQ(debug.traceItems().at(0).source, 5);
    EXPECT_TRUE(target.messages.isEmpty());
}

TEST(ITMDecoderTest, APacketACaptureCutsOffIsDroppedQuietly)
{
    FakeTraceTarget target;
    FakeDebugInterface debug;
    const std::vector<uint8_t> bytes = {0x01, 0x41, 0x03, 0x11, 0x22};
    ITMDecoder decoder(target, debug, bytes.data(), bytes.size(), false, 0);
    decoder.decode();
    EXPECT_EQ(debug.traceItems().size(), 1u);
    EXPECT_TRUE(target.messages.isEmpty());
}

} // namespace
