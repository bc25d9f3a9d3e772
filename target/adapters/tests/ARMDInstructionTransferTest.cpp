// The ARMv8-A (AArch32) and ARMv7-A/R word sequences of the ARMD record, seen at the banked
// debug registers (DTRRX 0, ITR 4, DSCR 8, DTRTX 12): the Thumb-2 and ARM instruction words, DLR
// and DSPSR for the PC and CPSR, and the DCC modes around word blocks.
#include "ARMDMemoryDefaults.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Bus {
    static inline std::vector<std::pair<unsigned, uint32_t>> writes;  // (register, value)
    static inline uint32_t dscr = 0x03000000;
};

class ARMDInstructionTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ARMD_init(&r);
        Bus::writes.clear();
        r.ARMD_writeDPAP = [](ARMDRecord *, unsigned reg, uint32_t value) {
            Bus::writes.emplace_back(reg, value);
            return 1;
        };
        r.ARMD_writeAPRepeated = [](ARMDRecord *, unsigned reg, unsigned count, const uint32_t *values) {
            for (unsigned i = 0; i < count; ++i)
                Bus::writes.emplace_back(reg, values[i]);
            return int(count);
        };
        r.ARMD_readAPRepeated = [](ARMDRecord *, unsigned reg, unsigned count, uint32_t *values) {
            for (unsigned i = 0; i < count; ++i)
                values[i] = reg == 8 ? Bus::dscr : 0x1000 + i;
            return int(count);
        };
    }
    std::vector<uint32_t> itr() const
    {
        std::vector<uint32_t> instructions;
        for (const auto &[reg, value] : Bus::writes)
            if (reg == 4)
                instructions.push_back(value);
        return instructions;
    }
    ARMDRecord r{};
};

} // namespace

TEST_F(ARMDInstructionTransfer, ARMv8ReadsThePCFromDLRAndTheCPSRFromDSPSR)
{
    uint32_t values[19] = {};
    ASSERT_EQ(ARMD_v8ReadCoreRegisters(&r, (1u << 2) | (1u << 15) | (1u << 16), values), 1);
    EXPECT_EQ(itr(), (std::vector<uint32_t>{0x0E15EE00u + (2u << 28), 0x0F35EE74, 0x0E15EE00, 0x0F15EE74, 0x0E15EE00}));
    Bus::writes.clear();
    ASSERT_EQ(ARMD_v8WriteCoreRegister(&r, 5, 0xABCD), 1);
    EXPECT_EQ(Bus::writes, (std::vector<std::pair<unsigned, uint32_t>>{{0, 0xABCD}, {4, 0x0E15EE10u + (5u << 28)}}));
}

TEST_F(ARMDInstructionTransfer, WordBlocksSwitchTheChannelModeAroundTheTransfer)
{
    const uint32_t words[3] = {7, 8, 9};
    ASSERT_EQ(ARMD_v8WriteWords(&r, 0x8000, 3, words), 3);
    // r0 = address, memory-access mode on, the words to DTRRX, the mode off again.
    const std::vector<std::pair<unsigned, uint32_t>> v8{{0, 0x8000}, {4, 0x0E15EE10}, {8, 0x03100000},
                                                        {0, 7}, {0, 8}, {0, 9}, {8, 0x03000000}};
    EXPECT_EQ(Bus::writes, v8);

    Bus::writes.clear();
    ASSERT_EQ(r.ARMD_v7WriteWords(&r, 0x8000, 3, words), 3);
    // ARMv7: fast mode, one STC that the hardware repeats, then stall mode.
    const std::vector<std::pair<unsigned, uint32_t>> v7{{0, 0x8000}, {4, 0xEE100E15}, {8, 0x03200000},
                                                        {4, 0xECA05E01}, {0, 7}, {0, 8}, {0, 9}, {8, 0x03100000}};
    EXPECT_EQ(Bus::writes, v7);

    uint32_t back[3] = {};
    ASSERT_EQ(r.ARMD_v7ReadWords(&r, 0x8000, 3, back), 3);
    EXPECT_EQ(back[0], 0x1000u);
    EXPECT_EQ(back[1], 0x1001u);
    EXPECT_EQ(back[2], 0x1000u) << "the last word after the switch back to stall mode";

    // The banked MRS of mask bit 18 lands in values[0] only.
    uint32_t values[19] = {};
    values[1] = 0x11;
    ASSERT_EQ(r.ARMD_v7ReadCoreRegisters(&r, 0x40000, values), 1);
    EXPECT_EQ(values[0], 0x1000u);
    EXPECT_EQ(values[1], 0x11u);
}
