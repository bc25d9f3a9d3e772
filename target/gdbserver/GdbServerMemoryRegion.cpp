/*
 * Looks up the region that holds an address by a linear search; an address outside the map counts
 * as Other instead of failing.
 */
#include "GdbServerMemoryRegion.h"

#include <algorithm>

GdbMemoryMap::const_iterator GdbMemoryMap::regionAt(uint64_t address) const
{
    return std::find_if(begin(), end(), [address](const GdbServerMemoryRegion &r) { return r.contains(address); });
}

uint32_t GdbMemoryMap::regionTypeAt(uint64_t address) const
{
    const auto region = regionAt(address);
    return region == end() ? uint32_t(GdbServerMemoryRegion::Other) : region->type;
}
