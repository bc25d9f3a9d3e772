#pragma once
// elfinspect -mm: turns the peripheral pointers in ".data" into a register map, one group per
// pointer, with the registers and bit fields of the DWARF type it points to.
#include "MyDwarfLocationExpressionEvaluator.h"

#include <QString>
#include <cstdint>
#include <cstdio>

class DwarfDebuggingInformationEntry;
class DwarfFile;
class ElfFile;

class RegisterMapWriter
{
public:
    RegisterMapWriter(ElfFile &elf, DwarfFile &dwarf, FILE *out);
    void write();

private:
    // The offset after the entry; types nested deeper than a bound are left out.
    uint32_t walk(DwarfDebuggingInformationEntry *entry, const QString &prefix, uint32_t offset, const char *access,
                  int depth);
    uint32_t walkStructure(DwarfDebuggingInformationEntry *entry, const QString &prefix, uint32_t offset,
                           const char *access, int depth);
    DwarfDebuggingInformationEntry *typeOf(const DwarfDebuggingInformationEntry *entry) const;

    ElfFile &elf;
    DwarfFile &dwarf;
    FILE *out;
    DwarfTypedValues types;
    MyDwarfLocationExpressionEvaluator evaluator;
};
