#include "BinaryBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

BinaryBuffer::BinaryBuffer(const std::string &fileName, unsigned char fill)
    : CodeBuffer(fileName), fill(fill)
{
}

unsigned char *BinaryBuffer::pageFor(uint32_t pageNumber, bool whole)
{
    if (lastPage && pageNumber == lastPageNumber)
        return lastPage;
    Page &page = pages[pageNumber];
    if (!page) {
        page.reset(new unsigned char[pageSize]);
        if (!whole)
            std::memset(page.get(), fill, pageSize);
    }
    lastPageNumber = pageNumber;
    lastPage = page.get();
    return lastPage;
}

void BinaryBuffer::writeBytes(const unsigned char *bytes, size_t count)
{
    // Page by page; the address wraps at the top of the address space as byte writes do.
    while (count) {
        const uint32_t offset = address & (pageSize - 1);
        const uint32_t now = uint32_t(std::min<size_t>(count, pageSize - offset));
        cover(address, address + now - 1);
        std::memcpy(pageFor(address >> pageShift, now == pageSize) + offset, bytes, now);
        address += now;
        bytes += now;
        count -= now;
    }
}

namespace {

// Gathers the image into large writes: the stream sends any write of a page or more straight
// to the file, one system call each, so pages are copied together first.
class ImageStream
{
public:
    explicit ImageStream(std::ostream &out) : out(out), staging(1 << 20) {}
    ~ImageStream() { flush(); }

    // `count` bytes from `bytes`, or `count` fill bytes when `bytes` is null.
    void put(const unsigned char *bytes, uint64_t count, unsigned char fill)
    {
        while (count) {
            const size_t now = size_t(std::min<uint64_t>(count, staging.size() - used));
            if (bytes) {
                std::memcpy(staging.data() + used, bytes, now);
                bytes += now;
            } else {
                std::memset(staging.data() + used, fill, now);
            }
            used += now;
            count -= now;
            if (used == staging.size())
                flush();
        }
    }

    void flush()
    {
        out.write(staging.data(), std::streamsize(used));
        used = 0;
    }

private:
    std::ostream &out;
    std::vector<char> staging;
    size_t used = 0;
};

} // namespace

bool BinaryBuffer::finish(uint32_t)
{
    if (lowest <= highest) {
        ImageStream image(out);
        // Walk in 64 bits, so that a byte at 0xFFFFFFFF ends the image instead of wrapping.
        uint64_t next = lowest;
        const uint64_t last = highest;
        for (auto it = pages.lower_bound(lowest >> pageShift); it != pages.end() && next <= last; ++it) {
            const uint64_t pageStart = uint64_t(it->first) << pageShift;
            if (pageStart > next) {
                image.put(nullptr, pageStart - next, fill);
                next = pageStart;
            }
            const uint64_t pageEnd = std::min(pageStart + pageSize - 1, last);
            image.put(it->second.get() + (next - pageStart), pageEnd - next + 1, fill);
            next = pageEnd + 1;
        }
    }
    return flushStream();
}
