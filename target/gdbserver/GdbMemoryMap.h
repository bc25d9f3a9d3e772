#pragma once
// One region of a GDB server's memory map, and the map as a list in the server's order.
#include <cstdint>
#include <vector>

struct GdbMemoryRegion {
    enum Type : int { Other = 0, Ram = 1, Flash = 2 };
    int type = Other;
    uint32_t start = 0;
    uint32_t length = 0;
    // The flash erase-block size; 0 unless the map gives one.
    uint32_t blockSize = 0;

    // A region that reaches the top of the address space holds its last address, though its end
    // does not fit in 32 bits.
    bool contains(uint64_t address) const { return address >= start && address - start < length; }
};

class GdbMemoryMap : public std::vector<GdbMemoryRegion>
{
public:
    // The first region holding the address, or end().
    const_iterator regionAt(uint64_t address) const;
    // That region's type; Other when no region holds the address.
    int regionTypeAt(uint32_t address) const;
};
