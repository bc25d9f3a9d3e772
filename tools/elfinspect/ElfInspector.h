#pragma once
// elfinspect's main flow: parses the command line, opens the output and the input (one ELF
// file or an archive of them) and runs the requested dumps on each file in their fixed order.
#include "DwarfDumpArgParse.h"

#include <QStringList>
#include <cstdio>
#include <memory>

#include "elf/ElfFile.h"

class ElfInspector
{
public:
    // The exit status: 0 when every requested dump ran, else 1 after a message on standard error.
    int run(const QStringList &arguments);

private:
    // The image stays the caller's.
    int inspectImage(uint8_t *image, uint64_t size);
    int dump(ElfFile &elf);
    void printArmAttributes(const ElfFile &elf);
    bool editRequested() const;
    // Whether every requested dump reads only headers, sections and symbols.
    bool plainDumpsOnly() const;
    // What of the symbol tables the requested dumps read: the plain dumps need no lookups.
    ElfFile::SymbolDetail symbolDetail() const;
    // Whether every requested dump reads only the file and program headers.
    bool headersOnly() const;
    // The header-flag, type, section-type and Thumb-bit edits, each writing the input file back.
    void applyEdits(ElfFile &elf);
    void printLtoSymbols(const ElfFile &elf);
    void printDisassembly(const ElfFile &elf);

    DwarfDumpArgParse options;
    FILE *out = stdout;
    // The -cmp file stays loaded until the program ends.
    std::unique_ptr<ElfFile> secondFile;
};
