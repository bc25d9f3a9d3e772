// The emulated ARM7TDMI's Monitor Mode Enable: a watchpoint unit's breakpoint or watchpoint match
// aborts the running core into its Prefetch or Data Abort vector instead of Debug state, with the
// links and saved status a monitor returns by, and the channel stays with the running core.
#include "EmulatedArm7.h"
#include "SimulatorTestBench.h"

#include <gtest/gtest.h>

namespace {

// The abort vectors hold the core; the loop stores its count at 0x8000 from 0x20.
const char *program = R"(
    b main
    b .
    b .
    b .
    b .
main:
    mov r0, #0
    ldr r2, =0x8000
loop:
    add r0, r0, #1
    str r0, [r2]
    b loop
    .ltorg
)";
constexpr uint32_t store = 0x20;

struct Case {
    const char *name;
    bool monitorMode, watchpoint;
    uint32_t stop, vector, link;
};

} // namespace

class Arm7MonitorMode : public ::testing::TestWithParam<Case>
{
};

TEST_P(Arm7MonitorMode, AUnitMatchAbortsIntoTheMonitorOrEntersDebugState)
{
    const Case &c = GetParam();
    EmulatedArm7 core;
    EmulatedCortexAREngine &engine = core.engine();
    const std::vector<uint8_t> image = SimulatorTestBench::assemble(program, "armv4t", false);
    engine.writeBytes(0, uint32_t(image.size()), image.data());
    core.writeIceRegister(EmulatedArm7::DebugControl, c.monitorMode ? 0x10 : 0);
    // Unit 0: the store's fetch, or a write of the word at 0x8000.
    core.writeIceRegister(8, c.watchpoint ? 0x8000 : store);
    core.writeIceRegister(9, 0);
    core.writeIceRegister(11, 0xFFFFFFFF);
    core.writeIceRegister(13, c.watchpoint ? 0xFFFFFFF6 : 0xFFFFFFF7);
    core.writeIceRegister(12, c.watchpoint ? 0x109 : 0x100);
    core.advance(100);

    ARMRegisters &r = engine.registerFile;
    EXPECT_EQ(engine.readWord(0x8000), c.watchpoint ? 1u : 0u) << "a watchpoint's store completes";
    if (!c.monitorMode) {
        EXPECT_TRUE(core.halted());
        EXPECT_EQ(core.stoppedAt(), c.stop);
        return;
    }
    EXPECT_FALSE(core.halted());
    EXPECT_EQ(core.readIceRegister(EmulatedArm7::DebugStatus) & 1, 0u) << "no DBGACK";
    EXPECT_EQ(r.registerValue(15), c.vector);
    EXPECT_EQ(r.registerValue(16) & 0xFF, 0xD7u) << "Abort mode, ARM state, IRQ and FIQ masked";
    EXPECT_EQ(r.readRegister(14), c.link);
    EXPECT_EQ(r.readSpecialRegister(ARMRegisters::Abort), 0xD3u) << "the reset's SVC mode";

    // The channel serves the running core.
    core.writeIceRegister(EmulatedArm7::DCCData, 0x5EED);
    EXPECT_EQ(core.readIceRegister(EmulatedArm7::DCCControl) & 1, 1u);
    EXPECT_TRUE(engine.hostToTargetFull);
}

INSTANTIATE_TEST_SUITE_P(Units, Arm7MonitorMode,
                         ::testing::Values(Case{"Breakpoint", false, false, store, 0, 0},
                                           Case{"Watchpoint", false, true, store + 4, 0, 0},
                                           Case{"BreakpointInMonitorMode", true, false, 0, 0x0C, store + 4},
                                           Case{"WatchpointInMonitorMode", true, true, 0, 0x10, store + 8}),
                         [](const auto &info) { return std::string(info.param.name); });
