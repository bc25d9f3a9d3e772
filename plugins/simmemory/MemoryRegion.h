#pragma once
// One block of simulated memory seen from offset 0; the model's lookup guarantees that every
// access given to a region lies inside it.
#include "SimMemoryHostBytes.h"

#include <cstdint>
#include <string>

class MemoryRegion
{
public:
    enum RegionType { Alias = 0, RAM = 1, ROM = 2, ReadWrite = 3 };

    virtual ~MemoryRegion() = default;
    virtual void reset() = 0;
    virtual void clear(uint8_t fill) = 0;
    virtual void pokeByte(uint32_t offset, uint8_t value) = 0;
    virtual uint8_t peekByte(uint32_t offset) = 0;
    virtual void pokeUint16(uint32_t offset, uint16_t value) = 0;
    virtual uint16_t peekUint16(uint32_t offset) = 0;
    virtual void pokeWord(uint32_t offset, uint32_t value) = 0;
    virtual uint32_t peekWord(uint32_t offset) = 0;
    virtual void pokeBytes(uint32_t offset, uint32_t length, const uint8_t *bytes) = 0;
    virtual void peekBytes(uint32_t offset, uint32_t length, uint8_t *buffer) = 0;
    virtual void setBytes(uint32_t offset, uint32_t length, uint8_t fill) = 0;
    virtual uint32_t size() = 0;
    virtual bool addressWithinRegion(uint32_t address);
    virtual void setName(const std::string &text) { regionName = text; }
    virtual std::string name() { return regionName; }
    virtual void setType(RegionType value) { regionType = value; }
    virtual RegionType type() { return regionType; }
    // The host storage behind offset 0 on, its size, writability and byte order (start is left
    // to the caller); false when the region keeps none.
    virtual bool hostBytes(SimMemoryHostBytes &) { return false; }

protected:
    std::string regionName;
    uint32_t base = 0;
    RegionType regionType = Alias;
};
