#pragma once
// The maker probe's link over the USB host: the device is found by ids and serial, configured
// and claimed at construction; every transfer in either direction uses the read time-out.
#include "UsbBriselDataLink.h"

#include <memory>

class UsbDeviceHandle;

// The opened device and the endpoints the link's transfers use.
struct UsbBriselConnection {
    std::unique_ptr<UsbDeviceHandle> handle;
    int inEndpoint = 0x81;
    int outEndpoint = 2;
    int auxiliaryEndpoint = 0x83;
    int claimedInterface = -1;
};

class UsbBriselLibusbDataLink : public UsbBriselDataLink
{
public:
    // Throws HException "cannot find USB device" when no device matches, and the open's other
    // refusals; nothing stays open after a refusal.
    explicit UsbBriselLibusbDataLink(const USBDevice &device);
    ~UsbBriselLibusbDataLink() override;

    // read and write throw "read operation failed" / "write operation failed" when nothing moved.
    int read(unsigned char *buffer, int length) override;
    int write(const unsigned char *buffer, int length) override;
    int tryRead(unsigned char *buffer, int length) override;
    int tryWrite(const unsigned char *buffer, int length) override;
    int resetDevice() override;
    int readAuxiliary(unsigned char *buffer, int length) override;

    static std::unique_ptr<UsbBriselConnection> open(const USBDevice &device);

protected:
    UsbBriselConnection &connection() { return *opened; }

private:
    int transfer(int endpoint, unsigned char *buffer, int length);

    std::unique_ptr<UsbBriselConnection> opened;
};
