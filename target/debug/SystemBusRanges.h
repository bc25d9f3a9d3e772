#pragma once
// Which addresses an A/R-profile or ARMv8-A debug layer reaches through the system-memory access
// port rather than through the core: the ranges of the script property "use_adiv5_AHB", newest
// first.
#include <cstdint>
#include <vector>

class SystemBusRanges
{
public:
    struct Entry {
        uint32_t use;  // a size mask (bit 1, 2 or 4 per access size), or a flag for every size
        uint32_t first, last;
    };
    // With no entry nothing goes to the system bus; an address in no entry does. `sizeMask` says
    // whether `use` is a mask of access sizes or a flag for every size.
    bool useSystemBus(uint32_t address, unsigned size, bool sizeMask) const;
    // An entry with the same range gets the new value; otherwise the entry goes in front.
    void setSystemBusRange(uint32_t use, uint32_t first, uint32_t last);

    std::vector<Entry> entries;
};
