#pragma once
// The window's plain memory as translated code reads it: for each 1 << pageShift bytes of the
// address space wholly inside a region the window found, what to add to a guest address for its
// host byte, one table for loads and one for stores; 0 where an access must take the slow path.
// A load is then a shift, one table read and a test. The tables take address space, not memory:
// only the pages of what was found are ever written.
#include <cstddef>
#include <cstdint>
#include <vector>

class SimHostMemoryPages
{
public:
    static constexpr uint32_t pageShift = 10, pageCount = 1u << (32 - pageShift);
    // The store table follows the load table by this many bytes.
    static constexpr size_t storeOffset = size_t(pageCount) * sizeof(uintptr_t);

    SimHostMemoryPages();
    ~SimHostMemoryPages();
    SimHostMemoryPages(const SimHostMemoryPages &) = delete;
    SimHostMemoryPages &operator=(const SimHostMemoryPages &) = delete;

    // The pages wholly inside [start, start + size), whose first byte is at bytes, of the
    // megabyte that holds address; loads and stores: which of them the host may serve.
    void serve(uint32_t address, uint8_t *bytes, uint32_t start, uint32_t size, bool loads, bool stores);
    // Every page back to the slow path.
    void clear();
    // The load table, the store table storeOffset bytes after it.
    const uintptr_t *table() const { return tables; }
    // Tables of the same layout that serve nothing.
    static const uintptr_t *unserved();

private:
    uintptr_t *tables = nullptr;
    // The first and last page of each range set, for clear.
    std::vector<std::pair<uint32_t, uint32_t>> served;
};
