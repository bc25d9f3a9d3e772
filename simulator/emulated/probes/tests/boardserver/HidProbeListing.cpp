/*
 * Builds the descriptors and strings under which a HID probe appears on the emulated USB bus.
 */
#include "HidProbeListing.h"

#include <string>

namespace {

// Cuts each character down to a char, so only ASCII text comes through unchanged.
std::string narrow(const std::wstring &text)
{
    return std::string(text.begin(), text.end());
}

std::vector<UsbConfigDescriptor> hidConfiguration()
{
    UsbInterfaceDescriptor hid;
    hid.interfaceClass = 3;
    constexpr uint8_t interrupt = 3;
    // Bit 7 of the address gives the direction: 0x01 is out, 0x81 is in.
    hid.endpoints = {{0x01, interrupt, 64, 1}, {0x81, interrupt, 64, 1}};
    return EmulatedUsbDevice::oneConfiguration({hid});
}

} // namespace

HidProbeListing::HidProbeListing(const HidDeviceInfo &info, const std::string &serial)
    : EmulatedUsbDevice(describe(info.vendorId, info.productId, info.releaseNumber), hidConfiguration(),
                        {{1, narrow(info.manufacturer)}, {2, narrow(info.product)}, {3, serial}}, {1})
{
}

bool HidProbeListing::receive(uint8_t, const unsigned char *, int) { return false; }
