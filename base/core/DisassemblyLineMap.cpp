#include "DisassemblyLineMap.h"

#include <algorithm>

namespace {

// Room for at least `step` more entries once full; for long listings the room grows with
// the size too, so that filling the map copies each entry a bounded number of times.
template <typename Entries> void reserveWhenFull(Entries &entries, size_t step)
{
    if (entries.size() == entries.capacity())
        entries.reserve(entries.size() + std::max(step, entries.size() / 2));
}

} // namespace

void DisassemblyLineMap::addLine(int line, uint64_t address, int byteCount)
{
    byAddress.push_back({address, byteCount, line});
    reserveWhenFull(byAddress, 1024);
    byLine.push_back({line, address, byteCount});
    reserveWhenFull(byLine, 100);
}

void DisassemblyLineMap::sort()
{
    std::sort(byAddress.begin(), byAddress.end(),
              [](const AddressEntry &a, const AddressEntry &b) { return a.address < b.address; });
    std::sort(byLine.begin(), byLine.end(), [](const LineEntry &a, const LineEntry &b) {
        return static_cast<uint32_t>(a.line) < static_cast<uint32_t>(b.line);
    });
}

bool DisassemblyLineMap::lookupAddress(uint64_t address, int *line) const
{
    auto it = std::lower_bound(byAddress.begin(), byAddress.end(), address,
                               [](const AddressEntry &e, uint64_t a) { return e.address < a; });
    // The distance from the start, so an instruction at the top of the address space does not wrap.
    if (it == byAddress.end() || it->address > address
        || address - it->address >= static_cast<uint32_t>(it->byteCount))
        return false;
    *line = it->line;
    return true;
}

bool DisassemblyLineMap::lookupLine(int line, uint64_t *address, int *byteCount) const
{
    auto it = std::lower_bound(byLine.begin(), byLine.end(), static_cast<uint32_t>(line),
                               [](const LineEntry &e, uint32_t l) {
                                   return static_cast<uint32_t>(e.line) < l;
                               });
    if (it == byLine.end() || it->line != line)
        return false;
    *address = it->address;
    *byteCount = it->byteCount;
    return true;
}

void DisassemblyLineMap::clear()
{
    byAddress.clear();
    byLine.clear();
    lines = QStringList();
}

bool DisassemblyLineMap::isEmpty() const
{
    return byAddress.empty();
}
