// The emulated ICDI probe through the USB host seam: its GDB packets for capabilities,
// memory reads and escaped binary writes, core registers, checksum refusals, and a target
// that does not answer.
#include "EmulatedBoard.h"
#include "EmulatedIcdiProbe.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

class EmulatedIcdiProbeTest : public ::testing::Test
{
protected:
    EmulatedIcdiProbeTest() : board(EmulatedCortexM::model("cortex-m4f"), EmulatedBoard::Wiring()), icdi(board)
    {
        usb.attach(icdi);
        handle = UsbHost::current().devices().front()->open();
        EXPECT_EQ(handle->claimInterface(0), UsbSuccess);
    }

    std::string exchange(const std::string &packet)
    {
        std::string out(packet);
        int moved = 0;
        EXPECT_EQ(handle->bulkTransfer(EmulatedIcdiProbe::PacketOut, reinterpret_cast<unsigned char *>(&out[0]),
                                       int(out.size()), &moved, 1000),
                  UsbSuccess);
        std::string in(1024, '\0');
        handle->bulkTransfer(EmulatedIcdiProbe::PacketIn, reinterpret_cast<unsigned char *>(&in[0]), int(in.size()),
                             &moved, 1000);
        in.resize(size_t(moved));
        return in;
    }

    // A packet with its checksum.
    static std::string packet(const std::string &payload)
    {
        unsigned sum = 0;
        for (unsigned char c : payload)
            sum += c;
        char text[4];
        std::snprintf(text, sizeof text, "#%02x", sum & 0xFF);
        return "$" + payload + text;
    }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedIcdiProbe icdi;
    std::unique_ptr<UsbDeviceHandle> handle;
};

} // namespace

TEST_F(EmulatedIcdiProbeTest, ServesMemoryAndRegistersAsGdbPackets)
{
    EXPECT_EQ(exchange("$qSupported#37").substr(0, 17), "+$PacketSize=400;");
    board.core().memory().writeWord(0x20000000, 0x12345678);
    EXPECT_EQ(exchange("$m20000000,4#4f"), "+$78563412#a4");
    // 0x23 goes out escaped; the checksum counts both escape bytes.
    EXPECT_EQ(exchange(std::string("$X20000000,1:") + "\x7D\x03" + "#f1"), "+$OK#9a");
    uint8_t byte = 0;
    ASSERT_TRUE(board.core().memory().readByte(0x20000000, byte));
    EXPECT_EQ(byte, 0x23);

    // Halt through DHCSR, then register 15 written and read back.
    EXPECT_EQ(exchange(packet(std::string("Xe000edf0,4:") + std::string("\x03\x00\x5F\xA0", 4))), "+$OK#9a");
    EXPECT_TRUE(board.core().halted());
    EXPECT_EQ(exchange("$Pf=01010008#7d"), "+$OK#9a");
    EXPECT_EQ(board.core().engine().registerFile.registerValue(15), 0x08000100u) << "the Thumb bit is not kept";
    EXPECT_EQ(exchange("$pf#d6").substr(0, 10), "+$00010008");

    EXPECT_EQ(exchange("$m20000000,4#00"), "-");
    EXPECT_EQ(icdi.badChecksums(), 1u);
}

TEST_F(EmulatedIcdiProbeTest, ATargetThatDoesNotAnswerGivesAnErrorReply)
{
    board.faults.disconnected = true;
    EXPECT_EQ(exchange("$m20000000,4#4f").substr(0, 5), "+$E01");
}
