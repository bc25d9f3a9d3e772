#pragma once
// The program-file cache of one IDE window: every holder of the same file, opened with the same
// parameters and unchanged on disk, shares one parsed copy, counted by use.
#include "base/core/Path.h"

#include <QDateTime>
#include <cstdint>
#include <list>
#include <memory>

class ElfDwarfFile;

// One cached file with the parameters that key it.
struct ElfDwarfFileCacheEntry
{
    Path path;
    QDateTime modified;
    std::unique_ptr<ElfDwarfFile> file;
    bool dwarfLoaded;
    uint64_t loadOffset;
    bool skipAddressRanges;
    bool skipCallFrames;
    bool loadSections;
    uint64_t relocationLimit;
    int32_t useCount;
};

class ElfDwarfFiles
{
public:
    ElfDwarfFiles();
    virtual ~ElfDwarfFiles();
    ElfDwarfFiles(const ElfDwarfFiles &) = delete;
    ElfDwarfFiles &operator=(const ElfDwarfFiles &) = delete;

    // Opens a file outside the cache; null when it cannot be read.
    virtual ElfDwarfFile *create(const Path &path, bool loadDwarf, uint64_t loadOffset, bool skipAddressRanges,
                                 bool skipCallFrames, bool loadSections, uint64_t relocationLimit);

    // The shared file for these parameters with one more use; null when it cannot be read.
    ElfDwarfFile *open(const Path &path, bool loadDwarf, uint64_t loadOffset, bool skipAddressRanges,
                       bool skipCallFrames, bool loadSections, uint64_t relocationLimit);
    void addRef(ElfDwarfFile *file);
    int32_t useCount(const ElfDwarfFile *file) const;
    // Cached, and unchanged on disk since it was opened.
    bool isCurrent(const ElfDwarfFile *file) const;
    // The last use deletes the file.
    void release(ElfDwarfFile *file);
    // Forgets every cached file: later opens read the files afresh. A file still in use lives on
    // until its last holder releases it, so no holder is left with a deleted file.
    void clear();
    int count() const { return int(entries.size()); }

private:
    ElfDwarfFileCacheEntry *entryOf(const ElfDwarfFile *file) const;

    std::list<std::unique_ptr<ElfDwarfFileCacheEntry>> entries;
    // Entries that clear forgot while they were still in use.
    std::list<std::unique_ptr<ElfDwarfFileCacheEntry>> detached;
};
