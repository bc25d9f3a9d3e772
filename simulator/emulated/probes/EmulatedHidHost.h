#pragma once
// A HID host of emulated devices: installed in place of hidapi's, it lists and opens the
// attached models.
#include "HidHost.h"

class EmulatedHidDevice;

class EmulatedHidHost : public HidHost
{
public:
    // Installs itself as the process's HID host until destroyed.
    EmulatedHidHost();
    ~EmulatedHidHost() override;

    void attach(EmulatedHidDevice &device);
    void detach(EmulatedHidDevice &device);
    std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<HidDevice> open(uint16_t vendorId, uint16_t productId,
                                    const wchar_t *serial) override;
    std::unique_ptr<HidDevice> openPath(const std::string &path) override;

private:
    std::vector<EmulatedHidDevice *> attached;
};
