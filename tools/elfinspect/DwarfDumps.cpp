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

void printFrameTable(DwarfFrameTable &table, FILE *out)
{
    for (const DwarfFrameTable::Fde &fde : table.fdes()) {
        // Finding the rules loads the entry's CIE, whose alignment factors the instructions use.
        table.findRules(fde.start);
        std::fprintf(out, "FDE pc=%08llx..%08llx\n", (unsigned long long)fde.start,
                     (unsigned long long)(fde.end + 1));
        table.printInitialRules(out);
        const uint8_t *cursor = fde.instructions;
        while (cursor && cursor < fde.entryEnd) {
            const uint8_t *before = cursor;
            table.dumpInstruction(&cursor, fde.entryEnd, out);
            if (cursor == before)
                break;
        }
        std::fprintf(out, "\n");
    }
}

void loadDwarf(MyDwarfFile &dwarf, ElfFile &elf, bool ignoreDebugAranges)
{
    dwarf.load(&elf, 0, ignoreDebugAranges, false, elf.e_type == ET_EXEC);
}

void printDwarf(ElfFile &elf, bool ignoreDebugAranges, FILE *out)
{
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    loadDwarf(dwarf, elf, ignoreDebugAranges);
    std::fprintf(out, "\nline rows\n");
    dwarf.sourceAddressMap.dump(out);
    if (dwarf.frameTable.hasSection()) {
        std::fprintf(out, "\n.debug_frame\n");
        printFrameTable(dwarf.frameTable, out);
    }
    for (const auto *units : {&dwarf.compileUnits, &dwarf.typeUnits}) {
        for (const auto &unit : *units)
            if (DwarfDebuggingInformationEntry *root = unit->entries())
                root->dumpTree(out, 0);
    }
    std::fprintf(out, "\nglobal names\n");
    dwarf.printNames(dwarf.globalNames, out);
    std::fprintf(out, "\ntype names\n");
    dwarf.printNames(dwarf.typeNames, out);
    std::fprintf(out, "\naddress ranges\n");
    dwarf.printUnitRanges(out);
    dwarf.macros.dump(out);
    dwarf.macinfo.dump(out);
}

void printDebugFrame(ElfFile &elf, FILE *out)
{
    const ElfSection *section = elf.findSection(QStringLiteral(".debug_frame"));
    if (!readable(section))
        return;
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    dwarf.frameTable.read(section->data, int32_t(section->sh_size), section->sh_addr, false);
    std::fprintf(out, "\n.debug_frame\n");
    printFrameTable(dwarf.frameTable, out);
}

void printUnwindData(ElfFile &elf, FILE *out)
{
    MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
    for (const auto &section : elf.sections) {
        if (section->name() == QLatin1String(".eh_frame") && readable(section.get())) {
            DwarfFrameTable table(&dwarf);
            table.read(section->data, int32_t(section->sh_size), section->sh_addr, true);
            std::fprintf(out, "\n.eh_frame\n");
            printFrameTable(table, out);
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
