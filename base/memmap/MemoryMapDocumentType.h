#pragma once
// Whether a loaded memory-map document is of the kind a tool reads: a register description, a board
// memory map and a section placement all load, but only one of them is what a tool was given for.
#include <QString>
#include <QStringList>

class MemoryMap;

// Empty when the document has one of the expected types, or no type and the root element of a memory map
// ("Root", or "Processor" in a converted register description); otherwise the message naming the
// file, what it is and what was expected.
QString documentTypeMismatch(const MemoryMap &map, const QString &file, const QStringList &expected);
