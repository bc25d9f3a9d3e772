/*
 * Linear searches of the memory map, in which the earliest of several overlapping regions decides
 * and an uncovered address counts as Other.
 */
#include "GdbMemoryMap.h"

#include <algorithm>

GdbMemoryMap::const_iterator GdbMemoryMap::regionAt(uint64_t address) const
{
    return std::find_if(begin(), end(), [address](const GdbMemoryRegion &r) { return r.contains(address); });
}

int GdbMemoryMap::regionTypeAt(uint32_t address) const
{
    const auto region = regionAt(address);
    return region == end() ? int(GdbMemoryRegion::Other) : region->type;
}
