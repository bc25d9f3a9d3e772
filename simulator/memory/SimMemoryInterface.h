#pragma once
// The simulator's memory model: every simulated address outside the engine's own System Control
// Space is served by one of these. Operations answer true when the whole access lies in memory.
#include <cstdint>

class SimMemoryInterface
{
public:
    virtual bool setSpecification(bool littleEndian, unsigned count, const char *const *items) = 0;
    virtual void reset() = 0;
    virtual bool eraseBytes(uint32_t address, uint32_t length) = 0;
    virtual void eraseAll() = 0;
    virtual bool writeByte(uint32_t address, uint8_t value) = 0;
    virtual bool writeShort(uint32_t address, uint16_t value) = 0;
    virtual bool writeWord(uint32_t address, uint32_t value) = 0;
    virtual bool readByte(uint32_t address, uint8_t &value) = 0;
    virtual bool readShort(uint32_t address, uint16_t &value) = 0;
    virtual bool readWord(uint32_t address, uint32_t &value) = 0;
    virtual bool writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes) = 0;
    virtual bool readBytes(uint32_t address, uint32_t length, uint8_t *buffer) = 0;
    virtual unsigned pollForInterrupt(unsigned instructionCount) = 0;
    virtual void *findMemoryRegion(uint32_t address, uint32_t length, uint32_t &offset) = 0;

protected:
    // Models are destroyed only by whoever allocated them.
    ~SimMemoryInterface() = default;
};
