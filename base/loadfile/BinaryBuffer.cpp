#include "BinaryBuffer.h"

#include <algorithm>
#include <cstring>

BinaryBuffer::BinaryBuffer(const std::string &fileName, unsigned char fill)
    : CodeBuffer(fileName), fill(fill)
{
}

unsigned char *BinaryBuffer::pageFor(uint32_t pageNumber)
{
    if (lastPage && pageNumber == lastPageNumber)
        return lastPage;
    Page &page = pages[pageNumber];
    if (!page) {
        page.reset(new unsigned char[pageSize]);
        std::memset(page.get(), fill, pageSize);
    }
    lastPageNumber = pageNumber;
    lastPage = page.get();
    return lastPage;
}

void BinaryBuffer::writeByte(unsigned char byte)
{
    if (!written || address < lowest)
        lowest = address;
    if (!written || address > highest)
        highest = address;
    written = true;
    pageFor(address >> pageShift)[address & (pageSize - 1)] = byte;
    ++address;
}

void BinaryBuffer::writeFill(uint64_t count)
{
    unsigned char block[1 << 16];
    std::memset(block, fill, std::min<uint64_t>(count, sizeof block));
    while (count) {
        const uint64_t now = std::min<uint64_t>(count, sizeof block);
        out.write(reinterpret_cast<const char *>(block), std::streamsize(now));
        count -= now;
    }
}

bool BinaryBuffer::finish(uint32_t)
{
    if (written) {
        // Walk in 64 bits, so that a byte at 0xFFFFFFFF ends the image instead of wrapping.
        uint64_t next = lowest;
        const uint64_t last = highest;
        for (auto it = pages.lower_bound(lowest >> pageShift); it != pages.end() && next <= last; ++it) {
            const uint64_t pageStart = uint64_t(it->first) << pageShift;
            if (pageStart > next) {
                writeFill(pageStart - next);
                next = pageStart;
            }
            const uint64_t pageEnd = std::min(pageStart + pageSize - 1, last);
            out.write(reinterpret_cast<const char *>(it->second.get() + (next - pageStart)),
                      std::streamsize(pageEnd - next + 1));
            next = pageEnd + 1;
        }
    }
    return flushStream();
}
