/*
 * Keeps one bit per slot, eight to a byte with the lowest slot in the lowest bit; until init sets
 * a slot count, isMarked answers false and markRange returns 0 without touching the buffer.
 */
#include "SlotBitmap.h"

#include <algorithm>
#include <cstring>

void SlotBitmap::init(uint32_t baseAddress, uint32_t size, uint32_t count)
{
    base = baseAddress;
    slotSize = size;
    slotCount = count;
    byteLength = count / 8 + 1;
    bits.reset(byteLength);
    clear();
}

void SlotBitmap::clear()
{
    if (bits.data())
        std::memset(bits.data(), 0, byteLength);
}

bool SlotBitmap::isMarked(uint32_t slot) const
{
    return slot < slotCount && (bits.data()[slot / 8] >> (slot % 8) & 1);
}

uint32_t SlotBitmap::markRange(uint32_t start, uint32_t length)
{
    if (length == 0 || slotSize == 0 || slotCount == 0)
        return 0;
    // In 64 bits, so that ranges and slots reaching the top of the address space do not wrap.
    const uint64_t first = start, last = uint64_t(start) + length - 1;
    const uint64_t end = uint64_t(base) + uint64_t(slotCount) * slotSize - 1;
    if (last < base || first > end)
        return 0;
    // With base 0x1000, four slots of 0x100 and 0x20 bytes from 0x10F0, last is 0x110F, so slots 0
    // and 1 are marked and the result is 2; repeating the call returns 0. A range starting below
    // base begins at slot 0, since the subtraction would wrap.
    const uint64_t firstSlot = first < base ? 0 : (first - base) / slotSize;
    const uint64_t lastSlot = std::min<uint64_t>((last - base) / slotSize, slotCount - 1);
    uint32_t marked = 0;
    for (uint64_t slot = firstSlot; slot <= lastSlot; ++slot) {
        unsigned char &byte = bits.data()[slot / 8];
        const unsigned char bit = 1u << (slot % 8);
        if (!(byte & bit)) {
            byte |= bit;
            ++marked;
        }
    }
    return marked;
}
