/*
 * Moves fields between integers and packed scan buffers, one bit at a time except for aligned runs
 * in ARMD_copyBits.
 */
#include "ARMDBits.h"

#include <cstring>

void ARMD_setBits(uint8_t *buf, uint32_t value, int from, int to)
{
    const int step = to < from ? -1 : 1;
    // Both ends count: from 32 to 1 gives step -1 and 32 bits, value bit 0 at position 32.
    const int count = (to - from) * step + 1;
    for (int k = 0; k < count && k < 32; ++k)
        ARMD_putBit(buf, unsigned(from + k * step), (value >> k) & 1);
}

uint32_t ARMD_getBits(const uint8_t *buf, int from, int to)
{
    const int step = to < from ? -1 : 1;
    const int count = (to - from) * step + 1;
    uint32_t value = 0;
    // The limit of 32 keeps the shift by k within the width of value.
    for (int k = 0; k < count && k < 32; ++k)
        value |= uint32_t(ARMD_bit(buf, unsigned(from + k * step))) << k;
    return value;
}

void ARMD_fillBits(uint8_t *buf, int bit, int from, int to)
{
    for (int p = from; p <= to; ++p)
        ARMD_putBit(buf, unsigned(p), bit != 0);
}

void ARMD_copyBits(uint8_t *dst, unsigned dstPos, const uint8_t *src, unsigned srcPos,
                   unsigned count)
{
    while (count) {
        // Equal offsets reach this after a few single bits: positions 3 and 11 need five. Unequal
        // offsets go bit by bit throughout.
        if (dstPos % 8 == 0 && srcPos % 8 == 0 && count >= 8) {
            const unsigned bytes = count / 8;
            std::memmove(dst + dstPos / 8, src + srcPos / 8, bytes);
            dstPos += bytes * 8;
            srcPos += bytes * 8;
            count -= bytes * 8;
            continue;
        }
        ARMD_putBit(dst, dstPos++, ARMD_bit(src, srcPos++));
        --count;
    }
}
