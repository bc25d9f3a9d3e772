/*
 * Splits a byte stream into packets and turns them into trace items and timestamps. In decode(), a
 * packet cut off by the end of the input is not lost: its reader hands back the bytes it took,
 * decode() pushes the header back as well, and the next call starts the packet again. The page and
 * the timestamp carry over from packet to packet, so the stream has to be decoded in order.
 * decodeSoftwareTrace() is a simpler reader with its own timestamp sum, and it ignores the page.
 */
#include "ARMITMDecoder.h"

namespace {

int payloadBytes(int sizeCode)
{
    return sizeCode == 3 ? 4 : sizeCode;
}

uint64_t replaceBits(uint64_t value, int low, int bits, uint64_t field)
{
    // Surplus bits of field are masked off, so callers may pass a byte with its continuation flag:
    // 0x81 put into the seven bits from bit 7 of 0x3FFF gives 0xFF.
    const uint64_t mask = ((uint64_t(1) << bits) - 1) << low;
    return (value & ~mask) | ((field << low) & mask);
}

} // namespace

ARMITMDecoder::~ARMITMDecoder() = default;

void ARMITMDecoder::handBack(const uint8_t *bytes, int count)
{
    // Last byte first, so that a source returning the latest pushed byte first delivers them in
    // their old order.
    while (count > 0)
        pushBackByte(bytes[--count]);
}

// The lowest byte comes first: 0x34, 0x12 gives 0x1234. The count must not exceed four. On failure
// value holds a partial result that must not be used.
bool ARMITMDecoder::readBytes(int count, uint32_t &value)
{
    uint8_t bytes[4];
    value = 0;
    for (int k = 0; k < count; ++k) {
        if (!nextByte(bytes[k])) {
            handBack(bytes, k);
            return false;
        }
        value |= uint32_t(bytes[k]) << (8 * k);
    }
    return true;
}

bool ARMITMDecoder::read16(uint32_t &value)
{
    return readBytes(2, value);
}

bool ARMITMDecoder::read32(uint32_t &value)
{
    return readBytes(4, value);
}

bool ARMITMDecoder::readPayload(int sizeCode, uint32_t &value)
{
    return readBytes(payloadBytes(sizeCode), value);
}

// Stops at a byte with bit 7 clear or at the limit, so the last byte of a full-length field may
// have bit 7 set. The flags stay in the bytes, and callers mask them.
bool ARMITMDecoder::readContinued(int limit, uint8_t *bytes, int &count)
{
    count = 0;
    while (count < limit) {
        if (!nextByte(bytes[count])) {
            handBack(bytes, count);
            return false;
        }
        if (!(bytes[count++] & 0x80))
            break;
    }
    return true;
}

bool ARMITMDecoder::readLocalTimestamp()
{
    uint8_t bytes[4];
    int count;
    if (!readContinued(4, bytes, count))
        return false;
    uint64_t delta = 0;
    // Seven bits per byte, lowest first: 0x85, 0x02 gives 5 + 2 * 128 = 261.
    for (int k = 0; k < count; ++k)
        delta |= uint64_t(bytes[k] & 0x7F) << (7 * k);
    timestamp += delta;
    return true;
}

bool ARMITMDecoder::readGlobalTimestamp1(bool &wrap)
{
    uint8_t bytes[4];
    int count;
    if (!readContinued(4, bytes, count))
        return false;
    uint64_t value = timestamp;
    wrap = false;
    for (int k = 0; k < count; ++k) {
        if (k < 3) {
            value = replaceBits(value, 7 * k, 7, bytes[k]);
        } else {
            // The fourth byte holds bits 21 to 25 and, in its bit 6, the wrap flag: the bits from
            // 26 up have changed too, so decode() does not publish the timestamp yet.
            value = replaceBits(value, 21, 5, bytes[k]);
            wrap = bytes[k] & 0x40;
        }
    }
    timestamp = value;
    return true;
}

bool ARMITMDecoder::readGlobalTimestamp2()
{
    uint8_t bytes[6];
    int count;
    if (!readContinued(6, bytes, count))
        return false;
    uint64_t value = timestamp;
    // Continues at bit 26. A four-byte packet ends at bit 47, so its last byte supplies one bit;
    // in a longer one the fourth byte supplies bits 47 to 53, and a sixth ends at bit 63.
    for (int k = 0; k < count; ++k) {
        if (k < 3)
            value = replaceBits(value, 26 + 7 * k, 7, bytes[k]);
        else if (k == 3 && count == 4)
            value = replaceBits(value, 47, 1, bytes[k]);
        else if (k == 3)
            value = replaceBits(value, 47, 7, bytes[k]);
        else if (k == 4)
            value = replaceBits(value, 54, 7, bytes[k]);
        else
            value = replaceBits(value, 61, 3, bytes[k]);
    }
    timestamp = value;
    return true;
}

bool ARMITMDecoder::decodeHardwareSource(uint8_t h)
{
    const int d = h >> 3, sizeCode = h & 3;
    const int n = (h >> 4) & 3;
    uint32_t value;
    if (d == 0) {
        if (!readBytes(1, value))
            return false;
        addItem(0xFFFFFFFF, 0, value, Event);
    } else if (d == 1) {
        if (!read16(value))
            return false;
        // The number has nine bits and the function is in bits 12 and 13: 0x100F is exception 15,
        // entered. Function 0 adds no item, so slot 0 of the table only keeps the indexes aligned.
        const uint32_t number = (value & 0xFF) + 256 * ((value >> 8) & 1);
        static const TraceItemKind kinds[] = {TraceStart, ExceptionEntered, ExceptionExited,
                                              ExceptionReturned};
        const int function = (value >> 12) & 3;
        if (function != 0)
            addItem(0xFFFFFFFF, 0, number, kinds[function]);
    } else if (d == 2) {
        if (h == 0x17) {
            if (!read32(value))
                return false;
            addItem(value + 1, 0, 0, InstructionExecuted);
        } else if (h == 0x15) {
            if (!readBytes(1, value))
                return false;
            if (value != 0)
                return false;
            addItem(0xFFFFFFFF, 0, 0, Sleeping);
        }
    } else if (d >= 8 && d <= 15 && !(d & 1)) {
        if (!read32(value))
            return false;
        addItem(value + 1, 0, 0, InstructionExecuted);
    } else if (d >= 8 && d <= 15) {
        if (!read16(value))
            return false;
        // The packet brings the low half of the address and the comparator the upper half:
        // 0x20001000 and 0x1234 give 0x20001234.
        addItem((readComparator(n) & 0xFFFF0000) | value, 4, 0, DataAddress);
    } else if (d >= 16 && d <= 23) {
        if (!readPayload(sizeCode, value))
            return false;
        addItem(readComparator(n), payloadBytes(sizeCode), value, (h & 8) ? DataWrite : DataRead);
    } else {
        addItem(255, 0, h, Instrumentation);
    }
    return true;
}

bool ARMITMDecoder::decodeSource(uint8_t h)
{
    if (h & 4)
        return decodeHardwareSource(h);
    uint32_t value;
    if (!readPayload(h & 3, value))
        return false;
    // A page has 32 ports: on page 1, header 0x0B is port 33 with four bytes.
    addItem(page * 32 + (h >> 3), payloadBytes(h & 3), value, Instrumentation);
    return true;
}

void ARMITMDecoder::decode()
{
    uint8_t h;
    while (nextByte(h)) {
        bool complete = true;
        bool wrap = false;
        if (h & 3)
            complete = decodeSource(h);
        else if (h == 0x00)
            page = 0;
        else if (h >= 0x10 && h <= 0x60 && (h & 0x0F) == 0) {
            timestamp += h >> 4;
            setTimestamp(timestamp);
        } else if (h == 0x70)
            addItem(0xFFFFFFFF, 0, 0, Event);
        else if (h == 0x80) {
        } else if (h == 0x94) {
            complete = readGlobalTimestamp1(wrap);
            if (complete && !wrap)
                setTimestamp(timestamp);
        } else if (h == 0xB4) {
            complete = readGlobalTimestamp2();
            if (complete)
                setTimestamp(timestamp);
        } else if ((h & 0xCF) == 0xC0) {
            complete = readLocalTimestamp();
            if (complete)
                setTimestamp(timestamp);
        } else if ((h & 0x8F) == 0x08)
            page = (h >> 4) & 7;
        else
            addItem(255, 0, h, Instrumentation);
        if (!complete) {
            // The header goes back after its payload and is therefore read first next time. The
            // timestamp readers change timestamp only after a complete read, so the repeat adds
            // nothing twice.
            pushBackByte(h);
            return;
        }
    }
}

void ARMITMDecoder::decodeSoftwareTrace()
{
    uint64_t sum = 0;
    uint8_t h;
    while (nextByte(h)) {
        if ((h & 0x0F) != 0) {
            uint32_t value;
            if (!(h & 4) && (h & 3) && readPayload(h & 3, value))
                addItem(h >> 3, payloadBytes(h & 3), value, Instrumentation);
        } else if (h == 0x70) {
            addItem(0xFFFFFFFF, 0, 0, Event);
        } else if (h != 0x00 && h != 0x10 && h != 0x20 && h != 0x40 && h != 0x60 && h != 0x80) {
            uint8_t byte;
            // Up to four bytes of seven bits each, lowest first, are added to the sum, which
            // starts at 0 in each call.
            for (int k = 0; k < 4 && nextByte(byte); ++k) {
                sum += uint64_t(byte & 0x7F) << (7 * k);
                if (!(byte & 0x80))
                    break;
            }
            setTimestamp(sum);
        }
    }
}
