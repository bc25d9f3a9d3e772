/*
 * Decides by address range whether a debug access goes to the system bus; the list is searched
 * front to back, so the first match wins where ranges overlap.
 */
#include "SystemBusRanges.h"

bool SystemBusRanges::useSystemBus(uint32_t address, unsigned size, bool sizeMask) const
{
    if (entries.empty())
        return false;
    // Both bounds are inclusive.
    for (const Entry &e : entries)
        if (address >= e.first && address <= e.last)
            return sizeMask ? (e.use & size) != 0 : e.use != 0;
    return true;
}

void SystemBusRanges::setSystemBusRange(uint32_t use, uint32_t first, uint32_t last)
{
    for (Entry &e : entries)
        if (e.first == first && e.last == last) {
            e.use = use;
            return;
        }
    entries.insert(entries.begin(), Entry{use, first, last});
}
