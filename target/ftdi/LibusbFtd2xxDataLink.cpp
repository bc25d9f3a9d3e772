/*
 * Drives one channel of an FTDI chip, with control transfers for set-up and bulk transfers for
 * data. The constructor must claim the interface and learn the chip type before it resets the
 * channel, because reads depend on the packet size. read() refills payload through readRaw() and
 * hands bytes out from readPosition, while write() goes straight to the endpoint and buffers
 * nothing.
 */
#include "LibusbFtd2xxDataLink.h"

#include "HException.h"
#include "UsbDeviceHandle.h"
#include "USBDeviceList.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

LibusbFtd2xxDataLink::LibusbFtd2xxDataLink(const USBDevice &device, int channel)
{
    primaryTimeout = secondaryTimeout = 1000;
    // Channel 1 gives interface 1, request index 2 and endpoints 0x04 and 0x83; channel 3 ends at
    // 0x08 and 0x87. Other values keep the member defaults of the first channel.
    if (channel >= 1 && channel <= 3) {
        interface = channel;
        channelIndex = channel + 1;
        outEndpoint = uint8_t(0x02 + 2 * channel);
        inEndpoint = uint8_t(0x81 + 2 * channel);
    }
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
    // Comes before the claim, since libusb cannot change the configuration while an interface is
    // claimed.
    if (chosen.numConfigurations > 0)
        handle->setConfiguration(1);
    if (handle->claimInterface(interface) != UsbSuccess) {
        handle.reset();
        throw HException("cannot claim USB interface - check you have permission to access the "
                         "USB device and that the device is not in use");
    }
    switch (chosen.bcdDevice) {
    // This release number alone does not settle the type: a device without a serial number string
    // is treated like release 0x0400.
    case 0x0200: chipType = chosen.serialIndex ? 2 : 1; break;
    case 0x0400: chipType = 1; break;
    case 0x0500: chipType = 4; break;
    case 0x0600: chipType = 5; break;
    case 0x0700: chipType = 6; break;
    case 0x0800: chipType = 7; break;
    case 0x0900: chipType = 8; break;
    default: chipType = 0; break;
    }
    // High-speed bulk packets hold 512 bytes, full-speed ones 64. read() finds the status bytes by
    // this size, so a wrong value would mix them into the data.
    maxPacketSize = chipType >= 6 ? 512 : 64;
    resetChip();
    // The chip holds back a partly filled packet until this timer runs out, so 1 ms keeps short
    // replies quick.
    setLatencyTimer(1);
}

LibusbFtd2xxDataLink::~LibusbFtd2xxDataLink()
{
    if (handle)
        handle->releaseInterface(interface);
}

void LibusbFtd2xxDataLink::vendorRequest(unsigned char request, unsigned short value, const char *failure)
{
    // The index word carries the channel, counted from 1, so one device-level request reaches just
    // this channel.
    if (handle->controlTransfer(0x40, request, value, uint16_t(channelIndex), nullptr, 0, 1000) < 0)
        throw HException(failure);
}

void LibusbFtd2xxDataLink::resetChip()
{
    vendorRequest(0x00, 0, "cannot reset FTDI device");
    vendorRequest(0x00, 2, "cannot purge TX");
    vendorRequest(0x00, 1, "cannot purge RX");
    payload.clear();
    readPosition = 0;
}

void LibusbFtd2xxDataLink::purge()
{
    vendorRequest(0x00, 1, "cannot purge RX");
    vendorRequest(0x00, 2, "cannot purge TX");
    // Bytes already stripped predate the purge too; without this the next read would hand them
    // out.
    payload.clear();
    readPosition = 0;
}

void LibusbFtd2xxDataLink::setBitMode(unsigned char mask, unsigned char mode)
{
    vendorRequest(0x0B, uint16_t(mode << 8 | mask), "cannot set bit mode");
}

void LibusbFtd2xxDataLink::setLatencyTimer(unsigned char milliseconds)
{
    vendorRequest(0x09, milliseconds, "Cannot set latency timer");
}

int LibusbFtd2xxDataLink::readRaw(unsigned char *buffer, int count)
{
    int transferred = 0;
    int result = handle->bulkTransfer(inEndpoint, buffer, count, &transferred, unsigned(primaryTimeout));
    // A time-out that still moved bytes counts as a short success. An idle chip sends its two
    // status bytes, so that gives 2 here, not -1.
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

int LibusbFtd2xxDataLink::read(unsigned char *buffer, int count)
{
    const long long started = nowMs();
    int delivered = 0;
    for (;;) {
        const size_t buffered = payload.size() - readPosition;
        if (buffered > 0) {
            const size_t n = std::min(buffered, size_t(count - delivered));
            std::memcpy(buffer + delivered, payload.data() + readPosition, n);
            readPosition += n;
            delivered += int(n);
        }
        if (delivered == count)
            return count;
        unsigned char raw[4096];
        const int got = readRaw(raw, int(sizeof raw));
        if (got < 0)
            return got;
        // Reached only when the caller still wants bytes, which means the copy above has emptied
        // payload, so nothing unread is lost.
        payload.clear();
        readPosition = 0;
        // Every packet starts with two modem-status bytes.
        for (int at = 0; at < got; at += maxPacketSize) {
            // With 64-byte packets, 70 received bytes are one packet with 62 data bytes and one
            // with 4, so 66 are kept.
            const int end = std::min(got, at + maxPacketSize);
            if (end - at > 2)
                payload.insert(payload.end(), raw + at + 2, raw + end);
        }
        // The time is checked only after a transfer without data, so a steady stream may run past
        // the time-out until count is reached.
        if (payload.empty() && nowMs() - started > (long long)primaryTimeout)
            return delivered;
    }
}
