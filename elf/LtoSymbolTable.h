#pragma once
// The symbol table that GCC leaves in a ".gnu.lto_.symtab.*" section of an object compiled for
// link-time optimisation: one entry per symbol, read without passing the section's end.
#include <QString>
#include <cstdint>
#include <vector>

class ElfFile;
class ElfSection;

struct LtoSymbolEntry {
    QString name;
    QString comdat;
    uint8_t kind = 0;
    uint8_t visibility = 0;
    uint64_t size = 0;
    uint32_t slot = 0;
};

// The first section, in index order, whose name begins with ".gnu.lto_.symtab.", or null.
ElfSection *findLtoSymbolTable(const ElfFile &elf);
// The entries of the section in order; false when its last entry is cut short (the whole entries stay).
bool readLtoSymbolTable(const ElfSection &section, std::vector<LtoSymbolEntry> &entries);
