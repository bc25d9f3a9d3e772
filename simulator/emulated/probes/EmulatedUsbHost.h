#pragma once
// A USB host of emulated devices: installed in place of libusb's, it lists the attached models
// in attachment order and forwards the seam's calls to them.
#include "UsbHost.h"

class EmulatedUsbDevice;

class EmulatedUsbHost : public UsbHost
{
public:
    // Installs itself as the process's USB host until destroyed.
    EmulatedUsbHost();
    ~EmulatedUsbHost() override;

    // The host does not own the devices; a device stays listed until detached.
    void attach(EmulatedUsbDevice &device);
    void detach(EmulatedUsbDevice &device);
    std::vector<std::shared_ptr<UsbHostDevice>> devices() override;

private:
    std::vector<EmulatedUsbDevice *> attached;
};
