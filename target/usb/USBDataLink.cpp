/*
 * Opens the USB device matching a record, claims one interface and then offers single bulk
 * transfers and control requests on it. Reads and writes share one helper and differ only in
 * endpoint; all transfers use the primary time-out.
 */
#include "USBDataLink.h"
#include "USBDeviceList.h"

#include "HException.h"
#include "UsbDeviceHandle.h"


USBDataLink::USBDataLink(const USBDevice &device, unsigned char outEndpoint,
                         unsigned char inEndpoint, int configuration, int interface)
    : outEndpoint(outEndpoint), inEndpoint(inEndpoint)
{
    primaryTimeout = secondaryTimeout = 1000;
    UsbDeviceDescriptor descriptor;
    handle = USBDeviceList::openMatching(device, descriptor);
    if (!handle)
        throw HException("cannot find USB device");
    // The result is ignored: libusb also reports an error when no kernel driver was bound. The
    // claim below decides whether the interface is usable.
    handle->detachKernelDriver(interface);
    // Set before claiming, because libusb rejects the change once an interface is claimed.
    if (configuration >= 0)
        handle->setConfiguration(configuration);
    if (handle->claimInterface(interface) != UsbSuccess) {
        handle.reset();
        throw HException("cannot claim USB interface - check you have permission to access the "
                         "USB device and that the device is not in use");
    }
}

USBDataLink::~USBDataLink() = default;

int USBDataLink::bulk(unsigned char endpoint, unsigned char *buffer, int count)
{
    int transferred = 0;
    int result = handle->bulkTransfer(endpoint, buffer, count, &transferred,
                                      unsigned(primaryTimeout));
    // A time-out counts as success if something moved: 20 of 64 bytes gives 20, none gives -1.
    if (result == UsbSuccess || (result == UsbErrorTimeout && transferred > 0))
        return transferred;
    return -1;
}

int USBDataLink::read(unsigned char *buffer, int count)
{
    return bulk(inEndpoint, buffer, count);
}

int USBDataLink::write(const unsigned char *buffer, int count)
{
    // The transfer does not change the data; the seam only takes one pointer for both ways.
    return bulk(outEndpoint, const_cast<unsigned char *>(buffer), count);
}

bool USBDataLink::controlTransfer(RequestType type, RequestRecipient recipient,
                                  Direction direction, unsigned char request, unsigned short value,
                                  unsigned short index, unsigned char *data, unsigned short length)
{
    // The three enums occupy separate bits of the request type: Vendor, Device and DeviceToHost
    // combine to 0xC0.
    int result = handle->controlTransfer(uint8_t(type | recipient | direction), request, value,
                                         index, data, length, unsigned(primaryTimeout));
    // A short data stage is a failure too: 5 bytes for a length of 8 gives false.
    return result >= 0 && result == length;
}
