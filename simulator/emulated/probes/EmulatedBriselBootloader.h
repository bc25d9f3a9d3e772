#pragma once
// An emulated Brisel Zentoc with its bootloader: the application (product id 2) answers the
// information query and restarts into the bootloader (product id 255) on request; the
// bootloader erases, programs and verifies the application zone in 64-byte packets of up to
// 32 data bytes, and restarts into the programmed application when told to end.
#include "EmulatedUsbDevice.h"

#include <array>

class EmulatedBriselBootloader : public EmulatedUsbDevice
{
public:
    enum : uint16_t { applicationProduct = 2, bootloaderProduct = 255, zoneSize = 13312 };
    enum Endpoint : uint8_t { CommandOut = 0x02, ReplyIn = 0x81 };

    explicit EmulatedBriselBootloader(uint16_t vendorId = 0x1209, const std::string &serial = "ZT000001");

    bool bootloaderRunning() const { return deviceDescriptor().productId == bootloaderProduct; }
    const std::array<uint8_t, zoneSize> &flash() const { return memory; }
    // A flash cell that no longer takes the programmed value, for verify failures.
    void breakFlashAt(uint16_t address) { broken = address; }
    // The n-th command packet from now (1 the next) times out once, as a cable fault does.
    void refusePacket(int n) { refuseIn = n; }
    // What the information query reports after the type word.
    void setFirmwareInfo(uint16_t major, uint16_t minor, uint16_t capabilities)
    {
        info = {major, minor, capabilities};
    }
    // The type word the application reports: 2 for the ARM firmware, others for other families.
    void setApplicationType(uint16_t type) { applicationType = type; }
    // The packets the device took.
    uint64_t packets() const { return packetCount; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;

private:
    std::array<uint8_t, zoneSize> memory;
    std::array<uint16_t, 3> info{{1, 0, 0}};
    uint16_t applicationType = 2;
    bool programming = false;
    int broken = -1;
    int refuseIn = 0;
    uint64_t packetCount = 0;
};
