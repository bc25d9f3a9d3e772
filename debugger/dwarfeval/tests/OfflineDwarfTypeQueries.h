/*
 * Builds DWARF entries by hand and answers type questions about them. testTypeEntry makes an entry
 * through the evaluator, names it and hangs it under a parent; the number and block helpers then
 * add further attributes to it. OfflineDwarfTypeQueries offers the same steps as members, and with
 * no DwarfFile it works on such made-up entries alone. Given the file of a built program, it
 * answers for the entries that globalVariablesByName collects.
 */
#pragma once
// Type questions of the DWARF evaluator without a target (every target operation answers 0),
// with helpers that make up type entries for the tests.
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "DwarfProgramTypeTexts.h"

#include <map>
#include <vector>

// An entry of the evaluator's own with a name, a type and a parent, each when given.
inline DwarfDebuggingInformationEntry *testTypeEntry(DwarfExpressionEvaluator &q, uint32_t tag, const char *name = nullptr,
                                                     DwarfDebuggingInformationEntry *type = nullptr,
                                                     DwarfDebuggingInformationEntry *parent = nullptr)
{
    DwarfDebuggingInformationEntry *e = q.typeReference(tag, type);
    if (name) {
        DwarfAttributeValue v;
        v.attribute = 0x03;
        v.form = 0x08;
        v.valueClass = DwarfTextClass;
        v.data = name;
        e->addAttribute(v);
    }
    if (parent) {
        e->parent = parent;
        // Appends after the last sibling, so children keep the order of the calls; parameter texts
        // and a structure's last member depend on it.
        DwarfDebuggingInformationEntry **link = &parent->firstChild;
        while (*link)
            link = &(*link)->nextSibling;
        *link = e;
    }
    return e;
}

inline void testEntryNumber(DwarfDebuggingInformationEntry *e, uint32_t attribute, uint64_t value)
{
    DwarfAttributeValue v;
    v.attribute = attribute;
    v.form = 0x0b;
    v.value = value;
    e->addAttribute(v);
}

// The length goes in value and the bytes are passed by pointer, so the array must live as long as
// the entry.
inline void testEntryBlock(DwarfDebuggingInformationEntry *e, uint32_t attribute, const uint8_t *bytes, size_t length)
{
    DwarfAttributeValue v;
    v.attribute = attribute;
    v.form = 0x0a;
    v.valueClass = DwarfBlockClass;
    v.value = length;
    v.data = bytes;
    e->addAttribute(v);
}

class OfflineDwarfTypeQueries : public DwarfProgramTypeTexts
{
public:
    explicit OfflineDwarfTypeQueries(DwarfFile *file = nullptr) : DwarfProgramTypeTexts(file) {}

    DwarfDebuggingInformationEntry *entry(uint32_t tag, const char *name = nullptr,
                                          DwarfDebuggingInformationEntry *type = nullptr,
                                          DwarfDebuggingInformationEntry *parent = nullptr)
    {
        return testTypeEntry(*this, tag, name, type, parent);
    }
    static void number(DwarfDebuggingInformationEntry *e, uint32_t attribute, uint64_t value)
    {
        testEntryNumber(e, attribute, value);
    }
    DwarfDebuggingInformationEntry *type(const char *name) { return made.baseTypeNamed(name); }
};

// The global variables of every compilation unit by name.
inline std::map<QString, DwarfDebuggingInformationEntry *> globalVariablesByName(DwarfFile *file)
{
    std::map<QString, DwarfDebuggingInformationEntry *> globals;
    for (const auto &unit : file->compileUnits) {
        std::vector<DwarfDebuggingInformationEntry *> list;
        collectGlobalVariables(unit->entries(), list);
        // When two units have a variable of the same name, the later unit's entry replaces the
        // earlier one.
        for (DwarfDebuggingInformationEntry *e : list)
            globals[e->name()] = e;
    }
    return globals;
}
