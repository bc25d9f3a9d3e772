#include "HIDDataLink.h"

#include "HException.h"
#include "HidHost.h"

#include <algorithm>
#include <cstring>

HIDDataLink::HIDDataLink(const USBDevice &record, int reportSize)
{
    primaryTimeout = secondaryTimeout = 1000;
    std::wstring serial(record.serial.begin(), record.serial.end());
    device = HidHost::current().open(record.vendorId, record.productId,
                                     serial.empty() ? nullptr : serial.c_str());
    if (!device)
        throw HException("cannot open HID device");
    setReportSize(reportSize);
}

HIDDataLink::~HIDDataLink() = default;

void HIDDataLink::setReportSize(int n)
{
    if (n == size)
        return;
    report.assign(size_t(n) + 1, 0);
    size = n;
}

int HIDDataLink::read(unsigned char *buffer, int count)
{
    return device->readTimeout(buffer, count, int(primaryTimeout));
}

int HIDDataLink::write(const unsigned char *buffer, int count)
{
    int sent = 0;
    while (sent < count) {
        int chunk = std::min(size, count - sent);
        std::memcpy(report.data() + 1, buffer + sent, size_t(chunk));
        int result = device->write(report.data(), int(report.size()));
        if (result < 0)
            return result;
        if (result <= 1)
            return -1;
        sent += std::min(chunk, result - 1);
    }
    return count;
}
