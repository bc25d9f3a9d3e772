/*
 * Adds the debug-mode commands to the open probe of the base class, each sent as a short block
 * whose reply usually starts with a status byte. The debugMode flag follows the enter and exit
 * calls made here and is not read back from the probe.
 */
#include "StlinkDeviceDbg.h"

#include "STLinkDriverApi.h"

int StlinkDeviceDbg::EnterDebugMode(bool swd)
{
    unsigned char reply[2] = {};
    const int error = SendCommand({0xF2, 0x30, uint8_t(swd ? 0xA3 : 0xA4), 0xFF}, REQUEST_READ, reply, 2, true);
    // A failed entry also clears the flag, even if debug mode was on before.
    debugMode = error == DEV_NO_ERR;
    return error;
}

int StlinkDeviceDbg::ExitDebugMode()
{
    // Cleared before sending, so the flag is off even when the command fails.
    debugMode = false;
    return SendCommand({0xF2, 0x21}, REQUEST_READ, nullptr, 0, false);
}

int StlinkDeviceDbg::ReadIdCodes(uint32_t *first, uint32_t *second)
{
    unsigned char reply[12] = {};
    const int error = SendCommand({0xF2, 0x31}, REQUEST_READ, reply, 12, true);
    if (error == DEV_NO_ERR) {
        // The codes follow a 4-byte head; on an error the caller's values stay unchanged.
        if (first)
            *first = get32(reply + 4);
        if (second)
            *second = get32(reply + 8);
    }
    return error;
}

int StlinkDeviceDbg::TargetHardReset(uint8_t state)
{
    unsigned char reply[2] = {};
    return SendCommand({0xF2, 0x3C, state}, REQUEST_READ, reply, 2, true);
}

int StlinkDeviceDbg::ResetSystem()
{
    unsigned char reply[2] = {};
    return SendCommand({0xF2, 0x32}, REQUEST_READ, reply, 2, true);
}

int StlinkDeviceDbg::GetLastReadWriteStatus()
{
    unsigned char reply[12] = {};
    return isV3() ? SendCommand({0xF2, 0x3E}, REQUEST_READ, reply, 12, true)
                  : SendCommand({0xF2, 0x3B}, REQUEST_READ, reply, 2, true);
}
