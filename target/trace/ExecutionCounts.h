#pragma once
// How often each instruction address executed, as coverage and profile displays read it. Decoding
// adds one count per traced instruction, so the table is an open-addressing hash kept for speed.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ExecutionCounts
{
public:
    ExecutionCounts();

    void add(uint32_t address, uint64_t count)
    {
        total += count;
        size_t slot = hash(address) & mask;
        for (;;) {
            Entry &e = entries[slot];
            if (e.count != 0 && e.address == address) {
                e.count += count;
                return;
            }
            if (e.count == 0)
                break;
            slot = (slot + 1) & mask;
        }
        insert(slot, address, count);
    }
    uint64_t count(uint32_t address) const;
    uint64_t totalCount() const { return total; }
    size_t addressCount() const { return used; }
    // The (address, count) pairs by ascending address, for readers that walk the table in order.
    std::vector<std::pair<uint32_t, uint64_t>> sortedByAddress() const;
    void clear();

private:
    struct Entry
    {
        uint32_t address;
        uint64_t count; // 0 marks a free slot
    };

    static size_t hash(uint32_t address) { return (address * 0x9E3779B1u) >> 7; }
    void insert(size_t slot, uint32_t address, uint64_t count);
    void grow();

    std::vector<Entry> entries;
    size_t mask;
    size_t used = 0;
    uint64_t total = 0;
};
