#pragma once
// The ELF files a target interface asks its host for (to download or verify, and its loader
// files), opened through the shared program-file cache without DWARF data and given back there,
// so that the debugger and the target read one copy.
#include <QString>

#include <cstdint>
#include <map>

class ElfDwarfFile;
class ElfDwarfFiles;
class ElfFile;
class LoadFileInterface;
class Path;

class ElfLoaderFileCache
{
public:
    explicit ElfLoaderFileCache(ElfDwarfFiles *files) : files(files) {}
    // A target still holding a loader file no longer reaches the cache through this object.
    ~ElfLoaderFileCache();
    ElfLoaderFileCache(const ElfLoaderFileCache &) = delete;
    ElfLoaderFileCache &operator=(const ElfLoaderFileCache &) = delete;

    // Null when the file cannot be read.
    LoadFileInterface *openElfFile(const Path &path, uint64_t loadOffset, uint64_t relocationLimit);
    // A load file of another class, or none, releases nothing.
    void releaseElfFile(LoadFileInterface *file);
    // The cached file's ELF part; null unless it is an ARM ELF file.
    ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset);
    // A file this cache did not hand out is not released.
    void releaseLoaderFile(ElfFile *file);

private:
    ElfDwarfFiles *files;
    // The cached file behind each loader file handed out, one entry per hand-out.
    std::multimap<ElfFile *, ElfDwarfFile *> loaderFiles;
};
