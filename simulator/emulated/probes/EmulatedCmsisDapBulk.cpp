/*
 * Wraps the shared command processor in a USB device with bulk endpoints. Each OUT transfer is
 * handed to the processor whole, and whatever responses come back are queued for the IN endpoint
 * at once. SWO goes the other way round: it is fetched when the host polls its endpoint.
 */
#include "EmulatedCmsisDapBulk.h"

namespace {

constexpr uint8_t bulk = 2;

std::vector<UsbConfigDescriptor> dapConfigurations(const EmulatedCmsisDap::Settings &settings)
{
    UsbInterfaceDescriptor dap;
    dap.number = 0;
    dap.interfaceClass = 0xFF;
    // Index 4 is the string the constructor builds from the product name and " v2", so the two
    // must change together.
    dap.nameIndex = 4;
    const uint16_t size = settings.packetSize;
    dap.endpoints = {{EmulatedCmsisDapBulk::CommandOut, bulk, size, 0},
                     {EmulatedCmsisDapBulk::ResponseIn, bulk, size, 0}};
    if (settings.swoStreaming)
        dap.endpoints.push_back({EmulatedCmsisDapBulk::SwoIn, bulk, size, 0});
    UsbConfigDescriptor config;
    config.configurationValue = 1;
    config.interfaces = {{dap}};
    return {config};
}

} // namespace

EmulatedCmsisDap::Settings EmulatedCmsisDapBulk::defaultSettings()
{
    EmulatedCmsisDap::Settings settings;
    settings.packetSize = 512;
    settings.packetCount = 8;
    settings.swoStreaming = true;
    return settings;
}

EmulatedCmsisDapBulk::EmulatedCmsisDapBulk(EmulatedDebugConnector &connector,
                                           const EmulatedCmsisDap::Settings &settings,
                                           uint16_t vendorId, uint16_t productId)
    : EmulatedUsbDevice(describe(vendorId, productId, 0x0100), dapConfigurations(settings),
                        {{1, settings.vendor}, {2, settings.product}, {3, settings.serial},
                         {4, settings.product + " v2"}},
                        {1, 2}),
      processor(connector, settings)
{
}

bool EmulatedCmsisDapBulk::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    // The check precedes processing, so a refused packet has no effect on the target. One accepted
    // packet can still queue several responses, which may take the backlog past packetCount.
    if (endpoint != CommandOut || pendingIn(ResponseIn) >= processor.settings().packetCount)
        return false;
    for (const std::vector<uint8_t> &response : processor.process(data, length))
        send(ResponseIn, response);
    return true;
}

void EmulatedCmsisDapBulk::beforeIn(uint8_t endpoint)
{
    // Fetches nothing while a packet is unread, so a slow host leaves SWO in the processor's
    // buffer.
    if (endpoint == SwoIn && processor.swoStreamingActive() && !pendingIn(SwoIn)) {
        std::vector<uint8_t> bytes = processor.takeSwo(processor.settings().packetSize);
        if (!bytes.empty())
            send(SwoIn, bytes);
    }
}
