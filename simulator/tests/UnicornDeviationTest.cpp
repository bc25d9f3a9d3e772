// unicorn's own known deviations from the architecture (or from the choices this simulator
// makes where the architecture leaves one): each row is seen here, in both, on one instruction.
// The random streams leave these instructions out; the agreements below were deviations once.
#include "UnicornPair.h"

#include "ARMArchitecture.h"

#include <gtest/gtest.h>

namespace {

struct Deviation {
    const char *what;
    OracleCase core;
    const char *source;
    uint32_t r1;             // r0 = 0x20000100 and r2 = 0x1101 in every row
    const char *ours;        // the difference() text, as the simulator and unicorn give it
};

class UnicornDeviation : public ::testing::TestWithParam<Deviation>
{
};

// Loads the source into both and runs its first instruction from r0 = 0x20000100, r1 as given
// and r2 = 0x1101.
bool stepOne(UnicornPair &pair, const OracleCase &core, const char *source, uint32_t r1)
{
    pair.loadCode(SimulatorTestBench::assemble(source, core.thumb ? "armv7-m" : core.architecture == v5TE ? "armv5te" : "armv7-a",
                                               core.thumb));
    std::vector<uint8_t> window(UnicornPair::windowSize);
    for (size_t i = 0; i < window.size(); ++i)
        window[i] = uint8_t(i);
    pair.loadWindow(window);
    uint32_t registers[15] = {0x20000100, r1, 0x1101};
    for (int i = 3; i < 15; ++i)
        registers[i] = 0x20000200 + 4 * i;
    pair.setState(registers, 0);
    if (core.fpu) {
        const uint64_t doubles[32] = {0x3FF0000000000000ull, 0x4000000000000000ull, 0x4008000000000000ull,
                                      0x4010000000000000ull, 0x4014000000000000ull};
        pair.setFloatingPointState(doubles, 0);
    }
    return pair.step();
}

TEST_P(UnicornDeviation, IsSeenAsListed)
{
    const Deviation &d = GetParam();
    UnicornPair pair(d.core);
    ASSERT_TRUE(stepOne(pair, d.core, d.source, d.r1));
    if (std::string(d.ours) == "trapped") {
        EXPECT_TRUE(pair.leftStream());
        EXPECT_EQ(pair.unicornRegister(3), 0x04030201u);
        return;
    }
    if (std::string(d.ours) == "undefined") {
        EXPECT_TRUE(pair.tookUndefined());
        EXPECT_EQ(pair.unicornRegister(15), UnicornPair::codeBase + 4);
        return;
    }
    EXPECT_EQ(pair.difference(UnicornPair::codeBase), d.ours);
}

const OracleCase v5{"v5TE", v5TE, ARM926EJ_S, UC_CPU_ARM_926, false};
const OracleCase v7a{"v7A", v7A, Cortex_A8, UC_CPU_ARM_CORTEX_A8, false};
const OracleCase v6m{"v6M", v6M, Cortex_M0, UC_CPU_ARM_CORTEX_M0, true};
const OracleCase v7m{"v7M", v7M, Cortex_M3, UC_CPU_ARM_CORTEX_M3, true};
const OracleCase a15fp{"v7A_VFPv4", v7A, Cortex_A15, UC_CPU_ARM_CORTEX_A15, false, true};
const OracleCase v8fp{"v8A", v8A, Cortex_A57, UC_CPU_ARM_MAX, false, true};

// A store-exclusive without a load-exclusive before it fails and stores nothing, in both.
TEST(UnicornAgreement, StoreExclusiveWithoutLoadExclusiveFails)
{
    UnicornPair pair(v7m);
    ASSERT_TRUE(stepOne(pair, v7m, "strex r3, r1, [r0]", 0x11223344));
    EXPECT_EQ(pair.difference(UnicornPair::codeBase), "");
}

// From v7 an A32 data-processing write of r15 interworks as BX does, in both.
TEST(UnicornAgreement, ArmDataProcessingWritesOfThePcInterwork)
{
    for (const char *source : {"mov pc, r2\n nop", "add pc, r2, #2\n nop", "mov pc, r1\n nop"}) {
        UnicornPair pair(v7a);
        ASSERT_TRUE(stepOne(pair, v7a, source, 0x1200));
        EXPECT_EQ(pair.difference(UnicornPair::codeBase), "") << source;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnicornDeviation,
    ::testing::Values(
        // STR of r15 stores the instruction address + 12 here, + 8 in unicorn (implementation defined).
        Deviation{"str_pc", v7a, "str pc, [r0]", 0,
                  " byte 0x20000100 ours 0xc unicorn 0x8 c/8 10/10 0/0 0/0 4/4 5/5 6/6 7/7 after the instruction 0xe580f000 at 0x1000"},
        // Before v6 an unaligned LDR rotates the aligned word; unicorn loads the unaligned word.
        Deviation{"v5_unaligned_ldr", v5, "ldr r3, [r0, #1]", 0,
                  " r3 ours 0x30201 unicorn 0x4030201 after the instruction 0xe5903001 at 0x1000"},
        // Before v6 an unaligned STR writes the aligned word; unicorn writes the unaligned word.
        Deviation{"v5_unaligned_str", v5, "str r1, [r0, #1]", 0xAABBCCDD,
                  " byte 0x20000100 ours 0xdd unicorn 0x0 dd/0 cc/dd bb/cc aa/bb 4/aa 5/5 6/6 7/7 after the instruction 0xe5801001 at 0x1000"},
        // v6-M traps unaligned word loads (here UsageFault, escalated to HardFault); unicorn's
        // Cortex-M0 loads the word.
        Deviation{"v6m_unaligned_ldr", v6m, "ldr r3, [r0, #1]\n nop", 0, "trapped"},
        // Single-stepping an IT block: unicorn runs the block's condition-failed instructions
        // within the step of the IT instruction.
        Deviation{"it_block_step", v7m, "it eq\n moveq r3, #1\n nop", 0,
                  " r15 ours 0x1002 unicorn 0x1004 after the instruction 0x2301bf08 at 0x1000"},
        // unicorn executes the DSP multiplies on the Cortex-M3, which has no DSP extension.
        Deviation{"dsp_on_v7m", v7m, ".inst.w 0xfb11f302\n nop", 0x11223344, "undefined"},
        // A T32 STR with the PC as base is UNDEFINED (a UsageFault here); unicorn stores.
        Deviation{"t32_store_pc_base", v7m, ".inst.w 0xf8cf1004\n nop", 0, "undefined"},
        // A fixed-point conversion with more fraction bits than its integer has (VCVT.F64.S16
        // d16, d16 with 24 bits in 16) is unpredictable: undefined here, unicorn converts.
        Deviation{"vcvt_fixed_fraction_beyond_size", a15fp, ".inst 0xeefa0b4c", 0, "undefined"},
        // VJCVT belongs to Armv8.3: undefined on the Armv8 unit here, run by unicorn's newest core.
        Deviation{"vjcvt_of_armv8_3", v8fp, ".inst 0xeef92bc4", 0, "undefined"}),
    [](const ::testing::TestParamInfo<Deviation> &info) { return std::string(info.param.what); });

} // namespace
