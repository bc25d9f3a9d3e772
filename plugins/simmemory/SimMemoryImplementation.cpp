/*
 * Serves each access by asking region(), and through it the subclass's findMemoryRegion, for the
 * one region that holds all of it, and then passing on the offset. Where no region fits, the
 * methods answer false and leave the caller's value or buffer as it was. readBytes alone goes on
 * to accept a range that only starts in a region. A true from a write says that a region took it;
 * whether its bytes change is the region's affair.
 */
#include "SimMemoryImplementation.h"

#include <algorithm>
#include <cstring>

bool SimMemoryImplementation::eraseBytes(uint32_t address, uint32_t length)
{
    uint32_t offset;
    MemoryRegion *found = region(address, length, offset);
    if (!found)
        return false;
    // The cut to what is left behind offset keeps the fill inside the region whatever length the
    // subclass's lookup accepts.
    found->setBytes(offset, std::min(length, found->size() - offset), 0xFF);
    return true;
}

bool SimMemoryImplementation::writeByte(uint32_t address, uint8_t value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 1, offset);
    // The poke returns nothing, so the comma supplies the true; && skips it when found is null.
    return found && (found->pokeByte(offset, value), true);
}

bool SimMemoryImplementation::writeShort(uint32_t address, uint16_t value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 2, offset);
    return found && (found->pokeUint16(offset, value), true);
}

bool SimMemoryImplementation::writeWord(uint32_t address, uint32_t value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 4, offset);
    return found && (found->pokeWord(offset, value), true);
}

bool SimMemoryImplementation::readByte(uint32_t address, uint8_t &value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 1, offset);
    return found && (value = found->peekByte(offset), true);
}

bool SimMemoryImplementation::readShort(uint32_t address, uint16_t &value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 2, offset);
    return found && (value = found->peekUint16(offset), true);
}

bool SimMemoryImplementation::readWord(uint32_t address, uint32_t &value)
{
    uint32_t offset;
    MemoryRegion *found = region(address, 4, offset);
    return found && (value = found->peekWord(offset), true);
}

bool SimMemoryImplementation::writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes)
{
    uint32_t offset;
    MemoryRegion *found = region(address, length, offset);
    return found && (found->pokeBytes(offset, length, bytes), true);
}

bool SimMemoryImplementation::readBytes(uint32_t address, uint32_t length, uint8_t *buffer)
{
    uint32_t offset;
    if (MemoryRegion *found = region(address, length, offset)) {
        found->peekBytes(offset, length, buffer);
        return true;
    }
    MemoryRegion *first = region(address, 1, offset);
    if (!first)
        return false;
    // The part beyond the region reads as the unsimulated filler.
    std::memset(buffer, 0xCD, length);
    // Copied over the filler, so this has to come second. With 0x100 bytes at address 0, reading 8
    // from 0xFC takes 4 from the region and leaves 4 filler bytes.
    first->peekBytes(offset, std::min(length, first->size() - offset), buffer);
    return true;
}
