#pragma once
// A region whose 16- and 32-bit values are stored least significant byte first.
#include "SimpleMemoryRegion.h"

class LittleMemoryRegion : public SimpleMemoryRegion
{
public:
    using SimpleMemoryRegion::SimpleMemoryRegion;

protected:
    unsigned byteShift(unsigned i, unsigned) const override { return 8 * i; }
};
