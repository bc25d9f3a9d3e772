// Decoded blocks: writes into them by the program or the host, breakpoints inside them, and
// exceptions, counters and SysTick inside them agreeing with single steps.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulator.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodedBlockTest, AProgramRewritingItsOwnBlockRunsTheNewInstruction)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "strh r2, [r1]\n movs r3, #1\n movs r4, #4\n 1: b 1b", true);
    bench.setR(1, 0x1002);
    bench.setR(2, 0x2303);  // movs r3, #3
    EXPECT_EQ(bench.run(3), 3u);
    EXPECT_EQ(bench.r(3), 3u);
    EXPECT_EQ(bench.r(4), 4u);
}

TEST(DecodedBlockTest, AHostWriteIntoARunBlockIsSeenByTheNextRun)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "movs r0, #1\n adds.w r1, r0, #1\n 1: b 1b", true);
    bench.run(3);
    EXPECT_EQ(bench.r(1), 2u);
    // The second half of the 32-bit instruction: adds.w r1, r0, #7.
    bench.simulator->writeHalfWord(0x1004, 0x0107);
    bench.setR(15, 0x1000);
    bench.run(3);
    EXPECT_EQ(bench.r(1), 8u);
}

TEST(DecodedBlockTest, ABreakpointSetInsideARunBlockStopsTheNextRunThere)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "movs r0, #1\n movs r1, #2\n movs r2, #3\n movs r3, #4\n 1: b 1b", true);
    bench.run(5);
    bench.setR(2, 0);
    bench.setR(15, 0x1000);
    bench.engine->breakpoints.add(new ARMSimulatorBreakpoint(0x1004, 2, 0, 0, 0, ARMBreakpoint::Execute));
    bench.engine->collectBreakpoints();
    EXPECT_EQ(bench.run(10), 2u);
    EXPECT_EQ(bench.r(15), 0x1004u);
    EXPECT_EQ(bench.r(2), 0u);
    EXPECT_EQ(bench.run(3), 3u);  // resuming runs on through the block
    EXPECT_EQ(bench.r(3), 4u);
}

// The same program run in blocks and one step at a time must agree after every instruction.
struct SteppedTwin {
    SteppedTwin(bool blocks, const char *program) : bench(v7M, Cortex_M3)
    {
        bench.engine->useDecodedCache = blocks;
        for (uint32_t k = 2; k < 64; ++k)
            bench.simulator->writeWord(4 * k, 0x3001);
        bench.load(0x3000, SimulatorTestBench::assemble("adds r7, #1\n bx lr", bench.march, true));
        bench.place(0x1000, program, true);
        bench.setR(5, CM3Simulator::DWT_CYCCNT);
        bench.setR(6, CM3Simulator::SYST_CVR);
    }
    std::vector<uint32_t> state()
    {
        std::vector<uint32_t> values;
        for (int n : {0, 1, 2, 3, 4, 7, 13, 15, 16, 19})
            values.push_back(bench.r(n));
        bench.appendCounters(values);
        return values;
    }
    SimulatorTestBench bench;
};

void expectTwinsAgree(const char *program, uint32_t reload, uint32_t control, uint32_t enabledInterrupts)
{
    SteppedTwin blocks(true, program), steps(false, program);
    for (SteppedTwin *twin : {&blocks, &steps}) {
        twin->bench.simulator->writeWord(CM3Simulator::SYST_RVR, reload);
        twin->bench.simulator->writeWord(CM3Simulator::SYST_CSR, control);
        twin->bench.simulator->writeWord(CM3Simulator::NVIC_ISER, enabledInterrupts);
    }
    for (uint32_t n = 1; n <= 90; ++n) {
        blocks.bench.run(n);
        steps.bench.run(n);
        ASSERT_EQ(blocks.state(), steps.state()) << program << "\nreload " << reload << " control " << control
                                                  << " after " << n << " more";
    }
}

TEST(DecodedBlockTest, SysTickAndCountersInsideBlocksAgreeWithSingleSteps)
{
    // The program reads the counters and restarts SysTick itself (its store to SYST_CSR writes
    // r0, enabling it or not); periods shorter and longer than the loop.
    const char *program = "1: adds r0, #1\n adds r1, #2\n ldr r2, [r5]\n adds r3, #3\n ldr r4, [r6]\n"
                          " adds r0, #1\n str r0, [r6, #-8]\n adds r1, #1\n b 1b";
    for (uint32_t reload : {3u, 4u, 13u})
        for (uint32_t control : {7u, 0u})
            expectTwinsAgree(program, reload, control, 0);
}

TEST(DecodedBlockTest, AnInterruptPendedOrUnmaskedInsideABlockIsTakenAtTheSameInstruction)
{
    // Interrupt 0 is pended by a store in the middle of a block; then masked, pended again and
    // let in by CPSIE in the middle of the next.
    const char *program = "movs r1, #1\n ldr r2, =0xE000E200\n 1: adds r0, #1\n str r1, [r2]\n adds r3, #1\n"
                          " cpsid i\n str r1, [r2]\n adds r3, #1\n adds r3, #1\n cpsie i\n adds r4, #1\n b 1b";
    expectTwinsAgree(program, 0, 0, 1);
}

// Vectors and handlers at 0: the undefined instruction returns past itself, SVC reads its
// SPSR, the alignment abort clears SCTLR.A and retries, IRQ and FIQ count in r7 and FIQ's r8.
const char *arVectors = R"(
    b .
    b undef
    b svc
    b .
    b abort
    nop
    b irq
fiq: add r8, r8, #1
    subs pc, lr, #4
undef: add r9, r9, #1
    movs pc, lr
svc: add r10, r10, #1
    mrs r11, spsr
    movs pc, lr
abort: add r11, r11, #1
    mrc p15, 0, r12, c1, c0, 0
    bic r12, r12, #2
    mcr p15, 0, r12, c1, c0, 0
    subs pc, lr, #8
irq: add r7, r7, #1
    subs pc, lr, #4
)";

// Banked stacks in SVC and System mode, a CP15 write that makes the next load abort, an
// undefined instruction, an exchange to Thumb at the next address with an IT block, and back.
const char *arProgram = R"(
    ldr sp, =0x20008000
    cps #0x1f
    ldr sp, =0x20004000
    cps #0x13
    mov r4, #0x20000000
1:  add r0, r0, #1
    svc #1
    mov r1, sp
    cps #0x1f
    add r1, r1, #2
    mov r2, sp
    cps #0x13
    mrc p15, 0, r12, c1, c0, 0
    orr r12, r12, #2
    mcr p15, 0, r12, c1, c0, 0
    ldr r3, [r4, #1]
    .inst 0xe7f000f0
    add r5, pc, #1
    bx r5
    .thumb
    adds r6, #1
    cmp r6, #3
    it eq
    moveq r6, #0
    .align 2
    bx pc
    nop
    .arm
    b 1b
    .ltorg
)";

struct ARTwin {
    explicit ARTwin(bool blocks) : bench(v7A, Cortex_A9), a(dynamic_cast<ARMSimulator &>(*bench.engine))
    {
        bench.engine->useDecodedCache = blocks;
        bench.load(0, SimulatorTestBench::assemble(arVectors, bench.march, false));
        bench.place(0x8000, arProgram, false);
        bench.setR(16, 0x13);  // SVC mode, IRQ and FIQ let in
    }
    std::vector<uint32_t> state()
    {
        std::vector<uint32_t> values;
        for (int n = 0; n < ARMRegisters::slotCount; ++n)
            values.push_back(bench.r(n));
        values.push_back(a.sctlr());
        values.push_back(bench.engine->instructionCount);
        return values;
    }
    SimulatorTestBench bench;
    ARMSimulator &a;
};

TEST(DecodedBlockTest, ARBlocksAgreeWithSingleStepsThroughModesExceptionsAndInterrupts)
{
    ARTwin blocks(true), steps(false);
    for (uint32_t n = 1; n <= 120; ++n) {
        // An interrupt line raised between runs now and then, IRQ and FIQ in turn.
        if (n % 5 == 0)
            for (ARTwin *twin : {&blocks, &steps}) {
                twin->bench.memory.raiseInterrupt(n % 10 ? 1 : 2);
                twin->a.pollInterrupt();
            }
        blocks.bench.run(n);
        steps.bench.run(n);
        ASSERT_EQ(blocks.state(), steps.state()) << "after " << n << " more";
    }
    // Every path was taken.
    for (int n : {0, 6, 7, 9, 10, 11})
        EXPECT_NE(blocks.bench.r(n), 0u) << n;
}

} // namespace
