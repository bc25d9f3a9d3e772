#pragma once
// A memory block holding a snapshot of an entity's bytes in a buffer of its own (registers,
// computed values, small objects); reads and writes outside the buffer do nothing.
#include "MemoryBlockInterface.h"

#include <memory>

class MemoryBlock : public MemoryBlockInterface
{
public:
    MemoryBlock(uint32_t capacity, Endian::EndianType byteOrder);

    uint32_t position() override;
    void seek(uint32_t offset) override;
    unsigned char *rewind() override;
    void skip(int32_t count) override;
    uint64_t readNumber(int size) override;
    void writeNumber(uint64_t value, int size) override;
    void read(void *destination, uint32_t count) override;
    void write(const void *source, uint32_t count) override;
    void readString(char *destination, uint32_t capacity) override;
    uint64_t readBits(uint32_t byteOffset, int unitSize, int bitOffset, int bitSize, bool dataBitOffset) override;
    void writeBits(uint64_t value, uint32_t byteOffset, int unitSize, int bitOffset, int bitSize,
                   bool dataBitOffset) override;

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
