/*
 * Keeps each added instruction in two arrays, one ordered by address and one by line, and answers
 * lookups in either direction by binary search. sort() has to run after the last addLine and
 * before the first lookup.
 */
#include "DisassemblyLineMap.h"

#include <algorithm>

void DisassemblyLineMap::addLine(int32_t line, uint64_t address, int32_t byteCount)
{
    // Room grows in steps, so a long listing reallocates rarely.
    byAddress.push_back({address, byteCount, line});
    if (byAddress.size() == byAddress.capacity())
        byAddress.reserve(byAddress.capacity() + 1024);
    byLine.push_back({line, address, byteCount});
    if (byLine.size() == byLine.capacity())
        byLine.reserve(byLine.capacity() + 100);
}

void DisassemblyLineMap::sort()
{
    std::sort(byAddress.begin(), byAddress.end(),
              [](const AddressEntry &a, const AddressEntry &b) { return a.address < b.address; });
    // Lines are compared as unsigned, which puts negative ones last. lookupLine searches with the
    // same comparison; the two have to change together or the binary search misses entries.
    std::sort(byLine.begin(), byLine.end(),
              [](const LineEntry &a, const LineEntry &b) { return uint32_t(a.line) < uint32_t(b.line); });
}

bool DisassemblyLineMap::lookupAddress(uint64_t address, int32_t &line) const
{
    // Gives the first entry at or above the address. For 0x102 between entries at 0x100 and 0x104
    // that is 0x104, which the check below rejects as lying above.
    const auto found = std::lower_bound(byAddress.begin(), byAddress.end(), address,
                                        [](const AddressEntry &e, uint64_t a) { return e.address < a; });
    // The distance from the start, so an instruction at the top of the address space does not wrap.
    if (found == byAddress.end() || found->address > address || address - found->address >= uint32_t(found->byteCount))
        return false;
    line = found->line;
    return true;
}

bool DisassemblyLineMap::lookupLine(int32_t line, uint64_t &address, int32_t &byteCount) const
{
    const auto found = std::lower_bound(byLine.begin(), byLine.end(), line,
                                        [](const LineEntry &e, int32_t l) { return uint32_t(e.line) < uint32_t(l); });
    // lower_bound stops at the next higher line when the wanted one is absent, hence the equality
    // test.
    if (found == byLine.end() || found->line != line)
        return false;
    address = found->address;
    byteCount = found->byteCount;
    return true;
}

void DisassemblyLineMap::clear()
{
    byAddress.clear();
    byLine.clear();
    lines = QStringList();
}
