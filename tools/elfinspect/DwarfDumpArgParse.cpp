#include "DwarfDumpArgParse.h"

#include "base/core/ProductInformation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

DwarfDumpArgParse::DwarfDumpArgParse()
{
    auto flag = [this](const char *name, bool *target, const char *help) {
        addOption(QString::fromLatin1(name), target, help ? QString::fromLatin1(help) : QString());
    };
    auto text = [this](const char *name, QString *target, const char *help) {
        addOption(QString::fromLatin1(name), NextWord, target, nullptr, QString::fromLatin1(help));
    };
    text("-arch", &architectureName, "-arch 'arch': specify architecture for disassembly");
    text("-cmp", &compareFileName, "-cmp 'elffile2': compare text sections or symbols of 'elffile' with 'elffile2'");
    flag("-demangle", &demangle, "-demangle: demangle symbol names");
    flag("-disassemble", &disassemble, "-disassemble: disassemble text sections");
    flag("-dwarf", &dwarf, "-dwarf: show dwarf debugging information");
    flag("-dwarf-frame", &dwarfFrame, "-dwarf-frame: show dwarf frame debugging information");
    flag("-flm", &flm, "-flm: show CMSIS flash loader header data");
    flag("-header", &header, "-header: show elf header");
    addOption(QStringLiteral("-help"), NoArgument, member(&DwarfDumpArgParse::help), QStringLiteral("-help: show help text"));
    flag("-ignoreDebugAranges", &ignoreDebugAranges, "-ignoreDebugAranges: do not use .debug_aranges section");
    flag("-ltosymbols", &ltoSymbols, "-ltosymbols: show LTO symbols");
    text("-memory-usage", &memorySegments,
         "-memory-usage 'segments': show memory used in segments NAME1,START1,SIZE1,NAME2,START2,SIZE2 e.g. "
         "FLASH,0x08000000,0x10000,RAM,0x20000000,0x1000");
    flag("-programs", &programs, "-programs: show elf program headers");
    flag("-program-data", &programData, "-program-data: show program data when -programs is supplied");
    flag("-sections", &sections, "-sections: show elf section headers");
    flag("-section-data", &sectionData, "-section-data: show section data when -sections is supplied");
    flag("-symbols", &symbols, "-symbols: show elf symbols or compare if -cmp is supplied");
    flag("-symbols-sorted", &symbolsSorted, "-symbols-sorted: show symbols sorted by name");
    flag("-relocations", &relocations, "-relocations: show relocation sections");
    flag("-stack-sizes", &stackSizes, "-stack-sizes: show stack_sizes section");
    flag("-stldr", &stldr, "-stldr: show STLDR flash loader header data");
    flag("-unwind", &unwind, "-unwind: show unwind data");
    flag("-ARMAttributes", &armAttributes, "-ARMAttributes: display ARM attributes section");
    flag("-mm", &mm, nullptr);
    flag("-setVFPflags", &setVFPflags, nullptr);
    flag("-setObject", &setObject, nullptr);
    flag("-deTISection", &deTISection, nullptr);
    flag("-ThumbSymbols", &thumbSymbols, nullptr);
}

void DwarfDumpArgParse::argument(const QString &word)
{
    if (inputFileName.isEmpty())
        inputFileName = word;
    else
        outputFileName = word;
}

QStringList DwarfDumpArgParse::usageLines() const
{
    QStringList lines;
    for (const auto &entry : sortedHelpEntries())
        lines << QString::asprintf("  %-32s %s", entry.first.toLocal8Bit().constData(),
                                   entry.second.toLocal8Bit().constData());
    return lines;
}

void DwarfDumpArgParse::help(const QString &, const QString &)
{
    showBanner("elfinspect");
    std::printf("\nUsage: elfinspect [options] elffile [outputfile]\n\n");
    for (const QString &line : usageLines())
        std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    std::exit(0);
}
