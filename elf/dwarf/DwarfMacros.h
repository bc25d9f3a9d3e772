#pragma once
// Macro definitions of ".debug_macro" (DWARF 5 and the GNU extension): lookup by name across
// imported units, and the section dump.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <vector>

class DwarfFile;

class DwarfMacros
{
public:
    // The value text of the macro, or a null array.
    QByteArray findDefinition(uint64_t offset, const char *name) const;
    void dump(FILE *stream) const;

    DwarfFile *file = nullptr;
    const uint8_t *data = nullptr;
    int32_t size = 0;

private:
    bool search(uint64_t offset, const char *name, QByteArray &value, std::vector<uint64_t> &active) const;
};

// The value of a definition text when it defines `name` as an object-like macro.
bool macroDefinitionValue(const char *text, const char *name, QByteArray &value);
