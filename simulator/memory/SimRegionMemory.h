#pragma once
// A plain in-process memory model: a list of RAM and ROM regions held in host memory, configured
// from the standard specification items ("RX 0x0 0x80000", "RWX 0x20000000 0x10000" or
// "RAM", start, size triples). Stands in for the loadable memory plug-in.
#include "SimMemoryHostBytes.h"
#include "SimMemoryInterface.h"

#include <cstddef>
#include <vector>

class SimRegionMemory : public SimMemoryInterface
{
public:
    struct Region {
        uint32_t start;
        uint32_t size;
        bool readOnly;
        std::vector<uint8_t> bytes;
    };

    SimRegionMemory() = default;
    virtual ~SimRegionMemory() = default;

    bool setSpecification(bool littleEndian, unsigned count, const char *const *items) override;
    void reset() override {}
    bool eraseBytes(uint32_t address, uint32_t length) override;
    void eraseAll() override;
    bool writeByte(uint32_t address, uint8_t value) override;
    bool writeShort(uint32_t address, uint16_t value) override;
    bool writeWord(uint32_t address, uint32_t value) override;
    bool readByte(uint32_t address, uint8_t &value) override;
    bool readShort(uint32_t address, uint16_t &value) override;
    bool readWord(uint32_t address, uint32_t &value) override;
    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes) override;
    bool readBytes(uint32_t address, uint32_t length, uint8_t *buffer) override;
    unsigned pollForInterrupt(unsigned instructionCount) override;
    void *findMemoryRegion(uint32_t address, uint32_t length, uint32_t &offset) override;

    void addRegion(uint32_t start, uint32_t size, bool readOnly = false);
    // The host bytes of a region no other region overlaps; the model's host-bytes entry point.
    bool hostBytes(uint32_t address, SimMemoryHostBytes &found);
    static bool findHostBytes(SimMemoryInterface *model, uint32_t address, SimMemoryHostBytes *found);
    // findHostBytes when the model is one of these, else null.
    static SimMemoryHostBytesFunction hostBytesFunction(SimMemoryInterface *model);
    // The next pollForInterrupt answers this number once (a test's interrupt source).
    void raiseInterrupt(unsigned number) { pendingInterrupt = number; }

private:
    // The host bytes of [address, address + length) when one region holds all of them.
    uint8_t *locate(uint32_t address, uint32_t length);
    uint32_t fromBytes(const uint8_t *p, int size) const;
    void toBytes(uint8_t *p, uint32_t value, int size) const;

    std::vector<Region> regions;
    bool littleEndian = true;
    unsigned pendingInterrupt = 0;
    size_t lastRegion = 0;
};
