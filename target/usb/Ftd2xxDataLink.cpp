/*
 * Drives an FTDI chip through vendor requests and turns its incoming packets into a plain byte
 * stream. identifyChip picks the packet size by which read cuts raw blocks, and read keeps payload
 * it could not deliver in buffered and readPosition for the next call. Control settings go through
 * request, which throws when the device refuses. For the EEPROM a complete image with checksum is
 * built in memory first, then the old content is erased and the image written word by word.
 */
#include "Ftd2xxDataLink.h"

#include "HException.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

long long nowMs()
{
    // The steady clock does not jump when the system time is set, so timeouts measured with it
    // hold.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Characters of all three strings together. At the limit they take 50 * 2 + 3 * 2 = 106 bytes from
// offset 20 and end at 126, just where the checksum begins.
constexpr int eepromStringLimit = 50;

} // namespace

Ftd2xxDataLink::Ftd2xxDataLink(int channel)
{
    primaryTimeout = secondaryTimeout = 1000;
    if (channel >= 1 && channel <= 3) {
        // Channel 2, for example, gives channelIndex 3 and the endpoints 0x06 out and 0x85 in; a
        // channel outside 1 to 3 leaves the members' initial values.
        interface = channel;
        channelIndex = channel + 1;
        outEndpoint = uint8_t(0x02 + 2 * channel);
        inEndpoint = uint8_t(0x81 + 2 * channel);
    }
}

void Ftd2xxDataLink::request(unsigned char code, unsigned short value, const char *failure)
{
    if (!vendorRequest(code, value, uint16_t(channelIndex)))
        throw HException(failure);
}

void Ftd2xxDataLink::identifyChip(uint16_t bcdDevice, bool hasSerialString)
{
    switch (bcdDevice) {
    // Two chip types report this release number, and the serial string tells them apart.
    case 0x0200: chipType = hasSerialString ? 2 : 1; break;
    case 0x0400: chipType = 1; break;
    case 0x0500: chipType = 4; break;
    case 0x0600: chipType = 5; break;
    case 0x0700: chipType = 6; break;
    case 0x0800: chipType = 7; break;
    case 0x0900: chipType = 8; break;
    default: chipType = 0; break;
    }
    maxPacketSize = chipType >= 6 ? 512 : 64;
}

void Ftd2xxDataLink::resetChip()
{
    request(0x00, 0, "cannot reset FTDI device");
    unsigned char scratch[2];
    read(scratch, 2);
    request(0x00, 2, "cannot purge TX");
    request(0x00, 1, "cannot purge RX");
    // The FT232H has no use for the flush of zeros the older chips want after a reset.
    if (chipType != 8) {
        const unsigned char zeros[64] = {};
        write(zeros, 64);
        write(zeros, 64);
    }
}

void Ftd2xxDataLink::purge()
{
    request(0x00, 1, "cannot purge RX");
    request(0x00, 2, "cannot purge TX");
    // Payload already fetched to the host has to go as well, or the next read would return bytes
    // from before the purge.
    buffered = 0;
}

void Ftd2xxDataLink::setBitMode(unsigned char mask, unsigned char mode)
{
    // Mode in the high byte, pin mask in the low one: mode 0x02 with mask 0x0B gives 0x020B.
    request(0x0B, uint16_t(mode << 8 | mask), "cannot set bit mode");
}

void Ftd2xxDataLink::setLatencyTimer(unsigned char milliseconds)
{
    request(0x09, milliseconds, "Cannot set latency timer");
}

// Returns count once that many bytes are there, fewer after a timeout, or the negative result of a
// failed raw read. Leftovers of the previous call are delivered first, so a small request may not
// touch the device at all.
int Ftd2xxDataLink::read(unsigned char *buffer, int count)
{
    const long long started = nowMs();
    int delivered = 0;
    for (;;) {
        if (buffered > 0) {
            const int n = std::min(buffered, count - delivered);
            std::memcpy(buffer + delivered, readPosition, size_t(n));
            readPosition += n;
            buffered -= n;
            delivered += n;
        }
        if (delivered == count)
            return count;
        unsigned char raw[4096];
        const int got = readRaw(raw, int(sizeof raw));
        if (got < 0)
            return got;
        // Every packet starts with two modem-status bytes.
        int total = 0;
        // The status bytes recur in each packet, not once per block: with 512-byte packets, 514
        // raw bytes yield 510 of payload, and the second packet, holding status only, adds
        // nothing.
        for (int at = 0; at < got; at += maxPacketSize) {
            const int end = std::min(got, at + maxPacketSize);
            if (end - at > 2) {
                std::memcpy(payload + total, raw + at + 2, size_t(end - at - 2));
                total += end - at - 2;
            }
        }
        buffered = total;
        readPosition = payload;
        // An idle chip still sends status-only packets, so the test is for missing payload, not
        // for an empty raw read. While payload keeps coming, the call may run longer than
        // primaryTimeout.
        if (total == 0 && nowMs() - started > (long long)primaryTimeout)
            return delivered;
    }
}

void Ftd2xxDataLink::eraseEeprom()
{
    if (!vendorRequest(0x92, 0, 1))
        throw HException("Cannot erase EEPROM");
}

int Ftd2xxDataLink::putEepromString(EepromImage &image, int at, const std::string &text)
{
    // Laid out as a USB string descriptor: total length, type 3, then two bytes per character.
    // "AB" becomes 06 03 41 00 42 00 and returns 6.
    const int length = int(text.size()) * 2 + 2;
    image[size_t(at)] = uint8_t(length);
    image[size_t(at) + 1] = 0x03;
    for (size_t i = 0; i < text.size(); ++i) {
        image[size_t(at) + 2 + 2 * i] = uint8_t(text[i]);
        image[size_t(at) + 3 + 2 * i] = 0;
    }
    return length;
}

Ftd2xxDataLink::EepromImage Ftd2xxDataLink::buildEepromImage(uint16_t vendorId, uint16_t productId,
                                                             uint8_t maxPower, const std::string &serial,
                                                             const std::string &manufacturer,
                                                             const std::string &product)
{
    if (serial.size() + manufacturer.size() + product.size() > size_t(eepromStringLimit))
        throw HException("EEPROM strings too long");
    EepromImage image{};
    auto put16 = [&image](int at, uint16_t value) {
        image[size_t(at)] = uint8_t(value);
        image[size_t(at) + 1] = uint8_t(value >> 8);
    };
    put16(2, vendorId);
    put16(4, productId);
    put16(6, 0x0400);
    image[9] = maxPower;
    image[10] = 0x18;
    put16(12, 0x0200);
    int at = 20;
    int pointer = 14;
    // The pointer pairs at 14, 16 and 18 follow this order. With manufacturer "AB", byte 14 is 20
    // | 0x80 = 0x94, byte 15 is 6, and the product string starts at 26.
    for (const std::string *text : {&manufacturer, &product, &serial}) {
        const int length = putEepromString(image, at, *text);
        image[size_t(pointer)] = uint8_t(at | 0x80);
        image[size_t(pointer) + 1] = uint8_t(length);
        pointer += 2;
        at += length;
    }
    // Has to come last, since the checksum covers all words before it.
    put16(126, eepromChecksum(image));
    return image;
}

uint16_t Ftd2xxDataLink::eepromChecksum(const EepromImage &image)
{
    uint16_t sum = 0xAAAA;
    for (int word = 0; word < 63; ++word) {
        sum ^= uint16_t(image[size_t(2 * word)] | image[size_t(2 * word) + 1] << 8);
        // Rotates left by one bit, so the order of the words matters: 0xAAAA after a zero word
        // becomes 0x5555.
        sum = uint16_t(sum << 1 | sum >> 15);
    }
    return sum;
}

bool Ftd2xxDataLink::writeEeprom(uint16_t vendorId, uint16_t productId, uint8_t maxPower,
                                 const std::string &serialText, const std::string &manufacturer,
                                 const std::string &product)
{
    // Built first: strings that do not fit are refused before the EEPROM is erased.
    const EepromImage image = buildEepromImage(vendorId, productId, maxPower, serialText, manufacturer, product);
    eraseEeprom();
    // Words go out low byte first, checksum included. A refused write throws and leaves the words
    // before it in the EEPROM.
    for (int word = 0; word < 64; ++word)
        if (!vendorRequest(0x91, uint16_t(image[size_t(2 * word)] | image[size_t(2 * word) + 1] << 8),
                           uint16_t(word)))
            throw HException("EEPROM write failed");
    return true;
}
