#pragma once
// The disassembly listing front end: turns a range of target memory, or an object file's
// sections, into listing lines (addresses, raw values, instruction text, labels, source
// lines and data) or into assembler source an assembler reads back.
#include "base/core/Path.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string>

class DisassemblyLineMap;
class ElfDwarfFile;
class ElfFile;
class ElfSection;
class MyARMInstructionSetDisassembler;

class ARMDisassembler
{
public:
    ARMDisassembler(int architecture, bool bigEndian, bool codeLittleEndian);
    virtual ~ARMDisassembler();

    // The text of one source line; the owners that can read sources override it.
    virtual QString sourceLine(const QString &filePath, const QString &sourcePath, int lineNumber);

    // The raw column and text of the instruction at bytes; false when the available
    // bytes do not hold all of it.
    bool formatInstruction(uint32_t address, const uint8_t *bytes, bool thumb, bool *wide,
                           int bufferSize, char *buffer, uint32_t available,
                           uint32_t *instruction);
    bool formatInstructionInContext(const ElfDwarfFile *context, const ElfSection *section, uint32_t address,
                                    const uint8_t *bytes, bool thumb, bool *wide, int bufferSize,
                                    char *buffer, uint32_t available, uint32_t *instruction,
                                    int options);
    // Appends the listing of start..end (inclusive; bytes holds end + 1 - start bytes) and
    // returns the address after the last item listed; an end below the start wraps past
    // the top of the address space.
    uint32_t listRange(const ElfDwarfFile *context, const ElfSection *section,
                       uint32_t start, uint32_t end, const uint8_t *bytes,
                       QStringList &lines, DisassemblyLineMap *lineMap,
                       bool annotateSymbols, bool showAddresses, bool interleaveSource,
                       int options);
    // The allocated sections of the file as unified-syntax assembler source. Flag bit 0
    // writes sections without contents as "%progbits" filled with .space.
    void writeAssemblerSource(FILE *output, const ElfFile &elf, int flags);

    enum InstructionSet { armInstructions = 1, thumbInstructions = 2 };

    std::unique_ptr<MyARMInstructionSetDisassembler> decoder;
    int defaultInstructionSet;
    int architecture;
    int bigEndian;
    bool codeLittleEndian;

private:
    struct SourceState {
        Path lastPath;
        QString resolvedPath;
        uint32_t lastLine = 0, nextUnshown = 1;
    };
    bool addSourceLines(const ElfDwarfFile &context, uint32_t address, SourceState &state, QStringList &lines);
    uint32_t listTable(const ElfDwarfFile *context, const ElfSection *section,
                       uint32_t address, const uint8_t *bytes, uint32_t available,
                       bool halfwordEntries, bool showAddresses, QStringList &lines);
    bool codeBigEndian() const;
};
