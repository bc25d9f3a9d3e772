#pragma once
// The tests' end of a CMSIS-DAP probe, reached through the USB or HID host seam as a driver
// reaches it: whole request packets out, whole response packets in.
#include <cstdint>
#include <memory>
#include <vector>

class HidDevice;
class UsbDeviceHandle;

class CmsisDapSeamClient
{
public:
    // A HID probe (v1) with these ids, or a bulk probe (v2) with its endpoints on interface 0;
    // throws HException when the seam has no such probe.
    static std::unique_ptr<CmsisDapSeamClient> overHid(uint16_t vendorId, uint16_t productId);
    static std::unique_ptr<CmsisDapSeamClient> overBulk(uint16_t vendorId, uint16_t productId,
                                                        uint8_t outEndpoint, uint8_t inEndpoint);
    ~CmsisDapSeamClient();

    // False when the probe refused the packet.
    bool send(const std::vector<uint8_t> &packet);
    // The next response; empty when none is waiting.
    std::vector<uint8_t> receive();
    std::vector<uint8_t> exchange(const std::vector<uint8_t> &packet);

private:
    CmsisDapSeamClient();

    std::unique_ptr<HidDevice> hid;
    std::unique_ptr<UsbDeviceHandle> usb;
    uint8_t outEndpoint = 0, inEndpoint = 0;
};
