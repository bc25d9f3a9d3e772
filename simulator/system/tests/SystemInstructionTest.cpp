// The system instructions on assembled code: status-register moves by mode and architecture,
// SRS and RFE on banked stacks, the CP15 words, the debug channel and the halting forms, and the
// M engine's special-register moves by privilege and security state.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulator.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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
    bench.stepOnce();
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
    bench.stepOnce();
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
        bench.stepOnce();
        EXPECT_FALSE(bench.engine->running) << source;
        EXPECT_EQ(bench.r(15), 0x1000u) << source;
    }
}

// Moves of a banked register or SPSR stop the run, in both instruction sets, before anything
// is moved.
TEST(SystemInstructions, BankedMovesStopAsNotImplemented)
{
    for (const bool thumb : {false, true}) {
        for (const auto &move : {std::pair<const char *, const char *>{"mrs r1, sp_irq", "mrs (banked) not implemented"},
                                 {"msr sp_irq, r0", "msr (banked) not implemented"},
                                 {"msr spsr_fiq, r0", "msr (banked) not implemented"}}) {
            SimulatorTestBench bench(v7A);
            bench.load(0x1000, SimulatorTestBench::assemble(".arch armv7ve\n" + std::string(move.first), "armv7ve", thumb));
            bench.setR(15, 0x1000);
            bench.simulator->registerFile.setThumbState(thumb);
            bench.setR(0, 0x12345678);
            bench.setR(1, 7);
            bench.stepOnce();
            EXPECT_FALSE(bench.engine->running) << move.first;
            EXPECT_EQ(std::string(bench.engine->message), std::string("Instruction not implemented ") + move.second)
                << move.first;
            EXPECT_EQ(bench.r(1), 7u) << move.first;
            for (int slot = 17; slot < 43; ++slot)
                EXPECT_NE(bench.r(slot), 0x12345678u) << move.first << " slot " << slot;
        }
    }
}

// Slot 19 holds CONTROL:FAULTMASK:BASEPRI:PRIMASK; CONTROL bit 0 (nPRIV) makes Thread mode
// unprivileged.
struct SpecialCase {
    const char *what;
    uint32_t special;
    const char *source;
    uint32_t r0;
    int slot;
    uint32_t expected;
};

class SpecialMoves : public ::testing::TestWithParam<SpecialCase>
{
};

TEST_P(SpecialMoves, OnASecureV8MMainlineCore)
{
    const SpecialCase &c = GetParam();
    SimulatorTestBench bench(v8M_Mainline, Cortex_M33, true);
    bench.place(0x1000, c.source, true);
    bench.setR(19, c.special);
    bench.setR(17, 0x20000400);
    bench.setR(0, c.r0);
    bench.stepOnce();
    EXPECT_EQ(bench.r(c.slot), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialMoves,
    ::testing::Values(
        SpecialCase{"privileged PRIMASK read", 0x00000001, "mrs r0, primask", 7, 0, 1},
        SpecialCase{"unprivileged PRIMASK read", 0x01000001, "mrs r0, primask", 7, 0, 0},
        SpecialCase{"unprivileged BASEPRI read", 0x01002000, "mrs r0, basepri", 7, 0, 0},
        SpecialCase{"unprivileged MSP read", 0x01000000, "mrs r0, msp", 7, 0, 0},
        SpecialCase{"unprivileged CONTROL read", 0x01000000, "mrs r0, control", 7, 0, 1},
        SpecialCase{"BASEPRI_MAX only raises the priority", 0x00002000, "msr basepri_max, r0", 0x40, 19,
                    0x00002000},
        SpecialCase{"a set FAULTMASK stays set", 0x00010000, "msr faultmask, r0", 0, 19, 0x00010000},
        SpecialCase{"a clear FAULTMASK is set", 0, "msr faultmask, r0", 1, 19, 0x00010000},
        SpecialCase{"MSP_NS from the Secure state", 0, "msr msp_ns, r0", 0x20000803, 20, 0x20000800},
        SpecialCase{"PSPLIM_NS from the Secure state", 0, "msr psplim_ns, r0", 0x2000010F, 27, 0x20000108},
        SpecialCase{"MSP_S while the process stack is in use", 0x02000000, "msr msp, r0", 0x20000903, 22, 0x20000900},
        SpecialCase{"PSP_S while the main stack is in use", 0, "msr psp, r0", 0x20000A03, 23, 0x20000A00},
        SpecialCase{"CONTROL takes only its defined bits", 0, "msr control, r0", 0xFB, 19, 0x03000000}));

// A core without the DSP extension has no GE bits for MSR APSR_nzcvqg to set.
TEST(SystemInstructions, StatusWritesSetGEOnlyWithTheDSPExtension)
{
    for (const int architecture : {v7M, v7EM}) {
        SimulatorTestBench bench(architecture);
        bench.place(0x1000, ".inst.w 0xf3808c00", true);  // msr apsr_nzcvqg, r0
        bench.setR(0, 0xF80F0000);
        bench.stepOnce();
        EXPECT_EQ(bench.r(16) & 0xF80F0000u, architecture == v7EM ? 0xF80F0000u : 0xF8000000u) << architecture;
    }
}

// The exception number has nine bits, and the stack limits read back as they were set.
TEST(SystemInstructions, SpecialReadsGiveTheWholeExceptionNumberAndTheLimits)
{
    SimulatorTestBench bench(v8M_Mainline, Cortex_M33, true);
    bench.place(0x1000, "mrs r0, ipsr\nmrs r1, msplim\nmrs r2, psplim", true);
    bench.setR(16, 0x01000105);
    // The Secure limits, and their current view as the step loop publishes it.
    for (int slot : {24, 30})
        bench.setR(slot, 0x20000100);
    for (int slot : {25, 31})
        bench.setR(slot, 0x20000200);
    for (int i = 0; i < 3; ++i)
        bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0x105u);
    EXPECT_EQ(bench.r(1), 0x20000100u);
    EXPECT_EQ(bench.r(2), 0x20000200u);
}

// A refused instruction takes its exception with the registers as they were, so a handler
// can emulate it or run it again.
TEST(SystemInstructions, RefusedInstructionsLeaveTheRegistersAsTheyWere)
{
    SimulatorTestBench bench(v7A);
    bench.place(0x1000, "ldc p5, c0, [r1], #4", false);
    bench.setR(1, 0x20000000);
    bench.stepOnce();
    EXPECT_EQ(bench.r(16) & 0x1F, 0x1Bu);  // Undefined mode
    EXPECT_EQ(bench.r(1), 0x20000000u);

    // SG is an Armv8-M instruction only.
    SimulatorTestBench ar(v7A);
    ar.place(0x1000, ".inst.w 0xe97fe97f", true);
    ar.stepOnce();
    EXPECT_EQ(ar.r(16) & 0x1F, 0x1Bu);
    EXPECT_EQ(ar.r(15), 0x4u);
}

// A coprocessor's words lie at word addresses: before v6 the two low bits of the base are
// ignored, the writeback too following from its word; from v6, and on every Cortex-M, an unaligned address faults and leaves the base as
// it was.
TEST(SystemInstructions, CoprocessorTransfersFromAnUnalignedBase)
{
    for (int architecture : {int(v5TE), int(v7A), int(v7EM)}) {
        const bool m = architecture == v7EM;
        SimulatorTestBench bench(SimulatorTestBench::withFloatingPoint(architecture, m ? uint32_t(Cortex_M4) : 0u));
        if (m)
            dynamic_cast<CM3Simulator &>(*bench.engine).setSystemWord(CM3Simulator::CPACR, 0x00F00000u);
        bench.simulator->writeWord(0x20000000, 0x3F800000);
        bench.place(0x1000, ".fpu vfp\nvldmia r0!, {s0}\nvmov r1, s0", m);
        bench.setR(0, 0x20000002);
        bench.setR(1, 0);
        bench.setR(13, 0x20000800);
        bench.stepOnce();
        if (architecture == v5TE) {
            bench.stepOnce();
            EXPECT_EQ(bench.r(1), 0x3F800000u);
            EXPECT_EQ(bench.r(0), 0x20000004u);
            continue;
        }
        if (m)
            EXPECT_EQ(dynamic_cast<CM3Simulator &>(*bench.engine).systemWord(CM3Simulator::CFSR),
                      1u << (16 + CM3Simulator::UNALIGNED));
        else
            EXPECT_EQ(bench.r(16) & 0x1F, 0x17u);  // Abort mode
        EXPECT_EQ(m ? bench.word(bench.r(13)) : bench.r(0), 0x20000002u) << architecture;  // stacked on the M
    }
}

} // namespace
