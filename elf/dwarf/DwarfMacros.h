#pragma once
// Macro definitions of ".debug_macro" (DWARF 5 and the GNU extension): lookup by name across
// imported units, and the section dump.
#include "DwarfMacroSection.h"

#include <QByteArray>
#include <cstdio>
#include <vector>

class DwarfMacros : public DwarfMacroSection
{
public:
    // The value text of the macro, or a null array.
    QByteArray findDefinition(uint64_t offset, const char *name) const;
    void dump(FILE *stream) const;

private:
    bool search(uint64_t offset, const char *name, QByteArray &value, std::vector<uint64_t> &active) const;
};

// The value of a definition text when it defines `name` as an object-like macro.
bool macroDefinitionValue(const char *text, const char *name, QByteArray &value);
