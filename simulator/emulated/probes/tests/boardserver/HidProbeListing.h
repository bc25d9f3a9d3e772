#pragma once
// A HID probe as the USB bus lists it: its ids, strings and one HID interface with an interrupt
// endpoint pair, for hosts that find probes on the bus before they open them through the HID
// library. Its reports go through the HID host, so it takes no transfer itself.
#include "EmulatedHidDevice.h"
#include "EmulatedUsbDevice.h"

class HidProbeListing : public EmulatedUsbDevice
{
public:
    HidProbeListing(const HidDeviceInfo &info, const std::string &serial);

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;
};
