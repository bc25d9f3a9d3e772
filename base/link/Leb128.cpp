#include "Leb128.h"

namespace {

// The groups of one number: its value bits (at most 64 counted), whether the last byte's sign bit
// was set, and whether bits were lost above bit 63.
struct Groups
{
    uint64_t value = 0;
    int bits = 0;
    bool negative = false;
    bool overflow = false;
};

Groups readGroups(const unsigned char **cursor, unsigned maxBytes, bool isSigned)
{
    Groups g;
    const unsigned char *p = *cursor;
    unsigned char byte = 0x80;
    for (unsigned count = 0; count < maxBytes && (byte & 0x80); ++count) {
        byte = *p++;
        const uint64_t group = byte & 0x7F;
        const int shift = count < 10 ? static_cast<int>(count) * 7 : 70;
        // Bits above bit 63 must be 0 (unsigned) or repeat bit 63 (signed), else they are lost.
        uint64_t dropped = group;
        int droppedBits = 7;
        if (shift < 64) {
            g.value |= group << shift;
            droppedBits = shift + 7 - 64;
            dropped = droppedBits > 0 ? group >> (64 - shift) : 0;
        }
        const bool top = isSigned && (g.value >> 63);
        if (droppedBits > 0 && dropped != (top ? (uint64_t(1) << droppedBits) - 1 : 0))
            g.overflow = true;
        g.bits = shift + 7 < 64 ? shift + 7 : 64;
        g.negative = (byte & 0x40) != 0;
    }
    *cursor = p;
    return g;
}

void report(bool *overflow, bool value)
{
    if (overflow)
        *overflow = value;
}

} // namespace

uint64_t decodeULEB128(const unsigned char **cursor, int maxBytes, bool *overflow)
{
    const Groups g = readGroups(cursor, maxBytes > 0 ? static_cast<unsigned>(maxBytes) : 0, false);
    report(overflow, g.overflow);
    return g.value;
}

int64_t decodeSLEB128(const unsigned char **cursor, unsigned maxBytes, bool *overflow)
{
    Groups g = readGroups(cursor, maxBytes, true);
    if (g.negative && g.bits < 64)
        g.value |= ~uint64_t(0) << g.bits;
    report(overflow, g.overflow);
    return static_cast<int64_t>(g.value);
}

int encodeULEB128(uint64_t value, unsigned char *out)
{
    int count = 0;
    while (value >= 0x80) {
        out[count++] = static_cast<unsigned char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out[count++] = static_cast<unsigned char>(value);
    return count;
}
