#pragma once
// The view of ".debug_addr": addresses of the unit's address size found by index.
#include "base/link/Endian.h"

#include <cstdint>

class DwarfAddressTable
{
public:
    // The address at base + addressSize × index when it lies inside the section, else 0.
    uint64_t address(uint64_t base, uint64_t index, unsigned addressSize) const;

    Endian::EndianType byteOrder = Endian::LittleEndian;
    const uint8_t *data = nullptr;
    int32_t size = 0;
};
