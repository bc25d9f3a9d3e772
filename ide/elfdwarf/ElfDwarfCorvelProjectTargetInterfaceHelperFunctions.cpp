#include "ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h"

#include <base/core/Path.h>

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, StandardProjectSystem *projectSystem, ScriptSystem *scriptSystem,
    ElfDwarfFiles *files)
    : CorvelProjectTargetInterfaceHelperFunctions(messageLog, log, projectSystem, scriptSystem), files(files),
      fileCache(files)
{
}

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::~ElfDwarfCorvelProjectTargetInterfaceHelperFunctions() = default;

LoadFileInterface *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::openElfFile(const Path &path,
                                                                                    uint64_t loadOffset,
                                                                                    uint64_t relocationLimit)
{
    return fileCache.openElfFile(path, loadOffset, relocationLimit);
}

LoadFileInterface *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::openLoadFile(const QString &path,
                                                                                     const QString &)
{
    return openElfFile(Path(path), 0, 0);
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseElfFile(LoadFileInterface *file)
{
    fileCache.releaseElfFile(file);
}

ElfFile *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    return fileCache.loadLoaderFile(path, loadOffset);
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseLoaderFile(ElfFile *file)
{
    fileCache.releaseLoaderFile(file);
}
