#pragma once
// The maker's own USB vendor id, one value for every probe model and its bootloader: a setting
// of the suite, whose default the emulated probes carry too.
#include <cstdint>

class BriselVendor
{
public:
    static uint16_t usbVendorId();
    static void setUsbVendorId(uint16_t id);
};
