#include "BinaryBuffer.h"

#include <algorithm>
#include <cstring>

BinaryBuffer::BinaryBuffer(const std::string &fileName) : CodeBuffer(fileName)
{
}

unsigned char *BinaryBuffer::pageFor(uint32_t pageNumber)
{
    if (lastPage && pageNumber == lastPageNumber)
        return lastPage;
    Page &page = pages[pageNumber];
    if (!page) {
        page.reset(new unsigned char[pageSize]);
        std::memset(page.get(), 0xFF, pageSize);
    }
    lastPageNumber = pageNumber;
    lastPage = page.get();
    return lastPage;
}

void BinaryBuffer::writeZeros(uint64_t count)
{
    static const char block[65536] = {};
    while (count) {
        const size_t now = size_t(std::min<uint64_t>(count, sizeof block));
        writeOut(block, now);
        count -= now;
    }
}

bool BinaryBuffer::finish(uint32_t)
{
    if (lowest <= highest) {
        // Walk in 64 bits, so that a byte at 0xFFFFFFFF ends the image instead of wrapping.
        uint64_t next = lowest;
        const uint64_t last = highest;
        for (auto it = pages.lower_bound(lowest >> pageShift); it != pages.end() && next <= last; ++it) {
            const uint64_t pageStart = uint64_t(it->first) << pageShift;
            if (pageStart > next) {
                writeZeros(pageStart - next);
                next = pageStart;
            }
            const uint64_t pageEnd = std::min(pageStart + pageSize - 1, last);
            writeOut(reinterpret_cast<const char *>(it->second.get() + (next - pageStart)), size_t(pageEnd - next + 1));
            next = pageEnd + 1;
        }
    }
    return flushStream();
}
