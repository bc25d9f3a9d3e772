/*
 * Chains the sections of a segment backwards, each to its predecessor, and derives the names and
 * neighbours that the layout needs.
 */
#include "PlacedSection.h"

#include "MemoryMapElement.h"

QString underscoredName(const MemoryMapElement *element)
{
    return QString::fromUtf8(element->name()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

PlacedSection::PlacedSection(MemoryMapElement *section, MemoryMapElement *segment, PlacedSection *predecessor)
    : predecessor(predecessor), section(section), segment(segment), name(underscoredName(section))
{
    // The newest section of a chain alone keeps lastInSegment, so sections must be created in
    // order.
    if (predecessor)
        predecessor->lastInSegment = false;
}

QString PlacedSection::symbolName(bool stripDot) const
{
    return stripDot && name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
}

QString PlacedSection::segmentName() const
{
    return underscoredName(segment);
}

bool PlacedSection::runsElsewhere() const
{
    return section->hasRunin() || section->hasRunoffset();
}

PlacedSection *PlacedSection::effectivePredecessor() const
{
    // With A, B, C and B discarded, C yields A; null means that no kept section precedes.
    PlacedSection *candidate = predecessor;
    while (candidate && candidate->discarded)
        candidate = candidate->predecessor;
    return candidate;
}
