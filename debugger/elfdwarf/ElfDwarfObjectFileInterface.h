#pragma once
// An ELF program file presented to the program-analysis windows: code and data sizes, its sections
// and symbols one by one, memory segments and sections from the linker's symbols, uncalled
// functions and the calls of a function. It owns every record it hands out.
#include "ELFSymbolInformation.h"

#include <QStringList>
#include <memory>
#include <vector>

class ElfSection;

// One call made by a function: what it calls and where.
struct CallRecord
{
    SymbolInformation *callee;
    int32_t line;
    Path file;
    uint64_t address;
};

class ElfDwarfObjectFileInterface : public ObjectFileInterface
{
public:
    explicit ElfDwarfObjectFileInterface(ElfDwarfFile *file);
    ~ElfDwarfObjectFileInterface() override;

    int addressBits() override;
    uint64_t codeSize() override { return code; }
    uint64_t dataSize() override { return data; }
    uint64_t constSize() override { return constData; }
    void firstSymbol() override;
    SymbolInformation *nextSymbol() override;
    Path filePath() override;
    QString callGraphText() override;

    SymbolInformation *symbolInformation(const QString &name);
    // True when the list is not empty afterwards.
    bool segmentUsage(std::vector<SegmentInformation *> &list) override;
    bool sectionUsage(std::vector<SectionInformation *> &list) override;
    bool findUncalledFunctions(const QStringList &excluded);
    SymbolInformation *nextUncalledFunction();
    bool callSites(SymbolInformation *function, std::vector<CallRecord> &calls);

    ElfDwarfFile *file;

private:
    bool isRunCopy(const ElfSection *section) const;
    // The entry of a symbol, or null for a type the symbol lists leave out.
    ELFSymbolInformation *makeSymbolEntry(ElfSymbol *symbol, bool listing);
    // A called or uncalled function's entry: a function whatever its symbol's type says (an
    // assembler label has none).
    ELFSymbolInformation *functionEntry(ElfSymbol *symbol);
    ELFSymbolInformation *keep(ELFSymbolInformation *record);

    uint64_t code = 0;
    uint64_t data = 0;
    uint64_t constData = 0;
    uint32_t sectionCursor = 0;
    size_t symbolCursor = 0;
    std::vector<ElfSymbol *> uncalled;
    size_t uncalledCursor = 0;
    std::vector<std::unique_ptr<ELFSymbolInformation>> records;
    std::vector<std::unique_ptr<SegmentInformation>> segmentRecords;
    std::vector<std::unique_ptr<SectionInformation>> sectionRecords;
};
