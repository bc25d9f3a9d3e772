#pragma once
// Packed scan buffers: scan bit p lies in byte p / 8 under the mask 0x80 >> (p % 8), so the first
// bit shifted is the most significant bit of byte 0. The debug interfaces and the JTAG script
// functions build and take apart scans with these helpers.
#include <cstdint>

inline bool ARMD_bit(const uint8_t *buf, unsigned p) { return buf[p / 8] & (0x80 >> (p % 8)); }
inline void ARMD_putBit(uint8_t *buf, unsigned p, bool bit)
{
    if (bit)
        buf[p / 8] |= uint8_t(0x80 >> (p % 8));
    else
        buf[p / 8] &= uint8_t(~(0x80 >> (p % 8)));
}

// Value bit 0 goes to position from, bit 1 to the next position towards to (upwards, or
// downwards when to < from), up to position to. Other positions keep their bits.
void ARMD_setBits(uint8_t *buf, uint32_t value, int from, int to);
// The inverse: value bit k from position from + k (from - k when to < from); at most 32 bits.
uint32_t ARMD_getBits(const uint8_t *buf, int from, int to);
// Sets (bit != 0) or clears positions from to to; nothing when to < from.
void ARMD_fillBits(uint8_t *buf, int bit, int from, int to);
// Copies count positions, whole bytes at a time where both sides are byte-aligned.
void ARMD_copyBits(uint8_t *dst, unsigned dstPos, const uint8_t *src, unsigned srcPos,
                   unsigned count);
