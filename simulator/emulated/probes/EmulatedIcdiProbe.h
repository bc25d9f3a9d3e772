#pragma once
// An emulated ICDI probe: a GDB remote-serial-protocol server on a bulk endpoint pair that
// reaches the board over SWD. It answers qSupported with its packet size, memory reads and
// binary writes, core register reads and writes by their DCRSR numbers, and the stop reason.
#include "EmulatedUsbDevice.h"
#include "MemApAccess.h"

#include <string>

class EmulatedIcdiProbe : public EmulatedUsbDevice
{
public:
    enum : uint16_t { vendor = 0x1CBE, product = 0x00FD };
    enum Endpoint : uint8_t { PacketOut = 0x02, PacketIn = 0x83 };

    explicit EmulatedIcdiProbe(EmulatedDebugConnector &connector, unsigned packetSize = 0x400);

    uint64_t packets() const { return packetCount; }
    uint64_t badChecksums() const { return badCount; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;

private:
    std::string answer(const std::string &payload);
    void reply(const std::string &payload);
    bool attach();

    DebugPortAccess port;
    MemApAccess memory;
    unsigned packetSize;
    std::string input;
    bool attached = false;
    uint64_t packetCount = 0, badCount = 0;
};
