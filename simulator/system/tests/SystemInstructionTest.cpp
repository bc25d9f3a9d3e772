// The system instructions on assembled code: status-register moves by mode and architecture,
// SRS and RFE on banked stacks, the CP15 words, the debug channel and the halting forms.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulator.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t userMode = 0x10, irqMode = 0x12, svcMode = 0x13, systemMode = 0x1F;

struct StatusCase {
    const char *what;
    bool thumb;
    uint32_t mode;
    const char *source;
    uint32_t r0;
    uint32_t expectedStatusMask, expectedStatus;
    uint32_t expectedR0Mask, expectedR0;
};

class StatusMoves : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusMoves, OnV7A)
{
    const StatusCase &c = GetParam();
    SimulatorTestBench bench(v7A);
    bench.place(0x1000, c.source, c.thumb);
    bench.setR(16, (bench.r(16) & ~0x1Fu) | c.mode);
    bench.setR(0, c.r0);
    bench.engine->running = true;
    bench.engine->stepInstruction();
    EXPECT_EQ(bench.r(16) & c.expectedStatusMask, c.expectedStatus) << c.what;
    EXPECT_EQ(bench.r(0) & c.expectedR0Mask, c.expectedR0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusMoves,
    ::testing::Values(
        StatusCase{"MRS in Thumb state reads T as 0", true, svcMode, "mrs r0, cpsr", 0, 0x20, 0x20, 0x3F, svcMode},
        StatusCase{"MSR CPSR_c in User mode", false, userMode, "msr cpsr_c, #0x1f", 0, 0x1F, userMode, 0, 0},
        StatusCase{"MSR CPSR_c in Supervisor mode keeps T", true, svcMode, "msr cpsr_c, r0", 0xFF, 0x3F,
                   0x20 | systemMode, 0, 0},
        StatusCase{"MSR CPSR_fsxc in User mode: flags only", false, userMode, "msr cpsr_fsxc, r0", 0xFFFFFFFF,
                   0xFFFF001F, 0xF8000000u | userMode, 0, 0}));

TEST(SystemInstructions, StoreReturnStateAndReturnFromException)
{
    SimulatorTestBench bench(v7A);
    ARMRegisters &file = bench.simulator->registerFile;
    auto enter = [&](uint32_t mode) { bench.setR(16, (bench.r(16) & ~0x1Fu) | mode); };
    enter(svcMode);
    file.writeRegister(13, 0x20000100);
    enter(irqMode);
    file.writeRegister(13, 0x20000200);
    file.writeRegister(14, 0x2468);
    auto *ar = dynamic_cast<ARMSimulator *>(bench.engine);
    ASSERT_NE(ar, nullptr);
    ar->writeSPSR(irqMode, 0x600001D3);
    bench.place(0x1000, "srsdb sp!, #0x13\nrfeia r1", false);
    bench.engine->running = true;
    bench.engine->stepInstruction();
    EXPECT_EQ(bench.word(0x200000F8), 0x2468u);
    EXPECT_EQ(bench.word(0x200000FC), 0x600001D3u);
    EXPECT_EQ(file.readRegister(13), 0x20000200u);  // IRQ's own SP is untouched
    enter(svcMode);
    EXPECT_EQ(file.readRegister(13), 0x200000F8u);
    enter(irqMode);

    bench.setR(1, 0x200000F8);
    bench.engine->stepInstruction();
    EXPECT_EQ(bench.r(15), 0x2468u);
    EXPECT_EQ(bench.r(16), 0x600001D3u);
}

TEST(SystemInstructions, CP15WordsAndTheDebugChannel)
{
    SimulatorTestBench bench(v7A);
    bench.place(0x1000,
                "mcr p15, 0, r1, c13, c0, 3\nmrc p15, 0, r0, c13, c0, 3\n"
                "mcr p14, 0, r1, c0, c5, 0\nmrc p14, 0, r2, c0, c1, 0",
                false);
    bench.setR(1, 0xCAFE0001);
    bench.engine->running = true;
    for (int i = 0; i < 4; ++i)
        bench.engine->stepInstruction();
    EXPECT_EQ(bench.r(0), 0xCAFE0001u);
    auto *ar = dynamic_cast<ARMSimulator *>(bench.engine);
    EXPECT_TRUE(ar->targetToHostFull);
    EXPECT_EQ(ar->targetToHostWord, 0xCAFE0001u);
    EXPECT_EQ(bench.r(2), 1u << 29);
    EXPECT_TRUE(bench.engine->debugChannel);
    EXPECT_TRUE(bench.engine->running);
}

TEST(SystemInstructions, HaltsStopWhereTheyStand)
{
    for (const char *source : {"bkpt #1", "hlt #1"}) {
        SimulatorTestBench bench(v8A);
        bench.place(0x1000, source, false);
        bench.engine->running = true;
        bench.engine->stepInstruction();
        EXPECT_FALSE(bench.engine->running) << source;
        EXPECT_EQ(bench.r(15), 0x1000u) << source;
    }
}

} // namespace
