#pragma once
// The project's answers about how ELF files become program files: the questions the ELF
// load-file factory asks before it opens one.
#include "base/core/Path.h"

#include <cstdint>

class ElfDwarfLoadFileFactoryHelpers
{
public:
    virtual ~ElfDwarfLoadFileFactoryHelpers();
    virtual bool ignoreAddressRanges() = 0;
    virtual bool ignoreCallFrames() = 0;
    virtual bool loadSections() = 0;
    virtual uint64_t loadOffset() = 0;
    // 0 when every address is displaced.
    virtual uint64_t loadOffsetLimit(const Path &path, uint64_t loadOffset) = 0;
};
