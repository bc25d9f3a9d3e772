/*
 * Keeps two tables of host offsets, one for loads and one for stores, in a single anonymous
 * mapping, whose fresh pages read as zero and so serve nothing. Filling a range also records it,
 * and clearing walks those records instead of the whole table.
 */
#include "SimHostMemoryPages.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace {

constexpr size_t tablesSize = 2 * SimHostMemoryPages::storeOffset;

uintptr_t *reserve(int protection)
{
    void *p = mmap(nullptr, tablesSize, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<uintptr_t *>(p);
}

} // namespace

SimHostMemoryPages::SimHostMemoryPages() : tables(reserve(PROT_READ | PROT_WRITE)) {}

SimHostMemoryPages::~SimHostMemoryPages() { munmap(tables, tablesSize); }

void SimHostMemoryPages::serve(uint32_t address, uint8_t *bytes, uint32_t start, uint32_t size, bool loads, bool stores)
{
    // Only the megabyte looked up: a region of a gigabyte costs no more than one of a kilobyte.
    const uint64_t megabyte = address & ~0xFFFFFu;
    const uint64_t from = std::max<uint64_t>(start, megabyte), to = std::min<uint64_t>(uint64_t(start) + size, megabyte + 0x100000u);
    const uint64_t page = uint64_t(1) << pageShift;
    // Rounds inwards, end being exclusive: a region from 0x20000200 to 0x20000A00 fills only page
    // 0x80001, as its other two pages are partly outside it.
    const uint32_t first = uint32_t((from + page - 1) >> pageShift), end = uint32_t(to >> pageShift);
    if (first >= end || !(loads || stores))
        return;
    // May wrap around; adding the guest address wraps it back to the host byte.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(bytes) - uintptr_t(start);
    const uintptr_t load = loads ? offset : 0, store = stores ? offset : 0;
    // Two regions of one megabyte taking turns look each other up again and again.
    if (tables[first] == load && tables[end - 1] == load && tables[pageCount + first] == store
        && tables[pageCount + end - 1] == store)
        return;
    for (uint32_t n = first; n < end; ++n) {
        tables[n] = load;
        tables[pageCount + n] = store;
    }
    served.emplace_back(first, end);
}

void SimHostMemoryPages::clear()
{
    for (const auto &[first, end] : served) {
        std::fill(tables + first, tables + end, 0);
        std::fill(tables + pageCount + first, tables + pageCount + end, 0);
    }
    served.clear();
}

const uintptr_t *SimHostMemoryPages::unserved()
{
    // Mapped read-only once, shared by all callers and never unmapped.
    static const uintptr_t *none = reserve(PROT_READ);
    return none;
}
