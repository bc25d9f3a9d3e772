// The emulated USB boot ROM of both chip families through the USB host seam: command packets
// with their data phases and acknowledgements, the identification word, SRAM, and flash that
// is erased by sector, programmed only with XIP off and repeats through its window.
#include "EmulatedUsbBootRom.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes in place, little-endian; the vector must already reach at + 4.
void put32(Bytes &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

class EmulatedUsbBootRomTest : public ::testing::TestWithParam<int>
{
protected:
    EmulatedUsbBootRomTest() : rom(GetParam(), 0x200000)
    {
        usb.attach(rom);
        handle = UsbHost::current().devices().front()->open();
        EXPECT_EQ(handle->claimInterface(1), UsbSuccess);
    }

    // One command with its data phase and acknowledgement; answers the data read.
    Bytes command(uint8_t code, uint8_t argumentSize, std::initializer_list<uint32_t> arguments,
                  uint32_t length = 0, const Bytes &out = Bytes())
    {
        // Layout of the 32 bytes: magic at 0, token at 4, code at 8, argument size at 9, data
        // length at 12 and arguments from 16. That leaves room for at most four argument words.
        Bytes packet(32, 0);
        put32(packet, 0, EmulatedUsbBootRom::magic);
        put32(packet, 4, token++);
        packet[8] = code;
        packet[9] = argumentSize;
        put32(packet, 12, length);
        size_t at = 16;
        // The index expression moves on by four but yields the old offset, so arguments go to 16,
        // 20, 24 and 28.
        for (uint32_t argument : arguments)
            put32(packet, (at += 4) - 4, argument);
        int moved = 0;
        EXPECT_EQ(handle->bulkTransfer(EmulatedUsbBootRom::CommandOut, packet.data(), 32, &moved, 1000), UsbSuccess);
        Bytes in(length);
        // The top bit of the code gives the direction of the data phase: 0x84 sends data to the
        // host, 0x05 takes it. The acknowledgement always runs the other way, and it must be
        // exchanged even when there is no data.
        if (code & 0x80) {
            if (length) {
                EXPECT_EQ(handle->bulkTransfer(EmulatedUsbBootRom::ReplyIn, in.data(), int(length), &moved, 1000), UsbSuccess);
                in.resize(size_t(moved));
            }
            unsigned char zero = 0;
            EXPECT_EQ(handle->bulkTransfer(EmulatedUsbBootRom::CommandOut, &zero, 1, &moved, 1000), UsbSuccess);
        } else {
            if (length) {
                Bytes data(out);
                EXPECT_EQ(handle->bulkTransfer(EmulatedUsbBootRom::CommandOut, data.data(), int(length), &moved, 1000), UsbSuccess);
            }
            unsigned char ack = 0;
            EXPECT_EQ(handle->bulkTransfer(EmulatedUsbBootRom::ReplyIn, &ack, 1, &moved, 1000), UsbSuccess);
            EXPECT_EQ(moved, 0) << "an empty acknowledgement";
        }
        return in;
    }
    // The length is passed twice: as an argument for the ROM and as the size of the data phase.
    Bytes read(uint32_t address, uint32_t length) { return command(0x84, 8, {address, length}, length); }

    EmulatedUsbHost usb;
    EmulatedUsbBootRom rom;
    std::unique_ptr<UsbDeviceHandle> handle;
    // Goes up with each command sent, so the last token used is one less than this.
    uint32_t token = 1;
};

} // namespace

TEST_P(EmulatedUsbBootRomTest, IdentifiesItsFamilyAndMovesSramAndFlash)
{
    command(0x01, 1, {1});
    EXPECT_TRUE(rom.exclusive());
    command(0x06, 0, {});
    EXPECT_TRUE(rom.xipExited());
    const Bytes id = read(0x10, 4);
    ASSERT_EQ(id.size(), 4u);
    // The first three bytes are 4D 75 and then 01 or 02 for the family; the byte at 0x13 is
    // checked on its own below.
    EXPECT_EQ(id[0] | id[1] << 8 | id[2] << 16, GetParam() == 0 ? 0x01754D : 0x02754D);
    EXPECT_EQ(read(0x13, 1), Bytes{3});
    EXPECT_EQ(rom.lastToken(), token - 1);

    command(0x05, 8, {0x20000100, 4}, 4, {1, 2, 3, 4});
    EXPECT_EQ(read(0x20000100, 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(read(0x21000100, 4), (Bytes{1, 2, 3, 4})) << "the SRAM alias";

    Bytes page(256);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = uint8_t(i);
    // Erasing comes first because programming can only clear bits, and the page needs bits that
    // are set.
    command(0x03, 8, {0x10001000, 0x1000});
    command(0x05, 8, {0x10001000, 256}, 256, page);
    EXPECT_EQ(read(0x10001000, 256), page);
    // Byte 0 of the page is already 00, and programming FF over it leaves 00.
    command(0x05, 8, {0x10001000, 1}, 1, {0xFF});
    EXPECT_EQ(read(0x10001000, 2), (Bytes{0, 1})) << "programming cannot set bits";
    // 0x10201000 is one flash size beyond 0x10001000 and must show the same bytes.
    EXPECT_EQ(read(0x10001000 + 0x200000, 4), (Bytes{0, 1, 2, 3})) << "a 2 MiB flash repeats";
    // The range 0x10001800 to 0x100027FF starts in the middle of a sector and touches two, at
    // 0x10001000 and 0x10002000. With the single sector erased earlier the count is 3.
    command(0x03, 8, {0x10001800, 0x1000});
    EXPECT_EQ(rom.erasedSectors(), 3u);
    EXPECT_EQ(read(0x10001000, 1), Bytes{0xFF});

    // The families reboot through different commands, and the delay of 500 is the third argument
    // in one and the second in the other.
    if (GetParam() == 0)
        command(0x02, 12, {0, 0, 500});
    else
        command(0x0A, 16, {0, 500, 0, 0});
    EXPECT_EQ(rom.rebootDelay(), 500);
}

INSTANTIATE_TEST_SUITE_P(Families, EmulatedUsbBootRomTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 0 ? "CortexM0Plus" : "CortexM33";
                         });
