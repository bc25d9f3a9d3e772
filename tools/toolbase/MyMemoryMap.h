#pragma once
// The memory map document of the header and table makers.
#include "MemoryMap.h"

class MyMemoryMap : public MemoryMap
{
public:
    using MemoryMap::MemoryMap;
};
