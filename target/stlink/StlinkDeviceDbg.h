#pragma once
// The debug mode of an ST-LINK probe: entering and leaving it over SWD or JTAG, the debug port's
// identity codes, the reset line and the status of the last memory transfer.
#include "StlinkDevice.h"

class StlinkDeviceDbg : public StlinkDevice
{
public:
    using StlinkDevice::StlinkDevice;

    int EnterDebugMode(bool swd);
    int ExitDebugMode();
    int ReadIdCodes(uint32_t *first, uint32_t *second);
    // state 0 drives nRESET low, 1 releases it.
    int TargetHardReset(uint8_t state);
    int ResetSystem();
    int GetLastReadWriteStatus();
    bool inDebugMode() const { return debugMode; }

private:
    bool debugMode = false;
};
