/*
 * Keeps opened program files in a list of entries that match on path, modification time, load
 * offset and the skip, section and relocation options, so an equal request gets the file already
 * parsed and one more use. Each use is paid back through release, and the last one destroys the
 * entry with its file. Entries that clear moves to the second list are no longer found by open,
 * but addRef, useCount and release still reach them.
 */
#include "ElfDwarfFiles.h"

#include "ElfDwarfFile.h"
#include "base/core/HException.h"

ElfDwarfFiles::ElfDwarfFiles() = default;

ElfDwarfFiles::~ElfDwarfFiles() = default;

ElfDwarfFile *ElfDwarfFiles::create(const Path &path, bool loadDwarf, uint64_t loadOffset, bool skipAddressRanges,
                                    bool skipCallFrames, bool loadSections, uint64_t relocationLimit)
{
    // The unique_ptr deletes the file when open throws; after success the caller owns the raw
    // pointer.
    auto file = std::make_unique<ElfDwarfFile>(path);
    try {
        file->open(loadDwarf, loadOffset, skipAddressRanges, skipCallFrames, loadSections, relocationLimit);
    } catch (const HException &) {
        return nullptr;
    }
    return file.release();
}

ElfDwarfFile *ElfDwarfFiles::open(const Path &path, bool loadDwarf, uint64_t loadOffset, bool skipAddressRanges,
                                  bool skipCallFrames, bool loadSections, uint64_t relocationLimit)
{
    // Taken before the file is read, so a file rewritten during the read no longer matches its
    // entry.
    const QDateTime modified = path.lastModified();
    for (const auto &e : entries) {
        if (e->path != path || e->modified != modified || e->loadOffset != loadOffset
            || e->skipAddressRanges != skipAddressRanges || e->skipCallFrames != skipCallFrames
            || e->loadSections != loadSections || e->relocationLimit != relocationLimit)
            continue;
        // DWARF is not part of the match: a file first opened without it gains it here, for its
        // earlier holders too.
        if (loadDwarf && !e->dwarfLoaded) {
            e->file->loadDwarf(skipAddressRanges, skipCallFrames);
            e->dwarfLoaded = true;
        }
        ++e->useCount;
        return e->file.get();
    }
    ElfDwarfFile *file =
        create(path, loadDwarf, loadOffset, skipAddressRanges, skipCallFrames, loadSections, relocationLimit);
    if (!file)
        return nullptr;
    entries.push_back(std::unique_ptr<ElfDwarfFileCacheEntry>(new ElfDwarfFileCacheEntry{
        path, modified, std::unique_ptr<ElfDwarfFile>(file), loadDwarf, loadOffset, skipAddressRanges,
        skipCallFrames, loadSections, relocationLimit, 1}));
    return file;
}

ElfDwarfFileCacheEntry *ElfDwarfFiles::entryOf(const ElfDwarfFile *file) const
{
    for (const auto *list : {&entries, &detached})
        for (const auto &e : *list)
            if (e->file.get() == file)
                return e.get();
    return nullptr;
}

void ElfDwarfFiles::addRef(ElfDwarfFile *file)
{
    if (ElfDwarfFileCacheEntry *e = entryOf(file))
        ++e->useCount;
}

int32_t ElfDwarfFiles::useCount(const ElfDwarfFile *file) const
{
    const ElfDwarfFileCacheEntry *e = entryOf(file);
    return e ? e->useCount : 0;
}

bool ElfDwarfFiles::isCurrent(const ElfDwarfFile *file) const
{
    // Only the first list counts, so a file that clear has forgotten is not current even when
    // unchanged on disk.
    for (const auto &e : entries)
        if (e->file.get() == file)
            return e->path.lastModified() == e->modified;
    return false;
}

void ElfDwarfFiles::release(ElfDwarfFile *file)
{
    for (auto *list : {&entries, &detached})
        for (auto at = list->begin(); at != list->end(); ++at)
            if ((*at)->file.get() == file) {
                if (--(*at)->useCount <= 0)
                    list->erase(at);
                return;
            }
}

void ElfDwarfFiles::clear()
{
    // splice relinks the nodes without copying, so pointers to entries and files stay valid.
    detached.splice(detached.end(), entries);
}
