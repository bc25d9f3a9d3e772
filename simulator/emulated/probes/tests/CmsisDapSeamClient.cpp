/*
 * Drives a probe by whole packets over one of two transports. A factory fills either the HID
 * device or the USB handle, and later calls test the HID pointer to choose the path. The exchange
 * method waits for a response only after the request went out completely, so a refused packet and
 * a missing response both come back as an empty vector.
 */
#include "CmsisDapSeamClient.h"

#include "HException.h"
#include "HidHost.h"
#include "UsbDeviceHandle.h"
#include "UsbHost.h"

// Defined here because the header only forward-declares the two handle types, and their unique_ptr
// members need complete types to be destroyed.
CmsisDapSeamClient::CmsisDapSeamClient() = default;
CmsisDapSeamClient::~CmsisDapSeamClient() = default;

std::unique_ptr<CmsisDapSeamClient> CmsisDapSeamClient::overHid(uint16_t vendorId, uint16_t productId)
{
    std::unique_ptr<CmsisDapSeamClient> client(new CmsisDapSeamClient());
    client->hid = HidHost::current().open(vendorId, productId, nullptr);
    if (!client->hid)
        throw HException("no HID probe with the ids");
    return client;
}

std::unique_ptr<CmsisDapSeamClient> CmsisDapSeamClient::overBulk(uint16_t vendorId, uint16_t productId,
                                                                 uint8_t outEndpoint, uint8_t inEndpoint)
{
    std::unique_ptr<CmsisDapSeamClient> client(new CmsisDapSeamClient());
    for (const std::shared_ptr<UsbHostDevice> &device : UsbHost::current().devices()) {
        UsbDeviceDescriptor descriptor;
        // A device whose descriptor cannot be read is passed over, and the first one with both ids
        // ends the search.
        if (device->deviceDescriptor(descriptor) == UsbSuccess && descriptor.vendorId == vendorId
            && descriptor.productId == productId) {
            client->usb = device->open();
            break;
        }
    }
    if (!client->usb || client->usb->claimInterface(0) != UsbSuccess)
        throw HException("no bulk probe with the ids");
    client->outEndpoint = outEndpoint;
    client->inEndpoint = inEndpoint;
    return client;
}

bool CmsisDapSeamClient::send(const std::vector<uint8_t> &packet)
{
    if (hid) {
        // The leading zero is the HID report id, so a 3-byte packet is written as 4 bytes and the
        // result is compared with 4.
        std::vector<unsigned char> report(1, 0);
        report.insert(report.end(), packet.begin(), packet.end());
        return hid->write(report.data(), int(report.size())) == int(report.size());
    }
    int sent = 0;
    std::vector<unsigned char> data(packet);
    return usb->bulkTransfer(outEndpoint, data.data(), int(data.size()), &sent, 1000) == UsbSuccess
        && sent == int(data.size());
}

std::vector<uint8_t> CmsisDapSeamClient::receive()
{
    std::vector<unsigned char> data(1024);
    int count = 0;
    if (hid)
        count = hid->readTimeout(data.data(), int(data.size()), 1000);
    else if (usb->bulkTransfer(inEndpoint, data.data(), int(data.size()), &count, 1000) != UsbSuccess)
        count = 0;
    // A count of zero or less gives an empty vector; a negative one must not reach resize, where
    // it would turn into a huge size.
    data.resize(count > 0 ? count : 0);
    return data;
}

std::vector<uint8_t> CmsisDapSeamClient::exchange(const std::vector<uint8_t> &packet)
{
    return send(packet) ? receive() : std::vector<uint8_t>();
}
