#pragma once
// Records which equal-sized slots of an address range a series of ranges has touched,
// as the sectors of a memory that must be erased before it is written.
#include "ByteArrayHolder.h"

#include <cstdint>

class SlotBitmap
{
public:
    void init(uint32_t base, uint32_t slotSize, uint32_t slotCount);
    void clear();
    bool isMarked(uint32_t slot) const;
    // Marks every slot overlapping [start, start + length - 1]; the number newly marked.
    uint32_t markRange(uint32_t start, uint32_t length);

private:
    ByteArrayHolder bits;
    uint32_t byteLength = 0;
    uint32_t base = 0;
    uint32_t slotSize = 0;
    uint32_t slotCount = 0;
};
