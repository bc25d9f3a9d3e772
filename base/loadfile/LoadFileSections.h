#pragma once
// The sections of one load file, in the order they were added, owned by the list.
#include "LoadFileSectionInterface.h"

#include <memory>
#include <vector>

class MemorySegmentList;

class LoadFileSections
{
public:
    using Sections = std::vector<std::unique_ptr<LoadFileSectionInterface>>;

    LoadFileSections() = default;
    LoadFileSections(const LoadFileSections &) = delete;
    LoadFileSections &operator=(const LoadFileSections &) = delete;
    virtual ~LoadFileSections();

    // Takes ownership.
    void add(LoadFileSectionInterface *section);
    void clear() { sections.clear(); }
    void sortByAddress();

    int count() const { return int(sections.size()); }
    bool empty() const { return sections.empty(); }
    LoadFileSectionInterface *at(int position) const { return sections[position].get(); }
    Sections::const_iterator begin() const { return sections.begin(); }
    Sections::const_iterator end() const { return sections.end(); }

    // The sum of all sizes, which may pass 4 GiB.
    uint64_t totalSize() const;
    // The first section's address in list order; 0 without sections.
    uint64_t firstAddress() const;
    // The first section holding the whole range [address, address + length); null for an empty
    // or wrapping range.
    LoadFileSectionInterface *findSection(uint64_t address, uint32_t length) const;
    // Every non-empty section as a read-write segment, unmerged.
    void addToSegments(MemorySegmentList &segments) const;

private:
    Sections sections;
};
