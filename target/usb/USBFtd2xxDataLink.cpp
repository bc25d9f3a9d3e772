#include "USBFtd2xxDataLink.h"

#include "USBDataLink.h"

USBFtd2xxDataLink::USBFtd2xxDataLink(const USBDevice &device, int channel)
    : Ftd2xxDataLink(channel), link(std::make_unique<USBDataLink>(device, outEndpoint, inEndpoint, 1, interface))
{
    resetChip();
    setLatencyTimer(1);
}

USBFtd2xxDataLink::~USBFtd2xxDataLink() = default;

int USBFtd2xxDataLink::write(const unsigned char *buffer, int count)
{
    link->primaryTimeout = primaryTimeout;
    return link->write(buffer, count);
}

int USBFtd2xxDataLink::readRaw(unsigned char *buffer, int count)
{
    link->primaryTimeout = primaryTimeout;
    return link->read(buffer, count);
}

bool USBFtd2xxDataLink::vendorRequest(unsigned char request, unsigned short value, unsigned short index)
{
    return link->controlTransfer(USBDataLink::Vendor, USBDataLink::Device, USBDataLink::HostToDevice, request,
                                 value, index, nullptr, 0);
}
