#pragma once
// Writes an object image as unified-syntax assembler source: code sections as instruction
// lines with their symbols and generated labels, data sections as directives under their
// symbols. The work of ARMDisassembler::writeAssemblerSource.
#include "ARMObjectImage.h"
#include "Endian.h"

#include <cstdio>
#include <string>
#include <vector>

class MyARMInstructionSetDisassembler2;

class ARMAssemblerSourceWriter
{
public:
    ARMAssemblerSourceWriter(FILE *output, const ARMObjectImage &image, int architecture,
                             int flags);
    void write();

    // A section's own label. Code sections mark theirs apart, so that it never meets a
    // label generated for a target (".L.text" and a number).
    static std::string sectionLabel(const ARMObjectImage::Section &section);
    static bool isCodeSection(const ARMObjectImage::Section &section);

private:
    struct Line {
        uint32_t address;
        bool thumb;
        std::string text;
    };

    void writeDataSection(const ARMObjectImage::Section &section);
    // Words, then a halfword, then a byte; without bytes (no contents) each item is its .space.
    void writeDataItems(const uint8_t *bytes, uint32_t count);
    void writeBytes(const uint8_t *bytes, uint32_t count);
    void writeCodeSection(const ARMObjectImage::Section &section);
    std::vector<Line> collectLines(const ARMObjectImage::Section &section,
                                   MyARMInstructionSetDisassembler2 &decoder);
    std::string relocatedWord(const ARMObjectImage::Section &section, uint32_t address,
                              uint32_t stored) const;
    void writeCodeSymbols(const ARMObjectImage::Section &section, uint32_t address,
                          const std::string &sectionName);

    FILE *output;
    const ARMObjectImage &image;
    int architecture;
    int flags;
    Endian::EndianType order;
    std::vector<const ARMObjectImage::Symbol *> symbols; // scratch of the lookups
};
