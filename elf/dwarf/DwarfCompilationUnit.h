#pragma once
// One unit of ".debug_info" or ".debug_types": its header, abbreviation table and top entry,
// and, read on first use, its entry tree sorted into the lists that lookups search.
#include "DwarfAbbreviation.h"
#include "DwarfDebuggingInformationEntry.h"
#include "base/core/Path.h"
#include "base/link/Endian.h"

#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class DwarfFile;

class DwarfCompilationUnit
{
public:
    DwarfCompilationUnit(Endian::EndianType byteOrder, DwarfFile *file, uint32_t unitOffset, const uint8_t *start,
                         bool isTypeUnit, const uint8_t *sectionEnd = nullptr);
    explicit DwarfCompilationUnit(Endian::EndianType byteOrder);
    ~DwarfCompilationUnit();
    DwarfCompilationUnit(const DwarfCompilationUnit &) = delete;
    DwarfCompilationUnit &operator=(const DwarfCompilationUnit &) = delete;

    DwarfDebuggingInformationEntry *topEntry() const { return topEntryValue.get(); }
    const DwarfAbbreviation *abbreviation(uint32_t code) const;
    DwarfDebuggingInformationEntry *entries();
    DwarfDebuggingInformationEntry *entryAtOffset(uint32_t offset);
    // The entry a type unit's signature stands for (at its type offset); null in other units.
    DwarfDebuggingInformationEntry *typeEntry();
    uint32_t addEntry(DwarfDebuggingInformationEntry *entry);
    Path filePath(uint32_t n) const;
    bool usesFile(const Path &path) const;
    void addIncludeDirectory(const char *text) { includeDirectories.push_back(text); }
    QStringList fileNames() const;
    // Target addresses of this unit: its address size when it is 4 or 8, else the file's class.
    unsigned targetAddressSize() const;
    // The unit's base address for range and location lists: its top entry's DW_AT_low_pc, else 0.
    uint64_t baseAddress() const;
    uint32_t byteLength() const { return end ? uint32_t(end - start) : 0; }
    bool isRead() const { return firstEntry != nullptr; }
    // Lets go of the entries read, and the lists into them, for a reader that passes over each unit
    // once; a later look reads the unit again.
    void releaseEntries();

    DwarfDebuggingInformationEntry *subprogramByName(const QString &name);
    // The calls of the named function that were inlined, in the unit's order.
    void inlinedCallsOf(const QString &name, std::vector<DwarfDebuggingInformationEntry *> &calls);
    bool hasNamespace(const QString &name);
    bool isTemplateName(const QString &name);
    DwarfDebuggingInformationEntry *findDefinition(const QString &name);

    uint32_t version = 0;
    uint32_t unitOffset = 0;
    uint8_t addressSize = 0;
    uint8_t unitType = 0;
    // 8 in the 64-bit format, where section offsets are 8 bytes wide.
    uint8_t offsetSize = 4;
    const uint8_t *start = nullptr;
    const uint8_t *end = nullptr;
    const uint8_t *cursor = nullptr;
    DwarfDebuggingInformationEntry *firstEntry = nullptr;
    std::unique_ptr<DwarfDebuggingInformationEntry> topEntryValue;
    DwarfFile *file = nullptr;
    Endian::EndianType byteOrder = Endian::LittleEndian;
    std::vector<std::unique_ptr<DwarfDebuggingInformationEntry>> allEntries;
    std::vector<DwarfAbbreviation> abbreviations;
    std::vector<Path> files;
    std::vector<const char *> includeDirectories;
    bool dwarf5LineTable = false;
    std::vector<DwarfDebuggingInformationEntry *> subprogramsByAddress;
    std::vector<DwarfDebuggingInformationEntry *> subprogramsByName;
    std::vector<DwarfDebuggingInformationEntry *> variables;
    std::vector<DwarfDebuggingInformationEntry *> namedDefinitions;
    std::vector<DwarfDebuggingInformationEntry *> namespaces;
    std::vector<DwarfDebuggingInformationEntry *> enumerations;
    std::vector<DwarfDebuggingInformationEntry *> anonymousDefinitions;
    bool isTypeUnit = false;
    uint64_t typeSignature = 0;
    // From the header of a ".debug_types" unit or a DWARF 5 type unit.
    uint64_t typeOffset = 0;
    bool hasTypeSignature = false;
    uint32_t addrBase = 0;
    uint32_t strOffsetsBase = 0;
    uint32_t rnglistsBase = 0;
    uint32_t loclistsBase = 0;
    bool readAttempted = false;

    // Nesting beyond this is taken for a damaged unit rather than read level by level.
    static const int maximumDepth = 512;

private:
    void readHeader(const uint8_t *sectionEnd);
    void readAbbreviations(uint64_t abbrevOffset);
    void readTopEntry();
    DwarfDebuggingInformationEntry *readChain(DwarfDebuggingInformationEntry *parent);
    void classify(DwarfDebuggingInformationEntry *entry);
    void finishLists();
};
