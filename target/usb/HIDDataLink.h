#pragma once
// A HID device as a byte link: writes are cut into output reports of the report size (report id
// 0 first) and each read returns one input report.
#include "HDataLink.h"
#include "USBDevice.h"

#include <memory>
#include <vector>

class HidDevice;

class HIDDataLink : public HDataLink
{
public:
    // Opens the first HID device with the record's ids (and its serial, when it has one);
    // throws HException "cannot open HID device" when there is none.
    HIDDataLink(const USBDevice &device, int reportSize);
    ~HIDDataLink() override;

    void setReportSize(int n);
    int reportSize() const { return size; }
    // The input reports the HID back end queues per device.
    int maxPacketCount() const { return 256; }

    // One input report, at most count bytes; 0 after the time-out, -1 on an error.
    int read(unsigned char *buffer, int count) override;
    // count when all went, a negative HID result, or -1.
    int write(const unsigned char *buffer, int count) override;

private:
    std::unique_ptr<HidDevice> device;
    int size = 0;
    std::vector<unsigned char> report;
};
