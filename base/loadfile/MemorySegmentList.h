#pragma once
// The sorted list of address ranges that describes a target's memory or a load file's extent:
// ranges may be merged as they are added, and the list answers fit and overlap questions.
#include "MemorySegment.h"

#include <memory>
#include <vector>

class MemorySegmentList
{
public:
    using Segments = std::vector<std::unique_ptr<MemorySegment>>;

    MemorySegmentList() = default;
    MemorySegmentList(const MemorySegmentList &) = delete;
    MemorySegmentList &operator=(const MemorySegmentList &) = delete;

    // With `merge`, overlapping and adjacent segments of the same access are absorbed into the
    // new one, which keeps its own name. Among equal starts the newest comes first.
    MemorySegment *add(uint64_t start, uint64_t end, int access, bool merge, const char *name = nullptr);
    MemorySegment *addReadWrite(uint64_t start, uint64_t end, bool merge)
    {
        return add(start, end, MemorySegment::ReadWrite, merge);
    }

    // The first segment holding the address (both addresses), or null.
    const MemorySegment *find(uint64_t address) const;
    const MemorySegment *findRange(uint64_t a, uint64_t b) const;
    // True when consecutive segments of one access cover the range without a gap.
    bool coversRange(uint64_t a, uint64_t b) const;
    bool overlapsRange(uint64_t a, uint64_t b) const;
    bool overlapsAny(const MemorySegmentList &other) const;
    // True when every segment lies wholly inside one segment of the other list.
    bool allInside(const MemorySegmentList &other) const;

    int count() const { return int(segments.size()); }
    // With `span`, from the first start to the last end; otherwise the sum of the sizes.
    uint64_t totalSize(bool span) const;
    const MemorySegment *at(int position) const { return segments[position].get(); }
    Segments::const_iterator begin() const { return segments.begin(); }
    Segments::const_iterator end() const { return segments.end(); }

    // Deletes the segment and gives the position of the one that followed it.
    int erase(int position);
    void clear() { segments.clear(); }
    void printAll() const;

private:
    // One pass over the list; true when it absorbed a segment.
    bool absorbOverlapping(MemorySegment &added);
    bool absorbAdjacent(MemorySegment &added);

    Segments segments;
};
