/*
 * Implements the HID host and device interfaces on hidapi. The host initialises the library once
 * and answers with no devices if that failed; otherwise it copies hidapi's enumeration list into
 * records and wraps opened handles in objects that close them. Transfers pass straight to hidapi
 * and its results come back unchanged.
 */
#include "HidapiHost.h"

#include <hidapi/hidapi.h>

namespace {

// hidapi leaves a string null when it has none, and building a wstring from null is undefined.
std::wstring wideOrEmpty(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

class HidapiDevice : public HidDevice
{
public:
    explicit HidapiDevice(hid_device *device) : device(device) {}
    ~HidapiDevice() override { hid_close(device); }

    int write(const unsigned char *data, int length) override
    {
        return hid_write(device, data, length);
    }
    int readTimeout(unsigned char *data, int length, int timeoutMs) override
    {
        return hid_read_timeout(device, data, length, timeoutMs);
    }
    int sendFeatureReport(const unsigned char *data, int length) override
    {
        return hid_send_feature_report(device, data, length);
    }
    int getFeatureReport(unsigned char *data, int length) override
    {
        return hid_get_feature_report(device, data, length);
    }
    std::wstring error() override { return wideOrEmpty(hid_error(device)); }

private:
    hid_device *device;
};

// Takes ownership of the handle; a null one from a failed open stays null, so no wrapper ever
// closes a null handle.
std::unique_ptr<HidDevice> wrap(hid_device *device)
{
    return device ? std::make_unique<HidapiDevice>(device) : nullptr;
}

} // namespace

HidapiHost::HidapiHost() : initialised(hid_init() == 0)
{
}

HidapiHost::~HidapiHost()
{
    // Only a successful hid_init is paired with hid_exit.
    if (initialised)
        hid_exit();
}

std::vector<HidDeviceInfo> HidapiHost::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceInfo> result;
    if (!initialised)
        return result;
    hid_device_info *list = hid_enumerate(vendorId, productId);
    for (hid_device_info *info = list; info; info = info->next) {
        HidDeviceInfo entry;
        // The same null guard as for the wide strings.
        entry.path = info->path ? info->path : "";
        entry.vendorId = info->vendor_id;
        entry.productId = info->product_id;
        entry.serial = wideOrEmpty(info->serial_number);
        entry.releaseNumber = info->release_number;
        entry.manufacturer = wideOrEmpty(info->manufacturer_string);
        entry.product = wideOrEmpty(info->product_string);
        entry.interfaceNumber = info->interface_number;
        result.push_back(entry);
    }
    // The records own copies of their strings by now, so the list can go.
    hid_free_enumeration(list);
    return result;
}

std::unique_ptr<HidDevice> HidapiHost::open(uint16_t vendorId, uint16_t productId,
                                            const wchar_t *serial)
{
    return initialised ? wrap(hid_open(vendorId, productId, serial)) : nullptr;
}

std::unique_ptr<HidDevice> HidapiHost::openPath(const std::string &path)
{
    return initialised ? wrap(hid_open_path(path.c_str())) : nullptr;
}
