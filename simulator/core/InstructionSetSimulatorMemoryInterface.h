#pragma once
// The engine's memory accesses; each completes or throws MemoryError.
#include <cstdint>

class InstructionSetSimulatorMemoryInterface
{
public:
    virtual ~InstructionSetSimulatorMemoryInterface() = default;

    virtual void writeByte(uint32_t address, uint32_t value) = 0;
    virtual void writeHalfWord(uint32_t address, uint32_t value) = 0;
    virtual void writeWord(uint32_t address, uint32_t value) = 0;
    virtual uint32_t readByte(uint32_t address) = 0;
    virtual uint32_t readHalfWord(uint32_t address) = 0;
    virtual uint32_t readWord(uint32_t address) = 0;
};
