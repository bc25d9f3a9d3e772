#pragma once
// The base of every emulated HID probe: fixed-size output and input reports with their
// counters, as hidapi shows them to a host (report id 0 first on output).
#include "EmulatedUsbCounters.h"
#include "HidHost.h"

#include <deque>
#include <vector>

class EmulatedHidDevice
{
public:
    EmulatedHidDevice(const HidDeviceInfo &info, int reportSize);
    virtual ~EmulatedHidDevice();

    const HidDeviceInfo &info() const { return description; }
    int reportSize() const { return size; }
    void setPlugged(bool plugged) { pluggedIn = plugged; }
    bool plugged() const { return pluggedIn; }
    const EmulatedUsbCounters &counters() const { return counted; }
    void resetCounters() { counted = EmulatedUsbCounters(); }

    // hidapi's calls: data[0] is the report id; a report longer than the report size fails.
    int write(const unsigned char *data, int length);
    int read(unsigned char *data, int length);

protected:
    // One output report without its id, padded with zeros to the report size. Returning false
    // refuses it (the device is busy), which the host sees as a failed write.
    virtual bool outputReport(const unsigned char *data, int length) = 0;
    // Queues one input report; it is padded with zeros to the report size.
    void inputReport(const std::vector<uint8_t> &data);
    size_t pendingInputs() const { return inputs.size(); }

private:
    HidDeviceInfo description;
    int size;
    std::deque<std::vector<uint8_t>> inputs;
    EmulatedUsbCounters counted;
    bool pluggedIn = true;
};
