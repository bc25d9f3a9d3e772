#pragma once
// The byte link of the maker's USB probe: bulk transfers of fixed-size command and reply
// packets, with transfers that report failure instead of throwing, a port reset and reads from
// the probe's auxiliary endpoint.
#include "HDataLink.h"

struct USBDevice;

class UsbBriselDataLink : public HDataLink
{
public:
    // The Blorva link for product id 6, the plain libusb link for the others; the caller owns
    // the link. The open's exceptions pass through.
    static UsbBriselDataLink *create(const USBDevice &device);

    int read(unsigned char *buffer, int length) override = 0;
    int write(const unsigned char *buffer, int length) override = 0;
    // As read and write, with -1 for every failure.
    virtual int tryRead(unsigned char *buffer, int length) = 0;
    virtual int tryWrite(const unsigned char *buffer, int length) = 0;
    // The USB result of the port reset.
    virtual int resetDevice() = 0;
    virtual int readAuxiliary(unsigned char *buffer, int length);
};
