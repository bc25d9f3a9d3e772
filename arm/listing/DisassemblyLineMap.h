#pragma once
// Which listing line shows which address: one entry per instruction line of a listing.
#include <cstdint>
#include <vector>

class DisassemblyLineMap
{
public:
    struct Entry {
        uint32_t address;
        int line;
        uint32_t byteCount;
    };

    void addLine(int line, uint32_t address, uint32_t byteCount)
    {
        if (entries.size() == entries.capacity())
            entries.reserve(entries.size() + 1024);
        entries.push_back({address, line, byteCount});
    }

    std::vector<Entry> entries;
};
