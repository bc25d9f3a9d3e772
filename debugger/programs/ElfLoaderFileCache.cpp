/*
 * Takes a target's ELF files from the shared cache with load sections and without asking for
 * DWARF, and gives each use back. Loader files are remembered by their ELF part, the pointer the
 * target returns.
 */
#include "ElfLoaderFileCache.h"

#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"

#include "base/core/Path.h"
#include "elf/ElfFile.h"

ElfLoaderFileCache::~ElfLoaderFileCache()
{
    for (const auto &[elf, cached] : loaderFiles)
        files->release(cached);
}

LoadFileInterface *ElfLoaderFileCache::openElfFile(const Path &path, uint64_t loadOffset, uint64_t relocationLimit)
{
    return files->open(path, false, loadOffset, false, false, true, relocationLimit);
}

void ElfLoaderFileCache::releaseElfFile(LoadFileInterface *file)
{
    if (auto *elf = dynamic_cast<ElfDwarfFile *>(file))
        files->release(elf);
}

ElfFile *ElfLoaderFileCache::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    ElfDwarfFile *cached = files->open(Path(path), false, loadOffset, false, false, true, 0);
    if (!cached)
        return nullptr;
    if (!cached->elf || !cached->elf->isArm()) {
        // The open has already counted a use, which a refused file must give back.
        files->release(cached);
        return nullptr;
    }
    loaderFiles.emplace(cached->elf.get(), cached);
    return cached->elf.get();
}

void ElfLoaderFileCache::releaseLoaderFile(ElfFile *file)
{
    const auto found = loaderFiles.find(file);
    if (found == loaderFiles.end())
        return;
    ElfDwarfFile *cached = found->second;
    // Erasing by iterator drops one hand-out; erasing by key would drop every hand-out of this
    // file.
    loaderFiles.erase(found);
    files->release(cached);
}
