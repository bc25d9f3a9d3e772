#include "LoadFileSections.h"

#include "MemorySegmentList.h"

#include <algorithm>

LoadFileSections::~LoadFileSections() = default;

void LoadFileSections::add(LoadFileSectionInterface *section)
{
    sections.emplace_back(section);
}

void LoadFileSections::sortByAddress()
{
    std::sort(sections.begin(), sections.end(),
              [](const std::unique_ptr<LoadFileSectionInterface> &a, const std::unique_ptr<LoadFileSectionInterface> &b) {
                  return sectionAddressLess(a.get(), b.get());
              });
}

uint64_t LoadFileSections::totalSize() const
{
    uint64_t total = 0;
    for (const auto &section : sections)
        total += section->size();
    return total;
}

uint64_t LoadFileSections::firstAddress() const
{
    return sections.empty() ? 0 : sections.front()->address();
}

LoadFileSectionInterface *LoadFileSections::findSection(uint64_t address, uint32_t length) const
{
    const uint64_t end = address + length;
    if (end <= address)
        return nullptr;
    for (const auto &section : sections)
        if (section->address() <= address && section->endAddress() >= end)
            return section.get();
    return nullptr;
}

void LoadFileSections::addToSegments(MemorySegmentList &segments) const
{
    // An empty section holds no byte; as a segment it would claim the bytes around it.
    for (const auto &section : sections)
        if (section->size() != 0)
            segments.addReadWrite(section->address(), section->endAddress() - 1, false);
}
