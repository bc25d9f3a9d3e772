#pragma once
// The DWARF debugging information of one ELF file: views of its DWARF sections, the units,
// the line rows, the call-frame tables and the indexes by name and address that lookups search.
#include "AddressLineTable.h"
#include "DwarfAddressTable.h"
#include "DwarfCompilationUnit.h"
#include "DwarfFrameTable.h"
#include "DwarfLocationLists.h"
#include "DwarfMacroInfo.h"
#include "DwarfMacros.h"
#include "DwarfSectionTable.h"
#include "SourceAddressMap.h"
#include "base/link/Endian.h"
#include "base/link/ParserException.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// The fixed fields of one line-number program header.
struct LineProgramHeader
{
    const uint8_t *end = nullptr;
    uint64_t unitLength = 0, headerLength = 0;
    unsigned version = 0, addressSize = 0;
    uint8_t minimumInstructionLength = 0, defaultIsStmt = 0;
    int8_t lineBase = 0;
    uint8_t lineRange = 0, opcodeBase = 0;
    uint8_t opcodeLengths[256] = {};
};

class ElfFile;

struct DwarfNameEntry
{
    QString name;
    uint32_t unitOffset;
    uint32_t entryOffset;
};

struct DwarfUnitRange
{
    uint32_t unitOffset;
    uint64_t start;
    uint64_t length;
};

struct DwarfNameIndexEntry
{
    uint32_t entryOffset;
    uint32_t unitOffset;
    uint32_t tag;
};

class DwarfFile
{
public:
    using NameIndex = std::vector<DwarfNameEntry>;

    DwarfFile(Endian::EndianType byteOrder, bool elf32);
    virtual ~DwarfFile();
    DwarfFile(const DwarfFile &) = delete;
    DwarfFile &operator=(const DwarfFile &) = delete;

    virtual void message(const char *format, ...) __attribute__((format(printf, 2, 3)));
    virtual void trace(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Whether a subclass gives trace a body; decoders build no trace arguments otherwise.
    virtual bool tracing() const { return false; }

    void load(ElfFile *elf, uint32_t loadOffset, bool skipAddressRanges, bool skipCallFrames, bool executable);

    // Bounded fixed-size reads: with too few bytes left the cursor goes to the limit and gives 0.
    uint64_t readUInt16(const uint8_t **cursor, const uint8_t *limit) const;
    uint64_t readUInt24(const uint8_t **cursor, const uint8_t *limit) const;
    uint64_t readUInt32(const uint8_t **cursor, const uint8_t *limit) const;
    uint64_t readUInt64(const uint8_t **cursor, const uint8_t *limit) const;
    uint64_t readAddress(const uint8_t **cursor, const uint8_t *limit) const;
    // An address of the given size (4 or 8; any other size follows the ELF class).
    uint64_t readAddress(const uint8_t **cursor, const uint8_t *limit, unsigned size) const;
    uint64_t readNumber(const uint8_t **cursor, const uint8_t *limit, unsigned size) const;
    int64_t readEncodedValue(uint32_t encoding, const uint8_t **cursor, uint32_t length) const;

    void addUnitRange(uint32_t unitOffset, uint64_t start, uint64_t length);
    const DwarfUnitRange *unitRangeAt(uint64_t address) const;
    bool hasUnitRanges() const { return !unitRanges.empty(); }
    void printUnitRanges(FILE *stream) const;

    void insertName(NameIndex &index, const QString &name, uint32_t unitOffset, uint32_t entryOffset);
    const DwarfNameEntry *findName(const NameIndex &index, const QString &name) const;
    void printNames(const NameIndex &index, FILE *stream) const;
    QStringList globalNameList() const;

    DwarfCompilationUnit *unitAtOffset(uint64_t offset) const;
    const char *string(uint64_t offset) const;
    const char *lineString(uint64_t offset) const;
    const char *stringByIndex(const DwarfCompilationUnit *unit, uint64_t index) const;
    uint64_t addressByIndex(const DwarfCompilationUnit *unit, uint64_t index) const;
    // Appends the [start, end) pairs of one DWARF 5 range list; gives their count.
    int readRangeList(const DwarfCompilationUnit *unit, const uint8_t **cursor, const uint8_t *limit,
                      std::vector<std::pair<uint64_t, uint64_t>> &result) const;
    // The ranges of a DW_AT_ranges value of a unit, either list format.
    void rangesOf(const DwarfCompilationUnit *unit, const DwarfAttributeValue &value,
                  std::vector<std::pair<uint64_t, uint64_t>> &result) const;

    DwarfDebuggingInformationEntry *entryAtInfoOffset(uint64_t offset) const;
    DwarfDebuggingInformationEntry *typeUnitEntry(uint64_t signature) const;
    DwarfDebuggingInformationEntry *entryAtAddress(uint64_t address) const;
    // The function around a target address ("unknown", "void" and no class for what it lacks)
    // and the line row in force there, inside the function's range when there is a function.
    bool describeFunctionAt(uint64_t address, QString &functionName, QString &returnType, Path &sourceFile,
                            int32_t &line, uint64_t &rowStart, uint64_t &rowEnd);

    DwarfCompilationUnit *unitByName(const QString &text) const;
    bool findInCompilationDirectories(const Path &relative, Path &result) const;
    bool matchesCompilationDirectoryPath(const Path &relative, const Path &other) const;
    QStringList fileNames() const;
    DwarfDebuggingInformationEntry *subprogramByName(const QString &name) const;
    std::vector<DwarfDebuggingInformationEntry *> inlinedCallsOf(const QString &name) const;
    bool hasNamespace(const QString &name) const;
    bool isTemplateName(const QString &name) const;
    DwarfDebuggingInformationEntry *findType(const QString &name, uint32_t depth);
    // The variable a qualified name (namespaces, then the variable's name) gives: an external one
    // through the global index first, then one at file scope (a static) in the units in order.
    DwarfDebuggingInformationEntry *findEntryByName(const QStringList &qualifiedName) const;
    // A data member's offset in its structure: DW_AT_data_member_location as a constant, or its
    // expression run by the evaluator from address 0; 0 without the attribute or for an expression
    // that fails. The evaluator (a DwarfLocationExpressionEvaluator) belongs to the debugger layer
    // above this one, so it comes in as a template parameter rather than an include.
    template <class Evaluator>
    uint32_t evaluateMemberLocation(DwarfDebuggingInformationEntry *member, Evaluator &evaluator) const;
    DwarfDebuggingInformationEntry *resolveTypeReference(const DwarfAttributeValue &typeValue, uint32_t depth);
    DwarfDebuggingInformationEntry *stripTypedefs(DwarfDebuggingInformationEntry *entry, uint32_t depth);

    void readLineProgram(DwarfCompilationUnit *unit, bool addressRangesPresent, bool executable);
    // The fixed fields of the header at p, then its directory and file tables into the unit; p is
    // left at the first opcode. False when the unit's length runs past the section.
    bool readLineProgramHeader(DwarfCompilationUnit *unit, const uint8_t *&p, const char *compDir,
                               LineProgramHeader &header);
    void readPublicNames(const uint8_t *data, int32_t size, NameIndex &index);
    // Appends the path of one line-table file entry to the unit's file list; a relative name whose
    // directory is unknown is kept as it stands, so later file numbers keep their meaning.
    void addIncludeFile(DwarfCompilationUnit *unit, uint64_t directoryIndex, uint64_t time, uint64_t length,
                        const char *name, const char *compDir);
    void readNameIndex(const uint8_t *data, int32_t size);
    void addUnitGlobalNames(DwarfCompilationUnit *unit);
    // Every enumerator of the unit goes into the public-name table, so constants are found as globals.
    void registerEnumerators(DwarfCompilationUnit *unit);
    // The inspector's text dump: line rows, frames, entry trees, type units, indexes and macros.
    void dumpDebugInformation(FILE *stream);

    // Set before load by a reader that wants the line rows alone: the units' names are not indexed.
    bool lineTablesOnly = false;
    SourceAddressMap sourceAddressMap;
    AddressLineTable addressLines;
    uint32_t loadOffset = 0;
    DwarfSectionTable str, strOffsets, abbrev, info, line, lineStr;
    std::vector<std::unique_ptr<DwarfCompilationUnit>> compileUnits;
    std::vector<std::unique_ptr<DwarfCompilationUnit>> typeUnits;
    DwarfFrameTable frameTable{this};
    DwarfFrameTable ehFrameTable{this};
    DwarfLocationLists locationLists;
    NameIndex globalNames;
    NameIndex typeNames;
    // Qualified global names already looked up, with the entry found or none: every lookup over
    // this file shares the answers, which last as long as the file that gave them.
    std::map<QString, DwarfDebuggingInformationEntry *> qualifiedNameCache;
    std::vector<DwarfUnitRange> unitRanges;
    DwarfSectionTable ranges;
    DwarfMacros macros;
    DwarfMacroInfo macinfo;
    DwarfAddressTable addressTable;
    DwarfSectionTable rangeLists;
    std::vector<DwarfNameIndexEntry> nameIndexEntries;
    // Data objects the symbol table places at address 0, such as a vector table: their address 0
    // is real, where the linker leaves a dropped entity's address at 0 and drops its symbol.
    std::set<QString> objectsAtZero;
    std::set<uint32_t> indexedUnits;
    Endian::EndianType byteOrder;
    bool elf32;

private:
    // The inflated bytes of compressed sections, which the views above point into.
    std::vector<QByteArray> inflatedSections;

    void readAddressRanges(const uint8_t *data, int32_t size);
    // Walks every entry of the unit for its global, type and enumerator names.
    void indexUnitNames(DwarfCompilationUnit *unit);
    void applyGlobalNameRule(DwarfCompilationUnit *unit, DwarfDebuggingInformationEntry *entry);
    void addUnitTypeNames(DwarfCompilationUnit *unit);
    static void sortNames(NameIndex &index);
};

bool isDwarfTypeTag(uint32_t tag);

template <class Evaluator>
uint32_t DwarfFile::evaluateMemberLocation(DwarfDebuggingInformationEntry *member, Evaluator &evaluator) const
{
    DwarfAttributeValue v;
    if (!member->ownAttribute(0x38, &v))
        return 0;
    if (v.valueClass == DwarfUnsignedClass || v.valueClass == DwarfSignedClass)
        return uint32_t(v.value);
    uint32_t length = 0;
    const uint8_t *expression = evaluator.locationExpressionFor(member, length, v);
    if (!expression)
        return 0;
    bool isRegister = false, isValue = false;
    uint32_t byteSize = 0, byteOffset = 0;
    try {
        return uint32_t(evaluator.evaluateLocation(member, expression, length, true, isRegister, isValue, byteSize,
                                                   byteOffset));
    } catch (const ParserException &) {
        return 0;
    }
}
