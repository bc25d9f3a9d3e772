#pragma once
// An emulated microcontroller in USB boot mode: its boot ROM's command protocol (32-byte
// command packets with a magic and a token, a data phase in the direction the command code
// says, a one-packet acknowledgement) over its memory: the boot ROM with its identification
// word, SRAM, and an external NOR flash of a given size that repeats through its window.
// Both chip families: a Cortex-M0+ one (product 0x0003) and a Cortex-M33 one (0x000F).
#include "EmulatedUsbDevice.h"

#include <map>

class EmulatedUsbBootRom : public EmulatedUsbDevice
{
public:
    enum : uint16_t { vendor = 0x2E8A };
    enum Endpoint : uint8_t { CommandOut = 0x03, ReplyIn = 0x84 };
    enum : uint32_t { magic = 0x431FD10B, flashBase = 0x10000000, sramBase = 0x20000000, sramSize = 0x42000 };

    // family 0 or 1; flashSize a power of two.
    EmulatedUsbBootRom(int family, uint32_t flashSize = 0x200000, uint8_t romVersion = 3);

    bool exclusive() const { return exclusiveMode; }
    bool xipExited() const { return !xip; }
    // The delay of the last reboot command, -1 before any.
    int rebootDelay() const { return rebootMs; }
    uint32_t lastToken() const { return token; }
    uint8_t flashByte(uint32_t address) const;
    uint64_t erasedSectors() const { return erases; }
    // The next `count` commands fail on the device, as a flash that does not program: the ROM
    // carries none of them out and stalls, sending neither a read's data nor an acknowledgement.
    void refuseCommands(unsigned count) { refusals = count; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;

private:
    void command(const unsigned char *packet);
    bool read(uint32_t address, uint8_t &byte) const;
    void write(uint32_t address, uint8_t byte);

    int family;
    uint32_t flashSize;
    std::vector<uint8_t> rom, sram;
    std::map<uint32_t, uint8_t> flash;  // programmed bytes; the rest read 0xFF
    // A write command waits for its data phase.
    uint32_t pendingAddress = 0, pendingLength = 0;
    std::vector<uint8_t> pendingData;
    bool awaitingAck = false;
    unsigned refusals = 0;
    bool pendingRefused = false;
    bool exclusiveMode = false, xip = true;
    int rebootMs = -1;
    uint32_t token = 0;
    uint64_t erases = 0;
};
