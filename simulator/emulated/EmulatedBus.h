#pragma once
// An address space an access port reaches: system memory behind an AHB-AP, debug registers behind
// an APB-AP. Values are the accessed bytes as a number (no byte lanes); false is a bus error.
#include <cstdint>

class EmulatedBus
{
public:
    virtual ~EmulatedBus() = default;
    virtual bool busRead(uint32_t address, unsigned size, uint32_t &value) = 0;
    virtual bool busWrite(uint32_t address, unsigned size, uint32_t value) = 0;
};
