#pragma once
// The seam through which every USB probe driver reaches USB: the list of attached devices.
// The process uses libusb's default context unless a test installs a host of emulated devices.
#include "UsbHostDevice.h"

#include <memory>
#include <vector>

class UsbHost
{
public:
    virtual ~UsbHost();

    // The attached devices in the host's order; each stays valid while a caller holds it.
    virtual std::vector<std::shared_ptr<UsbHostDevice>> devices() = 0;

    // The host in use: the installed one, else the libusb host of the process.
    static UsbHost &current();
    // Installs a host in place of libusb's (null restores libusb's); the caller keeps ownership.
    static void install(UsbHost *host);
};
