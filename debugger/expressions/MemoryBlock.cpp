/*
 * Serves typed reads and writes from a private, initially zeroed buffer, without contacting the
 * target. Accesses are checked against the capacity before they touch the bytes, and a number or
 * byte transfer that does not fit leaves the cursor where it was. Whoever fills the buffer or
 * stores it back does so through the pointer from rewind or data.
 */
#include "MemoryBlock.h"

#include <cstring>

MemoryBlock::MemoryBlock(uint32_t capacity, Endian::EndianType byteOrder)
    : capacity(capacity), buffer(capacity ? new unsigned char[capacity]() : nullptr), byteOrder(byteOrder)
{
}

bool MemoryBlock::fits(uint64_t offset, uint64_t count) const
{
    // The cursor may have been moved before the start or beyond the end, and the 64-bit sum keeps
    // 32-bit offsets from wrapping. With capacity 8 and cursor 6, two bytes fit and four do not.
    return cursor >= 0 && uint64_t(cursor) + offset + count <= capacity;
}

uint32_t MemoryBlock::position()
{
    return static_cast<uint32_t>(cursor);
}

void MemoryBlock::seek(uint32_t offset)
{
    cursor = offset;
}

unsigned char *MemoryBlock::rewind()
{
    cursor = 0;
    return buffer.get();
}

void MemoryBlock::skip(int32_t count)
{
    cursor += count;
}

uint64_t MemoryBlock::readNumber(int size)
{
    if (size <= 0 || size > 8 || !fits(0, size))
        return 0;
    const uint64_t value = Endian::unpackNumber(buffer.get(), int(cursor), size, byteOrder);
    cursor += size;
    return value;
}

void MemoryBlock::writeNumber(uint64_t value, int size)
{
    if (size <= 0 || size > 8 || !fits(0, size))
        return;
    Endian::packNumber(buffer.get(), int(cursor), value, size, byteOrder);
    cursor += size;
}

void MemoryBlock::read(void *destination, uint32_t count)
{
    // A refused read leaves the destination untouched, so the caller's buffer keeps its earlier
    // contents.
    if (!fits(0, count))
        return;
    // A block of capacity 0 has a null buffer, which must not reach memcpy even for zero bytes.
    if (count)
        std::memcpy(destination, buffer.get() + cursor, count);
    cursor += count;
}

void MemoryBlock::write(const void *source, uint32_t count)
{
    if (!fits(0, count))
        return;
    if (count)
        std::memcpy(buffer.get() + cursor, source, count);
    cursor += count;
}

void MemoryBlock::readString(char *destination, uint32_t capacity)
{
    if (capacity == 0)
        return;
    destination[0] = '\0';
    if (!fits(0, 0))
        return;
    uint32_t i = 0;
    // Stops at a zero, at the end of the buffer or with one place left for the terminator:
    // capacity 4 turns "abcdef" into "abc".
    for (; i + 1 < capacity && uint64_t(cursor) + i < this->capacity; ++i) {
        destination[i] = static_cast<char>(buffer[cursor + i]);
        if (destination[i] == '\0')
            return;
    }
    destination[i] = '\0';
}

uint64_t MemoryBlock::readBits(uint32_t byteOffset, int unitSize, int bitOffset, int bitSize, bool dataBitOffset)
{
    // The check covers the extra byte of a negative DWARF 2 offset too; the cursor stays in place,
    // unlike in readNumber.
    if (unitSize <= 0 || unitSize > 8 || !fits(byteOffset, unitLength(unitSize, bitOffset, dataBitOffset)))
        return 0;
    return extractBits(buffer.get() + cursor + byteOffset, unitSize, bitOffset, bitSize, dataBitOffset, byteOrder);
}

void MemoryBlock::writeBits(uint64_t value, uint32_t byteOffset, int unitSize, int bitOffset, int bitSize,
                            bool dataBitOffset)
{
    if (unitSize <= 0 || unitSize > 8 || !fits(byteOffset, unitLength(unitSize, bitOffset, dataBitOffset)))
        return;
    insertBits(buffer.get() + cursor + byteOffset, value, unitSize, bitOffset, bitSize, dataBitOffset, byteOrder);
}
