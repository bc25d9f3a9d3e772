#pragma once
// The generic bulk link to a USB device: one bulk transfer per read or write on the endpoints
// given, plus vendor control requests. The device is reopened by the record's ids and serial.
#include "HDataLink.h"
#include "USBDevice.h"

#include <memory>

class UsbDeviceHandle;

class USBDataLink : public HDataLink
{
public:
    enum RequestType : uint8_t { Standard = 0x00, Class = 0x20, Vendor = 0x40 };
    enum RequestRecipient : uint8_t { Device = 0x00, Interface = 0x01, Endpoint = 0x02 };
    enum Direction : uint8_t { HostToDevice = 0x00, DeviceToHost = 0x80 };

    // A negative configuration keeps the device's; throws HException when the device is
    // absent or the interface cannot be claimed.
    USBDataLink(const USBDevice &device, unsigned char outEndpoint, unsigned char inEndpoint,
                int configuration, int interface);
    ~USBDataLink() override;

    // The count moved, also after a time-out that moved something; else -1. Never throws.
    int read(unsigned char *buffer, int count) override;
    int write(const unsigned char *buffer, int count) override;
    // The IN endpoint later reads use (a probe's trace endpoint, say).
    void setInEndpointAddress(unsigned char address) { inEndpoint = address; }
    bool controlTransfer(RequestType type, RequestRecipient recipient, Direction direction,
                         unsigned char request, unsigned short value, unsigned short index,
                         unsigned char *data, unsigned short length);

private:
    int bulk(unsigned char endpoint, unsigned char *buffer, int count);

    std::unique_ptr<UsbDeviceHandle> handle;
    unsigned char outEndpoint, inEndpoint;
};
