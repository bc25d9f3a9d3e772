#pragma once
// One program section placed in a memory segment, linked to the section before it in that segment,
// with the state of its layout.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class MemoryMapElement;

// The element's name with every blank replaced by "_".
QString underscoredName(const MemoryMapElement *element);

struct PlacedSection
{
    PlacedSection(MemoryMapElement *section, MemoryMapElement *segment, PlacedSection *predecessor);

    // The name, or with stripDot the symbol base: the name without one leading ".".
    QString symbolName(bool stripDot) const;
    QString segmentName() const;
    bool runsElsewhere() const;
    // The nearest section before this one that was not dropped.
    PlacedSection *effectivePredecessor() const;

    PlacedSection *predecessor;
    MemoryMapElement *section;
    MemoryMapElement *segment;
    QString name;
    bool done = false;
    bool inProgress = false;
    bool discarded = false;
    bool lastInSegment = true;
    bool placeFromEnd = false;
    uint32_t endOffset = 0;
};

using PlacedSectionList = std::vector<std::unique_ptr<PlacedSection>>;
