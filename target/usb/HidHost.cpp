/*
 * Hands out the installed HID host, or a hidapi host built on first use and kept until exit.
 */
#include "HidHost.h"

#include "HidapiHost.h"

namespace {
HidHost *installedHost = nullptr;
}

HidHost::~HidHost() = default;
HidDevice::~HidDevice() = default;

HidHost &HidHost::current()
{
    if (installedHost)
        return *installedHost;
    static HidapiHost hidapiHost;
    return hidapiHost;
}

void HidHost::install(HidHost *host)
{
    installedHost = host;
}
