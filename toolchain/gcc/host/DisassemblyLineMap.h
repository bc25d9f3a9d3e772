#pragma once
// Relates the lines of a disassembly listing to program addresses: one entry per instruction line,
// in line order.
#include <cstdint>
#include <vector>

class DisassemblyLineMap
{
public:
    struct Entry
    {
        int line;
        uint64_t address;
        int byteCount;
    };

    void addLine(int line, uint64_t address, int byteCount) { entries.push_back({line, address, byteCount}); }

    std::vector<Entry> entries;
};
