// The block loop's direct handlers agree with single steps: loads and stores of each size and
// form at every alignment, at the last bytes of a region, across two regions and off the end, in
// both byte orders; flags left out only where nothing can see them; watchpoints still fire.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulatorBreakpoint.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Each address of the table through every direct load and store form (16-bit immediate and
// register offset, 32-bit immediate and register offset; bytes, halfwords, words, signed), the
// values folded into r8, which is stored back in each form.
const char *const accessProgram = R"(
    ldr r9, =0x2000
1:  ldr r0, [r9], #4
    cmp r0, #1
    beq 2f
    movs r7, #0
    ldr r1, [r0]
    ldrb r2, [r0]
    ldrsb r3, [r0, r7]
    ldrsh r4, [r0, r7]
    ldrh r5, [r0, r7]
    ldr r6, [r0, r7]
    ldr.w r10, [r0, #0]
    ldrsh.w r11, [r0]
    ldrb.w r12, [r0, r7, lsl #0]
    ldrsb.w r14, [r0]
    add r8, r1
    eor r8, r8, r2, ror #3
    add r8, r3
    eor r8, r8, r4, ror #7
    add r8, r5
    eor r8, r8, r6, ror #11
    add r8, r10
    eor r8, r8, r11, ror #13
    add r8, r12
    eor r8, r8, r14, ror #17
    str r8, [r0]
    ldr r1, [r0]
    strb r1, [r0, r7]
    strh.w r8, [r0, r7]
    ldrh.w r2, [r0, r7, lsl #0]
    str.w r2, [r0, #0]
    strb.w r8, [r0, #0]
    ldrb r1, [r0]
    add r8, r1
    b 1b
2:  b 2b
    .ltorg
)";
// The addresses it takes from 0x2000 on, ended by 1.
const uint32_t accessTable[] = {0x20000000, 0x20000001, 0x20000002, 0x20000003, 0x200000FC, 0x200000FD,
                                0x200000FE, 0x200000FF, 0x20000100, 0x20000101, 0x200001FC, 0x200001FE,
                                0x200001FF, 0x20000200, 0x20000201, 0x20000010, 1};

// Two adjacent regions of RAM above the code's, in the given byte order.
struct Engine {
    Engine(bool littleEndian, bool blocks)
        : bench(configuration(littleEndian))
    {
        const char *regions[] = {"RWX 0 0x10000", "RWX 0x20000000 0x100", "RWX 0x20000100 0x100"};
        bench.memory.setSpecification(littleEndian, 3, regions);
        bench.engine->useDecodedCache = blocks;
        bench.engine->translationThreshold = -1;
        bench.simulator->writeWord(0, 0x20000200);
        bench.simulator->writeWord(4, 0x101);
        bench.simulator->reset();
        for (uint32_t address = 0x20000000; address < 0x20000200; address += 4)
            bench.simulator->writeWord(address, address * 0x9E3779B1u);
    }
    static SimulatorConfiguration configuration(bool littleEndian)
    {
        SimulatorConfiguration c;
        c.architecture = v7M;
        c.coreType = Cortex_M3;
        c.bigEndian = !littleEndian;
        return c;
    }
    // Code goes in by halfwords, as the engine fetches them in either byte order.
    void place(uint32_t address, const char *source)
    {
        const std::vector<uint8_t> bytes = SimulatorTestBench::assemble(source, bench.march, true);
        for (size_t k = 0; k + 1 < bytes.size(); k += 2)
            bench.simulator->writeHalfWord(address + uint32_t(k), bytes[k] | bytes[k + 1] << 8);
        bench.setR(15, address | 1);
    }
    std::vector<uint32_t> state()
    {
        std::vector<uint32_t> values;
        for (int n = 0; n <= 16; ++n)
            values.push_back(bench.r(n));
        for (uint32_t address = 0x20000000; address < 0x20000200; address += 4)
            values.push_back(bench.word(address));
        bench.appendCounters(values);
        return values;
    }
    SimulatorTestBench bench;
};

// Runs both engines by the same steps of counts and compares them after each.
void expectAgreement(Engine &blocks, Engine &steps, uint32_t total)
{
    for (uint32_t n = 1, ran = 0; ran < total; ran += n, n = n < 60 ? n + 1 : n * 2) {
        EXPECT_EQ(blocks.bench.run(n), steps.bench.run(n));
        ASSERT_EQ(blocks.state(), steps.state()) << "after " << ran + n;
    }
}

} // namespace

TEST(DirectHandlerTest, LoadsAndStoresAgreeWithSingleStepsInBothByteOrders)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        Engine blocks(little, true), steps(little, false);
        for (Engine *engine : {&blocks, &steps}) {
            engine->place(0x1000, accessProgram);
            for (uint32_t k = 0; k < std::size(accessTable); ++k)
                engine->bench.simulator->writeWord(0x2000 + 4 * k, accessTable[k]);
        }
        expectAgreement(blocks, steps, 1200);
        EXPECT_EQ(blocks.bench.r(0), 1u) << "the whole table went through";
    }
}

TEST(DirectHandlerTest, FlagsLeftOutAreOnlyThoseNothingSees)
{
    // A fault handler that counts in r10, reads the stacked xPSR into r11 and steps past the
    // 16-bit load that faulted. Each flag-setting form runs once with its flags overwritten
    // before anything reads them and once with them read: by a branch, by ADC, by MRS, by a
    // faulting load's stacked xPSR, at the end of the block, after a shift by zero that keeps C,
    // after a logical immediate that sets C.
    const char *const program = R"(
    ldr r5, =0x50000000
    movs r0, #0
1:  adds r0, #1
    subs r1, r0, #3
    movs r2, #0x80
    lsls r3, r2, #24
    cmp r1, #2
    adds r1, r1, r0
    negs r2, r0
    ands r3, r0
    adds r4, r0, #7
    lsrs r3, r4, #1
    cmp r4, #9
    adc r6, r0, r0
    eors r6, r0
    movs r7, #32
    lsls r6, r7
    mrs r12, apsr
    movs r7, #0
    lsls r6, r0, #31
    lsrs r6, r7
    mrs r12, apsr
    cmp.w r1, #0x1000
    subs.w r6, r0, #0x100
    tst.w r0, #0x80000000
    movs r7, #0
    mrs r12, apsr
    addw r6, r0, #0x123
    and r6, r6, #0xFF
    mvn r8, #0xFF00
    subw r8, r8, #7
    add r8, r6
    orrs.w r6, r0, r1, lsl #2
    mov r6, r0
    subs r6, #200
    ldr r6, [r5]
    adds.w r6, r0, r1, lsr #1
    cmp r0, #100
    mov r9, r6
    bne 1b
    movs r0, #0
    cmp r0, #1
    b 1b
    .ltorg
)";
    const char *const handler = R"(
    ldr r0, [sp, #24]
    adds r0, #2
    str r0, [sp, #24]
    ldr r11, [sp, #28]
    adds r10, #1
    bx lr
)";
    Engine blocks(true, true), steps(true, false);
    for (Engine *engine : {&blocks, &steps}) {
        engine->bench.engine->stopOnErrorOptions = 4;
        engine->bench.engine->vectorCatchMask = 0;
        for (uint32_t k = 2; k < 16; ++k)
            engine->bench.simulator->writeWord(4 * k, 0x3001);
        engine->place(0x3000, handler);
        engine->place(0x1000, program);
        engine->bench.setR(10, 0);
    }
    expectAgreement(blocks, steps, 6000);
    EXPECT_GT(blocks.bench.r(10), 20u) << "the load faulted round the loop";
}

TEST(DirectHandlerTest, AWatchpointStillFiresOnADirectStore)
{
    Engine engine(true, true);
    engine.place(0x1000, "movs r2, #1\n str r1, [r0, #4]\n str.w r1, [r0, #8]\n movs r2, #2\n movs r3, #3\n b .");
    engine.bench.setR(0, 0x20000010);
    engine.bench.setR(1, 77);
    auto *watchpoint = new ARMSimulatorBreakpoint(0x20000018, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite);
    engine.bench.engine->breakpoints.add(watchpoint);
    engine.bench.engine->collectBreakpoints();
    // The run stops after the store that hit it.
    EXPECT_EQ(engine.bench.run(20), 3u);
    EXPECT_EQ(engine.bench.word(0x20000018), 77u);
    EXPECT_EQ(engine.bench.r(2), 1u);
    ASSERT_EQ(engine.bench.engine->breakpoints.hitList().size(), 1u);
}

TEST(DirectHandlerTest, AStoreIntoItsOwnBlockRunsTheNewInstructions)
{
    // The word store overwrites the two MOVS after it with movs r3, #3 and movs r4, #4; the load
    // before it leaves the code's region in the engine's window.
    Engine engine(true, true);
    engine.place(0x1000, "ldr r5, [r1]\n str r2, [r1]\n movs r3, #1\n movs r4, #1\n b .");
    engine.bench.setR(1, 0x1004);
    engine.bench.setR(2, 0x24042303);
    engine.bench.run(8);
    EXPECT_EQ(engine.bench.r(3), 3u);
    EXPECT_EQ(engine.bench.r(4), 4u);
}
