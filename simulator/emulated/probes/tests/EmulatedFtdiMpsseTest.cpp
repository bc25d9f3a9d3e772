// The emulated FT2232H through the USB host seam: vendor requests, status bytes on every IN
// packet, and MPSSE commands on channel A: JTAG scans with TMS and data opcodes, GPIO reads
// and resets, loopback, the clock divisor, bad opcodes, and SWD through TDI and TDO.
#include "EmulatedBoard.h"
#include "EmulatedFtdiMpsse.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class EmulatedFtdiMpsseTest : public ::testing::Test
{
protected:
    EmulatedFtdiMpsseTest() : board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()), ftdi(&board)
    {
        usb.attach(ftdi);
        for (const std::shared_ptr<UsbHostDevice> &device : UsbHost::current().devices()) {
            UsbDeviceDescriptor descriptor;
            if (device->deviceDescriptor(descriptor) == UsbSuccess && descriptor.vendorId == 0x0403)
                handle = device->open();
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(handle);
        ASSERT_EQ(handle->claimInterface(0), UsbSuccess);
        ASSERT_TRUE(request(0x00, 0));             // reset channel A
        ASSERT_TRUE(request(0x09, 1));             // latency timer 1 ms
        ASSERT_TRUE(request(0x0B, 0x0200 | 0x0B));  // MPSSE, TCK, TDI and TMS outputs
    }

    bool request(uint8_t code, uint16_t value) { return handle->controlTransfer(0x40, code, value, 1, nullptr, 0, 1000) == 0; }
    void write(const Bytes &commands)
    {
        Bytes data(commands);
        int sent = 0;
        ASSERT_EQ(handle->bulkTransfer(0x02, data.data(), int(data.size()), &sent, 1000), UsbSuccess);
        ASSERT_EQ(sent, int(data.size()));
    }
    // One IN transfer: the raw bytes, status bytes included.
    Bytes readRaw()
    {
        Bytes data(4096);
        int count = 0;
        handle->bulkTransfer(0x81, data.data(), int(data.size()), &count, 1000);
        data.resize(count);
        return data;
    }
    // The payload of one IN transfer, each 512-byte packet stripped of its two status bytes.
    Bytes read()
    {
        const Bytes raw = readRaw();
        Bytes payload;
        for (size_t at = 0; at < raw.size(); at += 512)
            payload.insert(payload.end(), raw.begin() + long(std::min(raw.size(), at + 2)),
                           raw.begin() + long(std::min(raw.size(), at + 512)));
        return payload;
    }

    // Test-Logic-Reset, Run-Test/Idle, Select-DR, Capture-DR, Shift-DR; 31 bits, the last with
    // TMS high on the way out, then Update-DR and Run-Test/Idle.
    uint32_t scanIdcode()
    {
        write({0x4B, 0x05, 0xFF, 0x4B, 0x03, 0x02, 0x2C, 0x02, 0x00, 0x2A, 0x06, 0x6B, 0x02, 0x03, 0x87});
        const Bytes reply = read();
        if (reply.size() != 5u)
            return 0xDEADBEEF;
        return reply[0] | reply[1] << 8 | reply[2] << 16 | uint32_t(reply[3] >> 1) << 24
            | uint32_t(reply[4] >> 5 & 1) << 31;
    }

    EmulatedUsbHost usb;
    EmulatedBoard board;
    EmulatedFtdiMpsse ftdi;
    std::unique_ptr<UsbDeviceHandle> handle;
};

uint32_t word(const Bytes &bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

} // namespace

TEST_F(EmulatedFtdiMpsseTest, ScansTheJtagIdcodeAndDrivesTheResetPins)
{
    // Pins: TMS high, nTRST and nSRST released; then the clock at 1 MHz.
    write({0x80, 0x38, 0x3B, 0x8A, 0x86, 0x0E, 0x00});
    EXPECT_EQ(ftdi.channel(0).tckHz(), 2000000u);
    write({0x86, 0x1D, 0x00});
    EXPECT_EQ(ftdi.channel(0).tckHz(), 1000000u);
    EXPECT_EQ(scanIdcode(), board.chain().all()[0]->idcode());
    EXPECT_GT(board.counters().jtagScans, 0u);
    EXPECT_TRUE(read().empty()) << "nothing left but the status bytes";

    write({0x80, 0x18, 0x3B});  // nSRST low
    EXPECT_TRUE(board.systemReset());
    write({0x80, 0x38, 0x3B, 0x82, 0x5A, 0x0F, 0x81, 0x83});
    EXPECT_FALSE(board.systemReset());
    const Bytes pins = read();
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0] & 0x3B, 0x38);
    EXPECT_EQ(pins[1], 0xFA) << "outputs read back their level, inputs their input";
}

TEST_F(EmulatedFtdiMpsseTest, LineFaultsShowInTheScannedBits)
{
    write({0x80, 0x38, 0x3B});
    const struct {
        EmulatedFaults::Line line;
        bool disconnected;
        uint32_t idcode;
    } cases[] = {{EmulatedFaults::TdoLow, false, 0x00000000}, {EmulatedFaults::TdoHigh, false, 0xFFFFFFFF},
                 {EmulatedFaults::NoStuckLine, true, 0xFFFFFFFF}};
    for (const auto &fault : cases) {
        board.faults.stuckLine = fault.line;
        board.faults.disconnected = fault.disconnected;
        EXPECT_EQ(scanIdcode(), fault.idcode) << fault.line << fault.disconnected;
    }
    board.faults = EmulatedFaults();
    EXPECT_EQ(scanIdcode(), board.chain().all()[0]->idcode());
}

TEST_F(EmulatedFtdiMpsseTest, LoopsTdiBackAndAnswersBadOpcodes)
{
    write({0x84, 0x39, 0x01, 0x00, 0xA5, 0x5A, 0x3B, 0x03, 0x09, 0x85});
    EXPECT_EQ(read(), (Bytes{0xA5, 0x5A, 0x90}));
    write({0xAB});
    EXPECT_EQ(read(), (Bytes{0xFA, 0xAB}));
    EXPECT_EQ(ftdi.channel(0).counters().badCommands, 1u);
    // With nothing to send the chip still answers with its two status bytes.
    EXPECT_EQ(readRaw().size(), 2u);
    // A command split across two transfers runs once it is complete; purging drops replies.
    write({0x84, 0x39, 0x00});
    write({0x00, 0x42});
    ASSERT_TRUE(request(0x00, 1));
    EXPECT_TRUE(read().empty());
    // Outside MPSSE mode the commands are not interpreted.
    ASSERT_TRUE(request(0x0B, 0x0000));
    write({0x81});
    EXPECT_TRUE(read().empty());
}

TEST_F(EmulatedFtdiMpsseTest, SpeaksSwdThroughTdiAndTdo)
{
    // JTAG to SWD on TMS: 56 high, 0xE79E, 56 high (seven TMS bits per command).
    Bytes switching;
    auto tms = [&switching](uint64_t bits, unsigned count) {
        for (unsigned at = 0; at < count; at += 7) {
            const unsigned n = std::min(7u, count - at);
            switching.insert(switching.end(), {0x4B, uint8_t(n - 1), uint8_t((bits >> at) & 0x7F)});
        }
    };
    tms(~0ull, 56);
    tms(0xE79E, 16);
    tms(~0ull, 56);
    write({0x80, 0x38, 0x3B});
    write(switching);
    // SWD on: nTRST low enables the SWDIO buffer, TMS high lets the host drive it.
    write({0x80, 0x28, 0x3B, 0x81, 0x80, 0x2A, 0x3B, 0x81});
    const Bytes loop = read();
    ASSERT_EQ(loop.size(), 2u);
    EXPECT_EQ(loop[0] & 0x04, 0x00);
    EXPECT_EQ(loop[1] & 0x04, 0x04) << "TDO follows TDI through SWDIO";
    // Line reset, idle, DPIDR read request; release SWDIO (TMS low, TDI an input) for the
    // turnaround, acknowledge, data and parity; drive it again for the last turnaround.
    write({0x19, 0x07, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x1B, 0x07, 0xA5,
           0x80, 0x20, 0x39, 0x2A, 0x03, 0x28, 0x03, 0x00, 0x2A, 0x00, 0x80, 0x28, 0x3B, 0x1B, 0x00, 0x00,
           0x1B, 0x01, 0x00});
    const Bytes answer = read();
    ASSERT_EQ(answer.size(), 6u);
    EXPECT_EQ(answer[0] >> 5, 1) << "acknowledge OK after the turnaround";
    EXPECT_EQ(word(answer, 1), board.debugPort().identity().dpidr);
    EXPECT_EQ(answer[5] >> 7, __builtin_parity(board.debugPort().identity().dpidr));
    EXPECT_GT(board.counters().swdTransactions, 0u);
}
