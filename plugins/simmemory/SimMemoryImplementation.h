#pragma once
// The accesses every memory model of this plug-in shares: each finds the region that holds the
// whole access and hands it the offset; the region list itself belongs to the subclass.
#include "MemoryRegion.h"
#include "SimMemoryInterface.h"

class SimMemoryImplementation : public SimMemoryInterface
{
public:
    bool eraseBytes(uint32_t address, uint32_t length) override;
    void eraseAll() override {}
    bool writeByte(uint32_t address, uint8_t value) override;
    bool writeShort(uint32_t address, uint16_t value) override;
    bool writeWord(uint32_t address, uint32_t value) override;
    bool readByte(uint32_t address, uint8_t &value) override;
    bool readShort(uint32_t address, uint16_t &value) override;
    bool readWord(uint32_t address, uint32_t &value) override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *buffer) override;
    unsigned pollForInterrupt(unsigned) override { return 0; }

protected:
    ~SimMemoryImplementation() = default;
    MemoryRegion *region(uint32_t address, uint32_t length, uint32_t &offset)
    {
        return static_cast<MemoryRegion *>(findMemoryRegion(address, length, offset));
    }
};
