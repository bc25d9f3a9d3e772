#pragma once
// The base of the suite's own readers: a load file whose entry address is kept as a plain value.
#include "LoadFileInterface.h"

class StandardLoadFile : public LoadFileInterface
{
public:
    bool hasEntryPoint() const override { return entrySet; }
    void setEntryPoint(uint64_t address) override
    {
        entry = address;
        entrySet = true;
    }
    uint64_t entryPoint() const override { return entry; }

private:
    bool entrySet = false;
    uint64_t entry = 0;
};
