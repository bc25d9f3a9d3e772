#pragma once
// The load files that a download, verify or debug command walks, in the order they were given.
#include <string>
#include <vector>

class LoadFileFactory;
class LoadFileInterface;

struct LoadFileListEntry {
    LoadFileInterface *file;
    // The name under which the file was given.
    std::string fileName;
    // Whoever empties the list releases owned files through their factory.
    bool owned;
};

class LoadFileList
{
public:
    using Entries = std::vector<LoadFileListEntry>;

    void add(LoadFileInterface *file, const std::string &fileName, bool owned);
    // True when two files would write the same target byte; reads the sections.
    bool overlaps() const;
    // Sorts each file's sections, then the files by their first address.
    void sortByAddress();

    int count() const { return int(entries.size()); }
    const LoadFileListEntry &at(int position) const { return entries[position]; }
    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }
    // Empties the list, releasing the files it owns through the factory that made them.
    void release(LoadFileFactory &factory);

private:
    Entries entries;
};

// By the first address of each file's sections (0 for a file without sections).
bool loadFileAddressLess(const LoadFileListEntry &a, const LoadFileListEntry &b);
