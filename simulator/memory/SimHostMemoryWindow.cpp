/*
 * Asks the model which region holds an address, cuts it off at the ceiling, and records it in both
 * the megabyte's slot and the page tables.
 */
#include "SimHostMemoryWindow.h"

#include <algorithm>

bool SimHostMemoryWindow::lookUp(uint32_t address, Entry &entry)
{
    SimMemoryHostBytes found;
    // A failed look-up leaves the slot untouched, so the region found there before stays usable.
    if (!find(model, address, &found) || !found.bytes || !found.size || found.start >= ceiling)
        return false;
    // A region that reaches the profile's own space ends, for the window, where that begins.
    const uint32_t size = uint32_t(std::min<uint64_t>(found.size, uint64_t(ceiling) - found.start));
    const bool hostOrder = found.littleEndian == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    entry.bytes = found.bytes;
    entry.start = found.start;
    entry.size = size;
    entry.loadSize = hostOrder ? size : 0;
    entry.storeSize = hostOrder && found.writable ? size : 0;
    entry.writable = found.writable;
    entry.littleEndian = found.littleEndian;
    pages.serve(address, found.bytes, found.start, size, entry.loadSize, entry.storeSize);
    return true;
}
