// Loads, stores and branches on assembled instructions, and what a failing access leaves.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadStoreBranchTest, WritebackAndLoadedValuesFollowTheArchitecture)
{
    SimulatorTestBench bench(v7A);
    bench.simulator->writeWord(0x20000104, 0xAAAA0001);
    bench.place(0x1000, "ldr r1, [r1, #4]!", false);
    bench.setR(1, 0x20000100);
    bench.stepOnce();
    EXPECT_EQ(bench.r(1), 0xAAAA0001u);  // the loaded value wins over the writeback

    bench.simulator->writeWord(0x20000200, 0x11);
    bench.simulator->writeWord(0x20000204, 0x22);
    bench.place(0x1000, "ldmia r0!, {r0, r1}", false);
    bench.setR(0, 0x20000200);
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0x11u);
    EXPECT_EQ(bench.r(1), 0x22u);

    bench.place(0x1000, "stmia r0!, {r0, r1}", false);
    bench.setR(0, 0x20000300);
    bench.stepOnce();
    EXPECT_EQ(bench.word(0x20000300), 0x20000300u);  // the value r0 had before
    EXPECT_EQ(bench.r(0), 0x20000308u);

    bench.place(0x1000, "str pc, [r0]", false);
    bench.setR(0, 0x20000400);
    bench.stepOnce();
    EXPECT_EQ(bench.word(0x20000400), 0x100Cu);

    // A store-exclusive stores only while a load-exclusive of its address holds the monitor.
    bench.place(0x1000, "strex r2, r1, [r0]\n ldrex r3, [r0]\n strex r2, r1, [r0]", false);
    bench.setR(2, 7);
    bench.stepOnce();
    EXPECT_EQ(bench.r(2), 1u);
    EXPECT_EQ(bench.word(0x20000400), 0x100Cu);
    bench.stepOnce();
    bench.stepOnce();
    EXPECT_EQ(bench.r(2), 0u);
    EXPECT_EQ(bench.word(0x20000400), bench.r(1));
}

TEST(LoadStoreBranchTest, UnalignedWordLoadsRotateBeforeV6)
{
    for (int architecture : {int(v5TE), int(v7A)}) {
        SimulatorTestBench bench(architecture);
        bench.simulator->writeWord(0x20001000, 0x44332211);
        bench.simulator->writeWord(0x20001004, 0x88776655);
        // SCTLR.U (v7) permits the unaligned access; v5TE rotates the aligned word.
        bench.place(0x1000, "ldr r0, [r1]", false);
        bench.setR(1, 0x20001001);
        bench.stepOnce();
        EXPECT_EQ(bench.r(0), architecture == v5TE ? 0x11443322u : 0x55443322u) << architecture;
    }
}

TEST(LoadStoreBranchTest, RegisterOffsetWithRrxAndPcLoads)
{
    SimulatorTestBench bench(v7A);
    bench.simulator->writeWord(0x20000010, 0x1235);
    bench.place(0x1000, "ldr r0, [r1, r2, rrx]", false);
    bench.setR(1, 0x20000008);
    bench.setR(2, 0x10);
    bench.setR(16, bench.r(16) & ~(1u << 29));
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0x1235u);  // r1 + (0 << 31 | 0x10 >> 1)

    // LDR pc interworks after v4T; v4T aligns the loaded address to ARM.
    for (int architecture : {int(v4T), int(v5TE)}) {
        SimulatorTestBench b(architecture);
        b.simulator->writeWord(0x20000000, 0x2001);
        b.place(0x1000, "ldr pc, [sp], #4", false);
        b.simulator->registerFile.writeRegister(13, 0x20000000);
        b.stepOnce();
        EXPECT_EQ(b.r(15), 0x2000u);
        EXPECT_EQ(b.simulator->registerFile.isThumbState(), architecture != v4T);
        EXPECT_EQ(b.simulator->registerFile.readRegister(13), 0x20000004u);
    }
}

TEST(LoadStoreBranchTest, TableBranchesAndCompareBranches)
{
    SimulatorTestBench bench(v7M);
    bench.simulator->writeHalfWord(0x20000006, 0x0010);
    bench.place(0x1000, "tbh [r0, r1, lsl #1]", true);
    bench.setR(0, 0x20000000);
    bench.setR(1, 3);
    bench.stepOnce();
    EXPECT_EQ(bench.r(15), 0x1004u + 0x20u);

    bench.place(0x1000, "cbz r0, 1f\n nop\n nop\n1: nop", true);
    bench.setR(0, 0);
    bench.stepOnce();
    EXPECT_EQ(bench.r(15), 0x1006u);  // forward only
}

TEST(LoadStoreBranchTest, MProfileBranchesToEvenTargetsFaultWithInvalidState)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.place(0x1000, "bx r0", true);
    bench.setR(0, 0x2000);
    bench.stepOnce();
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    EXPECT_EQ(m.systemWord(CM3Simulator::CFSR) >> 16, 2u);  // INVSTATE
}

TEST(LoadStoreBranchTest, BlxnsPushesTheReturnFrameAndEntersNonSecureState)
{
    SimulatorTestBench bench(v8M_Mainline, Cortex_M33, true);
    bench.place(0x1000, "blxns r0", true);
    bench.setR(0, 0x2000);
    bench.setR(13, 0x20000100);
    bench.setR(20, 0x20000800);  // MSP_NS
    bench.stepOnce();
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    EXPECT_EQ(m.nonSecure, 1u);
    EXPECT_EQ(bench.word(0x200000F8), 0x1003u);
    EXPECT_EQ(bench.r(14), 0xFEFFFFFFu);
    EXPECT_EQ(bench.r(15), 0x2000u);
    EXPECT_EQ(bench.r(13), 0x20000800u);
}

// A failing access leaves base registers as they were, so the instruction can run again; the
// registers a multiple load filled before the failing word keep their new values.
TEST(LoadStoreBranchTest, AFailedAccessLeavesTheBaseAsItWas)
{
    SimulatorTestBench bench(v7A);
    bench.engine->stopOnErrorOptions = 6;
    bench.place(0x1000, "ldr r0, [r1], #4", false);
    bench.setR(0, 5);
    bench.setR(1, 0x00300000);
    bench.stepOnce();
    EXPECT_STREQ(bench.engine->message, "Memory simulation error loading word from 0x00300000");
    EXPECT_EQ(bench.r(1), 0x00300000u);
    EXPECT_EQ(bench.r(0), 5u);

    bench.simulator->writeWord(0x200FFFFC, 0x600D);
    bench.place(0x1000, "ldmia r2!, {r3, r4}", false);
    bench.setR(2, 0x200FFFFC);  // the second word lies past the end of RAM
    bench.setR(3, 1);
    bench.setR(4, 2);
    bench.stepOnce();
    EXPECT_STREQ(bench.engine->message, "Memory simulation error loading word from 0x20100000");
    EXPECT_EQ(bench.r(2), 0x200FFFFCu);
    EXPECT_EQ(bench.r(3), 0x600Du);
    EXPECT_EQ(bench.r(4), 2u);

    // A base in the list takes its word only once every word is in.
    bench.place(0x1000, "ldmia r2, {r2, r3}", false);
    bench.setR(3, 1);
    bench.stepOnce();
    EXPECT_EQ(bench.r(2), 0x200FFFFCu);
    EXPECT_EQ(bench.r(3), 1u);

    bench.engine->stopOnErrorOptions = 4;  // "Stop On Read Error": stores are silently lost
    bench.place(0x1000, "str r0, [r1]", false);
    bench.stepOnce();
    EXPECT_TRUE(bench.engine->running);
    EXPECT_STREQ(bench.engine->message, "");

    // On a Cortex-M the failing word is a precise BusFault, whose handler returns to the load.
    SimulatorTestBench m(v7M, Cortex_M3);
    m.engine->stopOnErrorOptions = 6;
    m.simulator->writeWord(0x000FFFFC, 0x600D);
    m.place(0x1000, "ldmia r0!, {r1, r2}", true);
    m.setR(0, 0x000FFFFC);
    m.setR(13, 0x20000800);
    m.stepOnce();
    EXPECT_EQ(dynamic_cast<CM3Simulator &>(*m.engine).systemWord(CM3Simulator::CFSR), 0x8200u);
    EXPECT_EQ(m.word(0x20000800 - 32), 0x000FFFFCu);  // the stacked r0
    EXPECT_EQ(m.word(0x20000800 - 28), 0x600Du);      // and r1
}

TEST(LoadStoreBranchTest, UnprivilegedThumbLoadsAddTheirOffset)
{
    SimulatorTestBench bench(v7M);
    bench.simulator->writeWord(0x20000010, 0x5A5A);
    bench.place(0x1000, "ldrt r0, [r1, #16]", true);
    bench.setR(1, 0x20000000);
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0x5A5Au);
}

TEST(LoadStoreBranchTest, ClrmClearsListedRegistersAndFlags)
{
    SimulatorTestBench bench(v8_1M_Mainline);
    bench.place(0x1000, "clrm {r0, r2, apsr}", true);
    bench.setR(0, 1);
    bench.setR(1, 2);
    bench.setR(2, 3);
    bench.setR(16, 0xF9000000);
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0u);
    EXPECT_EQ(bench.r(1), 2u);
    EXPECT_EQ(bench.r(2), 0u);
    EXPECT_EQ(bench.r(16) & 0xF8000000u, 0x08000000u);  // Q stays
}

} // namespace
