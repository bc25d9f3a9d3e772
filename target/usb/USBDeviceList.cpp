/*
 * Enumerates USB devices into plain records, filters such records, and finds the live device again
 * when one is to be opened or described. Records hold no handle, so each later use walks the
 * current host's devices anew: openMatching goes by ids and serial, configurations by port path.
 * Strings need an open device, while ids and port path do not.
 */
#include "USBDeviceList.h"

#include "UsbDeviceHandle.h"
#include "UsbHost.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Ports 1, 4 and 12 give "01040C". The fixed two digits keep paths unambiguous, and configurations
// compares this same form.
std::string portPathOf(UsbHostDevice &device)
{
    std::string path;
    char digits[3];
    for (uint8_t port : device.portNumbers()) {
        std::snprintf(digits, sizeof digits, "%02X", port);
        path += digits;
    }
    return path;
}

// Index 0 means that the device has no such string. That and a failed read both give an empty
// text, so callers cannot tell them apart.
std::string stringOf(UsbDeviceHandle &handle, uint8_t index)
{
    std::string text;
    if (index == 0 || handle.stringDescriptorAscii(index, text, 256) < 0)
        return std::string();
    return text;
}

// A negative id matches anything. The comparison is made as int, so -1 is not confused with the
// real id 0xFFFF.
bool idMatches(int wanted, uint16_t id)
{
    return wanted < 0 || wanted == int(id);
}

// Copies the matching records in their order and leaves the source list unchanged.
USBDeviceList select(const USBDeviceList &list, const std::function<bool(const USBDevice &)> &keep)
{
    USBDeviceList result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result), keep);
    return result;
}

} // namespace

USBDeviceList USBDeviceList::enumerateDevices(USBDevice::USBDeviceClass deviceClass, int vendorId,
                                              int productId)
{
    USBDeviceList list;
    for (const std::shared_ptr<UsbHostDevice> &device : UsbHost::current().devices()) {
        UsbDeviceDescriptor descriptor;
        if (device->deviceDescriptor(descriptor) != UsbSuccess
            || !idMatches(vendorId, descriptor.vendorId) || !idMatches(productId, descriptor.productId))
            continue;
        USBDevice record;
        record.vendorId = descriptor.vendorId;
        record.productId = descriptor.productId;
        record.deviceClass = deviceClass;
        record.portPath = portPathOf(*device);
        // A device that cannot be opened, for lack of permission say, is still listed, with its
        // strings empty. The handle closes at the end of this block, so enumeration holds no
        // device open.
        if (std::unique_ptr<UsbDeviceHandle> handle = device->open()) {
            record.serial = stringOf(*handle, descriptor.serialIndex);
            record.manufacturer = stringOf(*handle, descriptor.manufacturerIndex);
            record.product = stringOf(*handle, descriptor.productIndex);
        }
        list.push_back(record);
    }
    return list;
}

std::vector<USBConfiguration> USBDevice::configurations() const
{
    std::vector<USBConfiguration> result;
    for (const std::shared_ptr<UsbHostDevice> &device : UsbHost::current().devices()) {
        UsbDeviceDescriptor descriptor;
        // The port path alone identifies the device; ids and serial are not compared, so another
        // device now in that port would be described instead.
        if (device->deviceDescriptor(descriptor) != UsbSuccess || portPathOf(*device) != portPath)
            continue;
        // The handle is needed only for the interface names, but a device that cannot be opened is
        // skipped altogether.
        std::unique_ptr<UsbDeviceHandle> handle = device->open();
        if (!handle)
            continue;
        for (int index = 0; index < descriptor.numConfigurations; ++index) {
            UsbConfigDescriptor config;
            // An unreadable configuration is left out, so later ones move up: if index 1 of three
            // fails, index 2 becomes the second entry.
            if (device->configDescriptor(index, config) != UsbSuccess)
                continue;
            USBConfiguration configuration;
            for (const std::vector<UsbInterfaceDescriptor> &settings : config.interfaces) {
                if (settings.empty())
                    continue;
                // Only the first alternate setting is described; endpoints that appear solely in
                // others are not reported.
                const UsbInterfaceDescriptor &first = settings.front();
                USBInterface interface;
                interface.number = first.number;
                interface.interfaceClass = first.interfaceClass;
                interface.subClass = first.subClass;
                interface.protocol = first.protocol;
                interface.name = stringOf(*handle, first.nameIndex);
                // The low two bits of the attributes are the transfer type. An isochronous
                // endpoint with attributes 0x0D gives 1, its synchronisation bits being dropped.
                for (const UsbEndpointDescriptor &endpoint : first.endpoints)
                    interface.endpoints.push_back({endpoint.attributes & 3, endpoint.address,
                                                   endpoint.maxPacketSize});
                configuration.interfaces.push_back(interface);
            }
            result.push_back(configuration);
        }
    }
    return result;
}

USBDeviceList USBDeviceList::findById(int vendorId, int productId) const
{
    return select(*this, [&](const USBDevice &d) {
        return idMatches(vendorId, d.vendorId) && idMatches(productId, d.productId);
    });
}

// Only the vendor id may be negative for any; product ids are compared literally, so an empty list
// matches nothing.
USBDeviceList USBDeviceList::findById(int vendorId, const std::vector<int> &productIds) const
{
    return select(*this, [&](const USBDevice &d) {
        return idMatches(vendorId, d.vendorId)
            && std::find(productIds.begin(), productIds.end(), int(d.productId)) != productIds.end();
    });
}

// The text must match exactly, including case. An empty serial selects the records for which none
// could be read.
USBDeviceList USBDeviceList::findBySerial(const std::string &serial) const
{
    return select(*this, [&](const USBDevice &d) { return d.serial == serial; });
}

USBDeviceList USBDeviceList::findByManufacturer(const std::string &manufacturer) const
{
    return select(*this, [&](const USBDevice &d) { return d.manufacturer == manufacturer; });
}

USBDeviceList USBDeviceList::findByProduct(const std::string &product) const
{
    return select(*this, [&](const USBDevice &d) { return d.product == product; });
}

// Appends without looking for duplicates, so a device found by two searches appears twice.
USBDeviceList &USBDeviceList::operator+=(const USBDeviceList &other)
{
    insert(end(), other.begin(), other.end());
    return *this;
}

// Returns the first device that has the record's ids, opens and, if the record has a serial,
// reports the same one. With serials A1 and B2 attached and B2 wanted, the first is opened, read
// and closed again, and the second is returned. The descriptor is overwritten by each candidate,
// so it describes the opened device only when the result is not null.
std::unique_ptr<UsbDeviceHandle> USBDeviceList::openMatching(const USBDevice &device, UsbDeviceDescriptor &descriptor,
                                                             std::string *serial,
                                                             std::shared_ptr<UsbHostDevice> *hostDevice)
{
    for (const std::shared_ptr<UsbHostDevice> &candidate : UsbHost::current().devices()) {
        if (candidate->deviceDescriptor(descriptor) != UsbSuccess || descriptor.vendorId != device.vendorId
            || descriptor.productId != device.productId)
            continue;
        std::unique_ptr<UsbDeviceHandle> opened = candidate->open();
        if (!opened)
            continue;
        std::string found;
        // The serial is asked of the device only when it is compared or wanted.
        if ((serial || !device.serial.empty()) && descriptor.serialIndex != 0
            && opened->stringDescriptorAscii(descriptor.serialIndex, found, 256) < 0)
            found.clear();
        // A serial that could not be read counts as different from the wanted one. Leaving the
        // iteration closes this candidate's handle.
        if (!device.serial.empty() && found != device.serial)
            continue;
        // The optional outputs are written only for the device that is returned.
        if (serial)
            *serial = found;
        if (hostDevice)
            *hostDevice = candidate;
        return opened;
    }
    return nullptr;
}
