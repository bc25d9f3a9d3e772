#pragma once
// The present USB devices in enumeration order, and the filters that narrow them; every filter
// returns a new list in the same order.
#include "USBDevice.h"
#include "UsbDescriptors.h"

#include <memory>

class UsbDeviceHandle;
class UsbHostDevice;

class USBDeviceList : public std::vector<USBDevice>
{
public:
    // Devices with the ids (-1 matches any), their strings read where the device opens.
    static USBDeviceList enumerateDevices(USBDevice::USBDeviceClass deviceClass, int vendorId,
                                          int productId);

    // A negative id matches any.
    USBDeviceList findById(int vendorId, int productId) const;
    USBDeviceList findById(int vendorId, const std::vector<int> &productIds) const;
    USBDeviceList findBySerial(const std::string &serial) const;
    USBDeviceList findByManufacturer(const std::string &manufacturer) const;
    USBDeviceList findByProduct(const std::string &product) const;

    USBDeviceList &operator+=(const USBDeviceList &other);

    // Opens the first present device with the device's ids, and its serial when it names one;
    // null when none opens. With `serial` given, it receives the device's serial (empty without one);
    // with `hostDevice` given, the device opened, for its configuration descriptors.
    static std::unique_ptr<UsbDeviceHandle> openMatching(const USBDevice &device, UsbDeviceDescriptor &descriptor,
                                                         std::string *serial = nullptr,
                                                         std::shared_ptr<UsbHostDevice> *hostDevice = nullptr);
};
