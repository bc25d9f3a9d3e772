#pragma once
// The HID host of real hardware: hidapi over libusb, which runs a reader thread per open device.
#include "HidHost.h"

class HidapiHost : public HidHost
{
public:
    HidapiHost();
    ~HidapiHost() override;
    std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<HidDevice> open(uint16_t vendorId, uint16_t productId,
                                    const wchar_t *serial) override;
    std::unique_ptr<HidDevice> openPath(const std::string &path) override;

private:
    bool initialised;
};
