// The layers in front of the memory model: System Control Space, bit-band, alignment, byte
// order, fetch rules, host-side failures, and the region model's bounds.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"
#include "HException.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Checks what happens to an access before and at the memory model, driving it three ways: directly
// on a region memory, through the simulator's host-side reads and writes, and by executed loads,
// stores and fetches. The same address can give different outcomes by route: a host read of
// unmapped memory returns filler, whereas a fetch from a forbidden range raises a fault recorded
// in the system registers. The sink stores the port and then each byte as separate elements of one
// vector, so a word write leaves five entries.
class RecordingSink : public SimulatorTraceSink
{
public:
    void traceData(uint32_t port, const uint8_t *bytes, uint32_t count) override
    {
        data.push_back(port);
        data.insert(data.end(), bytes, bytes + count);
    }
    std::vector<uint32_t> data;
};

TEST(MemoryAccessTest, RegionAccessesThatRunPastTheirRegionOrWrapFail)
{
    SimRegionMemory memory;
    // This region ends exactly at 2^32, where a 32-bit end address wraps to 0. Its last word at
    // 0xFFFFFFFC must still be readable, while a word at 0xFFFFFFFE must not be.
    memory.addRegion(0xFFFFF000u, 0x1000);
    memory.addRegion(0x1000, 0x100);
    uint32_t word;
    uint8_t bytes[8];
    EXPECT_TRUE(memory.readWord(0xFFFFFFFCu, word));
    EXPECT_FALSE(memory.readWord(0xFFFFFFFEu, word));
    EXPECT_FALSE(memory.readBytes(0xFFFFFFFFu, 4, bytes));
    EXPECT_FALSE(memory.writeBytes(0xFFFFFFF8u, 0x10, bytes));
    EXPECT_FALSE(memory.readBytes(0x10FE, 4, bytes));
    // 0x1000 + 0xFFFFFFFF wraps to 0xFFF, which a plain comparison of end addresses would accept.
    // The refusal must also come before any copying, because the buffer holds only 8 bytes.
    EXPECT_FALSE(memory.readBytes(0x1000, 0xFFFFFFFFu, bytes));
    EXPECT_TRUE(memory.readBytes(0x10FC, 4, bytes));
    const char *items[] = {"RX 0x0 0x80000", "RWX 0x20000000 0x10000"};
    SimRegionMemory configured;
    EXPECT_TRUE(configured.setSpecification(true, 2, items));
    EXPECT_TRUE(configured.readWord(0x7FFFC, word));
    EXPECT_FALSE(configured.readWord(0x80000, word));
    const char *bad[] = {"RWX 0xFFFFF000 0x2000"};
    EXPECT_FALSE(configured.setSpecification(true, 1, bad));
    const char *huge[] = {"RAM", "0", "0xFFFFFFFF"};
    EXPECT_FALSE(configured.setSpecification(true, 3, huge));
}

TEST(MemoryAccessTest, HostSideFailuresFillOrThrow)
{
    SimulatorTestBench bench(v7A);
    uint8_t bytes[4];
    // No region covers 0x00300000. A failed read still fills the buffer with 0xCD, so callers that
    // ignore the result see a recognizable pattern; a failed write throws instead.
    EXPECT_FALSE(bench.simulator->readBytes(0x00300000, 4, bytes));
    EXPECT_EQ(bytes[0], 0xCD);
    EXPECT_EQ(bench.simulator->readWord(0x00300000), 0xCDCDCDCDu);
    EXPECT_EQ(bench.simulator->readHalfWord(0x00300000), 0xCDCDu);
    try {
        bench.simulator->writeWord(0x00300000, 1);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Simulator memory write word 0x00300000 failed");
    }
    EXPECT_THROW(bench.simulator->writeBytes(0x00300000, 4, bytes), HException);
}

TEST(MemoryAccessTest, BitBandAliasesReachSingleBits)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.place(0x1000, "str r1, [r0]\n ldr r2, [r3]", true);
    // Each alias word stands for one bit, so offset 4 is bit 1 of the byte at 0x20000000 and
    // storing 1 there makes the word 2.
    bench.setR(0, 0x22000004);
    bench.setR(1, 1);
    // This load is unaligned. It spans the upper half of bit 1's alias word and the lower half of
    // bit 2's, and both are zero even though bit 1 is set.
    bench.setR(3, 0x22000006);
    bench.run(2);
    EXPECT_EQ(bench.word(0x20000000), 2u);
    EXPECT_EQ(bench.r(2), 0u);
    EXPECT_EQ(bench.simulator->readWord(0x22000004), 1u);
}

TEST(MemoryAccessTest, HostBytesAcrossTheBitBandFloorReachTheModelAndTheAlias)
{
    // Plain memory ends where the lowest alias begins: each part of one transfer goes its way.
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.memory.addRegion(0x21FFFF00, 0x100);
    // The second half is the word 1 because an alias word reads back as 0 or 1 only; another value
    // would not survive the round trip. It lands on 0x22000000, which is bit 0 of 0x20000000.
    const uint8_t bytes[8] = {1, 2, 3, 4, 1, 0, 0, 0};
    bench.simulator->writeBytes(0x21FFFFFC, 8, bytes);
    EXPECT_EQ(bench.word(0x21FFFFFC), 0x04030201u);
    EXPECT_EQ(bench.word(0x20000000) & 1, 1u);
    uint8_t back[8] = {};
    ASSERT_TRUE(bench.simulator->readBytes(0x21FFFFFC, 8, back));
    EXPECT_EQ(std::vector<uint8_t>(back, back + 8), std::vector<uint8_t>(bytes, bytes + 8));
}

TEST(MemoryAccessTest, NvicClearRegistersReadAsTheEnablesAndClearThem)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.simulator->writeWord(0xE000E100, 0x7);
    EXPECT_EQ(bench.simulator->readWord(0xE000E180), 0x7u);
    // Writing ones to the clear register drops those enables and zeros leave theirs alone: 7
    // without 3 is 4.
    bench.simulator->writeWord(0xE000E180, 0x3);
    EXPECT_EQ(bench.simulator->readWord(0xE000E100), 0x4u);
}

TEST(MemoryAccessTest, ItmStimulusWritesReachTheTraceSinkWhenEnabled)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    RecordingSink sink;
    bench.engine->traceSink = &sink;
    bench.engine->setTraceCapacity(4);
    bench.place(0x1000, "str r1, [r0]", true);
    bench.setR(0, 0xE0000000);
    bench.setR(1, 0x41);
    bench.run(1);
    // Port 0 comes first, then the four bytes of 0x41 in little-endian order. The port was enabled
    // without any setup here.
    EXPECT_EQ(sink.data, (std::vector<uint32_t>{0, 0x41, 0, 0, 0}));
    bench.engine->traceStart();
    const SimulatorTraceEntry *entry = bench.engine->nextTraceEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, 4u);
    sink.data.clear();
    bench.simulator->writeWord(0xE0000E00, 0);  // port 0 disabled
    // Placing the code again restarts it at 0x1000; r0 and r1 still hold the port address and the
    // character.
    bench.place(0x1000, "str r1, [r0]", true);
    bench.run(1);
    EXPECT_TRUE(sink.data.empty());
}

TEST(MemoryAccessTest, MProfileFetchesOnlyFromCodeAndExternalMemory)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.memory.addRegion(0x60000000, 0x100);
    // Both regions are mapped and get the same nop, so only the address range can make the fetch
    // at 0x40000000 fail.
    bench.memory.addRegion(0x40000000, 0x100);
    bench.load(0x60000000, SimulatorTestBench::assemble("nop", bench.march, true));
    bench.load(0x40000000, SimulatorTestBench::assemble("nop", bench.march, true));
    uint32_t value;
    EXPECT_TRUE(bench.engine->fetchHalfWord(0x60000000, value));
    EXPECT_FALSE(bench.engine->fetchHalfWord(0x40000000, value));
    bench.setR(15, 0x40000000);
    bench.run(1);
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    // The byte after CFSR's lowest one is the BusFault status, read here on its own.
    EXPECT_EQ(m.systemSpace[CM3Simulator::CFSR + 1 - CM3Simulator::systemSpaceBase], 0x01);  // IBUSERR
    EXPECT_EQ(m.systemWord(CM3Simulator::BFAR), 0x40000000u);
    EXPECT_STREQ(bench.engine->message, "");
}

TEST(MemoryAccessTest, BE8FetchesSwapInstructionHalfwords)
{
    SimRegionMemory memory;
    memory.addRegion(0, 0x1000);
    SimulatorConfiguration configuration;
    configuration.architecture = v7A;
    configuration.bigEndian = true;
    configuration.be8 = true;
    auto simulator = SimulatorFactory::create(configuration, &memory);
    const uint8_t nop[2] = {0x00, 0xBF};
    memory.writeBytes(0x100, 2, nop);  // a little-endian model here: the swap makes it 0x00BF
    uint32_t value;
    ASSERT_TRUE(SimulatorFactory::engine(*simulator).fetchHalfWord(0x100, value));
    EXPECT_EQ(value, 0x00BFu);
}

TEST(MemoryAccessTest, OddHalfwordStoresFaultOnBaselineAndSplitOnMainline)
{
    // Both Baseline architectures trap every unaligned access.
    for (auto [architecture, core] : {std::pair{int(v6M), Cortex_M0}, std::pair{int(v8M_Baseline), Cortex_M23},
                                      std::pair{int(v7M), Cortex_M3}}) {
        SimulatorTestBench bench(architecture, core);
        bench.place(0x1000, "strh r1, [r0]", true);
        bench.setR(0, 0x20000001);
        bench.setR(1, 0xBEEF);
        bench.run(1);
        auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
        if (architecture != v7M) {
            EXPECT_EQ(m.systemWord(CM3Simulator::CFSR) >> 16, 1u << 8);  // UNALIGNED
            EXPECT_EQ(bench.word(0x20000000), 0u);
        } else {
            // The halfword's bytes 0xEF and 0xBE go to offsets 1 and 2, which gives 0x00BEEF00 in
            // the aligned word. On the Baseline cores the word stays 0, so the fault must come
            // before either byte is stored.
            EXPECT_EQ(bench.word(0x20000000), 0x00BEEF00u);
        }
    }
}

} // namespace
