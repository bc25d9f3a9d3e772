/*
 * Serves a target interface's requests for ELF files out of the shared ElfDwarfFiles cache.
 * Download files are handed out as the cache's own objects, while loader files are handed out as
 * their inner ElfFile, so loaderFiles remembers which cached object each one came from. Whatever
 * is opened here has to come back through the matching release method.
 */
#include "ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h"

#include <base/core/Path.h>
#include <elf/ElfDwarfFile.h>
#include <debugger/programs/ElfDwarfFiles.h>
#include <elf/ElfFile.h>

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::ElfDwarfCorvelProjectTargetInterfaceHelperFunctions(
    BuildLog *messageLog, BuildLog *log, StandardProjectSystem *projectSystem, ScriptSystem *scriptSystem,
    ElfDwarfFiles *files)
    : CorvelProjectTargetInterfaceHelperFunctions(messageLog, log, projectSystem, scriptSystem), files(files)
{
}

ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::~ElfDwarfCorvelProjectTargetInterfaceHelperFunctions()
{
    // A target still holding a loader file no longer reaches the cache through this object.
    for (const auto &[elf, cached] : loaderFiles)
        files->release(cached);
}

LoadFileInterface *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::openElfFile(const Path &path,
                                                                                    uint64_t loadOffset,
                                                                                    uint64_t relocationLimit)
{
    // The first false leaves the DWARF data unread and the true loads the section contents, the
    // same argument order as in ElfDwarfHalvaneWindow::openForProject.
    return files->open(path, false, loadOffset, false, false, true, relocationLimit);
}

LoadFileInterface *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::openLoadFile(const QString &path,
                                                                                     const QString &)
{
    return openElfFile(Path(path), 0, 0);
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseElfFile(LoadFileInterface *file)
{
    // The cast yields null for a null pointer as well as for another load-file class, so both are
    // ignored.
    if (auto *elf = dynamic_cast<ElfDwarfFile *>(file))
        files->release(elf);
}

ElfFile *ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    ElfDwarfFile *cached = files->open(Path(path), false, loadOffset, false, false, true, 0);
    if (!cached)
        return nullptr;
    // A rejected file has already been opened in the cache, so it is released before null is
    // returned.
    if (!cached->elf || !cached->elf->isArm()) {
        files->release(cached);
        return nullptr;
    }
    loaderFiles.emplace(cached->elf.get(), cached);
    return cached->elf.get();
}

void ElfDwarfCorvelProjectTargetInterfaceHelperFunctions::releaseLoaderFile(ElfFile *file)
{
    // Keys come from loadLoaderFile and are not null, so a null or foreign pointer finds no entry
    // and is ignored.
    const auto found = loaderFiles.find(file);
    if (found == loaderFiles.end())
        return;
    // Read before the erase, which invalidates the iterator.
    ElfDwarfFile *cached = found->second;
    loaderFiles.erase(found);
    files->release(cached);
}
