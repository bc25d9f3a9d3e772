// An emulated ARM11 on a JTAG chain, driven through its debug TAP with the scan sequences an
// ARM11 transport uses: IDCODE and the debug ID, HALT, DSCR, registers and memory moved by
// instructions through the ITR and the DTR (the streaming LDC/STC forms included), breakpoint and
// watchpoint pairs through scan chain 7, RESTART, and the stops compared with the simulator's.
#include "EmulatedBoard.h"
#include "JtagWireHost.h"
#include "ARTestProgram.h"

#include <gtest/gtest.h>

namespace {

using Core = EmulatedArm11;
using Tap = Arm11DebugTap;

using ARTestProgram::data;
using ARTestProgram::work;

class Arm11Debug : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        EmulatedBoard::Wiring wiring;
        wiring.after = {{4, 0x1BA00477}};
        board = std::make_unique<EmulatedBoard>(Core::model(GetParam()), wiring);
        wire = std::make_unique<JtagWireHost>(*board);
        wire->reset();
    }
    // The ARM11's instruction with the TAP after it in BYPASS (its 4 IR bits shift in first).
    void ir(uint32_t instruction)
    {
        if (instruction != current)
            wire->shiftIR(0xF | (instruction << 4), 9);
        current = instruction;
    }
    // A data scan; polls end in Pause-DR, since each pass of Run-Test/Idle issues the ITR again.
    uint64_t dr(uint64_t value, unsigned bits, bool poll = false)
    {
        return wire->shiftDR(value << 1, bits + 1, poll ? JtagTapStates::PauseDR : JtagTapStates::RunTestIdle) >> 1;
    }
    void chain(unsigned n)
    {
        ir(Tap::SCAN_N);
        dr(n, 5);
    }
    uint32_t dscr()
    {
        chain(1);
        ir(Tap::INTEST);
        return uint32_t(dr(0, 32));
    }
    void setDscr(uint32_t value)
    {
        chain(1);
        ir(Tap::EXTEST);
        dr(value, 32);
    }
    void execute(uint32_t instruction)
    {
        ir(Tap::ITRSEL);
        dr(instruction, 33);
        for (int i = 0; i < 10 && !(dr(instruction, 33, true) >> 32); ++i) {
        }
        chain(5);
    }
    uint32_t readRegister(int n)
    {
        execute(0xEE000E15 | n << 12);
        ir(Tap::INTEST);
        uint64_t out = 0;
        for (int i = 0; i < 10 && !((out = dr(0, 34, true)) >> 33 & 1); ++i) {
        }
        return uint32_t(out);
    }
    // The MRC runs as soon as the word is there; the polls read, since each scan in EXTEST would
    // write the DTR again.
    void writeRegister(int n, uint32_t value)
    {
        ir(Tap::ITRSEL);
        dr(0xEE100E15 | n << 12, 33);
        chain(5);
        ir(Tap::EXTEST);
        dr(value, 34, true);
        ir(Tap::INTEST);
        for (int i = 0; i < 10 && !(dr(0, 34, true) >> 32 & 1); ++i) {
        }
    }
    uint32_t debugRegister(uint32_t number)
    {
        chain(7);
        ir(Tap::EXTEST);
        dr(uint64_t(number) << 33, 40);
        return uint32_t(dr(0, 40) >> 1);
    }
    void setDebugRegister(uint32_t number, uint32_t value)
    {
        chain(7);
        ir(Tap::EXTEST);
        dr(uint64_t(number) << 33 | uint64_t(value) << 1 | 1, 40);
        dr(1, 40);
    }
    bool waitHalt()
    {
        for (int i = 0; i < 200; ++i)
            if (dscr() & Core::HALTED)
                return true;
        return false;
    }
    void restart()
    {
        setDscr(Core::HaltingDebug);
        ir(Tap::RESTART);
        wire->idle(1);
        current = ~0u;
    }

    std::unique_ptr<EmulatedBoard> board;
    std::unique_ptr<JtagWireHost> wire;
    uint32_t current = ~0u;
};

} // namespace

TEST_P(Arm11Debug, HaltedLoadedThroughTheChannelStoppedAtBreakpointAndWatchpointLikeTheSimulator)
{
    ir(Tap::IDCODE);
    EXPECT_EQ(uint32_t(dr(0, 32)), Core::model(GetParam()).idcode);
    chain(0);
    ir(Tap::INTEST);
    EXPECT_EQ(uint32_t(dr(0, 40)), Core::model(GetParam()).didr);

    ir(Tap::HALT);
    wire->idle(1);
    ASSERT_TRUE(dscr() & Core::HALTED);
    setDscr(Core::HaltingDebug | Core::ExecuteARM);

    // The program goes in word by word through STC p14, c5, [r0], #4, re-issued after each word.
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv6");
    writeRegister(0, 0);
    execute(0xECA05E01);
    ir(Tap::EXTEST);
    for (size_t i = 0; i < image.size(); i += 4)
        dr(image[i] | image[i + 1] << 8 | image[i + 2] << 16 | uint32_t(image[i + 3]) << 24, 34);
    EXPECT_EQ(board->coreArm11().engine().readWord(8), uint32_t(image[8] | image[9] << 8 | image[10] << 16 | image[11] << 24));
    EXPECT_EQ(readRegister(0), uint32_t(image.size()));
    // And it reads back through LDC p14, c5, [r0], #4.
    writeRegister(0, 0);
    execute(0xECB05E01);
    ir(Tap::INTEST);
    // Each scan but the last passes Run-Test/Idle, so the LDC runs again for the next word.
    for (size_t i = 0; i < image.size(); i += 4)
        EXPECT_EQ(uint32_t(dr(0, 34, i + 4 == image.size())),
                  uint32_t(image[i] | image[i + 1] << 8 | image[i + 2] << 16 | image[i + 3] << 24));
    EXPECT_FALSE(dscr() & Core::wDTRfull);

    // From address 0 to the breakpoint on work.
    writeRegister(0, 0);
    execute(0xE1A0F000);  // mov pc, r0
    setDebugRegister(64, work);
    setDebugRegister(80, 0x1E7);
    EXPECT_EQ(debugRegister(80), 0x1E7u);
    restart();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ((dscr() >> 2) & 0xF, uint32_t(Core::Breakpoint));
    setDscr(Core::HaltingDebug | Core::ExecuteARM);
    ARTestProgram::ReferenceStop reference(image, v6, work);
    EXPECT_EQ(readRegister(0), reference.r(0));
    EXPECT_EQ(readRegister(14), reference.r(14));  // the mode's own r14
    execute(0xE1A0000F);  // mov r0, pc
    EXPECT_EQ(readRegister(0) - 8, work);
    writeRegister(0, reference.r(0));

    // A store watchpoint on the counter.
    setDebugRegister(80, 0);
    setDebugRegister(96, data);
    setDebugRegister(112, (0xFu << 5) | (2u << 3) | (3u << 1) | 1);
    restart();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ((dscr() >> 2) & 0xF, uint32_t(Core::Watchpoint));
    EXPECT_EQ(board->coreArm11().engine().readWord(data), 1u);
    EXPECT_TRUE(dscr() & Core::RESTARTED);
    EXPECT_GT(board->counters().jtagScans, 50u);
}

INSTANTIATE_TEST_SUITE_P(Cores, Arm11Debug, ::testing::Values("arm1136", "arm1176"),
                         [](const auto &info) { return std::string(info.param); });
