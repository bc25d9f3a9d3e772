#pragma once
// One entry of the REL or RELA section that applies to a section of an ELF file, as the listings
// read them: 8-byte REL entries, 12-byte RELA entries with their own addend, in the file's order.
#include <cstdint>

class ElfFile;
class ElfSection;

struct ElfRelocationEntry
{
    uint32_t offset = 0, type = 0, symbolIndex = 0;
    int32_t addend = 0;
    bool hasAddend = false; // RELA: the addend is the entry's, not the stored word

    // The first entry at the offset with the type, of the relocation section applying to the
    // section; false when there is none.
    static bool find(const ElfFile &elf, const ElfSection *section, uint32_t offset, uint32_t type,
                     ElfRelocationEntry &found);
    // The entry at a byte offset of a relocation section; false past its end.
    static bool read(const ElfFile &elf, const ElfSection &relocations, uint64_t at, ElfRelocationEntry &entry);
    static uint64_t entrySize(const ElfSection &relocations);
    // The relocation section applying to the section, with its bytes; null when none.
    static const ElfSection *relocationsOf(const ElfFile &elf, const ElfSection *section);
};
