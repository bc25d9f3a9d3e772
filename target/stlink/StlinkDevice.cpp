/*
 * Opens one probe through STLinkInterface, carries its commands and turns driver results and reply
 * status bytes into device-layer codes. OpenStlink has to succeed before a command can go out; it
 * also reads the versions that isV3 and derived classes use to choose a command form. The raw
 * handle shows whether the probe is open, and a separate lost flag records a USB failure until the
 * next open attempt. The STLinkInterface is only referenced, so it must outlive this object.
 */
#include "StlinkDevice.h"

#include "STLinkDriverApi.h"
#include "STLinkInterface.h"

#include <cstring>

namespace {
constexpr uint8_t statusOk = 0x80;
constexpr unsigned commandTimeoutMs = 1000;
}

StlinkDevice::StlinkDevice(STLinkInterface &stlink) : stlink(stlink)
{
}

StlinkDevice::~StlinkDevice()
{
    CloseStlink();
}

void StlinkDevice::LogMessage(const char *, ...)
{
}

bool StlinkDevice::isV3() const
{
    switch (product) {
    case 0x374E: case 0x374F: case 0x3753: case 0x3754: case 0x3757: return true;
    default: return false;
    }
}

void StlinkDevice::put16(std::vector<uint8_t> &block, uint32_t value)
{
    block.push_back(uint8_t(value));
    block.push_back(uint8_t(value >> 8));
}

void StlinkDevice::put32(std::vector<uint8_t> &block, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block.push_back(uint8_t(value >> (8 * i)));
}

uint32_t StlinkDevice::get32(const unsigned char *bytes)
{
    // The top byte is widened to unsigned before its shift, since a byte of 0x80 or more would
    // otherwise reach the sign bit of an int. Bytes 78 56 34 12 give 0x12345678.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

int StlinkDevice::statusError(uint8_t status)
{
    switch (status) {
    case statusOk: return DEV_NO_ERR;
    case 0x1D: return DEV_PARAM_ERR;
    case 0x42: return DEV_CMD_NOT_SUPPORTED;
    case 0x05: return DEV_NO_DEVICE;
    default: return DEV_TARGET_CMD_ERR;
    }
}

int StlinkDevice::SendCommand(std::initializer_list<uint8_t> leading, uint8_t direction, unsigned char *data,
                              uint32_t length, bool checkStatus)
{
    return SendCommand(std::vector<uint8_t>(leading), direction, data, length, checkStatus);
}

int StlinkDevice::SendCommand(const std::vector<uint8_t> &leading, uint8_t direction, unsigned char *data,
                              uint32_t length, bool checkStatus)
{
    // After a lost probe was closed, later commands still report the USB failure and not merely
    // that no probe is open.
    if (!handle)
        return lost ? DEV_USB_COMM_ERR : DEV_NO_STLINK;
    TDeviceRequest request;
    std::memset(&request, 0, sizeof request);
    request.CDBLength = 10;
    // The block holds 16 bytes; longer input is cut, and shorter input leaves the zeros set above.
    std::memcpy(request.CDBByte, leading.data(), leading.size() < 16 ? leading.size() : 16);
    request.InputRequest = direction;
    request.Buffer = data;
    request.BufferLength = length;
    request.SenseLength = 14;
    const int result = stlink.SendCommand(handle, 0, &request, commandTimeoutMs);
    // Only these two results mark the probe lost. The handle stays set, so CloseStlink is still
    // needed to release it.
    if (result == STLINK_DRIVER_USB_ERROR || result == STLINK_DRIVER_NO_DEVICE) {
        lost = true;
        return DEV_USB_COMM_ERR;
    }
    if (result != STLINK_DRIVER_OK)
        return DEV_PARAM_ERR;
    // The first data byte is a status only in replies that carry one, so commands that return
    // plain data must pass checkStatus as false.
    if (checkStatus && length && data)
        return statusError(data[0]);
    return DEV_NO_ERR;
}

int StlinkDevice::OpenStlink(int index, int, int)
{
    if (handle)
        return DEV_NO_ERR;
    lost = false;
    switch (stlink.OpenDevice(index, 0, true, &handle)) {
    case STLINKIF_NO_ERR: break;
    // The driver was given the address of handle, so each failure clears it again to keep IsOpen
    // false.
    case STLINKIF_DLL_ERR: handle = nullptr; return DEV_DLL_ERR;
    case STLINKIF_STLINK_SN_NOT_FOUND: handle = nullptr; return DEV_NO_STLINK;
    default: handle = nullptr; return DEV_CONNECT_ERR;
    }
    // Without versions the command forms cannot be chosen, so the probe is closed and the open
    // fails.
    if (const int error = readVersion()) {
        CloseStlink();
        return error;
    }
    LogMessage("ST-Link/V%u device detected", isV3() ? 3u : 2u);
    // A probe left in its firmware-update mode is taken out of it first.
    unsigned char mode[2] = {};
    if (SendCommand({0xF5}, REQUEST_READ, mode, 2, false) == DEV_NO_ERR && mode[0] == 0)
        SendCommand({0xF3, 0x07}, REQUEST_READ, nullptr, 0, false);
    return DEV_NO_ERR;
}

int StlinkDevice::readVersion()
{
    unsigned char version[12] = {};
    if (const int error = SendCommand({0xF1, 0x80}, REQUEST_READ, version, 6, false))
        return error;
    // Three numbers are packed into two bytes, 4, 6 and 6 bits wide: 0x29 0x47 gives main 2, jtag
    // 37 and swim 7.
    main = version[0] >> 4;
    jtag = (version[0] & 0xF) << 2 | version[1] >> 6;
    swim = version[1] & 0x3F;
    product = version[4] | version[5] << 8;
    // Relies on product, set just above. These probes send each version in a byte of its own, in
    // the order main, swim, jtag, which replaces the packed values.
    if (isV3()) {
        if (const int error = SendCommand({0xFB, 0x80}, REQUEST_READ, version, 12, false))
            return error;
        main = version[0];
        swim = version[1];
        jtag = version[2];
    }
    return DEV_NO_ERR;
}

int StlinkDevice::CloseStlink()
{
    if (!handle)
        return DEV_NO_ERR;
    // The handle is dropped before the call, so even a failed close leaves the object closed and a
    // second close does nothing. For a lost probe a failing close is expected and reported as
    // success.
    void *closing = handle;
    handle = nullptr;
    return stlink.CloseDevice(closing, 0) == STLINKIF_NO_ERR || lost ? DEV_NO_ERR : DEV_USB_COMM_ERR;
}

int StlinkDevice::GetTargetVoltage(float *volts)
{
    unsigned char adc[8] = {};
    if (const int error = SendCommand({0xF7}, REQUEST_READ, adc, 8, false))
        return error;
    const uint32_t reference = get32(adc), measured = get32(adc + 4);
    // The reference reading stands for 1.2 V and the target is measured at half its voltage:
    // readings of 1500 and 2000 give 2 * 2000 * 1.2 / 1500 = 3.2 V. A zero reference gives 0
    // instead of a division by zero.
    if (volts)
        *volts = reference ? float(2.0 * measured * 1.2 / reference) : 0.0f;
    return DEV_NO_ERR;
}
