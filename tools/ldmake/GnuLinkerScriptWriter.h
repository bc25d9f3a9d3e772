#pragma once
// Writes the linker script in GNU ld syntax: MEMORY regions, segment and user symbols, and one
// output section per placed section at its address expression.
#include <QMap>
#include <QString>

class MemoryMap;

// Writes the whole file or throws HException; an existing file stays whole until the new one is complete.
void writeGnuLinkerScript(const QString &path, QMap<QString, QString> symbols, bool checkSegmentOverflow,
                          bool checkSectionOverflow, bool checkUnplacedSections, MemoryMap &memoryMap,
                          MemoryMap *placement, const QString &defaultFillPattern, bool stackSizes);
