#pragma once
// An emulated CMSIS-DAP v2 probe: a vendor interface with a bulk OUT and IN endpoint pair
// for commands and a third bulk IN endpoint that streams SWO.
#include "EmulatedCmsisDap.h"
#include "EmulatedUsbDevice.h"

class EmulatedCmsisDapBulk : public EmulatedUsbDevice
{
public:
    enum Endpoint : uint8_t { CommandOut = 0x01, ResponseIn = 0x81, SwoIn = 0x82 };
    static EmulatedCmsisDap::Settings defaultSettings();
    EmulatedCmsisDapBulk(EmulatedDebugConnector &connector,
                         const EmulatedCmsisDap::Settings &settings = defaultSettings(),
                         uint16_t vendorId = 0x1209, uint16_t productId = 0xDA42);

    EmulatedCmsisDap &dap() { return processor; }

protected:
    // Refused while the probe's packet buffers are all taken by unread responses.
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;
    void beforeIn(uint8_t endpoint) override;

private:
    EmulatedCmsisDap processor;
};
