/*
 * Keeps the region's bytes in one vector and moves values in and out by offset, which is used as
 * an index without a check. The 16- and 32-bit accesses meet in poke and peek, where the
 * subclass's byteShift settles the byte order. Writes and fills silently do nothing while the
 * read-only flag is set; setSize replaces the storage regardless.
 */
#include "SimpleMemoryRegion.h"

#include <algorithm>
#include <cstring>

SimpleMemoryRegion::SimpleMemoryRegion(uint8_t fill, bool clearOnReset, RegionType type)
    : fillByte(fill), clearOnResetFlag(clearOnReset)
{
    // Assigned here because a base class member cannot stand in the initializer list. The ROM type
    // alone does not block writes; setReadOnly does.
    regionType = type;
}

void SimpleMemoryRegion::reset()
{
    if (clearOnResetFlag)
        clear(fillByte);
}

void SimpleMemoryRegion::clear(uint8_t fill)
{
    if (!readOnlyFlag)
        std::fill(storage.begin(), storage.end(), fill);
}

void SimpleMemoryRegion::pokeByte(uint32_t offset, uint8_t value)
{
    if (!readOnlyFlag)
        storage[offset] = value;
}

void SimpleMemoryRegion::pokeUint16(uint32_t offset, uint16_t value)
{
    poke(offset, 2, value);
}

void SimpleMemoryRegion::pokeWord(uint32_t offset, uint32_t value)
{
    poke(offset, 4, value);
}

void SimpleMemoryRegion::pokeBytes(uint32_t offset, uint32_t length, const uint8_t *bytes)
{
    if (!readOnlyFlag && length)
        std::memcpy(storage.data() + offset, bytes, length);
}

void SimpleMemoryRegion::peekBytes(uint32_t offset, uint32_t length, uint8_t *buffer)
{
    if (length)
        std::memcpy(buffer, storage.data() + offset, length);
}

void SimpleMemoryRegion::setBytes(uint32_t offset, uint32_t length, uint8_t fill)
{
    if (!readOnlyFlag && length)
        std::memset(storage.data() + offset, fill, length);
}

bool SimpleMemoryRegion::hostBytes(SimMemoryHostBytes &found)
{
    if (storage.empty())
        return false;
    // The pointer holds until setSize replaces the storage.
    found.bytes = storage.data();
    found.size = uint32_t(storage.size());
    found.writable = !readOnlyFlag;
    // The lowest byte of a 16-bit value has shift 0 in little-endian order and 8 in big-endian
    // order.
    found.littleEndian = byteShift(0, 2) == 0;
    return true;
}

void SimpleMemoryRegion::setSize(uint32_t newSize, uint8_t fill)
{
    // The swap frees the old block before the new one is allocated.
    std::vector<uint8_t>().swap(storage);
    if (newSize)
        storage.assign(newSize, fill);
}

void SimpleMemoryRegion::poke(uint32_t offset, unsigned size, uint32_t value)
{
    if (readOnlyFlag)
        return;
    // 0x1234 with size 2 is stored as 34 12 with shifts 0, 8 and as 12 34 with shifts 8, 0.
    for (unsigned i = 0; i < size; ++i)
        storage[offset + i] = uint8_t(value >> byteShift(i, size));
}

uint32_t SimpleMemoryRegion::peek(uint32_t offset, unsigned size) const
{
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value |= uint32_t(storage[offset + i]) << byteShift(i, size);
    return value;
}
