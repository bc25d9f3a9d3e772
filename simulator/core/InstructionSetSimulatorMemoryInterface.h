#pragma once
// The engine's memory accesses; each completes or throws MemoryError.
#include <cstdint>

class InstructionSetSimulatorMemoryInterface
{
public:
    virtual ~InstructionSetSimulatorMemoryInterface() = default;

    virtual void engineWriteByte(uint32_t address, uint32_t value) = 0;
    virtual void engineWriteHalfWord(uint32_t address, uint32_t value) = 0;
    virtual void engineWriteWord(uint32_t address, uint32_t value) = 0;
    virtual uint32_t engineReadByte(uint32_t address) = 0;
    virtual uint32_t engineReadHalfWord(uint32_t address) = 0;
    virtual uint32_t engineReadWord(uint32_t address) = 0;
};
