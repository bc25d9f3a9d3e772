/*
 * Turns hidapi-style writes into outputReport calls and queues input reports until the host reads
 * them, one per call.
 */
#include "EmulatedHidDevice.h"

#include <algorithm>
#include <cstring>

EmulatedHidDevice::EmulatedHidDevice(const HidDeviceInfo &info, int reportSize)
    : description(info), size(reportSize)
{
}

EmulatedHidDevice::~EmulatedHidDevice() = default;

int EmulatedHidDevice::write(const unsigned char *data, int length)
{
    // The extra byte is the report id: with 64-byte reports, up to 65 bytes are accepted.
    if (!pluggedIn || length < 1 || length > size + 1)
        return -1;
    std::vector<unsigned char> report(size, 0);
    std::memcpy(report.data(), data + 1, length - 1);
    if (!outputReport(report.data(), size))
        return -1;
    counted.countOut(length - 1);
    return length;
}

int EmulatedHidDevice::read(unsigned char *data, int length)
{
    if (!pluggedIn)
        return -1;
    if (inputs.empty())
        return 0;
    // Queued reports hold at least size bytes, so the copy stays in bounds. A shorter read still
    // consumes the whole report, and its tail is lost.
    int count = std::min<int>(length, size);
    std::memcpy(data, inputs.front().data(), count);
    inputs.pop_front();
    counted.countIn(count);
    return count;
}

void EmulatedHidDevice::inputReport(const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> report(data);
    report.resize(std::max<size_t>(size, data.size()), 0);
    inputs.push_back(report);
}
