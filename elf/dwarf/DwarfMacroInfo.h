#pragma once
// Macro definitions of ".debug_macinfo" (DWARF 2 to 4): lookup by name and the section dump.
#include <QByteArray>
#include <cstdint>
#include <cstdio>

class DwarfFile;

class DwarfMacroInfo
{
public:
    QByteArray findDefinition(uint64_t offset, const char *name) const;
    void dump(FILE *stream) const;

    DwarfFile *file = nullptr;
    const uint8_t *data = nullptr;
    int32_t size = 0;
};
