/*
 * Counts executions per address in a hash table with linear probing. A zero count marks a free
 * slot, which ends every search, so the table must never fill up.
 */
#include "ExecutionCounts.h"

#include <algorithm>

namespace {

const size_t InitialSlots = 1024;

} // namespace

// The size stays a power of two, so that the mask can wrap slot numbers.
ExecutionCounts::ExecutionCounts() : entries(InitialSlots), mask(InitialSlots - 1)
{
}

uint64_t ExecutionCounts::count(uint32_t address) const
{
    for (size_t slot = hash(address) & mask;; slot = (slot + 1) & mask) {
        const Entry &e = entries[slot];
        if (e.count == 0)
            return 0;
        if (e.address == address)
            return e.count;
    }
}

void ExecutionCounts::insert(size_t slot, uint32_t address, uint64_t count)
{
    // A zero count would occupy a slot that still looks free.
    if (count == 0)
        return;
    entries[slot] = {address, count};
    // Half full at most, so that probes stay short and a free slot always ends them.
    if (++used * 2 > entries.size())
        grow();
}

// Doubles the table, first when the 513th address enters 1024 slots. Entries are placed anew,
// since the wider mask changes their slots.
void ExecutionCounts::grow()
{
    std::vector<Entry> old(entries.size() * 2);
    old.swap(entries);
    mask = entries.size() - 1;
    for (const Entry &e : old) {
        if (e.count == 0)
            continue;
        size_t slot = hash(e.address) & mask;
        while (entries[slot].count != 0)
            slot = (slot + 1) & mask;
        entries[slot] = e;
    }
}

void ExecutionCounts::clear()
{
    entries.assign(InitialSlots, Entry{0, 0});
    mask = InitialSlots - 1;
    used = 0;
    total = 0;
}

std::vector<std::pair<uint32_t, uint64_t>> ExecutionCounts::sortedByAddress() const
{
    std::vector<std::pair<uint32_t, uint64_t>> pairs;
    pairs.reserve(used);
    for (const Entry &e : entries)
        if (e.count != 0)
            pairs.push_back({e.address, e.count});
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
