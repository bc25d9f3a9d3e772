#include "UsbBriselLibusbDataLink.h"

#include "HException.h"
#include "USBDeviceList.h"
#include "UsbDeviceHandle.h"
#include "UsbHostDevice.h"

namespace {

// Class tags of the composite models, whose probe interface is not the first.
constexpr int compositeTag = 256, compositeTagAlternate = 257;

void pickEndpoints(const UsbInterfaceDescriptor &setting, UsbBriselConnection &connection)
{
    bool haveIn = false, haveOut = false;
    for (const UsbEndpointDescriptor &endpoint : setting.endpoints) {
        if ((endpoint.address & 0x80) && !haveIn) {
            connection.inEndpoint = endpoint.address;
            haveIn = true;
        } else if (!(endpoint.address & 0x80) && !haveOut) {
            connection.outEndpoint = endpoint.address;
            haveOut = true;
        }
    }
}

} // namespace

UsbBriselLibusbDataLink::UsbBriselLibusbDataLink(const USBDevice &device)
{
    setTimeouts(1000, 1000);
    opened = open(device);
    setTimeout(10000);
}

UsbBriselLibusbDataLink::~UsbBriselLibusbDataLink()
{
    if (opened->claimedInterface >= 0)
        opened->handle->releaseInterface(opened->claimedInterface);
}

std::unique_ptr<UsbBriselConnection> UsbBriselLibusbDataLink::open(const USBDevice &device)
{
    auto connection = std::make_unique<UsbBriselConnection>();
    UsbDeviceDescriptor descriptor;
    std::shared_ptr<UsbHostDevice> hostDevice;
    connection->handle = USBDeviceList::openMatching(device, descriptor, nullptr, &hostDevice);
    if (!connection->handle)
        throw HException("cannot find USB device");
    UsbDeviceHandle &handle = *connection->handle;
    UsbConfigDescriptor config;
    const int tag = int(device.deviceClass);
    if (tag == compositeTag || tag == compositeTagAlternate) {
        const int wanted = tag == compositeTag ? 2 : 0;
        connection->outEndpoint = tag == compositeTag ? 2 : 1;
        connection->auxiliaryEndpoint = 0x82;
        // Without the descriptor the endpoints cannot be known; refuse as the other models do.
        if (hostDevice->activeConfigDescriptor(config) != UsbSuccess)
            throw HException("cannot get USB descriptors");
        for (const std::vector<UsbInterfaceDescriptor> &settings : config.interfaces) {
            if (settings.empty() || settings.front().number != wanted)
                continue;
            if (handle.claimInterface(wanted) != UsbSuccess)
                throw HException("cannot claim USB interface");
            connection->claimedInterface = wanted;
            pickEndpoints(settings.front(), *connection);
            break;
        }
        return connection;
    }
    if (hostDevice->configDescriptor(0, config) != UsbSuccess)
        throw HException("cannot get USB descriptors");
    if (handle.setConfiguration(config.configurationValue) < 0)
        throw HException("cannot set USB configuration");
    if (handle.claimInterface(0) < 0)
        throw HException("cannot claim USB interface");
    connection->claimedInterface = 0;
    if (!config.interfaces.empty() && !config.interfaces.front().empty())
        pickEndpoints(config.interfaces.front().front(), *connection);
    return connection;
}

int UsbBriselLibusbDataLink::transfer(int endpoint, unsigned char *buffer, int length)
{
    int transferred = 0;
    const int result = opened->handle->bulkTransfer(uint8_t(endpoint), buffer, length, &transferred,
                                                    unsigned(primaryTimeout));
    if (result == UsbSuccess || (result == UsbErrorTimeout && transferred > 0))
        return transferred;
    return -1;
}

int UsbBriselLibusbDataLink::read(unsigned char *buffer, int length)
{
    const int count = tryRead(buffer, length);
    if (count < 0)
        throw HException("read operation failed");
    return count;
}

int UsbBriselLibusbDataLink::write(const unsigned char *buffer, int length)
{
    const int count = tryWrite(buffer, length);
    if (count < 0)
        throw HException("write operation failed");
    return count;
}

int UsbBriselLibusbDataLink::tryRead(unsigned char *buffer, int length)
{
    return transfer(opened->inEndpoint, buffer, length);
}

int UsbBriselLibusbDataLink::tryWrite(const unsigned char *buffer, int length)
{
    // The seam takes one pointer for both directions; an OUT transfer leaves the data alone.
    return transfer(opened->outEndpoint, const_cast<unsigned char *>(buffer), length);
}

int UsbBriselLibusbDataLink::resetDevice()
{
    return opened->handle->resetDevice();
}

int UsbBriselLibusbDataLink::readAuxiliary(unsigned char *buffer, int length)
{
    return transfer(opened->auxiliaryEndpoint | 0x80, buffer, length);
}
