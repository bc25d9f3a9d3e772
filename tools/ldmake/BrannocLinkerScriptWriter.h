#pragma once
// Writes the linker script in the Brannoc linker's syntax: one address space, a region per segment,
// a block per placed section and a fixed-order placement per region.
#include <QMap>
#include <QString>

class MemoryMap;

void writeBrannocLinkerScript(const QString &path, QMap<QString, QString> symbols, MemoryMap &memoryMap,
                              MemoryMap *placement);
