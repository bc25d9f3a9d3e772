#pragma once
// A region whose 16- and 32-bit values are stored most significant byte first.
#include "SimpleMemoryRegion.h"

class BigMemoryRegion : public SimpleMemoryRegion
{
public:
    using SimpleMemoryRegion::SimpleMemoryRegion;

protected:
    unsigned byteShift(unsigned i, unsigned size) const override { return 8 * (size - 1 - i); }
};
