#pragma once
// The receiving end of a memory view: told the range first (and may lower the count), then given
// the units one by one.
#include <cstdint>

class MemoryViewSink
{
public:
    virtual ~MemoryViewSink() = default;
    virtual void begin(uint64_t start, int digitCount, int unitSize, uint32_t &count) = 0;
    virtual void put(uint64_t address, uint64_t value) = 0;
};
