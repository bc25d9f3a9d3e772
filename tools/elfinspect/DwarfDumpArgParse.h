#pragma once
// The option set of elfinspect: one flag per dump, the input, output and comparison file names,
// the disassembly architecture and the memory-segment list.
#include "base/qtx/ArgParse.h"

#include <QString>

class DwarfDumpArgParse : public QTx::ArgParse
{
public:
    DwarfDumpArgParse();

    // "  %-32s %s" lines of the help texts, sorted by synopsis without regard to case.
    QStringList usageLines() const;

    bool demangle = false, disassemble = false, dwarf = false, dwarfFrame = false, flm = false, header = false;
    bool ignoreDebugAranges = false, ltoSymbols = false, programs = false, programData = false, sections = false;
    bool sectionData = false, symbols = false, symbolsSorted = false, relocations = false, stackSizes = false;
    bool stldr = false, unwind = false, armAttributes = false, mm = false, setVFPflags = false, setObject = false;
    bool deTISection = false, thumbSymbols = false;
    QString inputFileName, outputFileName, compareFileName, architectureName, memorySegments;

protected:
    void argument(const QString &word) override;

private:
    void help(const QString &, const QString &);
};
