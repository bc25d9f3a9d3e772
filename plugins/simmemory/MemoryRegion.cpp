#include "MemoryRegion.h"

bool MemoryRegion::addressWithinRegion(uint32_t address)
{
    // Counted in 64 bits: a region ending at the top of the address space does not wrap to 0.
    return address >= base && uint64_t(address) < uint64_t(base) + size();
}
