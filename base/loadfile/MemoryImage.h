#pragma once
// The contents of a segmented memory: one byte buffer per segment, read and written at target
// addresses, with the byte order in which multi-byte values are kept.
#include "Endian.h"
#include "MemorySegment.h"

#include <memory>
#include <utility>
#include <vector>

class MemorySegmentList;

class MemoryImage
{
public:
    // One uninitialised buffer per segment of the list, in list order; names are not copied.
    MemoryImage(const MemorySegmentList &layout, Endian::EndianType order);
    MemoryImage(const MemoryImage &) = delete;
    MemoryImage &operator=(const MemoryImage &) = delete;

    // Appended as given: no sorting, no merging. Throws std::bad_alloc when no buffer of the
    // segment's size can be had.
    void addSegment(uint64_t start, uint64_t end, int access, const char *name = nullptr);
    // Marks read-write memory with 0xCD so that reads of unwritten bytes stand out.
    void fillReadWrite();

    // The buffer of the first segment holding the whole range, with `offset` set to the range's
    // place in it; null when no single segment holds it.
    unsigned char *dataAt(uint64_t address, uint64_t length, uint64_t &offset);
    bool writeByte(uint64_t address, unsigned char byte);
    bool readByte(uint64_t address, unsigned char &byte);
    bool write(uint64_t address, uint64_t length, const unsigned char *source);
    bool read(uint64_t address, uint64_t length, unsigned char *destination);
    // Numbers in the image's byte order; false, with nothing changed, unless one segment holds
    // all their bytes.
    bool peekUINT16(uint64_t address, uint16_t &value);
    bool pokeUINT16(uint64_t address, uint16_t value);
    bool peekUINT32(uint64_t address, uint32_t &value);
    bool pokeUINT32(uint64_t address, uint32_t value);
    bool peekUINT64(uint64_t address, uint64_t &value);
    bool pokeUINT64(uint64_t address, uint64_t value);

    Endian::EndianType byteOrder() const { return order; }
    int count() const { return int(parts.size()); }
    const MemorySegment &segment(int position) const { return *parts[position].first; }

private:
    bool peekNumber(uint64_t address, int width, uint64_t &value);
    bool pokeNumber(uint64_t address, int width, uint64_t value);
    template <typename T>
    bool peekTyped(uint64_t address, T &value)
    {
        uint64_t number = 0;
        if (!peekNumber(address, int(sizeof(T)), number))
            return false;
        value = T(number);
        return true;
    }

    std::vector<std::pair<std::unique_ptr<MemorySegment>, std::unique_ptr<unsigned char[]>>> parts;
    Endian::EndianType order;
};
