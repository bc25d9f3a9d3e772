/*
 * Reads an entity's bytes from target memory only when asked, through the parser's space
 * functions. Number, string and bit field accesses all funnel into read and write, which add the
 * cursor to the base address and advance it. Small reads inside the entity fill a window that
 * later reads can reuse, while writes go straight to the target. The parser is a plain pointer, so
 * it must outlive the block.
 */
#include "LazyMemoryBlock.h"

#include "DebugExpressionParser.h"

#include <cstring>
#include <vector>

LazyMemoryBlock::LazyMemoryBlock(DebugExpressionParser *parser, Endian::EndianType byteOrder, int space,
                                 uint64_t baseAddress, uint32_t length)
    : parser(parser), byteOrder(byteOrder), space(space), baseAddress(baseAddress), length(length)
{
}

uint32_t LazyMemoryBlock::position()
{
    return cursor;
}

void LazyMemoryBlock::seek(uint32_t offset)
{
    cursor = offset;
}

unsigned char *LazyMemoryBlock::rewind()
{
    cursor = 0;
    return nullptr;
}

// A negative count moves back through unsigned wraparound: cursor 8 and count -4 give 4.
void LazyMemoryBlock::skip(int32_t count)
{
    cursor += static_cast<uint32_t>(count);
}

void LazyMemoryBlock::read(void *destination, uint32_t count)
{
    // The sum can wrap in 32 bits, which is why both branches below also require end >= cursor.
    const uint32_t end = cursor + count;
    auto *out = static_cast<unsigned char *>(destination);
    // Reads that touch the entity's last byte always see the target as it is now.
    if (cache && cacheStart <= cursor && cacheStart + cacheLength >= end && end >= cursor && end < length) {
        // With a window filled at 0, a 4-byte read at 1020 ends exactly at 1024 and is served
        // here; one at 1022 ends at 1026 and loads a new window starting at 1022.
        std::memcpy(out, cache.get() + (cursor - cacheStart), count);
    } else if (end < length && end >= cursor && count <= std::min(length - cursor, windowSize)) {
        // Clipped so that prefetching stays inside the entity: at cursor 4500 of 5000 bytes the
        // window is 500 bytes.
        cacheLength = std::min(length - cursor, windowSize);
        cache.reset(new unsigned char[cacheLength]());
        cacheStart = cursor;
        parser->readSpace(space, baseAddress + cursor, cacheLength, cache.get());
        std::memcpy(out, cache.get(), count);
    } else {
        // Reads that reach the entity's end, or are larger than a window, go to the target as asked.
        parser->readSpace(space, baseAddress + cursor, count, out);
    }
    cursor += count;
}

void LazyMemoryBlock::write(const void *source, uint32_t count)
{
    parser->writeSpace(space, baseAddress + cursor, count, static_cast<const unsigned char *>(source));
    cursor += count;
}

uint64_t LazyMemoryBlock::readNumber(int size)
{
    unsigned char bytes[8] = {};
    // A size outside 1 to 8 gives 0 without touching the target or moving the cursor.
    if (size <= 0 || size > 8)
        return 0;
    read(bytes, uint32_t(size));
    return Endian::unpackNumber(bytes, 0, size, byteOrder);
}

void LazyMemoryBlock::writeNumber(uint64_t value, int size)
{
    unsigned char bytes[8] = {};
    if (size <= 0 || size > 8)
        return;
    Endian::packNumber(bytes, 0, value, size, byteOrder);
    write(bytes, uint32_t(size));
}

void LazyMemoryBlock::readString(char *destination, uint32_t capacity)
{
    if (capacity == 0)
        return;
    std::memset(destination, 0, capacity);
    // The full capacity is requested whatever the length of the text; the cursor is then put back,
    // and the last byte is overwritten so the text is terminated even when no zero was read.
    read(destination, capacity);
    cursor -= capacity;
    destination[capacity - 1] = '\0';
}

uint64_t LazyMemoryBlock::readBits(uint32_t byteOffset, int unitSize, int bitOffset, int bitSize, bool dataBitOffset)
{
    if (unitSize <= 0 || unitSize > 8)
        return 0;
    // The unit is read with the bytes before it, so a non-zero byte offset works in both forms.
    const uint32_t count = byteOffset + uint32_t(unitLength(unitSize, bitOffset, dataBitOffset));
    std::vector<unsigned char> bytes(count);
    read(bytes.data(), count);
    // Only the DWARF 2 form puts the cursor back; after the other form it stands past the unit.
    if (!dataBitOffset)
        cursor -= count;
    return extractBits(bytes.data() + byteOffset, unitSize, bitOffset, bitSize, dataBitOffset, byteOrder);
}

// A read-modify-write: the bytes before the unit and the bits around the field are fetched first
// and written back with the new field.
void LazyMemoryBlock::writeBits(uint64_t value, uint32_t byteOffset, int unitSize, int bitOffset, int bitSize,
                                bool dataBitOffset)
{
    if (unitSize <= 0 || unitSize > 8)
        return;
    const uint32_t count = byteOffset + uint32_t(unitLength(unitSize, bitOffset, dataBitOffset));
    std::vector<unsigned char> bytes(count);
    read(bytes.data(), count);
    // The read advanced the cursor, so it must return before the write or the bytes would land
    // after the unit.
    cursor -= count;
    insertBits(bytes.data() + byteOffset, value, unitSize, bitOffset, bitSize, dataBitOffset, byteOrder);
    write(bytes.data(), count);
    if (!dataBitOffset)
        cursor -= count;
}
