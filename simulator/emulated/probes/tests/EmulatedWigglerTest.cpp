// The emulated wiggler cable through the parallel-port seam, for both cable variants: the
// port is claimed, the IDCODE is clocked out by toggling data lines and reading BUSY, nSRST
// follows its line with the cable's inversion, and a busy or missing port is refused.
#include "EmulatedBoard.h"
#include "EmulatedWiggler.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr uint8_t TMS = 0x02, TCK = 0x04, TDI = 0x08;

class EmulatedWigglerTest : public ::testing::TestWithParam<bool>
{
protected:
    EmulatedWigglerTest() : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), cable(board, GetParam())
    {
    }

    // One TCK cycle as the cable driver makes it: levels with TCK low, TDO read, TCK high.
    bool clock(ParallelPort &port, bool tms, bool tdi)
    {
        lines = uint8_t((lines & ~(TMS | TDI | TCK)) | (tms ? TMS : 0) | (tdi ? TDI : 0));
        EXPECT_EQ(port.writeData(lines), 0);
        uint8_t status = 0;
        EXPECT_EQ(port.readStatus(status), 0);
        EXPECT_EQ(port.writeData(uint8_t(lines | TCK)), 0);
        lines |= TCK;
        return !(status & 0x80);
    }

    EmulatedBoard board;
    EmulatedWiggler cable;
    uint8_t lines = 0xF0;
};

} // namespace

TEST_P(EmulatedWigglerTest, ClocksTheIdcodeOutThroughTheDataAndStatusRegisters)
{
    int error = 0;
    std::unique_ptr<ParallelPort> port = ParallelPortHost::current().open("/dev/parport0", error);
    ASSERT_TRUE(port);
    ASSERT_EQ(port->exclusive(), 0);
    ASSERT_EQ(port->claim(), 0);
    EXPECT_TRUE(cable.claimed());

    for (int i = 0; i < 6; ++i)
        clock(*port, true, true);
    for (bool tms : {false, true, false, false})
        clock(*port, tms, false);
    uint32_t idcode = 0;
    for (int bit = 0; bit < 32; ++bit)
        idcode |= uint32_t(clock(*port, bit == 31, false)) << bit;
    EXPECT_EQ(idcode, board.chain().all()[0]->idcode());

    // The cable inverts nSRST: its line high holds the target in reset.
    const uint8_t srst = GetParam() ? 0x10 : 0x01;
    ASSERT_EQ(port->writeData(uint8_t(lines | srst)), 0);
    EXPECT_TRUE(board.systemReset());
    ASSERT_EQ(port->writeData(uint8_t(lines & ~srst)), 0);
    EXPECT_FALSE(board.systemReset());
    EXPECT_EQ(port->release(), 0);
    EXPECT_EQ(port->writeData(0), EINVAL) << "a released port takes no writes";
}

TEST_P(EmulatedWigglerTest, RefusesABusyOrMissingPort)
{
    int error = 0;
    EXPECT_EQ(ParallelPortHost::current().open("/dev/parport1", error), nullptr);
    EXPECT_EQ(error, ENOENT);
    cable.setBusy(true);
    std::unique_ptr<ParallelPort> port = ParallelPortHost::current().open("/dev/parport0", error);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->exclusive(), EBUSY);
    EXPECT_EQ(port->claim(), EBUSY);
}

INSTANTIATE_TEST_SUITE_P(Cables, EmulatedWigglerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "FourteenPin" : "TwentyPin"; });
