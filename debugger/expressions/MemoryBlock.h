#pragma once
// A memory block holding a snapshot of an entity's bytes in a buffer of its own (registers,
// computed values, small objects); reads and writes outside the buffer do nothing.
#include "MemoryBlockInterface.h"

#include <memory>

class MemoryBlock : public MemoryBlockInterface
{
public:
    MemoryBlock(uint32_t capacity, Endian::EndianType byteOrder);

    MEMORY_BLOCK_OPERATIONS_OVERRIDES

    unsigned char *data() { return buffer.get(); }
    uint32_t size() const { return capacity; }

private:
    // True when `count` bytes from `offset` bytes past the cursor lie inside the buffer.
    bool fits(uint64_t offset, uint64_t count) const;

    uint32_t capacity;
    std::unique_ptr<unsigned char[]> buffer;
    // An offset rather than a pointer, so moving it past either end is harmless.
    int64_t cursor = 0;
    Endian::EndianType byteOrder;
};
