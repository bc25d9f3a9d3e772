#include "Leb128.h"

namespace {

// The groups of one number: its value bits (at most 64 counted) and whether the last byte's sign
// bit was set.
struct Groups
{
    uint64_t value = 0;
    int bits = 0;
    bool negative = false;
};

Groups readGroups(const unsigned char **cursor, unsigned maxBytes)
{
    Groups g;
    const unsigned char *p = *cursor;
    unsigned char byte = 0x80;
    for (unsigned count = 0; count < maxBytes && (byte & 0x80); ++count) {
        byte = *p++;
        // From the eleventh byte on the shift would pass bit 63: such groups have no bits to fill.
        if (count < 10) {
            const int shift = static_cast<int>(count) * 7;
            g.value |= uint64_t(byte & 0x7F) << shift;
            g.bits = shift + 7 < 64 ? shift + 7 : 64;
        }
        g.negative = (byte & 0x40) != 0;
    }
    *cursor = p;
    return g;
}

} // namespace

uint64_t decodeULEB128(const unsigned char **cursor, int maxBytes)
{
    return readGroups(cursor, maxBytes > 0 ? static_cast<unsigned>(maxBytes) : 0).value;
}

int64_t decodeSLEB128(const unsigned char **cursor, unsigned maxBytes)
{
    Groups g = readGroups(cursor, maxBytes);
    if (g.negative && g.bits < 64)
        g.value |= ~uint64_t(0) << g.bits;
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
