#pragma once
// The functions of the probe driver library that STLinkInterface binds by name at run time, with
// the command record they carry. The library owns the USB side; a handle names one open probe.
#include <cstdint>

#pragma pack(push, 1)
// One ST-LINK command: a 16-byte command block and an optional data phase in either direction.
struct TDeviceRequest {
    uint8_t CDBLength;
    uint8_t CDBByte[16];
    uint8_t InputRequest;  // 1 data from the probe, 0 data to the probe, 3 read the trace endpoint
    unsigned char *Buffer;
    uint32_t BufferLength;
    uint8_t SenseLength;
    uint8_t SenseData[16];
};
#pragma pack(pop)
static_assert(sizeof(TDeviceRequest) == 47, "the command record is byte-packed");

enum : uint8_t { REQUEST_WRITE = 0, REQUEST_READ = 1, REQUEST_READ_TRACE = 3 };

// The probe record GetDeviceInfo fills: USB ids, then the serial number, NUL-terminated, at byte 4.
enum : unsigned { STLINK_DEVICE_INFO_SIZE = 75, STLINK_DEVICE_INFO_SERIAL = 4 };

// Results of the driver functions.
enum : int { STLINK_DRIVER_OK = 0, STLINK_DRIVER_NO_DEVICE = 1, STLINK_DRIVER_USB_ERROR = 2,
             STLINK_DRIVER_BAD_PARAMETER = 3 };

extern "C" {
typedef int (*STLinkDriver_EnumDevicesFunction)(unsigned *count);
typedef int (*STLinkDriver_GetDeviceInfoFunction)(unsigned index, unsigned char *record, unsigned size);
typedef int (*STLinkDriver_OpenDeviceFunction)(unsigned index, void **handle);
typedef int (*STLinkDriver_CloseDeviceFunction)(void *handle);
typedef int (*STLinkDriver_SendRequestFunction)(void *handle, TDeviceRequest *request, unsigned timeoutMs);
}
