#pragma once
// An emulated CMSIS-DAP v1 probe: commands and responses in HID reports of the packet size.
#include "EmulatedCmsisDap.h"
#include "EmulatedHidDevice.h"

class EmulatedCmsisDapHid : public EmulatedHidDevice
{
public:
    static EmulatedCmsisDap::Settings defaultSettings();
    EmulatedCmsisDapHid(EmulatedDebugConnector &connector,
                        const EmulatedCmsisDap::Settings &settings = defaultSettings(),
                        uint16_t vendorId = 0x1209, uint16_t productId = 0xDA41);

    EmulatedCmsisDap &dap() { return processor; }

protected:
    // Refused while the probe's packet buffers are all taken by unread responses.
    bool outputReport(const unsigned char *data, int length) override;

private:
    EmulatedCmsisDap processor;
};
