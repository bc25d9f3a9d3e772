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
    SIM_MEMORY_ACCESS_OVERRIDES
    unsigned pollForInterrupt(unsigned) override { return 0; }

protected:
    ~SimMemoryImplementation() = default;
    MemoryRegion *region(uint32_t address, uint32_t length, uint32_t &offset)
    {
        return static_cast<MemoryRegion *>(findMemoryRegion(address, length, offset));
    }
};
