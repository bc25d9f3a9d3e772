#pragma once
// The seam through which HID probe drivers reach HID devices: enumeration and opening. The
// process uses hidapi's libusb back end unless a test installs a host of emulated devices.
#include "HidDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct HidDeviceInfo
{
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::wstring serial;
    uint16_t releaseNumber = 0;
    std::wstring manufacturer;
    std::wstring product;
    int interfaceNumber = -1;
};

class HidHost
{
public:
    virtual ~HidHost();

    // Devices with the ids (0 matches any id).
    virtual std::vector<HidDeviceInfo> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // The first device with the ids and, when serial is not null, that serial; null when none.
    virtual std::unique_ptr<HidDevice> open(uint16_t vendorId, uint16_t productId,
                                            const wchar_t *serial) = 0;
    virtual std::unique_ptr<HidDevice> openPath(const std::string &path) = 0;

    // The host in use: the installed one, else hidapi's.
    static HidHost &current();
    // Installs a host in place of hidapi's (null restores hidapi's); the caller keeps ownership.
    static void install(HidHost *host);
};
