#pragma once
// A cursor over the bytes of one program entity with typed reads and writes in the target's byte
// order; the debugger's parser keeps a stack of them while it evaluates.
#include "Endian.h"

#include <cstdint>

class MemoryBlockInterface
{
public:
    virtual ~MemoryBlockInterface();
    virtual uint32_t position() = 0;
    virtual void seek(uint32_t offset) = 0;
    // Back to offset 0; a block with a buffer of its own gives its start, others null.
    virtual unsigned char *rewind() = 0;
    virtual void skip(int32_t count) = 0;
    // 1, 2, 4 or 8 bytes at the cursor; the cursor advances.
    virtual uint64_t readNumber(int size) = 0;
    virtual void writeNumber(uint64_t value, int size) = 0;
    virtual void read(void *destination, uint32_t count) = 0;
    virtual void write(const void *source, uint32_t count) = 0;
    // A zero-terminated text at the cursor, at most capacity - 1 characters; the cursor stays.
    virtual void readString(char *destination, uint32_t capacity) = 0;
    // A bit field of the storage unit `byteOffset` bytes after the cursor. `dataBitOffset`: the bit
    // offset counts from the least significant bit, else from the most significant (DWARF 2).
    virtual uint64_t readBits(uint32_t byteOffset, int unitSize, int bitOffset, int bitSize, bool dataBitOffset) = 0;
    virtual void writeBits(uint64_t value, uint32_t byteOffset, int unitSize, int bitOffset, int bitSize,
                           bool dataBitOffset) = 0;

protected:
    // The bytes a bit field's unit covers: a negative DWARF 2 bit offset also takes the next byte.
    static int unitLength(int unitSize, int bitOffset, bool dataBitOffset);
    // Extraction and insertion on the unit's bytes, which hold unitLength bytes.
    static uint64_t extractBits(const unsigned char *unit, int unitSize, int bitOffset, int bitSize,
                                bool dataBitOffset, Endian::EndianType byteOrder);
    static void insertBits(unsigned char *unit, uint64_t value, int unitSize, int bitOffset, int bitSize,
                           bool dataBitOffset, Endian::EndianType byteOrder);
};
