// Blocks run as host code agree with interpreted blocks and with single steps: registers, flags,
// memory, counters and SysTick after every run, through every form the translator runs itself,
// the ones it hands back, faults in the middle of a block and writes into translated code.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "BlockTranslator.h"
#include "ARMSimulatorBreakpoint.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Every inline form with flags live and dead (LR as a plain register, CBZ and CBNZ), a loop
// round a block that calls out after the loop, IT blocks (conditional loads, stores, data
// operations and a branch; with an instruction that calls out; round a loop), the forms that
// call out (ADC, PUSH/POP, BL, a conditional T32 branch), unaligned and system-space accesses,
// and a load from nowhere whose fault handler steps past it; the loop runs blocks of both
// engines many times round.
const char *const program = R"(
    ldr r5, =0x20000100
    movs r0, #0
1:  adds r0, #3
    subs r1, r0, #2
    adds r2, r0, r1
    subs r2, r2, r1
    adds r2, r1, #7
    subs r2, r2, #5
    lsls r3, r0, #28
    lsrs r4, r3, #29
    asrs r4, r3, #2
    lsls r4, r4, #0
    cmp r0, #200
    ands r4, r0
    eors r4, r1
    tst r4, r0
    rsbs r6, r0, #0
    cmp r6, r0
    cmn r6, r0
    orrs r6, r1
    muls r6, r0, r6
    bics r6, r1
    mvns r6, r6
    add r8, r0
    cmp r8, r0
    mov r9, r8
    sxth r6, r0
    sxtb r6, r1
    uxth r6, r3
    uxtb r4, r6
    adr r6, 2f
    add r6, sp, #8
    str r0, [r5, #4]
    ldr r6, [r5, #4]
    strb r1, [r5, #9]
    ldrb r6, [r5, #9]
    strh r1, [r5, #10]
    ldrh r6, [r5, #10]
    movs r4, #12
    str r2, [r5, r4]
    ldr r6, [r5, r4]
    ldrsb r6, [r5, r4]
    ldrsh r6, [r5, r4]
    strb r3, [r5, r4]
    strh r3, [r5, r4]
    ldrb r6, [r5, r4]
    ldrh r6, [r5, r4]
    str r0, [sp, #4]
    ldr r6, [sp, #4]
    and.w r6, r0, r1, lsl #3
    bic.w r6, r6, r1, lsr #2
    orr.w r6, r6, r0, asr #1
    orn r6, r6, r1, ror #5
    eor.w r6, r6, r0, lsr #32
    add.w r6, r6, r1, asr #32
    sub.w r6, r6, r0, lsl #1
    rsb r6, r6, r1, lsl #2
    lsl.w r6, r0, #4
    mvn.w r6, r1
    and r6, r0, #0xFF00
    orr r6, r6, #0x55555555
    eor r6, r6, #0x1FE
    add.w r6, r6, #0x10000
    sub.w r6, r6, #0xAB
    rsb r6, r6, #100
    mov.w r6, #0x3F0000
    mvn r6, #7
    ubfx r6, r0, #3, #5
    sbfx r6, r1, #4, #9
    ubfx r6, r0, #0, #32
    movw r6, #0x1234
    movt r6, #0xABCD
    addw r6, r6, #0xFFF
    subw r6, r6, #0x123
    adds.w r6, r0, r1, lsl #2
    mrs r12, apsr
    subs.w r6, r0, #0x100
    mrs r12, apsr
    cmp.w r0, #0x1000
    mrs r12, apsr
    cmn.w r1, r0
    mrs r12, apsr
    tst.w r0, #0x80000000
    mrs r12, apsr
    teq.w r1, r0
    mrs r12, apsr
    ands.w r6, r0, #0xFF
    mrs r12, apsr
    orrs.w r6, r1, r0
    mrs r12, apsr
    eors.w r6, r0, #0x3FC00
    mrs r12, apsr
    movs.w r6, r1
    mrs r12, apsr
    mvns.w r6, #0x400000
    mrs r12, apsr
    rsbs.w r6, r0, #77
    mrs r12, apsr
    bics.w r6, r1, r0
    mrs r12, apsr
    lsls r6, r1, #3
    mrs r12, apsr
    asrs r6, r1, #1
    mrs r12, apsr
    cmp r0, r3
    mrs r12, apsr
    negs r6, r1
    mrs r12, apsr
    ldr.w r6, [r5, r4, lsl #1]
    strb.w r1, [r5, r4]
    ldrsh.w r6, [r5, r4]
    mov r6, sp
    add r6, sp
    ldr r6, [r5, #-4]
    strh r1, [r5, #-6]
    ldrsb r6, [r5, #-6]
    mov r4, r5
    ldr r6, [r4], #4
    strb r0, [r4, #-3]!
    ldrsh r6, [r4, #2]!
    str r1, [r4], #-8
    mov r3, r5
    ldrb r6, [r3], #1
    ldrh r6, [r3, #1]!
    str r3, [r5, #20]
    cmp r0, #100
    bhi 600f
    adds r7, #1
600:
    cmp r1, r0
    bcs 601f
    adds r7, #1
601:
    cmp r0, r1
    bcc 602f
    adds r7, #1
602:
    subs r6, r0, #120
    bls 603f
    adds r7, #1
603:
    adds r6, r1, r1
    bvs 604f
    adds r7, #1
604:
    adds r6, r0, r3
    bvc 605f
    adds r7, #1
605:
    cmp r0, #90
    bge 606f
    adds r7, #1
606:
    cmp r3, r0
    blt 607f
    adds r7, #1
607:
    cmp r0, #60
    bgt 608f
    adds r7, #1
608:
    cmp r0, #60
    ble 609f
    adds r7, #1
609:
    ands r6, r0, r1
    beq 610f
    adds r7, #1
610:
    lsls r6, r0, #30
    bcs 611f
    adds r7, #1
611:
    lsls r6, r0, #31
    bmi 612f
    adds r7, #1
612:
    adds r6, r0, #1
    bpl 613f
    adds r7, #1
613:
    tst r0, r1
    bne 614f
    adds r7, #1
614:
    lsrs r6, r0, #1
    bcc 615f
    adds r7, #1
615:
    cbz r7, 616f
    adds r6, #1
616:
    and r6, r0, #1
    cbnz r6, 617f
    adds r7, #1
617:
    mov lr, r0
    add lr, r1
    add.w lr, lr, #3
    mov r6, lr
    str lr, [r5, #12]
    ldr lr, [r5, #4]
    cmp r0, #120
    ite hi
    movhi r6, #1
    addls r6, r0, #2
    adds r6, #1
    mrs r12, apsr
    it eq
    ldreq r6, [r5, #4]
    ldr r6, [r5, #8]
    itt ne
    addne r6, r1
    lslne r6, #1
    subs r6, #3
    mrs r12, apsr
    cmp r0, #150
    itete hi
    ldrhi r6, [r5, #4]
    strls r1, [r5, #12]
    addhi r6, r6, r1
    cmpls r1, #9
    mrs r12, apsr
    tst r0, #1
    ittt ne
    adcne r6, r1
    addsne.w r6, r1, r0
    strbne r6, [r5, #13]
    mrs r12, apsr
    cmp r0, #120
    itt cs
    ldrcs r6, [r5, #-4]
    subcs r6, #1
    movs r6, #30
7:  subs r6, #1
    cmp r6, #10
    ite lt
    addlt r4, r4, #1
    subge r4, #2
    cmp r6, #0
    bne 7b
    cmp r0, #51
    it eq
    beq 9f
    adds r7, #1
9:  movs r6, #40
5:  subs r6, #1
    bne 5b
    mrs r12, apsr
    b 8f
8:
    mla r6, r0, r1, r2
    mul r6, r0, r1
    mls r6, r0, r1, r6
    umull r4, r6, r0, r3
    smull r4, r6, r1, r3
    ldr.w r6, [r5, #4]
    ldrb.w r6, [r5, #9]
    ldrh.w r6, [r5, #10]
    ldrsb.w r6, [r5, #9]
    ldrsh.w r6, [r5, #10]
    str.w r0, [r5, #16]
    strb.w r1, [r5, #17]
    strh.w r1, [r5, #18]
    adcs r4, r1
    push {r0, r1}
    pop {r0, r1}
    adds r4, r5, #1
    ldr r6, [r4]
    str r0, [r4, #4]
    ldr r4, =0xE000E018
    ldr r6, [r4]
    ldr r4, =0x50000000
    ldr r6, [r4]
    bl 3f
    cmp r0, #150
    bgt.w 4f
    adds r7, #2
4:  cmp r0, #240
    blt 1b
    movs r0, #0
    b 1b
3:  adds r7, #1
    bx lr
    .align 2
2:  .word 0
    .ltorg
)";

// Counts SysTick in r11; counts the faults in r10 and steps past the 16-bit instruction that
// raised one.
const char *const handler = R"(
    mrs r0, ipsr
    cmp r0, #15
    beq 1f
    ldr r0, [sp, #24]
    adds r0, #2
    str r0, [sp, #24]
    adds r10, #1
    bx lr
1:  adds r11, #1
    bx lr
)";

struct Twin {
    // threshold: negative steps one instruction at a time; else blocks, translated from that
    // many runs on unless interpreted.
    Twin(int threshold, bool interpreted, uint32_t reload, bool watched, const char *source = program,
         bool floatingPoint = false)
        : bench(core(floatingPoint)), floatingPoint(floatingPoint)
    {
        if (watched)
            bench.engine->watchStack(0x20000800, 0x20001000);
        bench.engine->useDecodedCache = threshold >= 0;
        bench.engine->translationThreshold = interpreted ? -1 : threshold;
        // The loads outside memory fault, and each stops the run in its handler, not at a vector catch.
        bench.engine->stopOnErrorOptions = 4;
        bench.engine->vectorCatchMask = 0;
        for (uint32_t k = 2; k < 64; ++k)
            bench.simulator->writeWord(4 * k, 0x3001);
        bench.load(0x3000, SimulatorTestBench::assemble(handler, bench.march, true));
        bench.place(0x1000, source, true);
        bench.simulator->writeWord(CM3Simulator::SYST_RVR, reload);
        bench.simulator->writeWord(CM3Simulator::SYST_CSR, 7);
        bench.setR(10, 0);
        bench.setR(11, 0);
    }
    // Runs count instructions, going on after the stops at the faults the program takes.
    uint64_t run(uint64_t count)
    {
        uint64_t total = 0;
        for (uint64_t ran = 1; ran && total < count;)
            total += ran = bench.run(count - total);
        return total;
    }
    std::vector<uint32_t> state()
    {
        std::vector<uint32_t> values;
        for (int n = 0; n <= 16; ++n)
            values.push_back(bench.r(n));
        for (uint32_t address = 0x20000100; address < 0x20000120; address += 4)
            values.push_back(bench.word(address));
        for (uint32_t address = 0x20000FC0; address < 0x20001000; address += 4)
            values.push_back(bench.word(address));
        bench.appendCounters(values);
        if (floatingPoint) {
            const auto &unit = *static_cast<CM3Simulator *>(bench.engine);
            values.insert(values.end(), std::begin(unit.fpRegisters), std::begin(unit.fpRegisters) + 32);
            values.push_back(unit.fpscr);
            values.push_back(bench.r(19));
        }
        return values;
    }
    static SimulatorConfiguration core(bool floatingPoint)
    {
        SimulatorConfiguration configuration =
            SimulatorTestBench::withFloatingPoint(floatingPoint ? v7EM : v7M, floatingPoint ? Cortex_M4 : Cortex_M3);
        configuration.fpuPresent = floatingPoint;
        return configuration;
    }
    SimulatorTestBench bench;
    bool floatingPoint;
};

// Runs the translated twin and the stepped one in runs of one instruction more each time up to
// single, then in strides, up to last instructions a run, comparing them after each; SysTick
// went round and most of it ran as host code.
void runBeside(Twin &translated, Twin &steps, uint32_t last, uint32_t single, uint32_t stride)
{
    for (uint32_t n = 1; n <= last; n += n < single ? 1 : stride) {
        EXPECT_EQ(translated.run(n), steps.run(n));
        ASSERT_EQ(translated.state(), steps.state()) << "after " << n << " more";
    }
    EXPECT_GT(translated.bench.r(11), 10u);
    EXPECT_GT(translated.bench.engine->translatedInstructions * 2, translated.bench.engine->instructionCount);
}

} // namespace

TEST(TranslatedBlockTest, TranslatedBlocksAgreeWithInterpretedBlocksAndSingleSteps)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    // SysTick shorter than most blocks (their passes are mostly cut short) and longer; the stack
    // bounds watched, which the run looks at after every instruction.
    for (auto [threshold, reload, watched] : {std::tuple{0, 37u, false}, std::tuple{3, 900u, false},
                                              std::tuple{0, 900u, true}}) {
        Twin translated(threshold, false, reload, watched), interpreted(0, true, reload, watched),
            steps(-1, true, reload, watched);
        for (uint32_t n = 1; n <= 400; n += n < 120 ? 1 : 37) {
            std::vector<uint64_t> ran;
            for (Twin *twin : {&translated, &interpreted, &steps})
                ran.push_back(twin->run(n));
            EXPECT_EQ(ran[0], ran[2]);
            ASSERT_EQ(translated.state(), steps.state()) << "threshold " << threshold << ", after " << n << " more";
            ASSERT_EQ(interpreted.state(), steps.state()) << "after " << n << " more";
        }
        for (Twin *twin : {&translated, &interpreted, &steps})
            twin->run(20000);
        ASSERT_EQ(translated.state(), steps.state());
        ASSERT_EQ(interpreted.state(), steps.state());
        // The loop went round, faulted, took SysTick and ran as host code.
        EXPECT_GT(translated.bench.r(10), 10u);
        EXPECT_GT(translated.bench.r(11), 10u);
        EXPECT_GT(translated.bench.engine->translatedInstructions * (reload < 100 ? 5 : 2),
                  translated.bench.engine->instructionCount);
        EXPECT_EQ(interpreted.bench.engine->translatedInstructions, 0u);
    }
}

TEST(TranslatedBlockTest, AStoreIntoATranslatedLoopDropsItAndTheNewInstructionRuns)
{
    SimulatorTestBench bench(v7M);
    bench.engine->translationThreshold = 0;
    // Round the loop once as host code, then the store rewrites the loop's own movs r3, #1.
    bench.place(0x1000, "1: adds r4, #1\n cmp r4, #3\n beq 2f\n movs r3, #1\n b 1b\n"
                        "2: strh r2, [r1]\n movs r4, #0\n b 1b", true);
    bench.setR(1, 0x1006);
    bench.setR(2, 0x2303);  // movs r3, #3
    bench.setR(3, 0);
    bench.setR(4, 0);
    bench.run(16);
    EXPECT_EQ(bench.r(3), 1u);
    bench.run(4);
    EXPECT_EQ(bench.r(3), 3u);
}

TEST(TranslatedBlockTest, ALoopEndedByTheBudgetLeavesTheFlagsOfItsLastPass)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    // The flags of the loop's SUBS are not stored while it goes round: the exit stores them.
    for (uint64_t count : {30u, 31u, 32u}) {
        std::vector<uint32_t> states[2];
        for (int translated : {0, 1}) {
            SimulatorTestBench bench(v7M);
            bench.engine->translationThreshold = translated ? 0 : -1;
            bench.place(0x1000, "1: mov r1, r2\n subs r0, #1\n bne 1b\n b 1b", true);
            bench.setR(0, 100);
            bench.setR(16, 0x01000000u);
            EXPECT_EQ(bench.run(count), count);
            states[translated] = {bench.r(0), bench.r(15), bench.r(16)};
            if (translated) {
                EXPECT_GT(bench.engine->translatedInstructions, 0u);
            }
        }
        EXPECT_EQ(states[1], states[0]) << count;
    }
}

// An ADC that reads the carry a compare left goes on from the flags kept as an add leaves them,
// the borrow turned back into the carry: round a loop by a conditional branch and by a plain
// one, and on to the next block by both.
TEST(TranslatedBlockTest, TheCarryOfACompareBeforeTheBranchReachesAnAdcAfterIt)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    const char *const programs[] = {
        "1: adc r2, r2, #0\n add r0, r0, #1\n and r1, r0, #7\n cmp r1, #5\n bne 1b\n"
        " adc r3, r3, #1\n cmp r1, #2\n b 1b",
        "1: add r0, r0, #1\n and r1, r0, #7\n cmp r1, #3\n b 2f\n"
        "2: adc r2, r2, #0\n cmp r1, #6\n bne 3f\n adc r3, r3, #0\n b 1b\n"
        "3: adc r3, r3, #2\n b 1b"};
    for (const char *program : programs)
        for (uint64_t count : {40u, 61u, 62u, 500u}) {
            std::vector<uint32_t> states[2];
            for (int translated : {0, 1}) {
                SimulatorTestBench bench(v7M);
                bench.engine->translationThreshold = translated ? 0 : -1;
                bench.place(0x1000, program, true);
                bench.setR(16, 0x21000000u);
                EXPECT_EQ(bench.run(count), count);
                states[translated] = {bench.r(0), bench.r(2), bench.r(3), bench.r(15), bench.r(16)};
                if (translated) {
                    EXPECT_GT(bench.engine->translatedInstructions, 0u);
                }
            }
            EXPECT_EQ(states[1], states[0]) << program << " " << count;
        }
}

// A taken CBZ or CBNZ leaves the block before the flag writer it skips: the flags of the
// comparison before it are those the code at its target sees.
TEST(TranslatedBlockTest, ACompareAndBranchOnZeroLeavesTheFlagsOfWhatRanBeforeIt)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    for (const char *branch : {"cbz r1, 2f", "cbnz r1, 2f"}) {
        std::vector<uint32_t> states[2];
        for (int translated : {0, 1}) {
            SimulatorTestBench bench(v7M);
            bench.engine->translationThreshold = translated ? 0 : -1;
            bench.place(0x1000, std::string("1: cmp r0, #5\n ") + branch + "\n adds r2, #1\n subs r1, #1\n b 1b\n"
                                "2: mrs r3, apsr\n b 2b", true);
            bench.setR(0, 7);
            bench.setR(1, 3);
            bench.setR(2, 0xFFFFFFFEu);
            bench.setR(16, 0x01000000u);
            bench.run(20);
            states[translated] = {bench.r(1), bench.r(2), bench.r(3), bench.r(15), bench.r(16)};
        }
        EXPECT_EQ(states[1], states[0]) << branch;
        EXPECT_EQ(states[1][2] >> 28, 2u) << branch << ": the carry alone, of cmp r0, #5";
    }
}

// With a write watch set, a hot loop still runs as host code, and its stores reach the watch: the
// run stops after the store that hits it, as the interpreter's does, every time round.
TEST(TranslatedBlockTest, AWatchedStoreInATranslatedLoopStopsTheRunAfterIt)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    std::vector<uint32_t> states[2];
    for (int translated : {0, 1}) {
        SimulatorTestBench bench(v7M);
        bench.engine->translationThreshold = translated ? 0 : -1;
        bench.place(0x1000, "1: adds r1, #1\n str r1, [r0, #4]\n str r1, [r0, #8]\n ands r2, r1, #3\n cbz r2, 2f\n b 1b\n"
                            "2: str r1, [r0, #12]\n b 1b", true);
        bench.setR(0, 0x20000010);
        bench.setR(1, 0);
        bench.engine->breakpoints.add(new ARMSimulatorBreakpoint(0x2000001C, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite));
        for (int stop = 0; stop < 3; ++stop) {
            bench.engine->collectBreakpoints();
            const uint64_t ran = bench.run(1000);
            ASSERT_EQ(bench.engine->breakpoints.hitList().size(), 1u) << translated;
            states[translated].insert(states[translated].end(), {uint32_t(ran), bench.r(1), bench.r(15)});
        }
        EXPECT_EQ(bench.engine->translatedInstructions > 0, translated == 1);
    }
    EXPECT_EQ(states[1], states[0]);
}

TEST(TranslatedBlockTest, AnInstructionThatTakesTheStackOutOfItsBoundsEndsTheRunAfterIt)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    // A SUB that calls out, and a PUSH that runs inline until it would leave the bounds.
    for (const char *program : {"1: movs r0, #1\n push {r0}\n pop {r0}\n adds r3, #1\n cmp r3, #3\n bne 1b\n"
                                " sub sp, #0x1000\n movs r1, #2\n movs r2, #3\n b 1b",
                                "1: push {r0, r1, lr}\n adds r3, #1\n pop.w {r1}\n b 1b"}) {
        std::vector<uint32_t> states[2];
        for (int translated : {0, 1}) {
            SimulatorTestBench bench(v7M);
            bench.engine->translationThreshold = translated ? 0 : -1;
            bench.engine->watchStack(0x20000800, 0x20001000);
            bench.place(0x1000, program, true);
            bench.setR(3, 0);
            const uint64_t ran = bench.run(3000);
            states[translated] = {uint32_t(ran), bench.r(1), bench.r(3), bench.r(13), bench.r(15)};
            EXPECT_TRUE(bench.engine->stackOutsideBounds()) << program;
            EXPECT_EQ(bench.engine->translatedInstructions > 0, translated == 1) << program;
        }
        EXPECT_EQ(states[1], states[0]) << program;
    }
}

// Three blocks that run whole as host code, each leaving to the next, so their exits go on to
// each other's code without the run loop between; the program's stores rewrite none of them.
const char *const chainedBlocks = R"(
    ldr r5, =0x20000100
    movs r0, #0
1:  adds r0, #1
    eors r1, r0
    b 2f
3:  adds r2, r1, r0
    str r2, [r5, #4]
    lsls r3, r2, #1
    cmp r0, #200
    bne 1b
    movs r0, #0
    b 1b
2:  subs r4, r0, #3
    ands r4, r1
    b 3b
    .ltorg
)";

TEST(TranslatedBlockTest, BlocksThatGoOnToEachOthersCodeStopWhereSingleStepsDo)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    for (auto [reload, watched] : {std::tuple{37u, false}, std::tuple{900u, true}}) {
        Twin translated(0, false, reload, watched, chainedBlocks), steps(-1, true, reload, watched, chainedBlocks);
        ASSERT_NO_FATAL_FAILURE(runBeside(translated, steps, 3000, 60, 149));
        // A breakpoint the loop never reaches leaves the blocks going on to each other; one set
        // in a linked block once the exits are linked stops the run at it, and so does a watch
        // on a store there.
        for (Twin *twin : {&translated, &steps}) {
            twin->bench.engine->breakpoints.add(new ARMSimulatorBreakpoint(0x5000, 2, 0, 0, 0, ARMBreakpoint::Execute));
            twin->bench.engine->collectBreakpoints();
            twin->bench.run(3000);
        }
        ASSERT_EQ(translated.state(), steps.state());
        EXPECT_TRUE(static_cast<CM3Simulator *>(translated.bench.engine)->chaining);
        for (Twin *twin : {&translated, &steps}) {
            twin->bench.engine->breakpoints.add(new ARMSimulatorBreakpoint(0x1012, 2, 0, 0, 0, ARMBreakpoint::Execute));
            twin->bench.engine->collectBreakpoints();
            twin->bench.run(5000);
            EXPECT_EQ(twin->bench.r(15), 0x1012u);
        }
        ASSERT_EQ(translated.state(), steps.state());
        for (Twin *twin : {&translated, &steps}) {
            twin->bench.engine->breakpoints.deleteAll(false);
            twin->bench.engine->breakpoints.add(
                new ARMSimulatorBreakpoint(0x20000104, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite));
            for (int stop = 0; stop < 3; ++stop) {
                twin->bench.engine->collectBreakpoints();
                twin->bench.run(5000);
                EXPECT_EQ(twin->bench.engine->breakpoints.hitList().size(), 1u);
            }
        }
        ASSERT_EQ(translated.state(), steps.state());
    }
}

// Carries in and out, shifts by a register (by none, by 32 and by more too), extensions with
// their rotation, both divisions (by zero and by -1 too), doubleword transfers with and without
// a written-back base, a call through a register that returns by BX, one that returns by POP
// with the PC and one by LDR of the PC, and a jump through a table by LDR, all run inline.
const char *const callsAndCarries = R"(
    ldr r5, =0x20000100
    adr r1, 6f + 1
    str r1, [r5, #32]
    adr r1, 7f + 1
    str r1, [r5, #36]
    movs r0, #0
1:  adds r0, #1
    lsls r2, r0, #30
    adcs r1, r0
    sbcs r2, r1
    adc r3, r1, r2, lsl #3
    sbcs r3, r3, #5
    adcs r4, r3, #0x7F000000
    sbc r4, r4, r0
    uxtb.w r6, r1, ror #8
    uxth.w r7, r2
    sxtb.w r8, r3, ror #16
    sxth.w r9, r4
    udiv r6, r1, r0
    sdiv r7, r2, r0
    movs r12, #0
    udiv r8, r1, r12
    mvn r12, #0
    sdiv r9, r2, r12
    strd r1, r2, [r5, #8]
    ldrd r3, r4, [r5, #8]
    strd r6, r7, [r5, #16]!
    ldrd r8, r9, [r5], #-16
    strd r8, r9, [sp, #-8]
    ldrd r6, r7, [sp, #-8]
    mov r12, r0
    lsl.w r8, r1, r12
    lsrs.w r9, r2, r12
    asr r8, r8, r12
    rors.w r9, r9, r12
    adc r8, r8, r9
    movs r6, r0
    lsls r7, r6
    lsrs r3, r6
    asrs r4, r6
    rors r1, r6
    adcs r7, r3
    bl 2f
    adr r12, 3f + 1
    blx r12
    bl 4f
    add r12, r5, #32
    and r6, r0, #1
    ldr.w pc, [r12, r6, lsl #2]
7:  adds r3, #2
6:  cmp r0, #200
    bne 1b
    movs r0, #0
    b 1b
2:  push {r4, lr}
    adds r4, r0, #3
    eors r1, r4
    pop {r4, pc}
3:  adds r2, #1
    bx lr
4:  str lr, [sp, #-4]!
    eors r1, r0
    ldr pc, [sp], #4
    .ltorg
)";

TEST(TranslatedBlockTest, CallsCarriesDivisionsAndDoublewordsAgreeWithSingleSteps)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    for (auto [reload, watched] : {std::tuple{37u, false}, std::tuple{900u, true}}) {
        Twin translated(0, false, reload, watched, callsAndCarries), steps(-1, true, reload, watched, callsAndCarries);
        ASSERT_NO_FATAL_FAILURE(runBeside(translated, steps, 4000, 90, 157));
    }
}

// Flags an operation leaves for later: across accesses to the branch that reads them, across a
// load from nowhere (the fault takes them with it), under an operation that sets some of them
// only, to the carry that ADC and SBC take (from an add, a subtract and logical operations with
// a known carry), an IT block, an exit through CBZ, a call out, and
// round the loop, whose first instruction sets them all again.
const char *const keptFlags = R"(
    ldr r5, =0x20000100
    ldr r7, =0x50000000
    mov.w r8, #0x80000000
    movs r0, #0
1:  adds r0, #1
    adds.w r1, r0, r0, lsl #30
    ldr r2, [r5, #4]
    str r1, [r5, #4]
    bvs 2f
    subs r3, r0, #100
    ldr r6, [r7]
    beq 2f
    cmp r0, r8
    lsls r4, r0, #31
    bvc 2f
    cmp r0, #64
    str r0, [r5, #8]
    adcs r4, r0
    ands.w r2, r0, #0x80000000
    adc r4, r4, r0
    eors.w r2, r0, #0x3FC00
    sbc r4, r4, r1
    adds r2, r0, r8
    sbcs r4, r2
    cmp r0, #10
    ldr r6, [r5, #8]
    it gt
    movgt r6, #1
    subs r2, r0, #120
    strb r2, [r5, #12]
    and r6, r0, #3
    cbz r6, 2f
    adds r2, r0, #5
    mrs r6, apsr
    subs r3, r0, #150
    mov r6, r3
    bcs 2f
    adds r3, r0, r8
    add.w r6, r0, #1
    bpl 2f
    lsls r3, r0, #28
    mov r6, r0
    beq 2f
    cmp r0, #140
    mov r6, r0
    bhi 2f
2:  eors r4, r0
    cmp r0, #200
    ldrh r6, [r5, #4]
    bne 1b
    movs r0, #0
    b 1b
    .ltorg
)";

TEST(TranslatedBlockTest, FlagsKeptForLaterAgreeWithSingleSteps)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    for (auto [reload, watched] : {std::tuple{37u, false}, std::tuple{900u, true}}) {
        Twin translated(0, false, reload, watched, keptFlags), steps(-1, true, reload, watched, keptFlags);
        ASSERT_NO_FATAL_FAILURE(runBeside(translated, steps, 4000, 90, 157));
        EXPECT_GT(translated.bench.r(10), 10u);
    }
}

// VLDR and VSTR of both sizes, at offsets, from literals and the stack, and VLDM and VSTM
// (with and without the base written back, on the stack through the executor) run inline; the first of each pass finds the unit's context made inactive and takes the slow
// path, which activates it and takes the default FPSCR. The system-space load and the
// arithmetic call out.
const char *const floatingPointTransfers = R"(
    .fpu fpv4-sp-d16
    ldr r5, =0x20000100
    ldr r4, =0xE000ED88
    movs r0, #0
1:  adds r0, #1
    mrs r1, control
    bic r1, r1, #4
    msr control, r1
    vldr s2, [r5, #8]
    mrs r1, control
    vmov s0, r0
    vstr s0, [r5, #8]
    vldr s1, [r5, #8]
    vstr d0, [r5, #16]
    vldr d2, [r5, #16]
    vldr s6, 3f
    vstr s6, [r5, #-4]
    vldr s7, [r5, #-4]
    vadd.f32 s8, s6, s7
    vcvt.f32.s32 s15, s0
    vmul.f32 s9, s8, s15
    vmla.f32 s9, s6, s15
    vmls.f32 s9, s8, s7
    vfma.f32 s9, s8, s15
    vfms.f32 s9, s6, s7
    vfnma.f32 s9, s8, s6
    vfnms.f32 s9, s15, s7
    vnmul.f32 s10, s9, s6
    vsub.f32 s10, s10, s9
    vdiv.f32 s11, s10, s15
    vsub.f32 s14, s6, s6
    vdiv.f32 s12, s6, s14
    vmul.f32 s13, s12, s14
    vmov r2, s9
    bic r1, r1, #4
    msr control, r1
    vmov.f32 s3, s9
    mrs r1, control
    vmov.f32 s4, #-1.5
    vmov.f32 s5, #0.125
    vmov s14, r2
    vmov.f32 s17, s9
    vmov.f32 s16, #31.0
    vstr s8, [r5, #24]
    vldr s9, [r4]
    vldr d3, [sp, #-8]
    mov r3, r5
    vstmia r3!, {s0-s3}
    vldmia r3!, {d4-d5}
    vstmdb r3!, {d0}
    vldmia r3, {s10-s12}
    vstmia r3, {d1-d3}
    vpush {s10}
    vpop {s13}
    cmp r0, #200
    vmov.f32 s3, s9
    vldr s1, [r5, #8]
    blt 1b
    movs r0, #0
    b 1b
    .align 2
3:  .word 0x40490fdb
    .ltorg
)";

TEST(TranslatedBlockTest, FloatingPointTransfersAgreeWithSingleSteps)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    Twin translated(0, false, 53, false, floatingPointTransfers, true),
        steps(-1, true, 53, false, floatingPointTransfers, true);
    for (Twin *twin : {&translated, &steps})
        twin->bench.simulator->writeWord(CM3Simulator::CPACR, 0xF << 20);
    for (uint32_t n = 1; n <= 3000; n += n < 80 ? 1 : 97) {
        EXPECT_EQ(translated.bench.run(n), steps.bench.run(n));
        ASSERT_EQ(translated.state(), steps.state()) << "after " << n << " more";
    }
    EXPECT_GT(translated.bench.r(11), 10u);
    EXPECT_GT(translated.bench.engine->translatedInstructions * 2, translated.bench.engine->instructionCount);
}

namespace {

// Reads the flags the instruction before it left: C through ADC, N and Z through IT blocks.
const char *const flagReaders = "    adc r7, r7, #0\n    it mi\n    addmi r7, #1\n    it eq\n    addeq r7, #2\n";

struct CompiledForm {
    const char *name;
    // The lines run each time round the loop; a line ending in "@" is followed by the readers
    // of the flags it set. r0 to r3 change every pass, r5 points at RAM.
    std::vector<std::string> lines;
    // Code and data after the loop: called functions, literals.
    const char *after = "";
};

// The forms compilers emit for the Cortex-M3 and M4 at -O2 and -Os that once called out, and the
// shapes whose operands or carry the emitter takes where they already lie.
const CompiledForm compiledForms[] = {
    {"doubleword transfers, either register first, from the SP, the PC and written back",
     {"sub sp, #16", "strd r9, r1, [sp, #4]", "ldrd r12, r4, [sp, #4]", "add sp, #16", "strd r9, r1, [r5, #8]",
      "ldrd r8, r4, [r5, #8]", "strd r2, r3, [r5, #16]!", "ldrd r6, r4, [r5], #-16", "ldrd r4, r6, 3f",
      "ldrd r9, r8, [r5, #16]", "add r4, r6"},
     "    .align 2\n3:  .word 0x12345678, 0x9ABCDEF0\n"},
    {"POP of high registers with the PC",
     {"bl 2f", "bl 4f", "eors r1, r4"},
     "2:  push {r4-r9, lr}\n    adds r4, r0, #1\n    mov r9, r4\n    pop {r4-r9, pc}\n"
     "4:  push {r4, lr}\n    adds r4, r1, #3\n    ldmia.w sp!, {r4, pc}\n"},
    {"byte reversal, bit reversal, leading zeros",
     {"rev r4, r1", "rev16 r6, r2", "revsh r4, r3", "rev.w r8, r2", "rev16.w r9, r1", "revsh.w r8, r9", "rbit r4, r1",
      "clz r6, r1", "lsrs r4, r0, #3", "clz r4, r4", "add r6, r4"}},
    {"bit field insert and clear",
     {"mov r4, r2", "bfi r4, r1, #3, #7", "bfc r4, #28, #4", "bfi r6, r2, #0, #32", "bfi r6, r1, #31, #1",
      "bfc r6, #0, #1", "add r4, r6"}},
    {"wide add and subtract, of the SP and the PC too",
     {"addw r4, r1, #0xFFF", "subw r6, r4, #0x123", "addw r4, sp, #0x404", "subw sp, sp, #0x404",
      "addw sp, sp, #0x404", "adr.w r6, 3f", "sub.w sp, sp, #0x400", "add.w sp, sp, #0x400", "mov r4, sp",
      "mov sp, r4", "add r4, r6"},
     "    .align 2\n3:  .word 0\n"},
    {"logical operations that take C from the shifter, shifts by 32, RRX",
     {"ands.w r4, r1, r2, lsl #3@", "orrs.w r4, r1, r2, lsr #5@", "eors.w r4, r2, r1, asr #32@",
      "bics.w r4, r1, r2, lsr #32@", "tst.w r1, r2, lsl #31@", "teq.w r1, r2, ror #7@", "mvns.w r4, r1, lsl #2@",
      "orns r4, r1, r2, lsr #1@", "lsrs.w r4, r1, #32@", "asrs.w r4, r1, #5@", "lsls.w r4, r1, #1@",
      "rrxs r4, r1@", "mov r6, r2, rrx", "adc r6, r1, r2, rrx", "lsrs r4, r1, #32@", "asrs r6, r2, #32@",
      "add r4, r6"}},
    {"table branches",
     {"and r4, r0, #3", "tbb [pc, r4]", "5: .byte (6f - 5b) / 2, (7f - 5b) / 2, (6f - 5b) / 2, (8f - 5b) / 2",
      "6: adds r7, #1", "7: adds r7, #3", "8: and r4, r0, #1", "tbh [pc, r4, lsl #1]",
      "9: .hword (10f - 9b) / 2, (11f - 9b) / 2", "10: adds r7, #5", "11: adds r7, r4"}},
    {"long and halfword multiplies, extends that add, hints",
     {"umlal r4, r6, r1, r2", "smlal r8, r9, r2, r3", "uxtab r4, r1, r2", "sxtah r6, r1, r2, ror #8",
      "uxtah r4, r4, r3", "sxtab r6, r6, r1, ror #16", "smulbb r8, r1, r2", "smultb r9, r2, r3", "smlabb r4, r1, r2, r4",
      "smlatt r6, r2, r3, r6", "mov r8, #0x7FFFFFFF", "smlabb r8, r1, r1, r8", "nop", "nop.w", "add r4, r6"}},
    {"operands where they lie: rotates into a register, unshifted registers, accesses to and from held registers",
     {"mov.w r4, r1, ror #7", "mov.w r2, r1, ror #13", "mov.w r3, r9, ror #1", "mov.w r9, r2, ror #31",
      "eor.w r4, r4, r1, ror #19", "and.w r6, r1, r2", "add.w r2, r2, r6", "adc.w r4, r4, r3", "sbc.w r6, r6, r1",
      "bic.w r4, r4, r2", "rsb r6, r6, r3", "orn r4, r4, r6", "adds.w r6, r1, r2@", "subs.w r4, r3, r1@",
      "cmp.w r1, r2@", "eors.w r6, r6, r2@", "add r8, r1", "mov r9, r2", "cmp r9, r1@", "add r2, r3", "add r4, r8",
      "cmp r4, r9@", "str r1, [r5, #4]", "ldr r2, [r5, #4]", "strb r1, [r5, #9]", "ldrsb r3, [r5, #9]",
      "strh r1, [r5, #10]", "ldrsh r2, [r5, #10]", "ldrb.w r3, [r5, #9]", "str.w r3, [r5, #-4]", "ldr.w r2, [r5, #-4]",
      "strb.w r2, [r5, #-3]", "ldrh.w r3, [r5, #-4]", "ldrb r2, [r5, #9]", "ldrh r3, [r5, #10]", "sub sp, #8",
      "str r1, [sp, #4]", "ldr r3, [sp, #4]", "ldr r4, [r5, #4]", "add sp, #8", "add r4, r6"}},
    {"carries from an add or a subtract straight to the ADC or SBC after it",
     {"adds.w r6, r1, r2", "adc.w r4, r4, r3", "subs r6, r6, r1", "sbc.w r4, r4, #5", "subs.w r6, r2, r3",
      "adcs r4, r6", "adds r6, r1, #3", "sbcs.w r4, r4, r6@", "cmp r6, r2", "sbc.w r6, r4, r1", "cmn r1, r2",
      "adc.w r6, r6, #1", "adds r2, r1, r3", "adc r4, r4, r6, lsl #2", "adds r6, r2, r1", "adc r4, r4, r6@",
      "adc r6, r6, r6", "subs r3, r1, r2", "sbcs r4, r3@", "add r4, r6"}},
};

std::string formProgram(const CompiledForm &form)
{
    std::string source = "    ldr r5, =0x20000100\n    movs r0, #0\n    ldr r1, =0x9E3779B9\n"
                         "1:  adds r0, #1\n    eor r1, r1, r0, ror #5\n    mul r2, r1, r0\n"
                         "    add r3, r1, r0, lsl #7\n";
    for (const std::string &line : form.lines) {
        const bool flags = line.back() == '@';
        source += "    " + (flags ? line.substr(0, line.size() - 1) : line) + "\n";
        if (flags)
            source += flagReaders;
    }
    return source + "    b 1b\n" + form.after + "    .ltorg\n";
}

} // namespace

// Each form runs in a hot loop as host code without calling out, and agrees with single steps
// after every run length, with the stack bounds watched and not.
TEST(TranslatedBlockTest, CompiledFormsStayInTranslatedCode)
{
    if (!BlockTranslator::available())
        GTEST_SKIP() << "no translator for this host";
    for (const CompiledForm &form : compiledForms)
        for (bool watched : {false, true}) {
            const std::string source = formProgram(form);
            // No SysTick in the run: its handler returns by EXC_RETURN, which calls out.
            Twin translated(0, false, 0xFFFFFF, watched, source.c_str(), true),
                steps(-1, true, 0xFFFFFF, watched, source.c_str(), true);
            for (uint32_t n = 1; n <= 3000; n += n < 100 ? 1 : 53) {
                EXPECT_EQ(translated.bench.run(n), steps.bench.run(n)) << form.name;
                ASSERT_EQ(translated.state(), steps.state()) << form.name << ", after " << n << " more";
            }
            const auto &engine = *translated.bench.engine;
            EXPECT_EQ(engine.calledOutInstructions, 0u) << form.name;
            EXPECT_GT(engine.translatedInstructions * 10, engine.instructionCount * 9) << form.name;
        }
}
