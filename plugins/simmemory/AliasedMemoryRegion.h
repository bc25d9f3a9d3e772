/*
 * Forwards reads, writes, fills and resets to the target with the offset unchanged, so whatever is
 * changed through the alias is changed in the target too. The address test uses the alias's own
 * base, and the size taken at construction limits both that test and the host bytes handed out.
 */
#pragma once
// Shows another region's contents at its own base (address 0 for the boot alias); the target
// region is not owned and its size is kept as it was when the alias was made.
#include "MemoryRegion.h"

#include <algorithm>

class AliasedMemoryRegion : public MemoryRegion
{
public:
    // The target must exist and already have its size, because it is asked here, and it must
    // outlive the alias.
    explicit AliasedMemoryRegion(MemoryRegion *target) : target(target), keptSize(target->size()) {}

    void reset() override { target->reset(); }
    void clear(uint8_t fill) override { target->clear(fill); }
    void pokeByte(uint32_t offset, uint8_t value) override { target->pokeByte(offset, value); }
    uint8_t peekByte(uint32_t offset) override { return target->peekByte(offset); }
    void pokeUint16(uint32_t offset, uint16_t value) override { target->pokeUint16(offset, value); }
    uint16_t peekUint16(uint32_t offset) override { return target->peekUint16(offset); }
    void pokeWord(uint32_t offset, uint32_t value) override { target->pokeWord(offset, value); }
    uint32_t peekWord(uint32_t offset) override { return target->peekWord(offset); }
    void pokeBytes(uint32_t offset, uint32_t length, const uint8_t *bytes) override
    {
        target->pokeBytes(offset, length, bytes);
    }
    void peekBytes(uint32_t offset, uint32_t length, uint8_t *buffer) override
    {
        target->peekBytes(offset, length, buffer);
    }
    void setBytes(uint32_t offset, uint32_t length, uint8_t fill) override { target->setBytes(offset, length, fill); }
    uint32_t size() override { return target->size(); }
    bool hostBytes(SimMemoryHostBytes &found) override
    {
        if (!target->hostBytes(found))
            return false;
        // If the target grew from 0x1000 to 0x2000 bytes, the alias still hands out 0x1000.
        found.size = std::min(found.size, keptSize);
        return true;
    }
    bool addressWithinRegion(uint32_t address) override
    {
        // Summed in 64 bits: base 0xFFFFF000 plus 0x1000 would wrap to 0 in 32 bits, and no
        // address would match.
        return address >= base && uint64_t(address) < uint64_t(base) + keptSize;
    }

private:
    MemoryRegion *target;
    uint32_t keptSize;
};
