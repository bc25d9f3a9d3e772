#pragma once
// The USB host of real hardware: libusb's default context.
#include "UsbHost.h"

class LibusbHost : public UsbHost
{
public:
    LibusbHost();
    // Returns an empty list when libusb cannot be initialised or lists nothing.
    std::vector<std::shared_ptr<UsbHostDevice>> devices() override;

private:
    bool initialised;
};
