/*
 * Presents the shared command processor as a HID device whose report size is the packet size. An
 * output report is executed at once and its responses are queued as input reports for later reads.
 */
#include "EmulatedCmsisDapHid.h"

namespace {

HidDeviceInfo describe(const EmulatedCmsisDap::Settings &settings, uint16_t vendorId, uint16_t productId)
{
    HidDeviceInfo info;
    info.path = "emulated-hid-" + settings.serial;
    info.vendorId = vendorId;
    info.productId = productId;
    // Widens byte by byte without decoding, so only ASCII text comes out as written.
    info.serial.assign(settings.serial.begin(), settings.serial.end());
    info.manufacturer.assign(settings.vendor.begin(), settings.vendor.end());
    info.product.assign(settings.product.begin(), settings.product.end());
    info.interfaceNumber = 0;
    return info;
}

} // namespace

EmulatedCmsisDap::Settings EmulatedCmsisDapHid::defaultSettings()
{
    EmulatedCmsisDap::Settings settings;
    settings.protocolVersion = "1.3.0";
    settings.packetSize = 64;
    settings.packetCount = 4;
    return settings;
}

EmulatedCmsisDapHid::EmulatedCmsisDapHid(EmulatedDebugConnector &connector,
                                         const EmulatedCmsisDap::Settings &settings,
                                         uint16_t vendorId, uint16_t productId)
    : EmulatedHidDevice(describe(settings, vendorId, productId), settings.packetSize),
      processor(connector, settings)
{
}

bool EmulatedCmsisDapHid::outputReport(const unsigned char *data, int length)
{
    // Tested before anything executes, so a refused report leaves the target untouched. The length
    // passed on is the full report size, since the base pads short writes; the processor therefore
    // sees trailing zeros after the command.
    if (pendingInputs() >= processor.settings().packetCount)
        return false;
    for (const std::vector<uint8_t> &response : processor.process(data, length))
        inputReport(response);
    return true;
}
