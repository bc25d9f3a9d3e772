#include "MemoryImage.h"

#include "MemorySegmentList.h"

#include <cstring>
#include <new>

MemoryImage::MemoryImage(const MemorySegmentList &layout, Endian::EndianType byteOrder) : order(byteOrder)
{
    for (const auto &segment : layout)
        addSegment(segment->start(), segment->end(), segment->access());
}

void MemoryImage::addSegment(uint64_t start, uint64_t end, int access, const char *name)
{
    auto segment = std::make_unique<MemorySegment>(start, end, access, name);
    // The whole 64-bit space wraps its size to 0; no buffer could hold it.
    if (segment->size() == 0)
        throw std::bad_alloc();
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[segment->size()]);
    parts.emplace_back(std::move(segment), std::move(buffer));
}

void MemoryImage::fillReadWrite()
{
    for (auto &part : parts)
        if (part.first->access() == MemorySegment::ReadWrite)
            std::memset(part.second.get(), 0xCD, part.first->size());
}

unsigned char *MemoryImage::dataAt(uint64_t address, uint64_t length, uint64_t &offset)
{
    // The last address of the range, without wrapping past the top of the address space.
    const uint64_t last = address + (length ? length - 1 : 0);
    if (last < address)
        return nullptr;
    for (auto &part : parts) {
        if (part.first->containsRange(address, last)) {
            offset = address - part.first->start();
            return part.second.get();
        }
    }
    return nullptr;
}

bool MemoryImage::writeByte(uint64_t address, unsigned char byte)
{
    return write(address, 1, &byte);
}

bool MemoryImage::readByte(uint64_t address, unsigned char &byte)
{
    return read(address, 1, &byte);
}

bool MemoryImage::write(uint64_t address, uint64_t length, const unsigned char *source)
{
    uint64_t offset = 0;
    unsigned char *buffer = dataAt(address, length, offset);
    if (!buffer)
        return false;
    std::memcpy(buffer + offset, source, length);
    return true;
}

bool MemoryImage::read(uint64_t address, uint64_t length, unsigned char *destination)
{
    uint64_t offset = 0;
    const unsigned char *buffer = dataAt(address, length, offset);
    if (!buffer)
        return false;
    std::memcpy(destination, buffer + offset, length);
    return true;
}

bool MemoryImage::peekNumber(uint64_t address, int width, uint64_t &value)
{
    uint64_t offset = 0;
    const unsigned char *buffer = dataAt(address, uint64_t(width), offset);
    if (buffer)
        value = Endian::unpackNumber(buffer + offset, 0, width, order);
    return buffer;
}

bool MemoryImage::pokeNumber(uint64_t address, int width, uint64_t value)
{
    uint64_t offset = 0;
    unsigned char *buffer = dataAt(address, uint64_t(width), offset);
    if (buffer)
        Endian::packNumber(buffer + offset, 0, value, width, order);
    return buffer;
}

bool MemoryImage::peekUINT16(uint64_t address, uint16_t &value)
{
    return peekTyped(address, value);
}

bool MemoryImage::pokeUINT16(uint64_t address, uint16_t value)
{
    return pokeNumber(address, 2, value);
}

bool MemoryImage::peekUINT32(uint64_t address, uint32_t &value)
{
    return peekTyped(address, value);
}

bool MemoryImage::pokeUINT32(uint64_t address, uint32_t value)
{
    return pokeNumber(address, 4, value);
}

bool MemoryImage::peekUINT64(uint64_t address, uint64_t &value)
{
    return peekTyped(address, value);
}

bool MemoryImage::pokeUINT64(uint64_t address, uint64_t value)
{
    return pokeNumber(address, 8, value);
}
