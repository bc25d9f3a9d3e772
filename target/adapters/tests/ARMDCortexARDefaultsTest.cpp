// The default ARMv7-A/R operations of the ARMD record on an emulated Cortex-A9 over SWD: core
// registers and byte and halfword memory through the instruction transfer register of the debug
// unit behind the APB-AP's banked window, and word blocks by LDC and STC of the debug channel,
// which the unit runs again for each channel access in fast mode.
#include "ARMDBoardFixture.h"
#include "ARMDDebugPortSteps.h"
#include "ARMDLayer.h"
#include "EmulatedCortexAREngine.h"

#include <gtest/gtest.h>

namespace {

using Core = EmulatedCortexAR;

// A Cortex-A9 behind its debug port and a record of one layer; halt() unlocks the debug unit,
// enables halting debug and instruction execution, halts the core and selects the AP window.
struct CortexA9Board {
    CortexA9Board(ARMDLayer layer, bool swd) : scans(board), swd(swd)
    {
        ARMD_init(&r);
        pins.install(&r);
        ARMDInstallLayer(r, layer, scans, 0);
    }
    void halt()
    {
        if (swd) {
            r.configFlags |= ARMDConfigSWD;
            ASSERT_EQ(r.ARMD_switchJTAGSWD(&r, 1), 1);
        }
        ASSERT_NO_FATAL_FAILURE(powerUpDebugPort(r));
        haltCortexARThroughAP(r, board);
    }

    EmulatedBoard board{Core::model("cortex-a9"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtagIdcode = 0x4BA00477;
                            return wiring;
                        }()};
    ARMDPinAdapter pins{board};
    ARMDScanAdapter scans;
    ARMDRecord r{};
    bool swd;
};

class ARMDCortexARDefaults : public ::testing::Test
{
protected:
    void SetUp() override { f.halt(); }
    CortexA9Board f{ARMDLayer::Pins, true};
    EmulatedBoard &board = f.board;
    ARMDRecord &r = f.r;
};

class ARMDCortexARLayers : public ::testing::TestWithParam<ARMDLayer>
{
protected:
    void SetUp() override { f.halt(); }
    CortexA9Board f{GetParam(), false};
    ARMDRecord &r = f.r;
};

INSTANTIATE_TEST_SUITE_P(All, ARMDCortexARLayers,
                         ::testing::Values(ARMDLayer::Pins, ARMDLayer::ByteStream, ARMDLayer::Batched),
                         [](const auto &info) { return ARMDLayerName(info.param); });

} // namespace

TEST_F(ARMDCortexARDefaults, RegistersAndSmallMemoryMoveThroughTheInstructionTransferRegister)
{
    EmulatedCortexAREngine &engine = board.coreAR().engine();
    ASSERT_EQ(r.ARMD_v7WriteCoreRegister(&r, 3, 0x600DCAFE), 1);
    EXPECT_EQ(engine.registerFile.registerValue(3), 0x600DCAFEu);
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_v7ReadCoreRegister(&r, 3, &value), 1);
    EXPECT_EQ(value, 0x600DCAFEu);

    uint32_t values[19] = {};
    values[0] = 0xEEEEEEEE;
    ASSERT_EQ(r.ARMD_v7ReadCoreRegisters(&r, 0x18, values), 1);
    EXPECT_EQ(values[3], 0x600DCAFEu);
    EXPECT_EQ(values[4], engine.registerFile.registerValue(4));
    EXPECT_EQ(values[0], 0xEEEEEEEEu) << "only the registers in the mask";
    ASSERT_EQ(r.ARMD_v7ReadCoreRegisters(&r, 0x10000, values), 1);
    EXPECT_EQ(values[16] & 0x1F, engine.registerFile.registerValue(16) & 0x1F);

    const uint8_t bytes[5] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
    ASSERT_EQ(r.ARMD_v7WriteBytes(&r, 0x4001, 5, bytes), 5);
    uint8_t readBytes[5] = {};
    ASSERT_EQ(r.ARMD_v7ReadBytes(&r, 0x4001, 5, readBytes), 5);
    EXPECT_EQ(std::vector<uint8_t>(readBytes, readBytes + 5), std::vector<uint8_t>(bytes, bytes + 5));
    EXPECT_EQ(engine.readWord(0x4004) & 0xFFFF, 0xE5D4u);
    const uint16_t halves[3] = {0x1111, 0x2222, 0x3333};
    ASSERT_EQ(r.ARMD_v7WriteHalfWords(&r, 0x4102, 3, halves), 3);
    uint16_t readHalves[3] = {};
    ASSERT_EQ(r.ARMD_v7ReadHalfWords(&r, 0x4102, 3, readHalves), 3);
    EXPECT_EQ(std::vector<uint16_t>(readHalves, readHalves + 3), std::vector<uint16_t>(halves, halves + 3));

}

TEST_P(ARMDCortexARLayers, CoreRegistersReadTheSameThroughEveryLayerAlsoAfterAnOverrun)
{
    // The batched layer reads them fast and two-pass; a WAIT on the way sets STICKYORUN and the
    // checked read runs again.
    r.configFlags |= ARMDConfigFastMemory;
    ARMRegisters &regs = f.board.coreAR().engine().registerFile;
    for (int waits : {0, 2}) {
        SCOPED_TRACE(waits);
        for (int n = 0; n < 15; ++n)
            regs.writeRegister(n, 0x0B000000u * uint32_t(waits + 1) + uint32_t(n) * 0x111u);
        const uint32_t cpsr = regs.registerValue(16);
        f.board.faults.waitTransactions = waits;
        uint32_t values[19] = {};
        ASSERT_EQ(r.ARMD_v7ReadCoreRegisters(&r, 0x1FFFF, values), 1);
        for (int n = 0; n < 15; ++n)
            EXPECT_EQ(values[n], 0x0B000000u * uint32_t(waits + 1) + uint32_t(n) * 0x111u) << n;
        EXPECT_EQ(values[16] & 0x1F, cpsr & 0x1F);
        EXPECT_EQ(values[15], regs.registerValue(15) + 8) << "the PC as the core reads it";
        EXPECT_EQ(r.portState & (ARMDPortRecord | ARMDPortReplay | ARMDPortFast), 0u);
        EXPECT_EQ(f.board.faults.waitTransactions, 0) << "the WAITs were met";
        EXPECT_FALSE(f.board.debugPort().controlStatus() & EmulatedDebugPort::STICKYORUN);
    }
}

TEST_F(ARMDCortexARDefaults, WordBlocksMoveThroughTheChannelAndLeaveFastModeBehind)
{
    EmulatedCortexAREngine &engine = board.coreAR().engine();
    // One word by the non-incrementing form; more with the hardware repeating the instruction,
    // across a 1 KiB page of the APB-AP's auto-increment.
    for (unsigned count : {1u, 2u, 300u}) {
        SCOPED_TRACE(count);
        const uint32_t at = 0x6000 + 0x10 * count;
        std::vector<uint32_t> words(count), back(count, 0);
        for (unsigned i = 0; i < count; ++i)
            words[i] = 0xC0DE0000u + i * 7 + count;
        engine.writeWord(at + 4 * count, 0x5EA1ED00);
        ASSERT_EQ(r.ARMD_v7WriteWords(&r, at, count, words.data()), int(count));
        EXPECT_EQ(engine.readWord(at), words[0]);
        EXPECT_EQ(engine.readWord(at + 4 * (count - 1)), words.back());
        EXPECT_EQ(engine.readWord(at + 4 * count), 0x5EA1ED00u) << "no store past the block";
        ASSERT_EQ(r.ARMD_v7ReadWords(&r, at, count, back.data()), int(count));
        EXPECT_EQ(back, words);
        uint32_t dscr = 0;
        ASSERT_TRUE(board.coreAR().busRead(Core::debugBase + 4 * Core::DBGDSCR, 4, dscr));
        EXPECT_NE(dscr & 0x300000u, 0x200000u) << "fast mode would run every later instruction late";
    }
}
