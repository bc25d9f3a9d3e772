#pragma once
// One channel of an FTDI bridge chip as a byte link, spoken to directly over the USB host seam
// with the chip's vendor requests and bulk transfers: channel reset and purge, latency timer,
// bit mode, and reads stripped of the two modem-status bytes that start every IN packet.
#include "HDataLink.h"
#include "USBDevice.h"

#include <memory>
#include <string>
#include <vector>

class UsbDeviceHandle;

class LibusbFtd2xxDataLink : public HDataLink
{
public:
    // channel 1-3 selects interfaces B-D, anything else A. Throws HException when no matching
    // device is attached or its interface cannot be claimed.
    LibusbFtd2xxDataLink(const USBDevice &device, int channel);
    ~LibusbFtd2xxDataLink() override;

    int read(unsigned char *buffer, int count) override;
    int write(const unsigned char *buffer, int count) override;
    void purge() override;
    void setBitMode(unsigned char mask, unsigned char mode);
    void setLatencyTimer(unsigned char milliseconds);
    std::string serialNumber() const { return serial; }
    // The chip type from bcdDevice: 6, 7 and 8 are the high-speed FT2232H, FT4232H and FT232H.
    int deviceType() const { return chipType; }

private:
    int readRaw(unsigned char *buffer, int count);
    void vendorRequest(unsigned char request, unsigned short value, const char *failure);
    void resetChip();

    std::unique_ptr<UsbDeviceHandle> handle;
    int interface = 0, channelIndex = 1;
    unsigned char outEndpoint = 0x02, inEndpoint = 0x81;
    int chipType = 0;
    int maxPacketSize = 64;
    std::string serial;
    std::vector<unsigned char> payload;  // received and stripped, not yet handed out
    size_t readPosition = 0;
};
