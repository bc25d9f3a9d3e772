#pragma once
// The receiving end of a memory read: told the range first (and may lower the count), then given
// the units one by one, in address order.
#include <cstdint>

class MemoryValueReceiver
{
public:
    virtual ~MemoryValueReceiver() = default;
    virtual void begin(uint64_t start, int digitCount, int unitSize, uint32_t &count) = 0;
    virtual void value(uint64_t address, uint64_t unitValue) = 0;
};
