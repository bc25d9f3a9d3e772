#pragma once
// An FTDI channel link that opens the chip itself over the USB host seam and identifies the
// chip from its device descriptor.
#include "Ftd2xxDataLink.h"
#include "USBDevice.h"

#include <memory>

class UsbDeviceHandle;

class LibusbFtd2xxDataLink : public Ftd2xxDataLink
{
public:
    // Throws HException when no matching device is attached or its interface cannot be claimed.
    LibusbFtd2xxDataLink(const USBDevice &device, int channel);
    ~LibusbFtd2xxDataLink() override;

    int write(const unsigned char *buffer, int count) override;
    int readRaw(unsigned char *buffer, int count) override;
    bool vendorRequest(unsigned char request, unsigned short value, unsigned short index) override;

private:
    void open(const USBDevice &device, int channel);

    std::unique_ptr<UsbDeviceHandle> handle;
};
