// MRS and MSR of banked registers and SPSRs (Virtualization Extensions) in A32 and T32, beside
// unicorn's Cortex-A15: each move out of a bank reads back what the move into it wrote.
#include "UnicornPair.h"

#include "ARMArchitecture.h"

#include <gtest/gtest.h>

namespace {

// From Supervisor mode: every bank but its own and the Hyp registers (Monitor mode only); not
// the Monitor ones either, which unicorn's core, running Non-secure, refuses.
const char *const bankedMoves = R"(
    msr sp_irq, r0
    mrs r1, sp_irq
    msr lr_abt, r2
    msr spsr_fiq, r3
    mrs r4, spsr_fiq
    msr sp_usr, r5
    msr lr_usr, r8
    mrs r6, lr_usr
    msr r10_fiq, r7
    mrs r9, r10_fiq
    msr lr_und, r11
    mrs r12, lr_und
)";

class BankedMoves : public ::testing::TestWithParam<bool>
{
};

TEST_P(BankedMoves, WriteAndReadTheBanksAsUnicornDoes)
{
    const bool thumb = GetParam();
    OracleCase core{thumb ? "T32" : "A32", v7A, Cortex_A15, UC_CPU_ARM_CORTEX_A15, thumb};
    core.aProfileThumb = thumb;
    UnicornPair pair(core);
    pair.loadCode(SimulatorTestBench::assemble(".arch armv7ve\n" + std::string(bankedMoves), "armv7ve", thumb));
    uint32_t registers[15];
    for (uint32_t i = 0; i < 15; ++i)
        registers[i] = 0x11111111u * i + 0x01020304u;
    pair.setState(registers, 0);
    for (int n = 0; n < 12; ++n) {
        const uint32_t pc = pair.simulator->registerFile.registerValue(15);
        ASSERT_TRUE(pair.step()) << "instruction " << n;
        ASSERT_FALSE(pair.leftStream()) << n << " " << pair.engine->message;
        ASSERT_EQ(pair.difference(pc), "") << n;
    }
    ARMRegisters &file = pair.simulator->registerFile;
    EXPECT_EQ(file.registerValue(31), registers[0]);  // r13_irq
    EXPECT_EQ(file.registerValue(29), registers[2]);  // r14_abt
    EXPECT_EQ(file.registerValue(24), registers[3]);  // spsr_fiq
    EXPECT_EQ(file.registerValue(13), registers[5]);  // r13_usr
}

INSTANTIATE_TEST_SUITE_P(States, BankedMoves, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "T32" : "A32"; });

TEST(BankedMovesRefused, UnpredictableFormsAreUndefined)
{
    struct {
        int architecture;
        uint32_t mode;
        const char *move;
    } cases[] = {{v7A, 0x10, "msr sp_irq, r0"},  {v6, 0x13, "msr sp_irq, r0"},   {v7A, 0x13, "msr sp_svc, r0"},
                 {v7A, 0x13, "msr r8_usr, r0"},  {v7A, 0x13, "msr elr_hyp, r0"}, {v7A, 0x11, "msr r9_fiq, r0"},
                 {v7A, 0x16, "msr spsr_mon, r0"}, {v7A, 0x13, "msr spsr_svc, r0"}};
    for (const auto &c : cases) {
        SimulatorTestBench bench(c.architecture);
        bench.load(0x100, SimulatorTestBench::assemble(".arch armv7ve\n" + std::string(c.move), "armv7ve", false));
        bench.setR(15, 0x100);
        bench.setR(16, c.mode | 0xC0);
        bench.setR(0, 0x12345678);
        bench.stepOnce();
        EXPECT_EQ(bench.r(16) & 0x1F, 0x1Bu) << c.move << " in mode " << std::hex << c.mode;
        for (int slot = 17; slot < 43; ++slot)
            EXPECT_NE(bench.r(slot), 0x12345678u) << c.move << " slot " << slot;
    }
}

} // namespace
