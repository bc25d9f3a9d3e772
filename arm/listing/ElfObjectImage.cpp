/*
 * Copies an ELF model into the flat tables of an ARMObjectImage: sections first, then their links
 * to relocation sections, then symbols and line rows. Everything is appended, so the image must
 * arrive with empty tables or positions stop matching section and symbol indexes. The image's own
 * index call comes last, because it builds lookups over the finished tables.
 */
#include "ElfObjectImage.h"

#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"

#include <unordered_map>

void fillObjectImage(const ElfFile &elf, ARMObjectImage &image, const DwarfFile *dwarf)
{
    image.path = elf.path.toString().toStdString();
    image.executable = elf.e_type == ET_EXEC;
    image.bigEndian = elf.isBigEndian();
    uint32_t index = 0;
    for (const auto &source : elf.sections) {
        ARMObjectImage::Section section;
        section.name = source->name().toStdString();
        section.index = index++;
        section.type = source->sh_type;
        section.flags = uint32_t(source->sh_flags);
        section.address = uint32_t(source->sh_addr);
        section.size = uint32_t(source->sh_size);
        section.alignment = uint32_t(source->sh_addralign);
        section.info = source->sh_info;
        // Listings read the loaded sections and the relocations only: the debug sections, often
        // most of a program file, are not copied.
        if (source->data && ((section.flags & ARMObjectImage::alloc) || section.type == ARMObjectImage::rel ||
                             section.type == ARMObjectImage::rela))
            section.bytes.assign(source->data, source->data + source->sh_size);
        image.sections.push_back(std::move(section));
    }
    // The ELF model links sections by pointer, the image by number. The map is completed first
    // because a relocation section may follow its target: with .text at 1 and .rel.text at 2,
    // sections[1] gets 2.
    std::unordered_map<const ElfSection *, int> indexOf;
    for (size_t i = 0; i < elf.sections.size(); ++i)
        indexOf[elf.sections[i].get()] = int(i);
    for (size_t i = 0; i < elf.sections.size(); ++i)
        if (const ElfSection *applying = elf.findRelocationSection(elf.sections[i].get()))
            image.sections[i].relocationSection = indexOf[applying];
    for (const auto &source : elf.symbols) {
        ARMObjectImage::Symbol symbol;
        symbol.name = source->name.toStdString();
        symbol.index = source->index;
        symbol.size = uint32_t(source->st_size);
        symbol.info = source->st_info;
        // Reserved indexes from 0xFF00 up, such as 0xFFF1 for absolute symbols, name no real
        // section and become 0.
        symbol.sectionIndex = source->st_shndx >= 0xFF00 ? 0 : source->st_shndx;
        uint32_t value = uint32_t(source->st_value);
        if (source->type() == STT_FUNC) {
            // Bit 0 must be read before it is cleared: 0x8001 gives kind 1 and address 0x8000.
            symbol.kind = value & 1;
            value &= ~1u;
        }
        symbol.address = value;
        image.symbols.push_back(symbol);
    }
    // Kept as a bare pointer, so the DWARF object must outlive the image's use of it.
    image.debugInfo = dwarf;
    if (dwarf)
        for (const SourceAddressMap::Row *row : dwarf->sourceAddressMap.rowList())
            if (row->file && row->line > 0)
                image.lineRows.push_back({uint32_t(row->address), row->file->path.toString().toStdString(),
                                          uint32_t(row->line)});
    image.index();
}
