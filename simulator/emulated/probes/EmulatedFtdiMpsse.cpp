/*
 * Routes USB traffic of a two-channel FTDI chip to one MPSSE engine per channel. OUT data feeds
 * the engine picked by endpoint address, and the engine's replies are collected only when the host
 * polls the matching IN endpoint. Control requests pick the engine by their index field instead,
 * and they switch it on, purge it or access the EEPROM words that both channels share.
 */
#include "EmulatedFtdiMpsse.h"

namespace {

constexpr uint8_t bulk = 2;
// The endpoints of channels A and B.
constexpr uint8_t outEndpoints[2] = {0x02, 0x04};
constexpr uint8_t inEndpoints[2] = {0x81, 0x83};
// Modem status (CTS, DSR) and line status (transmitter empty) as the chip reports them.
constexpr uint8_t statusBytes[2] = {0x32, 0x60};

std::vector<UsbConfigDescriptor> ftdiConfigurations(uint16_t packetSize)
{
    UsbConfigDescriptor config;
    config.configurationValue = 1;
    for (uint8_t channel = 0; channel < 2; ++channel) {
        UsbInterfaceDescriptor interface;
        interface.number = channel;
        interface.interfaceClass = 0xFF;
        interface.subClass = 0xFF;
        interface.protocol = 0xFF;
        interface.nameIndex = 2;
        interface.endpoints = {{inEndpoints[channel], bulk, packetSize, 0},
                               {outEndpoints[channel], bulk, packetSize, 0}};
        config.interfaces.push_back({interface});
    }
    return {config};
}

} // namespace

// The device release number, 0x0700 or 0x0500, is what host drivers use to tell the two chips
// apart, so it has to agree with the packet size and clock base chosen by highSpeed.
EmulatedFtdiMpsse::EmulatedFtdiMpsse(EmulatedDebugConnector *channelA, EmulatedDebugConnector *channelB,
                                     const MpsseEngine::Wiring &wiring, const std::string &serial, bool highSpeed)
    : EmulatedUsbDevice(describe(vendor, product, highSpeed ? 0x0700 : 0x0500), ftdiConfigurations(highSpeed ? 512 : 64),
                        {{1, "FTDI"}, {2, highSpeed ? "Dual RS232-HS" : "Dual RS232"}, {3, serial}}, {1, 3}),
      packetSize(highSpeed ? 512 : 64)
{
    engines[0] = std::make_unique<MpsseEngine>(channelA, wiring, highSpeed);
    engines[1] = std::make_unique<MpsseEngine>(channelB, wiring, highSpeed);
}

int EmulatedFtdiMpsse::channelOfEndpoint(uint8_t endpoint) const
{
    for (int channel = 0; channel < 2; ++channel)
        if (endpoint == outEndpoints[channel] || endpoint == inEndpoints[channel])
            return channel;
    return -1;
}

bool EmulatedFtdiMpsse::receive(uint8_t endpoint, const unsigned char *data, int length)
{
    const int channel = channelOfEndpoint(endpoint);
    if (channel < 0)
        return false;
    engines[channel]->feed(data, length);
    return true;
}

void EmulatedFtdiMpsse::beforeIn(uint8_t endpoint)
{
    const int channel = channelOfEndpoint(endpoint);
    // An unread transfer blocks a new one; otherwise each poll would pile up more status-only
    // packets.
    if (channel < 0 || pendingIn(endpoint))
        return;
    // Every packet opens with the status bytes; with nothing to send, the latency timer
    // expires and the chip sends the status bytes alone.
    std::vector<uint8_t> transfer;
    // The host strips two bytes at every packet boundary, so the pair must recur there. With
    // 512-byte packets, 1000 reply bytes become 2 + 510 and 2 + 490, a transfer of 1004 bytes. The
    // loop stops at eight packets and leaves the rest for the next poll.
    do {
        transfer.insert(transfer.end(), statusBytes, statusBytes + 2);
        const std::vector<uint8_t> payload = engines[channel]->takeReplies(packetSize - 2);
        transfer.insert(transfer.end(), payload.begin(), payload.end());
    } while (engines[channel]->pendingReplies() && transfer.size() < 8 * packetSize);
    send(endpoint, transfer);
}

int EmulatedFtdiMpsse::control(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                               unsigned char *data, uint16_t length)
{
    // Only the low byte names the channel, because some requests carry other data in the high
    // byte. For the EEPROM requests the index is a word address, and the engine chosen here goes
    // unused.
    const int channel = (index & 0xFF) == 2 ? 1 : 0;  // index 1 (or 0) is channel A, 2 channel B
    MpsseEngine &engine = *engines[channel];
    if (requestType == 0xC0 && request == 0x90) {
        // EEPROM read: one word at the address.
        if (index >= eepromWords.size() || length < 2)
            return UsbErrorPipe;
        data[0] = uint8_t(eepromWords[index]);
        data[1] = uint8_t(eepromWords[index] >> 8);
        return 2;
    }
    // Past this point only vendor writes are served; a vendor read other than the EEPROM one
    // stalls.
    if (requestType != 0x40)
        return UsbErrorPipe;
    switch (request) {
    case 0x00:  // reset, purge RX, purge TX
        // Value 1 clears the replies, 2 the commands, and 0 both, along with the packets already
        // waiting for the host.
        if (value == 0 || value == 1)
            engine.purgeReplies();
        if (value == 0 || value == 2)
            engine.purgeCommands();
        if (value == 0)
            dropPendingIn();
        return 0;
    case 0x09:
        // Stored for latencyTimer() alone; beforeIn answers without waiting.
        latency[channel] = uint8_t(value);
        return 0;
    case 0x0B:
        modes[channel] = value;
        // The high byte is the mode and the low byte the pin direction mask: 0x020B enables the
        // engine, 0x0000 disables it.
        engine.setEnabled((value >> 8) == 0x02);
        return 0;
    case 0x91:
        if (index >= eepromWords.size())
            return UsbErrorPipe;
        eepromWords[index] = value;
        return 0;
    case 0x92:
        eepromWords.fill(0xFFFF);
        return 0;
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x06: case 0x07:
        return 0;  // modem control, flow control, baud rate, line properties, event characters
    default:
        return UsbErrorPipe;
    }
}
