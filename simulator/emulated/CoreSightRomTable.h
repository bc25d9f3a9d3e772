#pragma once
// A CoreSight ROM table (class 0x1, or class 0x9 with its DEVARCH as ADIv6 lays them out):
// 32-bit entries giving each component's offset from the table with the format and present
// bits, a zero entry at the end, and the table's own identification.
#include "CoreSightIdentity.h"

#include <cstdint>
#include <vector>

class CoreSightRomTable
{
public:
    CoreSightRomTable(uint32_t base, uint16_t part, uint8_t componentClass = CoreSightIdentity::RomTable,
                      uint32_t devarch = 0)
        : tableBase(base)
    {
        identity.part = part;
        identity.componentClass = componentClass;
        identity.devarch = devarch;
    }

    void addComponent(uint32_t address) { entries.push_back(((address - tableBase) & 0xFFFFF000u) | 3); }
    bool contains(uint32_t address) const { return address - tableBase < 0x1000; }
    bool read(uint32_t address, uint32_t &value) const
    {
        const uint32_t offset = address - tableBase;
        if (identity.read(offset & ~3u, value))
            return true;
        const uint32_t index = offset / 4;
        value = index < entries.size() ? entries[index] : 0;
        return true;
    }
    uint32_t base() const { return tableBase; }

private:
    uint32_t tableBase;
    CoreSightIdentity identity;
    std::vector<uint32_t> entries;
};
