#pragma once
// Type questions of the DWARF evaluator without a target (every target operation answers 0),
// with helpers that make up type entries for the tests.
#include "DwarfTypeQueries.h"

struct OfflineDwarfTypes
{
    DwarfExpressionEvaluator made{Endian::LittleEndian, 4};
};

class OfflineDwarfTypeQueries : private OfflineDwarfTypes, public DwarfTypeQueries
{
public:
    explicit OfflineDwarfTypeQueries(DwarfFile *file = nullptr) : DwarfTypeQueries(&made) { made.dwarfFile = file; }
    uint64_t readAddress(uint64_t) override { return 0; }
    uint64_t stackPointer() override { return 0; }
    uint64_t programCounter() override { return 0; }
    uint64_t registerValue(uint32_t) override { return 0; }
    uint64_t typedRegisterValue(uint32_t, uint32_t, uint32_t) override { return 0; }
    uint64_t entryRegisterValue(uint32_t) override { return 0; }
    uint64_t readSized(uint64_t, uint32_t) override { return 0; }
    uint64_t tlsBase() override { return 0; }
    uint64_t callFrameCFA() override { return 0; }

    DwarfDebuggingInformationEntry *entry(uint32_t tag, const char *name = nullptr,
                                          DwarfDebuggingInformationEntry *type = nullptr,
                                          DwarfDebuggingInformationEntry *parent = nullptr)
    {
        DwarfDebuggingInformationEntry *e = made.newEntry(tag);
        if (name) {
            DwarfAttributeValue v;
            v.attribute = 0x03;
            v.form = 0x08;
            v.valueClass = DwarfTextClass;
            v.data = name;
            e->addAttribute(v);
        }
        if (type) {
            DwarfAttributeValue v;
            v.attribute = 0x49;
            v.form = 0x13;
            v.valueClass = DwarfReferenceClass;
            v.value = type->offset;
            v.data = &made.syntheticUnit;
            e->addAttribute(v);
        }
        if (parent) {
            e->parent = parent;
            DwarfDebuggingInformationEntry **link = &parent->firstChild;
            while (*link)
                link = &(*link)->nextSibling;
            *link = e;
        }
        return e;
    }
    static void number(DwarfDebuggingInformationEntry *e, uint32_t attribute, uint64_t value)
    {
        DwarfAttributeValue v;
        v.attribute = attribute;
        v.form = 0x0b;
        v.value = value;
        e->addAttribute(v);
    }
    DwarfDebuggingInformationEntry *type(const char *name) { return made.baseTypeNamed(name); }
};
