#pragma once
// A memory block over an entity in target memory that reads on demand through its parser, keeping
// a window of at most 1024 bytes, and writes straight through: for large arrays and structures.
#include "MemoryBlockInterface.h"

#include <memory>

class DebugExpressionParser;

class LazyMemoryBlock : public MemoryBlockInterface
{
public:
    static constexpr uint32_t windowSize = 1024;

    // `space` 0 to 3 selects the parser's memory hooks; `length` is the entity's byte length.
    LazyMemoryBlock(DebugExpressionParser *parser, Endian::EndianType byteOrder, int space, uint64_t baseAddress,
                    uint32_t length);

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

private:
    DebugExpressionParser *parser;
    Endian::EndianType byteOrder;
    int space;
    uint64_t baseAddress;
    uint32_t length;
    uint32_t cursor = 0;
    std::unique_ptr<unsigned char[]> cache;
    uint32_t cacheStart = 0;
    uint32_t cacheLength = 0;
};
