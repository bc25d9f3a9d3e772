#pragma once
// One debugging-information entry of a unit's tree, with its decoded attributes and the
// queries over it: inherited attributes, names, addresses, collections and dumps.
#include "DwarfAttributeValue.h"
#include "base/link/Endian.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

class DwarfCompilationUnit;
struct DwarfAbbreviation;

class DwarfDebuggingInformationEntry
{
public:
    DwarfDebuggingInformationEntry(Endian::EndianType byteOrder, DwarfCompilationUnit *unit,
                                   const DwarfAbbreviation *abbreviation, const uint8_t **cursor, uint32_t offset,
                                   const uint8_t *end);
    DwarfDebuggingInformationEntry(Endian::EndianType byteOrder, DwarfCompilationUnit *unit, uint32_t tag);
    DwarfDebuggingInformationEntry(const DwarfDebuggingInformationEntry &other) = default;
    DwarfDebuggingInformationEntry &operator=(const DwarfDebuggingInformationEntry &) = delete;
    virtual ~DwarfDebuggingInformationEntry();

    void addAttribute(const DwarfAttributeValue &value) { attributes.push_back(value); }
    bool ownAttribute(uint32_t attribute, DwarfAttributeValue *out) const;
    bool hasOwnAttribute(uint32_t attribute) const { return ownAttribute(attribute, nullptr); }
    DwarfDebuggingInformationEntry *specification() const;
    DwarfDebuggingInformationEntry *abstractOrigin() const;

    // Own attributes first, then the declaration or abstract instance, then (when asked) the
    // enclosing entries; each entry is examined once, which also ends reference cycles.
    static bool findAttribute(const DwarfDebuggingInformationEntry *entry, uint32_t attribute,
                              DwarfAttributeValue *out, bool climbParents);
    bool getAttribute(uint32_t attribute, DwarfAttributeValue *out, bool climbParents = false) const
    {
        return findAttribute(this, attribute, out, climbParents);
    }

    const QString &name();
    static QString nameOrNull(DwarfDebuggingInformationEntry *entry) { return entry ? entry->name() : QString(); }
    bool nameLess(const QString &text) { return name() < text; }
    QString qualifiedName();
    bool nameMatches(const QString &text);

    // Subprogram ranges: computed once and cached in DwarfDebuggingInformationSubprogram.
    uint64_t lowAddress();
    uint64_t highAddress();
    bool containsAddress(uint64_t address, uint64_t *start = nullptr, uint64_t *end = nullptr);
    // The code of a scope (function, lexical block, inlined call) as half-open address ranges, from
    // its low and high addresses or its range list; whether one of them holds the address.
    void scopeRanges(std::vector<std::pair<uint64_t, uint64_t>> &ranges);
    bool scopeContains(uint64_t address, uint64_t *start = nullptr, uint64_t *end = nullptr);
    // Where an inlined call's code is entered, as gdb has it: the first range with code in the
    // order listed; its entry pc only without one.
    uint64_t entryAddress();
    // Whether the address is its entry or begins one of its ranges after code of another scope:
    // where gdb's stops are outside it.
    bool startsAt(uint64_t address);
    // The scopes that hold the address, outermost first, from this function through its blocks
    // and the calls inlined into it; of the calls that start at the address (`startsAt`) only the
    // outermost `enteredAtEntry` are entered, as gdb shows a stop there.
    std::vector<DwarfDebuggingInformationEntry *> scopeChain(uint64_t address, int enteredAtEntry = 0);
    // A function's or inlined call's name as users write it, with its class.
    QString functionName();
    uint64_t staticAddress() const;
    bool hasStaticLocation() const;
    bool hasZeroAddress() const;

    void collectByTag(uint32_t tag, std::vector<DwarfDebuggingInformationEntry *> &list);
    DwarfDebuggingInformationEntry *enclosingClass() const;

    void dump(FILE *stream, uint32_t depth);
    void dumpSiblings(FILE *stream, uint32_t depth);
    void dumpTree(FILE *stream, uint32_t depth);

    uint32_t tag = 0;
    uint32_t offset = 0;
    DwarfDebuggingInformationEntry *nextSibling = nullptr;
    DwarfDebuggingInformationEntry *firstChild = nullptr;
    DwarfDebuggingInformationEntry *parent = nullptr;
    DwarfCompilationUnit *unit = nullptr;
    Endian::EndianType byteOrder = Endian::LittleEndian;
    std::vector<DwarfAttributeValue> attributes;
    QString nameCache;

private:
    void dumpAttributeExtra(FILE *stream, const DwarfAttributeValue &value);
};

class DwarfDebuggingInformationVariable : public DwarfDebuggingInformationEntry
{
public:
    using DwarfDebuggingInformationEntry::DwarfDebuggingInformationEntry;
    ~DwarfDebuggingInformationVariable() override;
};

class DwarfDebuggingInformationSubprogram : public DwarfDebuggingInformationEntry
{
public:
    using DwarfDebuggingInformationEntry::DwarfDebuggingInformationEntry;
    DwarfDebuggingInformationSubprogram(const DwarfDebuggingInformationEntry &entry)
        : DwarfDebuggingInformationEntry(entry) {}
    ~DwarfDebuggingInformationSubprogram() override;

    bool rangesComputed = false;
    uint64_t lowAddressValue = 0;
    uint64_t highAddressValue = 0;
    std::vector<std::pair<uint64_t, uint64_t>> rangeList;
};

// Entries visible by name, global and static variables of a sibling chain.
DwarfDebuggingInformationEntry *findVisibleEntry(DwarfDebuggingInformationEntry *scope,
                                                 DwarfDebuggingInformationEntry *stop, const QString &name);
void collectGlobalVariables(DwarfDebuggingInformationEntry *first, std::vector<DwarfDebuggingInformationEntry *> &list);
void collectStaticVariables(DwarfDebuggingInformationEntry *first, std::vector<DwarfDebuggingInformationEntry *> &list);
