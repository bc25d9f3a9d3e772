#include "MemorySegmentList.h"

#include <algorithm>
#include <limits>

MemorySegment *MemorySegmentList::add(uint64_t start, uint64_t end, int access, bool merge, const char *name)
{
    auto added = std::make_unique<MemorySegment>(start, end, access, name);
    if (merge) {
        while (absorbOverlapping(*added)) {
        }
        while (absorbAdjacent(*added)) {
        }
    }
    const auto place = std::lower_bound(segments.begin(), segments.end(), added->start(),
                                        [](const std::unique_ptr<MemorySegment> &segment, uint64_t address) {
                                            return segmentStartLess(segment.get(), address);
                                        });
    return segments.insert(place, std::move(added))->get();
}

bool MemorySegmentList::absorbOverlapping(MemorySegment &added)
{
    bool absorbed = false;
    for (int i = 0; i < count();) {
        const MemorySegment &segment = *segments[i];
        if (segment.access() == added.access() && segment.overlaps(added)) {
            added.first = std::min(added.first, segment.start());
            added.last = std::max(added.last, segment.end());
            i = erase(i);
            absorbed = true;
        } else {
            ++i;
        }
    }
    return absorbed;
}

bool MemorySegmentList::absorbAdjacent(MemorySegment &added)
{
    bool absorbed = false;
    for (int i = 0; i < count();) {
        const MemorySegment &segment = *segments[i];
        if (segment.access() != added.access()) {
            ++i;
        } else if (added.end() != 0xFFFFFFFF && added.end() != std::numeric_limits<uint64_t>::max()
                   && segment.start() == added.end() + 1) {
            added.last = segment.end();
            i = erase(i);
            absorbed = true;
        } else if (added.start() != 0 && segment.end() == added.start() - 1) {
            added.first = segment.start();
            i = erase(i);
            absorbed = true;
        } else {
            ++i;
        }
    }
    return absorbed;
}

const MemorySegment *MemorySegmentList::find(uint64_t address) const
{
    for (const auto &segment : segments)
        if (segment->contains(address))
            return segment.get();
    return nullptr;
}

const MemorySegment *MemorySegmentList::findRange(uint64_t a, uint64_t b) const
{
    for (const auto &segment : segments)
        if (segment->containsRange(a, b))
            return segment.get();
    return nullptr;
}

bool MemorySegmentList::coversRange(uint64_t a, uint64_t b) const
{
    const uint64_t low = std::min(a, b);
    const uint64_t high = std::max(a, b);
    auto it = std::find_if(segments.begin(), segments.end(),
                           [low](const std::unique_ptr<MemorySegment> &segment) { return segment->contains(low); });
    if (it == segments.end())
        return false;
    const MemorySegment *previous = it->get();
    if (previous->contains(high))
        return true;
    const int access = previous->access();
    for (++it; it != segments.end(); ++it) {
        const MemorySegment &segment = **it;
        if (previous->end() == std::numeric_limits<uint64_t>::max() || segment.access() != access
            || !segment.contains(previous->end() + 1))
            return false;
        if (segment.contains(high))
            return true;
        previous = &segment;
    }
    return false;
}

bool MemorySegmentList::overlapsRange(uint64_t a, uint64_t b) const
{
    const MemorySegment range(a, b, MemorySegment::ReadWrite);
    return std::any_of(segments.begin(), segments.end(),
                       [&range](const std::unique_ptr<MemorySegment> &segment) { return segment->overlaps(range); });
}

bool MemorySegmentList::overlapsAny(const MemorySegmentList &other) const
{
    return std::any_of(segments.begin(), segments.end(), [&other](const std::unique_ptr<MemorySegment> &segment) {
        return other.overlapsRange(segment->start(), segment->end());
    });
}

bool MemorySegmentList::allInside(const MemorySegmentList &other) const
{
    return std::all_of(segments.begin(), segments.end(), [&other](const std::unique_ptr<MemorySegment> &segment) {
        return other.findRange(segment->start(), segment->end()) != nullptr;
    });
}

uint64_t MemorySegmentList::totalSize(bool span) const
{
    if (segments.empty())
        return 0;
    if (span)
        return segments.back()->end() - segments.front()->start() + 1;
    uint64_t total = 0;
    for (const auto &segment : segments)
        total += segment->size();
    return total;
}

int MemorySegmentList::erase(int position)
{
    return int(segments.erase(segments.begin() + position) - segments.begin());
}

void MemorySegmentList::printAll() const
{
    for (const auto &segment : segments)
        segment->print();
}
