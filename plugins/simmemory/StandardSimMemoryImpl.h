#pragma once
// The plug-in's model: RAM, ROM and read-write regions in the order the specification gave
// them, with an alias of the first region at 0 when nothing else covers the boot address.
#include "SimMemoryImplementation.h"

#include <memory>
#include <vector>

class StandardSimMemoryImpl : public SimMemoryImplementation
{
public:
    StandardSimMemoryImpl() = default;
    virtual ~StandardSimMemoryImpl() = default;

    bool setSpecification(bool littleEndian, unsigned count, const char *const *items) override;
    void reset() override;
    bool eraseBytes(uint32_t address, uint32_t length) override;
    void eraseAll() override {}
    void *findMemoryRegion(uint32_t address, uint32_t length, uint32_t &offset) override;
    // The host bytes of the region that serves the address, when no earlier region overlaps it.
    bool hostBytes(uint32_t address, SimMemoryHostBytes &found);

private:
    struct Entry {
        uint32_t start;
        std::unique_ptr<MemoryRegion> region;
    };
    void addRegion(bool littleEndian, uint32_t start, uint32_t size, uint8_t fill, bool clearOnReset,
                   MemoryRegion::RegionType type);

    std::vector<Entry> entries;
};
