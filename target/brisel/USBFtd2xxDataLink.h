#pragma once
// The FTDI link of the Brisel models built on an FTDI bridge: the chip's default channel
// (interface 0, bulk endpoints 0x02 and 0x81) with reads stripped of the chip's status bytes.
#include "LibusbFtd2xxDataLink.h"

class USBFtd2xxDataLink : public LibusbFtd2xxDataLink
{
public:
    // Channel -1 is the default channel. Throws HException when the device cannot be opened.
    USBFtd2xxDataLink(const USBDevice &device, int channel) : LibusbFtd2xxDataLink(device, channel < 0 ? 0 : channel)
    {
        primaryTimeout = secondaryTimeout = 1000;
    }
};
