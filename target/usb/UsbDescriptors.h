#pragma once
// The USB descriptors and result codes that the USB host seam reports, independent of the
// library that talks to the hardware, so device models and drivers share one vocabulary.
#include <cstdint>
#include <string>
#include <vector>

// Results of the seam's operations; the values are libusb's, so the real host passes them on.
enum UsbResult {
    UsbSuccess = 0,
    UsbErrorIo = -1,
    UsbErrorInvalidParam = -2,
    UsbErrorAccess = -3,
    UsbErrorNoDevice = -4,
    UsbErrorNotFound = -5,
    UsbErrorBusy = -6,
    UsbErrorTimeout = -7,
    UsbErrorOverflow = -8,
    UsbErrorPipe = -9,
    UsbErrorNotSupported = -12,
    UsbErrorOther = -99
};

struct UsbDeviceDescriptor
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t bcdDevice = 0;
    uint8_t deviceClass = 0;
    uint8_t manufacturerIndex = 0;
    uint8_t productIndex = 0;
    uint8_t serialIndex = 0;
    uint8_t numConfigurations = 0;
};

struct UsbEndpointDescriptor
{
    uint8_t address = 0;      // bit 7 set for IN
    uint8_t attributes = 0;   // bits 1-0: 0 control, 1 isochronous, 2 bulk, 3 interrupt
    uint16_t maxPacketSize = 0;
    uint8_t interval = 0;
};

// One alternate setting of an interface.
struct UsbInterfaceDescriptor
{
    uint8_t number = 0;
    uint8_t alternateSetting = 0;
    uint8_t interfaceClass = 0;
    uint8_t subClass = 0;
    uint8_t protocol = 0;
    uint8_t nameIndex = 0;
    std::vector<UsbEndpointDescriptor> endpoints;
};

struct UsbConfigDescriptor
{
    uint8_t configurationValue = 0;
    uint8_t nameIndex = 0;
    // Per interface, its alternate settings in descriptor order.
    std::vector<std::vector<UsbInterfaceDescriptor>> interfaces;
};

// Request-type bits of a control transfer.
enum UsbRequestTypeBits : uint8_t {
    UsbDirectionOut = 0x00,
    UsbDirectionIn = 0x80,
    UsbRequestStandard = 0x00,
    UsbRequestClass = 0x20,
    UsbRequestVendor = 0x40,
    UsbRecipientDevice = 0x00,
    UsbRecipientInterface = 0x01,
    UsbRecipientEndpoint = 0x02
};
