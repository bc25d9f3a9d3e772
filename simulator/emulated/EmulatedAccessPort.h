#pragma once
// One access port behind a debug port, addressed by its register address (APBANKSEL in bits 7:4,
// the register in bits 3:0). A false answer is an error the debug port records as STICKYERR.
#include <cstdint>

class EmulatedAccessPort
{
public:
    virtual ~EmulatedAccessPort() = default;
    virtual bool read(uint8_t address, uint32_t &value) = 0;
    virtual bool write(uint8_t address, uint32_t value) = 0;
};
