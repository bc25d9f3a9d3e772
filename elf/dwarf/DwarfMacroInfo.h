#pragma once
// Macro definitions of ".debug_macinfo" (DWARF 2 to 4): lookup by name and the section dump.
#include "DwarfMacroSection.h"

#include <QByteArray>
#include <cstdio>

class DwarfMacroInfo : public DwarfMacroSection
{
public:
    QByteArray findDefinition(uint64_t offset, const char *name) const;
    void dump(FILE *stream) const;
};
