// Instruction breakpoints and data watchpoints of the simulator.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"

#include <gtest/gtest.h>

namespace {

TEST(BreakpointTest, InstructionBreakpointsStopARunBeforeTheirAddress)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "movs r0, #1\n movs r1, #2\n movs r2, #3", true);
    bench.engine->breakpoints.add(new ARMSimulatorBreakpoint(0x1004, 2, 0, 0, 0, ARMBreakpoint::Execute));
    bench.engine->collectBreakpoints();
    // Each movs takes two bytes, so the breakpoint at 0x1004 is on the third. Two instructions run
    // out of the ten allowed, and pc is left on the one not yet run.
    EXPECT_EQ(bench.run(10), 2u);
    EXPECT_EQ(bench.r(15), 0x1004u);
    ASSERT_EQ(bench.engine->breakpoints.hitList().size(), 1u);
    EXPECT_EQ(bench.run(1), 1u);  // resuming from the breakpoint runs it
    EXPECT_EQ(bench.r(2), 3u);
}

TEST(BreakpointTest, WatchpointsMatchKindRangeValueAndIgnoreCount)
{
    // One watchpoint setting and one access to it. The length of expected is also the number of
    // times the access is repeated, which matters only where an ignore count is set.
    struct Case {
        uint32_t flags, value, mask;
        int ignoreCount;
        uint32_t address, accessValue, size;
        bool read;
        std::vector<bool> expected;  // answers to repeated identical accesses
    } cases[] = {
        {ARMBreakpoint::DataWrite, 0, 0xFFFFFFFF, 0, 0x20000010, 5, 4, false, {true, true}},
        {ARMBreakpoint::DataWrite, 0, 0xFFFFFFFF, 0, 0x20000010, 5, 4, true, {false}},
        {ARMBreakpoint::DataRead, 0, 0xFFFFFFFF, 0, 0x20000020, 5, 4, true, {false}},
        {ARMBreakpoint::DataRead | ARMBreakpoint::Inverted, 0, 0xFFFFFFFF, 0, 0x20000020, 5, 4, true, {true}},
        {ARMBreakpoint::DataWrite, 0x1234, 0, 0, 0x20000010, 0xAB34, 1, false, {true}},
        {ARMBreakpoint::DataWrite, 0x1234, 0, 0, 0x20000010, 0xAB34, 2, false, {false}},
        {ARMBreakpoint::DataWrite, 0x1200, 0xFF, 0, 0x20000010, 0x12AB, 2, false, {true}},
        {ARMBreakpoint::DataWrite, 0, 0xFFFFFFFF, 2, 0x20000010, 0, 4, false, {false, true, false, true}},
    };
    for (const Case &c : cases) {
        // The range is 0x20000010 to 0x20000017, so 0x20000020 matches only when inverted. Mask
        // bits that are set are left out of the comparison: 0x12AB matches 0x1200 under 0xFF. A
        // one-byte access compares just its low byte, so 0xAB34 matches 0x1234 at size 1 but not
        // at size 2.
        ARMSimulatorBreakpoint watchpoint(0x20000010, 8, c.value, c.mask, c.ignoreCount, c.flags);
        std::vector<bool> answers;
        // The same object answers every repeat, so its count carries over: with an ignore count of
        // 2, every second access hits.
        for (size_t i = 0; i < c.expected.size(); ++i)
            answers.push_back(watchpoint.matchesAccess(c.address, c.accessValue, c.size, c.read));
        EXPECT_EQ(answers, c.expected) << c.flags << " " << c.address;
    }
}

TEST(BreakpointTest, AWatchpointHitByAStoreStopsTheRunAfterIt)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "str r1, [r0]\n movs r2, #1", true);
    bench.setR(0, 0x20000010);
    bench.setR(1, 7);
    // With all mask bits set any value matches, so storing 7 hits although the watched value is 0.
    auto *watchpoint = new ARMSimulatorBreakpoint(0x20000010, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite);
    bench.engine->breakpoints.add(watchpoint);
    bench.engine->collectBreakpoints();
    // The store itself completes and is counted; the movs after it doesn't run.
    EXPECT_EQ(bench.run(10), 1u);
    ASSERT_EQ(bench.engine->breakpoints.hitList().size(), 1u);
    EXPECT_EQ(bench.engine->breakpoints.hitList()[0], watchpoint);
}

} // namespace
