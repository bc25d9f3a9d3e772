#pragma once
// How a HID probe shows in the USB device list: its ids and strings and one HID interface (with a
// bulk endpoint pair beside its interrupt endpoint when asked). The reports go through the HID host.
#include "EmulatedCmsisDap.h"
#include "EmulatedUsbDevice.h"

class HidProbePresence : public EmulatedUsbDevice
{
public:
    HidProbePresence(uint16_t vendorId, uint16_t productId, const EmulatedCmsisDap::Settings &settings,
                     bool bulkPair = false)
        : EmulatedUsbDevice(describe(vendorId, productId, 0x0100), configurations(bulkPair),
                            {{1, settings.vendor}, {2, settings.product}, {3, settings.serial}}, {3})
    {
    }

protected:
    bool receive(uint8_t, const unsigned char *, int) override { return false; }

private:
    static std::vector<UsbConfigDescriptor> configurations(bool bulkPair)
    {
        UsbInterfaceDescriptor hid;
        hid.interfaceClass = 0x03;
        hid.endpoints = {{0x81, 3, 64, 1}};
        if (bulkPair)
            hid.endpoints.push_back({0x02, 2, 64, 0});
        UsbConfigDescriptor config;
        config.configurationValue = 1;
        config.interfaces = {{hid}};
        return {config};
    }
};
