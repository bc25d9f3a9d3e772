/*
 * Puts emulated devices behind the host and handle interfaces that drivers use. devices() wraps
 * each plugged model in a fresh EmulatedHostDevice, whose open() yields an EmulatedDeviceHandle,
 * and both forward to the same model. The wrappers keep no state of their own, so claims, queues
 * and counters are shared by whatever handles are open on a device. They hold plain references, so
 * a model must outlive the wrappers and handles made for it.
 */
#include "EmulatedUsbHost.h"

#include "EmulatedUsbDevice.h"
#include "UsbDeviceHandle.h"

#include <algorithm>

namespace {

class EmulatedDeviceHandle : public UsbDeviceHandle
{
public:
    explicit EmulatedDeviceHandle(EmulatedUsbDevice &device) : device(device) {}
    // Balances the device.open() that preceded the handle's creation, which keeps the model's
    // count of open handles right.
    ~EmulatedDeviceHandle() override { device.close(); }

    int stringDescriptorAscii(uint8_t index, std::string &text, int maxLength) override
    {
        return device.stringDescriptorAscii(index, text, maxLength);
    }
    int setConfiguration(int value) override { return device.setConfiguration(value); }
    // No kernel driver is ever bound to a plugged model, so there is nothing to detach.
    int detachKernelDriver(int) override { return device.plugged() ? UsbErrorNotFound : UsbErrorNoDevice; }
    int claimInterface(int number) override { return device.claimInterface(number); }
    int releaseInterface(int number) override { return device.releaseInterface(number); }
    int resetDevice() override { return device.resetDevice(); }
    int clearHalt(uint8_t endpoint) override { return device.clearHalt(endpoint); }
    // The time-out is ignored: the model answers at once, and an empty IN queue reports
    // UsbErrorTimeout without waiting.
    int bulkTransfer(uint8_t endpoint, unsigned char *data, int length, int *transferred,
                     unsigned int) override
    {
        return device.transfer(endpoint, data, length, transferred);
    }
    int interruptTransfer(uint8_t endpoint, unsigned char *data, int length, int *transferred,
                          unsigned int) override
    {
        return device.transfer(endpoint, data, length, transferred);
    }
    int controlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                        unsigned char *data, uint16_t length, unsigned int) override
    {
        return device.controlTransfer(requestType, request, value, index, data, length);
    }

private:
    EmulatedUsbDevice &device;
};

class EmulatedHostDevice : public UsbHostDevice
{
public:
    explicit EmulatedHostDevice(EmulatedUsbDevice &device) : device(device) {}

    int deviceDescriptor(UsbDeviceDescriptor &descriptor) override
    {
        descriptor = device.deviceDescriptor();
        return UsbSuccess;
    }
    std::vector<uint8_t> portNumbers() override { return device.portNumbers(); }
    int configDescriptor(int index, UsbConfigDescriptor &descriptor) override
    {
        const std::vector<UsbConfigDescriptor> &configs = device.configDescriptors();
        // The index is a position in the list, not a configurationValue: configuration 1 is
        // normally found at index 0.
        if (index < 0 || index >= static_cast<int>(configs.size()))
            return UsbErrorNotFound;
        descriptor = configs[index];
        return UsbSuccess;
    }
    int activeConfigDescriptor(UsbConfigDescriptor &descriptor) override
    {
        // While the host has set no configuration the model reports 0, and the first one in the
        // list then counts as active.
        for (const UsbConfigDescriptor &config : device.configDescriptors())
            if (config.configurationValue == device.configuration() || device.configuration() == 0) {
                descriptor = config;
                return UsbSuccess;
            }
        return UsbErrorNotFound;
    }
    std::unique_ptr<UsbDeviceHandle> open(int *result) override
    {
        int status = device.open();
        if (result)
            *result = status;
        // A handle exists only after a successful open, since its destructor closes the device. A
        // caller that passes no result pointer sees just the null.
        return status == UsbSuccess ? std::make_unique<EmulatedDeviceHandle>(device) : nullptr;
    }

private:
    EmulatedUsbDevice &device;
};

} // namespace

EmulatedUsbHost::EmulatedUsbHost()
{
    UsbHost::install(this);
}

EmulatedUsbHost::~EmulatedUsbHost()
{
    UsbHost::install(nullptr);
}

void EmulatedUsbHost::attach(EmulatedUsbDevice &device)
{
    attached.push_back(&device);
}

void EmulatedUsbHost::detach(EmulatedUsbDevice &device)
{
    // Removes every entry for this device, and does nothing if it was not attached.
    attached.erase(std::remove(attached.begin(), attached.end(), &device), attached.end());
}

std::vector<std::shared_ptr<UsbHostDevice>> EmulatedUsbHost::devices()
{
    std::vector<std::shared_ptr<UsbHostDevice>> result;
    // Unplugged models stay attached but are left out, so they show up again once plugged back in.
    for (EmulatedUsbDevice *device : attached)
        if (device->plugged())
            result.push_back(std::make_shared<EmulatedHostDevice>(*device));
    return result;
}
