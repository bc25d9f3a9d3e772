/*
 * Lets host code that talks to HidHost find and open emulated devices. Enumeration and opening
 * walk the attached list in order and pass over unplugged devices. Opening yields a small handle
 * that forwards reads and writes to the model, so all handles on one device share its input queue.
 */
#include "EmulatedHidHost.h"

#include "EmulatedHidDevice.h"

#include <algorithm>

namespace {

// Holds a reference, not ownership: the device must outlive every handle opened on it. Detaching a
// device does not close its handles, while unplugging it makes their reads and writes fail.
class EmulatedHidHandle : public HidDevice
{
public:
    explicit EmulatedHidHandle(EmulatedHidDevice &device) : device(device) {}

    int write(const unsigned char *data, int length) override
    {
        int result = device.write(data, length);
        failure = result < 0 ? L"write failed" : L"";
        return result;
    }
    // The timeout is ignored: an empty queue gives 0 at once, because responses are queued during
    // the write that causes them.
    int readTimeout(unsigned char *data, int length, int) override
    {
        int result = device.read(data, length);
        failure = result < 0 ? L"read failed" : L"";
        return result;
    }
    int sendFeatureReport(const unsigned char *, int) override { return -1; }
    int getFeatureReport(unsigned char *, int) override { return -1; }
    std::wstring error() override { return failure; }

private:
    EmulatedHidDevice &device;
    std::wstring failure;
};

// Zero is a wildcard, as in hidapi's enumeration; open() compares the ids exactly instead.
bool matches(const HidDeviceInfo &info, uint16_t vendorId, uint16_t productId)
{
    return (vendorId == 0 || info.vendorId == vendorId) && (productId == 0 || info.productId == productId);
}

} // namespace

EmulatedHidHost::EmulatedHidHost()
{
    HidHost::install(this);
}

EmulatedHidHost::~EmulatedHidHost()
{
    HidHost::install(nullptr);
}

// Keeps only the address, so a device must be detached before it is destroyed.
void EmulatedHidHost::attach(EmulatedHidDevice &device)
{
    attached.push_back(&device);
}

void EmulatedHidHost::detach(EmulatedHidDevice &device)
{
    attached.erase(std::remove(attached.begin(), attached.end(), &device), attached.end());
}

std::vector<HidDeviceInfo> EmulatedHidHost::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceInfo> result;
    for (EmulatedHidDevice *device : attached)
        if (device->plugged() && matches(device->info(), vendorId, productId))
            result.push_back(device->info());
    return result;
}

// A null serial accepts the first plugged device with these ids.
std::unique_ptr<HidDevice> EmulatedHidHost::open(uint16_t vendorId, uint16_t productId,
                                                 const wchar_t *serial)
{
    for (EmulatedHidDevice *device : attached)
        if (device->plugged() && device->info().vendorId == vendorId
            && device->info().productId == productId && (!serial || device->info().serial == serial))
            return std::make_unique<EmulatedHidHandle>(*device);
    return nullptr;
}

std::unique_ptr<HidDevice> EmulatedHidHost::openPath(const std::string &path)
{
    for (EmulatedHidDevice *device : attached)
        if (device->plugged() && device->info().path == path)
            return std::make_unique<EmulatedHidHandle>(*device);
    return nullptr;
}
