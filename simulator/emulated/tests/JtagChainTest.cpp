// The TAPs of an emulated board's chain, walked over the connector's pins: identification of a
// three-device chain, the instruction capture pattern, BYPASS, TRST, and the debug port reached
// through the devices around it.
#include "EmulatedBoard.h"
#include "JtagWireHost.h"
#include "TestDapHost.h"

#include <gtest/gtest.h>

namespace {

// Devices in "before" sit on the TDI side of the debug port and those in "after" on the TDO side,
// so a scan brings out the 7-bit device first, then the port's 4 instruction bits, then the 5-bit
// device.
EmulatedBoard::Wiring threeDevices()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    return wiring;
}

// Bits arrive least significant first, so bit "from" becomes bit 0; from + count must stay within
// the vector and count within 64.
uint64_t bitsValue(const std::vector<bool> &bits, size_t from, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value |= uint64_t(bits[from + i]) << i;
    return value;
}

} // namespace

TEST(JtagChain, ResetSelectsIdcodeInEveryTapAndTheScanShowsThemNearestTdoFirst)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), threeDevices());
    JtagWireHost host(board);
    host.reset();
    const std::vector<bool> out = host.shiftDR(std::vector<bool>(96 + 8, false));
    EXPECT_EQ(bitsValue(out, 0, 32), 0x0BA0A477u);
    EXPECT_EQ(bitsValue(out, 32, 32), 0x4BA00477u);
    EXPECT_EQ(bitsValue(out, 64, 32), 0x06413041u);
    // What went in at TDI comes out after the three registers.
    EXPECT_EQ(bitsValue(out, 96, 8), 0u);
    EXPECT_EQ(board.counters().jtagScans, 1u);
    // Reset into idle, three clocks to Shift-DR, one per bit with the last also leaving the shift
    // state, then Update-DR and back to idle.
    EXPECT_EQ(board.counters().tckCycles, 6u + 3 + 104 + 2);
}

TEST(JtagChain, InstructionCaptureIsOneZeroPerTapAndBypassDelaysByOneBitEach)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), threeDevices());
    JtagWireHost host(board);
    host.reset();
    // All ones is BYPASS everywhere; the capture pattern of each TAP ends in 01.
    const uint64_t captured = host.shiftIR(~0ull, 7 + 4 + 5);
    // Shifts of 0, 7 and 11 skip the instruction registers nearer TDO: none, then 7 bits, then 7 +
    // 4.
    EXPECT_EQ(captured & 3, 1u);
    EXPECT_EQ((captured >> 7) & 3, 1u);
    EXPECT_EQ((captured >> 11) & 3, 1u);
    const uint64_t pattern = 0x2D;
    // Each BYPASS register captures a zero, so three zeros precede the six pattern bits; the shift
    // by 3 drops them.
    EXPECT_EQ(host.shiftDR(pattern, 6 + 3) >> 3, pattern);
    for (JtagTap *tap : board.chain().all())
        EXPECT_EQ(tap->instruction(), (1u << tap->instructionLength()) - 1);

    // No TCK is clocked between the two calls, so the reset seen below comes from TRST alone.
    board.setTestReset(true);
    board.setTestReset(false);
    for (JtagTap *tap : board.chain().all())
        EXPECT_EQ(tap->state(), JtagTapStates::TestLogicReset);
    EXPECT_EQ(board.chain().all()[1]->instruction(), JtagDebugPortTap::IDCODE);
}

TEST(JtagChain, PauseStatesKeepTheScanAndGoToFindsEveryStableState)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    JtagWireHost host(board);
    host.reset();
    host.goTo(JtagTapStates::ShiftDR);
    uint32_t id = 0;
    // The 16th bit is clocked with TMS high, which still shifts it out while leaving Shift-DR.
    // Returning from Pause-DR skips Capture-DR, so the second loop continues at bit 16 instead of
    // reloading the IDCODE.
    for (int i = 0; i < 16; ++i)
        id |= uint32_t(host.clock(i == 15)) << i;
    host.goTo(JtagTapStates::PauseDR);
    host.goTo(JtagTapStates::ShiftDR);
    for (int i = 16; i < 32; ++i)
        id |= uint32_t(host.clock(i == 31)) << i;
    host.goTo(JtagTapStates::RunTestIdle);
    EXPECT_EQ(id, 0x4BA00477u);
    for (auto state : {JtagTapStates::PauseIR, JtagTapStates::TestLogicReset, JtagTapStates::ShiftIR,
                       JtagTapStates::RunTestIdle})
    {
        host.goTo(state);
        EXPECT_EQ(board.chain().all()[0]->state(), state);
    }
}

TEST(JtagChain, TheDebugPortAnswersThroughTheDevicesAroundIt)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), threeDevices());
    // The device counts and instruction lengths must match threeDevices(), or the port's bits
    // would be misplaced in the scans.
    TestDapHost host(board, false, 1, 5, 1, 7);
    EXPECT_EQ(host.connect(), 0x2BA01477u);
    host.powerUp();
    EXPECT_EQ(host.readAP(0xFC), 0x24770011u);
    host.writeWord(0x20000100, 0xCAFEF00D);
    EXPECT_EQ(host.readWord(0x20000100), 0xCAFEF00Du);
}
