#pragma once
// An FTDI channel link carried by the generic USB bulk link; the chip stays unidentified (its
// packets taken as 64 bytes) and its serial unread.
#include "Ftd2xxDataLink.h"
#include "USBDevice.h"

#include <memory>

class USBDataLink;

class USBFtd2xxDataLink : public Ftd2xxDataLink
{
public:
    // Throws the HException of the USB link when the device cannot be opened.
    USBFtd2xxDataLink(const USBDevice &device, int channel);
    ~USBFtd2xxDataLink() override;

    int write(const unsigned char *buffer, int count) override;
    int readRaw(unsigned char *buffer, int count) override;
    bool vendorRequest(unsigned char request, unsigned short value, unsigned short index) override;

private:
    std::unique_ptr<USBDataLink> link;
};
