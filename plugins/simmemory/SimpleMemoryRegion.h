#pragma once
// A region that owns its host storage, with the fill byte it is cleared to on reset; the byte
// order of 16- and 32-bit values is left to the subclasses.
#include "MemoryRegion.h"

#include <vector>

class SimpleMemoryRegion : public MemoryRegion
{
public:
    SimpleMemoryRegion(uint8_t fill, bool clearOnReset, RegionType type);

    void reset() override;
    void clear(uint8_t fill) override;
    void pokeByte(uint32_t offset, uint8_t value) override;
    uint8_t peekByte(uint32_t offset) override { return storage[offset]; }
    void pokeUint16(uint32_t offset, uint16_t value) override;
    uint16_t peekUint16(uint32_t offset) override { return uint16_t(peek(offset, 2)); }
    void pokeWord(uint32_t offset, uint32_t value) override;
    uint32_t peekWord(uint32_t offset) override { return peek(offset, 4); }
    void pokeBytes(uint32_t offset, uint32_t length, const uint8_t *bytes) override;
    void peekBytes(uint32_t offset, uint32_t length, uint8_t *buffer) override;
    void setBytes(uint32_t offset, uint32_t length, uint8_t fill) override;
    uint32_t size() override { return uint32_t(storage.size()); }
    bool hostBytes(SimMemoryHostBytes &found) override;
    virtual void setSize(uint32_t size, uint8_t fill);
    virtual bool readOnly() { return readOnlyFlag; }
    virtual void setReadOnly(bool on) { readOnlyFlag = on; }

protected:
    // The byte of a size-byte value at position i from the lowest offset.
    virtual unsigned byteShift(unsigned i, unsigned size) const = 0;

private:
    void poke(uint32_t offset, unsigned size, uint32_t value);
    uint32_t peek(uint32_t offset, unsigned size) const;

    std::vector<uint8_t> storage;
    uint8_t fillByte;
    bool clearOnResetFlag;
    bool readOnlyFlag = false;
};

