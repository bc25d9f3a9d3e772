#include "DwarfDumps.h"

#include "MyDwarfFile.h"
#include "elf/ElfFile.h"

#include <cstdint>

namespace {

// The frame readers take 32-bit sizes; a larger section is not handed to them.
bool readable(const ElfSection *section)
{
    return section && section->data && section->sh_size <= uint64_t(INT32_MAX);
}

} // namespace

void loadDwarf(MyDwarfFile &dwarf, ElfFile &elf, bool ignoreDebugAranges)
{
    dwarf.load(&elf, 0, ignoreDebugAranges, false, elf.e_type == ET_EXEC);
}

void printDwarf(ElfFile &elf, bool ignoreDebugAranges, FILE *out)
{
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    loadDwarf(dwarf, elf, ignoreDebugAranges);
    dwarf.dumpDebugInformation(out);
}

void printDebugFrame(ElfFile &elf, FILE *out)
{
    const ElfSection *section = elf.findSection(QStringLiteral(".debug_frame"));
    if (!readable(section))
        return;
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    dwarf.frameTable.read(section->data, int32_t(section->sh_size), section->sh_addr, false);
    std::fprintf(out, "\n.debug_frame\n");
    dwarf.frameTable.printEntries(out);
}

void printUnwindData(ElfFile &elf, FILE *out)
{
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    for (const auto &section : elf.sections) {
        if (section->name() == QLatin1String(".eh_frame") && readable(section.get())) {
            DwarfFrameTable table(&dwarf);
            table.read(section->data, int32_t(section->sh_size), section->sh_addr, true);
            std::fprintf(out, "\n.eh_frame\n");
            table.printEntries(out);
        }
    }
    for (const auto &section : elf.sections) {
        if (section->name() == QLatin1String(".eh_frame_hdr") && readable(section.get())) {
            std::fprintf(out, "\n.eh_frame_hdr\n");
            dumpEhFrameHeader(out, &dwarf, section->data, int32_t(section->sh_size));
        }
    }
    for (const auto &section : elf.sections) {
        if (section->name().startsWith(QLatin1String(".gcc_except_table")) && readable(section.get())) {
            std::fprintf(out, "\n.gcc_except_table\n");
            dumpExceptionTable(out, &dwarf, section->data, int32_t(section->sh_size));
        }
    }
}
