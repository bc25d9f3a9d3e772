#pragma once
// Writes a raw binary image: bytes may come at any addresses and in any order, and `finish`
// writes one image from the lowest to the highest address written. Unwritten bytes of a touched
// 4 KiB page read 0xFF, those of an untouched page 0x00. Memory grows with the pages touched,
// not with the span.
#include "CodeBuffer.h"

#include <map>

class BinaryBuffer : public CodeBuffer
{
public:
    explicit BinaryBuffer(const std::string &fileName);

    void setAddress(uint32_t newAddress) override { address = newAddress; }
    void writeByte(unsigned char byte) override
    {
        // Runs of bytes stay on one page: only a new page takes the slow road.
        if (!lastPage || (address >> pageShift) != lastPageNumber)
            pageFor(address >> pageShift);
        cover(address, address);
        lastPage[address & (pageSize - 1)] = byte;
        ++address;
    }
    // The start address is not used; with no byte written the file stays empty.
    bool finish(uint32_t startAddress) override;

private:
    static const int pageShift = 12;
    static const uint32_t pageSize = 1u << pageShift;
    using Page = std::unique_ptr<unsigned char[]>;

    unsigned char *pageFor(uint32_t pageNumber);
    // Stands in for pages never touched.
    void writeZeros(uint64_t count);
    // Widens the written range by [first, last].
    void cover(uint32_t first, uint32_t last)
    {
        lowest = first < lowest ? first : lowest;
        highest = last > highest ? last : highest;
    }

    // Until the first byte lowest stands above highest, so that the first byte sets both.
    uint32_t lowest = UINT32_MAX;
    uint32_t highest = 0;
    std::map<uint32_t, Page> pages;
    // The page of the last byte, so that runs of bytes skip the map.
    uint32_t lastPageNumber = 0;
    unsigned char *lastPage = nullptr;
};
