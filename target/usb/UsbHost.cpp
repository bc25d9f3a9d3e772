#include "UsbHost.h"

#include "LibusbHost.h"
#include "UsbDeviceHandle.h"

namespace {
UsbHost *installedHost = nullptr;
}

UsbHost::~UsbHost() = default;
UsbHostDevice::~UsbHostDevice() = default;
UsbDeviceHandle::~UsbDeviceHandle() = default;

UsbHost &UsbHost::current()
{
    if (installedHost)
        return *installedHost;
    static LibusbHost libusbHost;
    return libusbHost;
}

void UsbHost::install(UsbHost *host)
{
    installedHost = host;
}
