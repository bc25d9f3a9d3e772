#pragma once
// Writes an ELF file as unified-syntax assembler source: code sections as instruction
// lines with their symbols and generated labels, data sections as directives under their
// symbols. The work of ARMDisassembler::writeAssemblerSource.
#include "Endian.h"

#include <cstdio>
#include <string>
#include <vector>

class ElfFile;
class ElfSection;
class ElfSymbol;
class MyARMInstructionSetDisassembler2;

class ARMAssemblerSourceWriter
{
public:
    ARMAssemblerSourceWriter(FILE *output, const ElfFile &elf, int architecture, int flags);
    void write();

    // A section's own label. Code sections mark theirs apart, so that it never meets a
    // label generated for a target (".L.text" and a number).
    std::string sectionLabel(const ElfSection &section) const;
    static bool isCodeSection(const ElfSection &section);

private:
    struct Line {
        uint32_t address;
        bool thumb;
        std::string text;
    };

    void writeDataSection(const ElfSection &section);
    // Words, then a halfword, then a byte; without bytes (no contents) each item is its .space.
    void writeDataItems(const uint8_t *bytes, uint32_t count);
    void writeBytes(const uint8_t *bytes, uint32_t count);
    void writeCodeSection(const ElfSection &section);
    std::vector<Line> collectLines(const ElfSection &section,
                                   MyARMInstructionSetDisassembler2 &decoder);
    std::string relocatedWord(const ElfSection &section, uint32_t address,
                              uint32_t stored) const;
    void writeCodeSymbols(const ElfSection &section, uint32_t address,
                          const std::string &sectionName);

    FILE *output;
    // The lowest address above this one that carries a symbol of the section; false if none.
    bool nextSymbolAddress(uint32_t address, const ElfSection &section, uint32_t &next) const;
    static bool hasContents(const ElfSection &section);

    const ElfFile &elf;
    int architecture;
    int flags;
    Endian::EndianType order;
    std::vector<ElfSymbol *> symbols; // scratch of the lookups
};
