#pragma once
// The receiving end of a memory read for the memory and frame buffer windows: told the range
// first (and may choose the count when it is 0), then given each unit that could be read.
#include <target/memory/MemoryValueReceiver.h>

#include <cstdint>

class MemoryDump : public MemoryValueReceiver
{
public:
    // A read of count units of unitSize bytes begins at start; addresses have addressDigits
    // hexadecimal digits. The receiver may change count; 0 asks it to choose.
    void begin(uint64_t start, int addressDigits, int unitSize, uint32_t &count) override = 0;
    // Once for each unit that could be read.
    virtual void entry(uint64_t address, uint64_t value) = 0;

    void value(uint64_t address, uint64_t unitValue) final { entry(address, unitValue); }
};

// Keeps the one unit a single-unit read delivers.
class EntryDumper : public MemoryDump
{
public:
    void begin(uint64_t, int, int, uint32_t &) override {}
    void entry(uint64_t, uint64_t v) override
    {
        stored = v;
        received = true;
    }

    uint64_t stored = 0;
    bool received = false;
};
