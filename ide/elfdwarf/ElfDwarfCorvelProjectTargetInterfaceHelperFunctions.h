#pragma once
// How a target interface of the IDE opens the ELF files it downloads or verifies and its loader
// files: through the window's program-file cache, without DWARF data, and gives them back there.
#include <base/core/Path.h>
#include <debugger/programs/ElfLoaderFileCache.h>
#include <target/core/CorvelProjectTargetInterfaceHelperFunctions.h>

#include <cstdint>

class ElfDwarfFiles;
class LoadFileInterface;

class ElfDwarfCorvelProjectTargetInterfaceHelperFunctions : public CorvelProjectTargetInterfaceHelperFunctions
{
public:
    ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(BuildLog *messageLog, BuildLog *log,
                                                        StandardProjectSystem *projectSystem,
                                                        ScriptSystem *scriptSystem, ElfDwarfFiles *files);
    ~ElfDwarfCorvelProjectTargetInterfaceHelperFunctions() override;

    // The ELF file from the window's cache, without DWARF data; null when it cannot be read.
    virtual LoadFileInterface *openElfFile(const Path &path, uint64_t loadOffset, uint64_t relocationLimit);
    // A load file of another class releases nothing.
    virtual void releaseElfFile(LoadFileInterface *file);
    virtual void releaseLoadFile(LoadFileInterface *file) { releaseElfFile(file); }
    // The base's load-file slots, for files without a load offset of their own.
    LoadFileInterface *openLoadFile(const QString &path, const QString &type) override;
    void closeLoadFile(LoadFileInterface *file) override { releaseLoadFile(file); }

    // The cached file's ELF part; null unless it is an ARM ELF file. Shared with the window's other
    // holders of the file while it stays unchanged.
    ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset) override;
    // A file this object did not hand out is not released.
    void releaseLoaderFile(ElfFile *file) override;

    ElfDwarfFiles *files;

private:
    ElfLoaderFileCache fileCache;
};
