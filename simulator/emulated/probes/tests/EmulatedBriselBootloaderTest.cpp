// The emulated Zentoc's firmware update path through the USB host seam: the application
// restarts into the bootloader under another product id, which programs and verifies the
// application zone in 32-byte blocks and restarts into the new application.
#include "EmulatedBriselBootloader.h"
#include "EmulatedUsbHost.h"
#include "UsbDeviceHandle.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class EmulatedBriselBootloaderTest : public ::testing::Test
{
protected:
    EmulatedBriselBootloaderTest() { usb.attach(zentoc); }

    // Opens the probe afresh, as the host does after each restart, and answers its product id.
    uint16_t reopen()
    {
        // The old handle closes before the device list is asked again, because a restart changes
        // the product id and the earlier descriptor no longer applies.
        handle.reset();
        const std::shared_ptr<UsbHostDevice> device = UsbHost::current().devices().front();
        UsbDeviceDescriptor descriptor;
        device->deviceDescriptor(descriptor);
        handle = device->open();
        return descriptor.productId;
    }
    void packet(uint8_t command, uint16_t address = 0, const Bytes &data = Bytes())
    {
        // The packet is fixed at 64 zero-filled bytes: command at 0, address high byte first at 3
        // and 4, data length at 5, data from 6. That leaves room for 58 data bytes. Address 0x0264
        // goes out as 0x02, 0x64.
        Bytes bytes(64, 0);
        bytes[0] = command;
        bytes[3] = uint8_t(address >> 8), bytes[4] = uint8_t(address);
        bytes[5] = uint8_t(data.size());
        std::copy(data.begin(), data.end(), bytes.begin() + 6);
        int sent = 0;
        ASSERT_EQ(handle->bulkTransfer(EmulatedBriselBootloader::CommandOut, bytes.data(), 64, &sent, 1000), UsbSuccess);
    }
    Bytes answer()
    {
        Bytes bytes(64);
        int count = 0;
        handle->bulkTransfer(EmulatedBriselBootloader::ReplyIn, bytes.data(), 64, &count, 1000);
        bytes.resize(count);
        return bytes;
    }

    EmulatedUsbHost usb;
    EmulatedBriselBootloader zentoc;
    std::unique_ptr<UsbDeviceHandle> handle;
};

} // namespace

TEST_F(EmulatedBriselBootloaderTest, ProgramsVerifiesAndRestartsIntoTheNewApplication)
{
    ASSERT_EQ(reopen(), EmulatedBriselBootloader::applicationProduct);
    packet(0x84);
    EXPECT_EQ(answer()[1], 2) << "the application's first information word";
    packet(0x81, 0x0200, {0x11});
    EXPECT_EQ(zentoc.flash()[0x200], 0xFF) << "the application does not program";
    packet(0x83);
    ASSERT_EQ(reopen(), EmulatedBriselBootloader::bootloaderProduct);
    packet(0x84);
    EXPECT_EQ(answer()[1], 255);

    packet(0x80);
    Bytes image(100);
    // Multiplying by 7 makes the 100 bytes all differ modulo 256, so a block written at the wrong
    // offset cannot pass the compare.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7);
    // The 100 bytes go out as 32, 32, 32 and 4, at 0x200, 0x220, 0x240 and 0x260; min keeps the
    // last block from reading past the image.
    for (uint16_t at = 0; at < image.size(); at += 32) {
        const size_t count = std::min<size_t>(32, image.size() - at);
        packet(0x81, uint16_t(0x200 + at), Bytes(image.begin() + at, image.begin() + long(at + count)));
    }
    for (uint16_t at = 0; at < image.size(); at += 32) {
        const size_t count = std::min<size_t>(32, image.size() - at);
        packet(0x85, uint16_t(0x200 + at), Bytes(image.begin() + at, image.begin() + long(at + count)));
        EXPECT_EQ(answer()[0], 0) << at;
    }
    // 0x0264 is 0x200 plus 100, the first address past the image, where a verify against 0x00 has
    // to fail.
    packet(0x85, 0x0264, {0x00});
    EXPECT_NE(answer()[0], 0) << "blank flash after the image";
    packet(0x82);
    ASSERT_EQ(reopen(), EmulatedBriselBootloader::applicationProduct);
    EXPECT_EQ(Bytes(zentoc.flash().begin() + 0x200, zentoc.flash().begin() + 0x264), image);
}

TEST_F(EmulatedBriselBootloaderTest, ABrokenFlashCellFailsTheVerify)
{
    reopen();
    packet(0x83);
    reopen();
    // The broken cell is the second byte of the second block, so the block at 0x0200 must still
    // verify while the one at 0x0220 must not. This shows that the failure is tied to the block
    // holding the cell.
    zentoc.breakFlashAt(0x0221);
    packet(0x80);
    packet(0x81, 0x0200, Bytes(32, 0x5A));
    packet(0x81, 0x0220, Bytes(32, 0x5A));
    packet(0x85, 0x0200, Bytes(32, 0x5A));
    EXPECT_EQ(answer()[0], 0);
    packet(0x85, 0x0220, Bytes(32, 0x5A));
    EXPECT_NE(answer()[0], 0);
}
