/*
 * Opens a HID device through the installed host and moves bytes as reports: a read hands back one
 * input report, while a write is cut into fixed-size output reports built in one reused buffer.
 */
#include "HIDDataLink.h"

#include "HException.h"
#include "HidHost.h"

#include <algorithm>
#include <cstring>

HIDDataLink::HIDDataLink(const USBDevice &record, int reportSize)
{
    primaryTimeout = secondaryTimeout = 1000;
    // Each byte widens to one wide character as an unsigned value: a plain char would sign-extend
    // bytes above 0x7F and no device's serial would match.
    std::wstring serial;
    for (unsigned char byte : record.serial)
        serial += wchar_t(byte);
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
    // One byte more than the payload, because byte 0 stays zero as the report id.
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
        // The result counts the report id, hence the minus one, and a short last chunk must not be
        // credited with its padding: 100 bytes at size 64 go as 64 and 36.
        sent += std::min(chunk, result - 1);
    }
    return count;
}
