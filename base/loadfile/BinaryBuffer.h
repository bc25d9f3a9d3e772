#pragma once
// Writes a raw binary image: bytes may come at any addresses and in any order, and `finish`
// writes one image from the lowest to the highest address written, every gap filled with the
// same byte. Memory grows with the 4 KiB pages touched, not with the span.
#include "CodeBuffer.h"

#include <map>

class BinaryBuffer : public CodeBuffer
{
public:
    explicit BinaryBuffer(const std::string &fileName, unsigned char fill = 0xFF);

    void setAddress(uint32_t newAddress) override { address = newAddress; }
    void writeByte(unsigned char byte) override;
    // The start address is not used; with no byte written the file stays empty.
    bool finish(uint32_t startAddress) override;

private:
    static const int pageShift = 12;
    static const uint32_t pageSize = 1u << pageShift;
    using Page = std::unique_ptr<unsigned char[]>;

    unsigned char *pageFor(uint32_t pageNumber);
    void writeFill(uint64_t count);

    unsigned char fill;
    bool written = false;
    uint32_t lowest = 0;
    uint32_t highest = 0;
    std::map<uint32_t, Page> pages;
    // The page of the last byte, so that runs of bytes skip the map.
    uint32_t lastPageNumber = 0;
    unsigned char *lastPage = nullptr;
};
