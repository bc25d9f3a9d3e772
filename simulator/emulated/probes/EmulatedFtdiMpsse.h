#pragma once
// An emulated FT2232H: two channels, each an MPSSE engine on its own interface and bulk
// endpoint pair, FTDI's vendor requests (reset and purge, latency timer, bit mode, EEPROM),
// and IN packets that start with the two modem-status bytes. Channel A reaches the board.
#include "EmulatedUsbDevice.h"
#include "MpsseEngine.h"

#include <array>
#include <memory>

class EmulatedFtdiMpsse : public EmulatedUsbDevice
{
public:
    enum : uint16_t { vendor = 0x0403, product = 0x6010 };
    // channelB may be null: its pins are not connected. Not high-speed, it is an FT2232D: 64-byte
    // packets and the 6 MHz clock base.
    EmulatedFtdiMpsse(EmulatedDebugConnector *channelA, EmulatedDebugConnector *channelB = nullptr,
                      const MpsseEngine::Wiring &wiring = MpsseEngine::Wiring(),
                      const std::string &serial = "FT000001", bool highSpeed = true);

    MpsseEngine &channel(int index) { return *engines[index]; }
    uint8_t latencyTimer(int index) const { return latency[index]; }
    uint16_t bitMode(int index) const { return modes[index]; }
    const std::array<uint16_t, 64> &eeprom() const { return eepromWords; }

protected:
    bool receive(uint8_t endpoint, const unsigned char *data, int length) override;
    void beforeIn(uint8_t endpoint) override;
    int control(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                unsigned char *data, uint16_t length) override;

private:
    int channelOfEndpoint(uint8_t endpoint) const;

    uint16_t packetSize;
    std::array<std::unique_ptr<MpsseEngine>, 2> engines;
    std::array<uint8_t, 2> latency{{16, 16}};
    std::array<uint16_t, 2> modes{{0, 0}};
    std::array<uint16_t, 64> eepromWords{};
};
