/*
 * Answers a host's command packets as a device that is either running its application or its
 * bootloader, the product id in the descriptor telling which. Updating follows a fixed order:
 * restart into the bootloader, erase, program, verify, end. The programming flag enforces that
 * erasing comes before writing.
 */
#include "EmulatedBriselBootloader.h"

EmulatedBriselBootloader::EmulatedBriselBootloader(uint16_t vendorId, const std::string &serial)
    : EmulatedUsbDevice(describe(vendorId, applicationProduct, 0x0100), oneConfiguration({bulkInterface(0, {CommandOut, ReplyIn}, 64)}),
                        {{1, "Brisel"}, {2, "Brisel Zentoc"}, {3, serial}}, {3})
{
    memory.fill(0xFF);
}

bool EmulatedBriselBootloader::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    if (endpoint != CommandOut)
        return false;
    // Counts down to the refused packet; at zero the check is off again, so the failure happens
    // once.
    if (refuseIn > 0 && --refuseIn == 0)
        return false;
    ++packetCount;
    if (length < 6)
        return true;
    const uint8_t command = data[0];
    // High byte first: 0x02 and 0x10 give 0x0210.
    const uint16_t address = uint16_t(data[3] << 8 | data[4]);
    const unsigned count = std::min<unsigned>(data[5], 32);
    std::vector<uint8_t> reply(64, 0);
    switch (command) {
    case 0x83:
        reenumerate(bootloaderProduct);
        // A fresh start of the bootloader accepts no data until the erase command.
        programming = false;
        break;
    case 0x84:
        // Type, major and minor version, capabilities; the bootloader says 255 first.
        reply[0] = 0, reply[1] = uint8_t(bootloaderRunning() ? 255 : applicationType);
        for (size_t i = 0; i < info.size(); ++i)
            reply[2 + 2 * i] = uint8_t(info[i] >> 8), reply[3 + 2 * i] = uint8_t(info[i]);
        send(ReplyIn, reply);
        break;
    case 0x80:
        if (bootloaderRunning()) {
            programming = true;
            // The first 512 bytes survive an erase, and the program command skips them too.
            for (size_t at = 512; at < memory.size(); ++at)
                memory[at] = 0xFF;
        }
        break;
    case 0x81:
        // Without an erase, or with fewer bytes than announced, the packet is taken but nothing is
        // written and no reply is sent; the host finds out by verifying.
        if (programming && length >= int(6 + count))
            for (unsigned i = 0; i < count && address + i < memory.size(); ++i)
                if (int(address + i) != broken && address + i >= 512)
                    memory[address + i] = data[6 + i];
        break;
    case 0x85: {
        if (!bootloaderRunning())
            break;
        // A packet too short for its count is answered as a mismatch, 1, as is an address beyond
        // the memory.
        bool equal = length >= int(6 + count);
        for (unsigned i = 0; equal && i < count; ++i)
            equal = address + i < memory.size() && memory[address + i] == data[6 + i];
        reply[0] = equal ? 0 : 1;
        send(ReplyIn, reply);
        break;
    }
    case 0x82:
        if (bootloaderRunning()) {
            programming = false;
            reenumerate(applicationProduct);
        }
        break;
    default:
        break;
    }
    return true;
}
