/*
 * Opens the FTDI chip that matches a device record, claims the channel's interface and supplies
 * the raw transfers on which the base class builds its requests and reads. The base constructor
 * picks interface and endpoints from the channel before the device is opened here.
 */
#include "LibusbFtd2xxDataLink.h"

#include "HException.h"
#include "UsbDeviceHandle.h"
#include "USBDeviceList.h"

#include <cstdio>

LibusbFtd2xxDataLink::LibusbFtd2xxDataLink(const USBDevice &device, int channel) : Ftd2xxDataLink(channel)
{
    // Must come first: the transfers go through the handle that open sets.
    open(device, channel);
    resetChip();
    setLatencyTimer(1);
}

LibusbFtd2xxDataLink::~LibusbFtd2xxDataLink()
{
    // Released while the handle is still open; the member's own destruction follows this body.
    if (handle)
        handle->releaseInterface(interface);
}

void LibusbFtd2xxDataLink::open(const USBDevice &device, int channel)
{
    UsbDeviceDescriptor chosen;
    handle = USBDeviceList::openMatching(device, chosen, &serial);
    if (!handle) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "cannot find LibUSB driver for USB device (vid=0x%04X, pid=0x%04X, serial=%s, channel=%d)",
                      device.vendorId, device.productId, device.serial.c_str(), channel);
        throw HException(text);
    }
    handle->detachKernelDriver(interface);
    // The configuration is selected before the claim, since libusb refuses to change it while an
    // interface is claimed.
    if (chosen.numConfigurations > 0)
        handle->setConfiguration(1);
    if (handle->claimInterface(interface) != UsbSuccess) {
        handle.reset();
        throw HException("cannot claim USB interface - check you have permission to access the "
                         "USB device and that the device is not in use");
    }
    // A serial index of 0 means that the descriptor names no serial string.
    identifyChip(chosen.bcdDevice, chosen.serialIndex != 0);
}

bool LibusbFtd2xxDataLink::vendorRequest(unsigned char request, unsigned short value, unsigned short index)
{
    // 0x40 is a vendor request from host to device, addressed to the device. Without a data stage
    // success is 0, so only negative results are failures.
    return handle->controlTransfer(0x40, request, value, index, nullptr, 0, 1000) >= 0;
}

int LibusbFtd2xxDataLink::readRaw(unsigned char *buffer, int count)
{
    int transferred = 0;
    int result = handle->bulkTransfer(inEndpoint, buffer, count, &transferred, unsigned(primaryTimeout));
    // A time-out after 10 of 64 bytes returns 10, so data already received is not lost.
    if (result == UsbSuccess || (result == UsbErrorTimeout && transferred > 0))
        return transferred;
    return -1;
}

int LibusbFtd2xxDataLink::write(const unsigned char *buffer, int count)
{
    int transferred = 0;
    // The seam takes one pointer for both directions; an OUT transfer does not change the data.
    int result = handle->bulkTransfer(outEndpoint, const_cast<unsigned char *>(buffer), count,
                                      &transferred, unsigned(primaryTimeout));
    if (result == UsbSuccess || (result == UsbErrorTimeout && transferred > 0))
        return transferred;
    return -1;
}
