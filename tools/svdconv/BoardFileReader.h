#pragma once
// Reads a board description ("-tcf"): peripherals, registers and bit fields with their named
// enumerations, into a "Root" register tree.
#include <QString>

class MemoryMap;

// A file whose document element is not "boards" with a "board" first leaves the map without a root.
void readTcfFile(const QString &path, MemoryMap &map);
