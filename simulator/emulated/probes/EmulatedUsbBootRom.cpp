/*
 * Plays a boot ROM's USB command protocol over byte arrays for ROM and SRAM and a sparse map for
 * flash. Each packet on the command endpoint is taken, in this order, as an awaited
 * acknowledgement, as data of a pending write, or as a new 32-byte command. The flags left by one
 * packet therefore decide how the next is read. Memory effects go through read and write, which
 * apply the address windows.
 */
#include "EmulatedUsbBootRom.h"

namespace {

uint32_t get32(const unsigned char *bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

EmulatedUsbBootRom::EmulatedUsbBootRom(int family, uint32_t flashSize, uint8_t romVersion)
    : EmulatedUsbDevice(describe(vendor, family == 0 ? 0x0003 : 0x000F, 0x0100), oneConfiguration({bulkInterface(0, {0x81, 0x02}, 64, 0x08, 0x06, 0x50), bulkInterface(1, {CommandOut, ReplyIn}, 64)}),
                        {{1, "Boot ROM maker"}, {2, "USB boot"}, {3, "E0C9125B0D9B"}}, {1, 6}),
      family(family), flashSize(flashSize), rom(0x4000, 0), sram(sramSize, 0)
{
    // The identification word at 0x10: 'M' 'u' and the family number, then the ROM version.
    rom[0x10] = 0x4D, rom[0x11] = 0x75, rom[0x12] = uint8_t(family + 1), rom[0x13] = romVersion;
}

uint8_t EmulatedUsbBootRom::flashByte(uint32_t address) const
{
    // The mask wraps the address into the chip, which is why the size must be a power of two. With
    // 2 MiB, 0x10200000 reads the same byte as 0x10000000.
    auto found = flash.find((address - flashBase) & (flashSize - 1));
    return found == flash.end() ? 0xFF : found->second;
}

// The window at 0x21000000 shows the same SRAM bytes as the one at sramBase. An unmapped address
// returns false and leaves the byte untouched.
bool EmulatedUsbBootRom::read(uint32_t address, uint8_t &byte) const
{
    if (address < rom.size())
        byte = rom[address];
    else if (address >= sramBase && address - sramBase < sram.size())
        byte = sram[address - sramBase];
    else if (address >= 0x21000000 && address - 0x21000000 < sram.size())
        byte = sram[address - 0x21000000];
    else if (address >= flashBase && address < flashBase + 0x1000000)
        byte = flashByte(address);
    else
        return false;
    return true;
}

// Writes to ROM, to unmapped addresses, or to flash while XIP is on are dropped silently.
// Programming 0x3C over 0xF0 leaves 0x30; only an erase brings bits back to one.
void EmulatedUsbBootRom::write(uint32_t address, uint8_t byte)
{
    if (address >= sramBase && address - sramBase < sram.size())
        sram[address - sramBase] = byte;
    else if (address >= 0x21000000 && address - 0x21000000 < sram.size())
        sram[address - 0x21000000] = byte;
    else if (address >= flashBase && address < flashBase + 0x1000000 && !xip)
        flash[(address - flashBase) & (flashSize - 1)] = uint8_t(flashByte(address) & byte);  // programming clears bits
}

bool EmulatedUsbBootRom::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    if (endpoint != CommandOut)
        return false;
    // Tested before anything else, so the packet is consumed whatever it holds.
    if (awaitingAck) {  // the host's zero byte after a read's data phase
        awaitingAck = false;
        return true;
    }
    if (pendingLength) {
        pendingData.insert(pendingData.end(), data, data + length);
        if (pendingData.size() >= pendingLength) {
            // Refused data is collected to its full length, which keeps the next command in step,
            // but is neither stored nor acknowledged.
            if (!pendingRefused) {
                for (uint32_t i = 0; i < pendingLength; ++i)
                    write(pendingAddress + i, pendingData[i]);
                send(ReplyIn, {});
            }
            pendingLength = 0;
            pendingData.clear();
        }
        return true;
    }
    if (length != 32 || get32(data) != magic)
        return false;  // the boot ROM stalls on anything but a command packet
    command(data);
    return true;
}

void EmulatedUsbBootRom::command(const unsigned char *packet)
{
    token = get32(packet + 4);
    const uint8_t code = packet[8];
    const uint32_t transfer = get32(packet + 12);
    const uint32_t argument0 = get32(packet + 16), argument1 = get32(packet + 20), argument2 = get32(packet + 24);
    // The token has been recorded by now, so lastToken() also shows refused commands.
    if (refusals) {
        --refusals;
        // A write's data phase is still taken in; nothing answers it.
        pendingRefused = code == 0x05 && transfer;
        pendingAddress = argument0;
        pendingLength = pendingRefused ? transfer : 0;
        return;
    }
    pendingRefused = false;
    switch (code) {
    case 0x01: exclusiveMode = packet[16] != 0; break;
    // The delay is the third argument for family 0 and the second for family 1. The other family's
    // reboot code changes nothing but is still acknowledged.
    case 0x02: if (family == 0) rebootMs = int(argument2); break;
    case 0x0A: if (family == 1) rebootMs = int(argument1); break;
    case 0x06: xip = false; break;
    case 0x07: xip = true; break;
    case 0x03:
        // The start is rounded down to a 4 KiB sector, and a sector touched in part is erased
        // whole: 0x1000 bytes from 0x10000800 clear two. Removing map entries makes them read
        // 0xFF.
        for (uint32_t sector = argument0 & ~0xFFFu; sector < argument0 + argument1; sector += 0x1000) {
            for (uint32_t at = 0; at < 0x1000; ++at)
                flash.erase((sector + at - flashBase) & (flashSize - 1));
            ++erases;
        }
        break;
    case 0x84: {
        std::vector<uint8_t> bytes(transfer, 0);
        // Unmapped addresses keep the zero from the buffer's construction, so the reply has the
        // requested length.
        for (uint32_t i = 0; i < transfer; ++i)
            read(argument0 + i, bytes[i]);
        send(ReplyIn, bytes);
        awaitingAck = true;
        return;
    }
    case 0x05:
        pendingAddress = argument0;
        pendingLength = transfer;
        // An empty write has no data phase to wait for and is acknowledged at once below.
        if (pendingLength)
            return;
        break;
    default:
        break;
    }
    // Commands without a data phase are acknowledged at once: an empty packet to read for
    // host-to-device codes, a zero byte the host writes for device-to-host ones.
    if (code & 0x80)
        awaitingAck = true;
    else
        send(ReplyIn, {});
}
