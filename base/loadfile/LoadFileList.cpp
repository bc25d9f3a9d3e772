#include "LoadFileList.h"

#include "LoadFileFactory.h"
#include "LoadFileInterface.h"
#include "MemorySegmentList.h"

#include <algorithm>

void LoadFileList::add(LoadFileInterface *file, const std::string &fileName, bool owned)
{
    entries.push_back(LoadFileListEntry{file, fileName, owned});
}

void LoadFileList::release(LoadFileFactory &factory)
{
    for (const LoadFileListEntry &entry : entries)
        if (entry.owned)
            factory.release(entry.file);
    entries.clear();
}

bool LoadFileList::overlaps() const
{
    if (entries.size() < 2)
        return false;
    MemorySegmentList accumulated;
    for (const LoadFileListEntry &entry : entries) {
        MemorySegmentList own;
        entry.file->sections().addToSegments(own);
        if (own.overlapsAny(accumulated))
            return true;
        entry.file->sections().addToSegments(accumulated);
    }
    return false;
}

void LoadFileList::sortByAddress()
{
    for (const LoadFileListEntry &entry : entries)
        entry.file->sortSections();
    std::sort(entries.begin(), entries.end(), loadFileAddressLess);
}

bool loadFileAddressLess(const LoadFileListEntry &a, const LoadFileListEntry &b)
{
    return a.file->sections().firstAddress() < b.file->sections().firstAddress();
}
