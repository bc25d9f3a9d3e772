#pragma once
// How a target interface opens the ELF file it downloads or verifies: through the window's
// program-file cache, without DWARF data, and gives it back there.
#include "base/core/Path.h"

#include <cstdint>

class ElfDwarfFiles;
class LoadFileInterface;

class ElfDwarfCorvelProjectTargetInterfaceHelperFunctions
{
public:
    explicit ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(ElfDwarfFiles *files) : files(files) {}
    virtual ~ElfDwarfCorvelProjectTargetInterfaceHelperFunctions();

    // Null when the file cannot be read.
    virtual LoadFileInterface *openElfFile(const Path &path, uint64_t loadOffset, uint64_t relocationLimit);
    // A load file of another class releases nothing.
    virtual void releaseLoadFile(LoadFileInterface *file);

    ElfDwarfFiles *files;
};
