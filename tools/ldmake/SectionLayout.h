#pragma once
// Where every program section goes: the placed-section list from the memory map and the placement
// document, the place-from-end pass, and the layout of one section as GNU ld expressions.
#include "PlacedSection.h"

#include <QLinkedList>
#include <QMap>
#include <QString>

class MemoryMap;
class MemoryMapElement;
class QTextStream;

struct PlacedSections
{
    PlacedSectionList sections;
    // The segments the writers emit, in reverse document order.
    QLinkedList<MemoryMapElement *> segments;
    // True when those are the placement document's own segments.
    bool placementSegments = false;
};

PlacedSections collectPlacedSections(MemoryMap &memoryMap, MemoryMap *placement, bool verbose);
void markSectionsPlacedFromEnd(PlacedSectionList &list, const QMap<QString, QString> &symbols);
// Lays out the section and every section it depends on, writing their text; throws HException on
// a cycle, a run section that is run in, or a missing run section.
void layoutSection(MemoryMap &memoryMap, QTextStream &out, PlacedSectionList &list, PlacedSection *section,
                   bool checkSegmentOverflow, bool checkSectionOverflow, const QString &defaultFillPattern);
QString expandSegmentSizeRemaining(const QString &size, const PlacedSection &section,
                                   const PlacedSection *effectivePredecessor);
// The built-in input-section description of a section name.
QString defaultInputSections(const QString &name);
