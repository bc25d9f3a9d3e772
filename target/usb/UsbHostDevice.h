#pragma once
// One device attached to the USB host, before it is opened: its descriptors and port path.
#include "UsbDescriptors.h"

#include <memory>

class UsbDeviceHandle;

class UsbHostDevice
{
public:
    virtual ~UsbHostDevice();

    virtual int deviceDescriptor(UsbDeviceDescriptor &descriptor) = 0;
    // Port numbers from the root hub to the device, at most 8; empty when none are reported.
    virtual std::vector<uint8_t> portNumbers() = 0;
    virtual int configDescriptor(int index, UsbConfigDescriptor &descriptor) = 0;
    virtual int activeConfigDescriptor(UsbConfigDescriptor &descriptor) = 0;
    // Null when the device cannot be opened; result, when given, receives the UsbResult.
    virtual std::unique_ptr<UsbDeviceHandle> open(int *result = nullptr) = 0;
};
