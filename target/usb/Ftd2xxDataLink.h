#pragma once
// One channel of an FTDI bridge chip spoken to with the chip's own vendor requests, whatever
// carries the transfers: channel reset and purge, latency timer, bit mode, the configuration
// EEPROM, and reads stripped of the two modem-status bytes that start every IN packet.
#include "Ftd2xxDataLinkInterface.h"

#include <array>
#include <cstdint>
#include <string>

class Ftd2xxDataLink : public Ftd2xxDataLinkInterface
{
public:
    // channel 1-3 selects interfaces B-D, anything else A.
    explicit Ftd2xxDataLink(int channel);

    int read(unsigned char *buffer, int count) override;
    // Drops what is buffered too. Throws HException when a request fails.
    void purge() override;
    void setBitMode(unsigned char mask, unsigned char mode) override;
    std::string serialNumber() override { return serial; }
    // One bulk IN transfer: the count moved (also after a time-out that moved some), else -1.
    virtual int readRaw(unsigned char *buffer, int count) = 0;
    // A vendor request without data stage to the device; true when it completed.
    virtual bool vendorRequest(unsigned char request, unsigned short value, unsigned short index) = 0;

    void setLatencyTimer(unsigned char milliseconds);
    void eraseEeprom();
    // Erases and programs all 64 words; the strings may hold 50 characters together.
    bool writeEeprom(uint16_t vendorId, uint16_t productId, uint8_t maxPower, const std::string &serial,
                     const std::string &manufacturer, const std::string &product);
    using EepromImage = std::array<uint8_t, 128>;
    static EepromImage buildEepromImage(uint16_t vendorId, uint16_t productId, uint8_t maxPower,
                                        const std::string &serial, const std::string &manufacturer,
                                        const std::string &product);
    static uint16_t eepromChecksum(const EepromImage &image);

    // The chip type from bcdDevice (8 is the FT232H); 0 until identified.
    int deviceType() const { return chipType; }
    int bufferedCount() const { return buffered; }
    int interfaceNumber() const { return interface; }
    unsigned char outEndpointAddress() const { return outEndpoint; }
    unsigned char inEndpointAddress() const { return inEndpoint; }

protected:
    // Run once the device is open.
    void resetChip();
    void identifyChip(uint16_t bcdDevice, bool hasSerialString);
    void request(unsigned char request, unsigned short value, const char *failure);

    int chipType = 0;
    int maxPacketSize = 64;
    std::string serial;
    int interface = 0, channelIndex = 1;
    unsigned char outEndpoint = 0x02, inEndpoint = 0x81;

private:
    static int putEepromString(EepromImage &image, int at, const std::string &text);

    unsigned char payload[4096];
    int buffered = 0;
    unsigned char *readPosition = payload;
};
