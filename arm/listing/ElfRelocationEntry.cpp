/*
 * Finds and decodes relocation entries straight from the raw section bytes, keeping no table
 * between calls; find walks a section through read, whose failure at the end stops the walk.
 */
#include "ElfRelocationEntry.h"

#include "Endian.h"
#include "elf/ElfFile.h"

const ElfSection *ElfRelocationEntry::relocationsOf(const ElfFile &elf, const ElfSection *section)
{
    const ElfSection *relocations = section ? elf.findRelocationSection(section) : nullptr;
    return relocations && relocations->data ? relocations : nullptr;
}

uint64_t ElfRelocationEntry::entrySize(const ElfSection &relocations)
{
    return relocations.sh_type == SHT_RELA ? 12 : 8;
}

bool ElfRelocationEntry::read(const ElfFile &elf, const ElfSection &relocations, uint64_t at,
                              ElfRelocationEntry &entry)
{
    // A trailing piece shorter than one entry is refused: in a REL section of 20 bytes, the entry
    // at 16 would need 24.
    if (at + entrySize(relocations) > relocations.sh_size)
        return false;
    const Endian::EndianType order = elf.byteOrder();
    entry.offset = Endian::unpackUINT32(relocations.data, int(at), order);
    const uint32_t info = Endian::unpackUINT32(relocations.data, int(at + 4), order);
    // The info word packs the type below the symbol index: 0x0000051C is type 28 of symbol 5.
    entry.type = info & 0xFF;
    entry.symbolIndex = info >> 8;
    entry.hasAddend = relocations.sh_type == SHT_RELA;
    entry.addend = entry.hasAddend ? Endian::unpackINT32(relocations.data, int(at + 8), order) : 0;
    return true;
}

bool ElfRelocationEntry::find(const ElfFile &elf, const ElfSection *section, uint32_t offset, uint32_t type,
                              ElfRelocationEntry &found)
{
    const ElfSection *relocations = relocationsOf(elf, section);
    if (!relocations)
        return false;
    const uint64_t size = entrySize(*relocations);
    // The caller's entry doubles as the loop variable, so after a false return it may hold the
    // last entry read, which is no match.
    for (uint64_t at = 0; read(elf, *relocations, at, found); at += size)
        if (found.offset == offset && found.type == type)
            return true;
    return false;
}
