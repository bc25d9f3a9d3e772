#pragma once
// elfinspect's listings of an ELF file's own tables: program and section bytes, the symbol
// table in file order, the symbols sorted by name with their class, and the relocations of
// allocated sections.
#include <cstdint>
#include <cstdio>

class ElfFile;

class ElfListings
{
public:
    ElfListings(const ElfFile &elf, FILE *out) : elf(elf), out(out) {}

    void hexDump(uint64_t address, const uint8_t *bytes, uint64_t count) const;
    void printSymbolTable() const;
    void printSortedSymbols() const;
    void printRelocations() const;

private:
    const ElfFile &elf;
    FILE *out;
};
