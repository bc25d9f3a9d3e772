#pragma once
// An opened HID device as the HID host seam offers it: output reports out, input reports in.
// Closing the device is deleting it.
#include <string>

class HidDevice
{
public:
    virtual ~HidDevice();

    // data[0] is the report id (0 for devices without numbered reports); returns the bytes
    // taken, report id included, or -1.
    virtual int write(const unsigned char *data, int length) = 0;
    // One input report, at most length bytes, waiting at most timeoutMs (-1: no limit);
    // 0 when none arrived in time, -1 on an error.
    virtual int readTimeout(unsigned char *data, int length, int timeoutMs) = 0;
    virtual int sendFeatureReport(const unsigned char *data, int length) = 0;
    virtual int getFeatureReport(unsigned char *data, int length) = 0;
    // The text of the last failure, empty when there is none.
    virtual std::wstring error() = 0;
};
