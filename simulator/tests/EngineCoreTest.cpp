// The step loop, halt and branch-to-self stops, counting, the trace ring and the register model.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"
#include "ExceptionRaised.h"
#include "HException.h"

#include <gtest/gtest.h>

namespace {

// Steps small hand-placed programs on a simulated core and compares registers, counters, faults
// and trace entries with values worked out beforehand. A bench is built for one architecture,
// place puts the code in memory and the PC on it, and register values follow before step, stepOnce
// or run executes anything. Where no instruction is needed, engine methods such as writeRegister
// or recordTrace are called directly. Two tests build their simulator through the factory on a
// memory of their own.
TEST(EngineCoreTest, A32BitThumbInstructionTakesTwoStepsAndCountsOnce)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "add.w r0, r0, #1", true);
    bench.setR(0, 1);
    bench.engine->running = true;
    // step is called directly because stepOnce carries a 32-bit instruction through both
    // halfwords. The first step takes in just the first halfword: the PC moves by 2, while r0 and
    // the instruction count stay as they were.
    bench.engine->step();
    EXPECT_EQ(bench.r(15), 0x1002u);
    EXPECT_EQ(bench.r(0), 1u);
    EXPECT_EQ(bench.engine->instructionCount, 0u);
    bench.engine->step();
    EXPECT_EQ(bench.r(15), 0x1004u);
    EXPECT_EQ(bench.r(0), 2u);
    EXPECT_EQ(bench.engine->currentInstructionAddress(), 0x1000u);
    EXPECT_EQ(bench.engine->instructionCount, 1u);
}

TEST(EngineCoreTest, TheHaltInstructionStopsOnItself)
{
    for (bool enabled : {true, false}) {
        SimulatorTestBench bench(v7A);
        // svc #0xfe assembles to 0xDFFE, which differs from the pattern 0xDFFF in bit 0 alone. The
        // mask 0x00010001 has that bit set for each halfword, so the difference is ignored and the
        // core halts; an all-ones mask turns the halt off.
        bench.engine->setHaltInstruction(0xDFFF, 0xDFFFDFFF, enabled ? 0x00010001 : 0xFFFFFFFF);
        bench.place(0x1000, "svc #0xfe", true);
        bench.stepOnce();
        if (enabled) {
            EXPECT_FALSE(bench.engine->running);
            EXPECT_EQ(bench.r(15), 0x1000u);
        } else {
            EXPECT_EQ(bench.r(15), 0x8u);  // the SVC was taken
        }
    }
    // A 32-bit instruction whose second halfword reads as the pattern is no halt instruction.
    SimulatorTestBench bench(v7A);
    bench.engine->setHaltInstruction(0xDFFF, 0xDFFFDFFF, 0x00010001);
    // This load encodes as 0xF8D0 0xDFFF, so its second halfword equals the 16-bit pattern. r0
    // makes the address 0x20000001 + 0xFFF = 0x20001000, which is word-aligned.
    bench.place(0x1000, "ldr.w r13, [r0, #0xfff]", true);
    bench.setR(0, 0x20000001);
    bench.stepOnce();
    EXPECT_TRUE(bench.engine->running);
    EXPECT_EQ(bench.r(15), 0x1004u);
}

TEST(EngineCoreTest, BranchToSelfStopsWhenAskedTo)
{
    for (const char *source : {"1: b 1b", "1: b.w 1b"}) {
        SimulatorTestBench bench(v7M);
        bench.engine->stopOnBranchToSelf = true;
        bench.place(0x1000, source, true);
        EXPECT_EQ(bench.run(10), 1u) << source;
        EXPECT_EQ(bench.r(15), 0x1000u) << source;
        EXPECT_FALSE(bench.engine->halfwordPending);
    }
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "1: b 1b", true);
    EXPECT_EQ(bench.run(100), 100u);
}

TEST(EngineCoreTest, TheTraceRingKeepsTheNewestEntriesOldestFirst)
{
    SimulatorTestBench bench(v7M);
    bench.engine->setTraceCapacity(3);
    for (uint32_t i = 1; i <= 5; ++i)
        bench.engine->recordTrace(2, i, 4, i);
    // Five records went into three slots, so 1 and 2 have been overwritten. traceStart goes back
    // to the oldest entry left, and nextTraceEntry returns null after the newest.
    bench.engine->traceStart();
    std::vector<uint32_t> addresses;
    while (const SimulatorTraceEntry *entry = bench.engine->nextTraceEntry())
        addresses.push_back(entry->address);
    EXPECT_EQ(addresses, (std::vector<uint32_t>{3, 4, 5}));

    // An execution record that reuses an ITM stimulus record's slot keeps none of its fields.
    bench.engine->setTraceEnabled(true);
    bench.engine->recordTrace(4, 0xE0000000, 1, 0x41, 1);
    bench.engine->recordTrace(2, 6, 4, 6);
    bench.engine->recordTrace(2, 7, 4, 7);
    // With three slots, this fourth record lands where the stimulus record was; a slot not cleared
    // would still show size 1, value 0x41 and source 1.
    bench.engine->recordExecution(0x1001, true);
    bench.engine->traceStart();
    const SimulatorTraceEntry *oldest = bench.engine->nextTraceEntry();
    bench.engine->nextTraceEntry();
    const SimulatorTraceEntry *newest = bench.engine->nextTraceEntry();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(oldest->address, 6u);
    EXPECT_EQ(newest->kind, 0u);
    EXPECT_EQ(newest->address, 0x1001u);
    EXPECT_EQ(newest->size, 0u);
    EXPECT_EQ(newest->value, 0u);
    EXPECT_EQ(newest->source, 0u);
}

TEST(EngineCoreTest, ExecutionIsTracedAndCountedPerAddress)
{
    // Counts kept with the trace off leave the ring empty.
    for (bool traced : {true, false}) {
        SimulatorTestBench bench(v7M);
        bench.engine->setTraceCapacity(16);
        bench.engine->setTraceEnabled(traced);
        bench.engine->keepExecutionCounts(!traced);
        bench.place(0x1000, "movs r0, #0\n1: adds r0, #1\n cmp r0, #3\n bne 1b", true);
        // One movs, then three passes of adds, cmp and bne make 10 instructions.
        bench.run(1 + 3 * 3);
        // Addresses carry the Thumb bit: the adds at 0x1002 is counted under 0x1003.
        EXPECT_EQ(bench.engine->executionCounts[0x1003], 3u) << traced;
        EXPECT_EQ(bench.engine->executedTotal, 9u) << traced;  // the last branch failed its condition
        bench.engine->traceStart();
        EXPECT_EQ(bench.engine->nextTraceEntry() != nullptr, traced);
    }
}

TEST(EngineCoreTest, AFetchFailureAtTheResetTargetIsABusFaultNotAMessage)
{
    SimRegionMemory memory;
    memory.addRegion(0, 0x100);
    memory.addRegion(0x20000000, 0x1000);
    SimulatorConfiguration configuration;
    configuration.architecture = v7M;
    auto simulator = SimulatorFactory::create(configuration, &memory);
    // Reset takes the stack pointer and the PC from these two words, so they are written first.
    // The target 0x80001 means Thumb code at 0x80000, which is beyond both regions.
    simulator->writeWord(0, 0x20001000);
    simulator->writeWord(4, 0x80001);
    simulator->reset();
    auto &engine = dynamic_cast<CM3Simulator &>(SimulatorFactory::engine(*simulator));
    engine.vectorCatchMask = 0;
    engine.running = true;
    engine.step();
    EXPECT_FALSE(engine.running);
    EXPECT_STREQ(engine.message, "");
    EXPECT_EQ(engine.systemWord(CM3Simulator::BFAR), 0x80000u);
}

TEST(EngineCoreTest, BaselineCoresHaveNoITInstruction)
{
    SimulatorTestBench bench(v8M_Baseline, Cortex_M23);
    bench.place(0x1000, ".inst.n 0xbf08", true);  // IT EQ on a Mainline core
    bench.stepOnce();
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    EXPECT_EQ(m.systemWord(CM3Simulator::CFSR) >> 16, 1u);  // UNDEFINSTR
    // The mask picks the ITSTATE bits, 26:25 and 15:10 of the xPSR, which must not have been set.
    EXPECT_EQ(bench.r(16) & 0x0600FC00u, 0u);
}

TEST(EngineCoreTest, UnknownArchitecturesAreRefused)
{
    SimRegionMemory memory;
    SimulatorConfiguration configuration;
    configuration.architecture = 15;
    EXPECT_THROW(SimulatorFactory::create(configuration, &memory), HException);
}

TEST(EngineCoreTest, ProgramCounterReadsAndStatusMasks)
{
    SimulatorTestBench thumb(v7M), arm(v7A);
    thumb.engine->currentAddress = 0x1000;
    arm.engine->currentAddress = 0x1000;
    // 0xD3 leaves bit 5, the T bit, clear, so this core is in ARM state and reads the PC as 8
    // ahead instead of 4.
    arm.setR(16, 0xD3);
    EXPECT_EQ(thumb.engine->readRegister(15), 0x1004u);
    EXPECT_EQ(arm.engine->readRegister(15), 0x1008u);
    arm.engine->writeStatusRegister(0xFFFFFFFF);
    thumb.engine->writeStatusRegister(0xFFFFFFFF);
    // Bits 23:20 stay zero on both cores; the M-profile one also drops bit 9.
    EXPECT_EQ(arm.r(16), 0xFF0FFFFFu);
    EXPECT_EQ(thumb.r(16), 0xFF0FFDFFu);
    thumb.engine->setFlagsNZ(int32_t(0x80000000));
    EXPECT_EQ(thumb.r(16) >> 30, 2u);
    thumb.engine->setFlagsNZ(0);
    EXPECT_EQ(thumb.r(16) >> 30, 1u);
}

TEST(EngineCoreTest, MProfileProgramCounterWritesReturnOnlyFromHandlerMode)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    bench.engine->writeRegister(15, 0xFFFFFFF8);
    EXPECT_EQ(bench.r(15), 0xFFFFFFF8u);  // Thread mode: an ordinary branch
    bench.setR(13, 0x20000800);
    // The PC is put back so that the exception frame stacks 0x1000 as the return address.
    bench.setR(15, 0x1000);
    m.enterException(14);
    bench.engine->writeRegister(15, 0xFFFFFFF8);
    EXPECT_EQ(m.handlerMode, 0u);
    EXPECT_EQ(bench.r(15), 0x1000u);
    EXPECT_THROW(bench.engine->setThumbState(false), ExceptionRaised);
    EXPECT_EQ(m.systemWord(CM3Simulator::CFSR) >> 16, 1u);  // UNDEFINSTR
    EXPECT_TRUE(bench.simulator->registerFile.isThumbState());
}

TEST(EngineCoreTest, NonSecureStackWritesReachTheirBankedCopy)
{
    SimulatorTestBench bench(v8M_Mainline, Cortex_M33, true);
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    m.nonSecure = 1;
    bench.setR(32, 2);
    // Bit 25 is CONTROL.SPSEL in this packed register, so r13 stands for the process stack pointer
    // and a write to it must also reach register 21, the Non-secure copy.
    bench.setR(19, 2u << 24);
    bench.engine->writeRegister(13, 0x20000400);
    EXPECT_EQ(bench.r(21), 0x20000400u);
    EXPECT_STREQ(bench.engine->securityStateText(), "Non-Secure State");
    bench.engine->running = true;
    EXPECT_STREQ(bench.engine->securityStateText(), "");
}

} // namespace
