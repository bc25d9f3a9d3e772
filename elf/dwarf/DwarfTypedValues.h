#pragma once
// The parts of the debugger's DWARF expression evaluator that work on debugging entries alone:
// the entries it makes up for C base types, composite and array texts, and the typed value
// stack of DWARF expressions. Memory reads join it with the debugger's expression parser.
#include "DwarfCompilationUnit.h"
#include "base/link/BaseType.h"
#include "base/link/Endian.h"
#include "base/link/ExpressionValue.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

class DwarfFile;
class ElfFile;

// One element of the DWARF expression value stack: a plain value or one that carries its base type.
// `typed` is what the value means: 0 a memory address, 1 the value itself, 2 a register number.
struct DwarfStackValue
{
    uint64_t value = 0;
    int32_t typed = 0;
    DwarfDebuggingInformationEntry *type = nullptr;
    // Set by DW_OP_piece and DW_OP_bit_piece; 0 for the whole object.
    uint32_t pieceSize = 0;
    uint32_t bitPieceSize = 0;
    uint32_t bitOffset = 0;
};

class DwarfValueStack
{
public:
    void push(uint64_t value, int32_t typed = 0, DwarfDebuggingInformationEntry *type = nullptr)
    {
        values.push_back({value, typed, type});
    }
    uint64_t pop();
    uint64_t top() const { return values.empty() ? 0 : values.back().value; }
    uint64_t at(size_t k) const;
    size_t size() const { return values.size(); }
    const DwarfStackValue *topElement() const { return values.empty() ? nullptr : &values.back(); }
    DwarfStackValue *topElement() { return values.empty() ? nullptr : &values.back(); }
    // Bottom entry first.
    const std::list<DwarfStackValue> &elements() const { return values; }
    float popFloat();
    double popDouble();
    void pushFloat(float value, DwarfDebuggingInformationEntry *type);
    void pushDouble(double value, DwarfDebuggingInformationEntry *type);

private:
    std::list<DwarfStackValue> values;
};

class DwarfTypedValues
{
public:
    explicit DwarfTypedValues(Endian::EndianType byteOrder, uint32_t intSize = 4);

    DwarfDebuggingInformationEntry *newEntry(uint32_t tag);
    uint32_t copyEntry(const DwarfDebuggingInformationEntry *entry);
    DwarfDebuggingInformationEntry *makeBaseType(const char *name, uint32_t encoding, uint32_t byteSize);
    DwarfDebuggingInformationEntry *unsignedTypeOfSize(uint32_t byteSize) const;
    DwarfDebuggingInformationEntry *baseTypeNamed(const char *name) const;
    // The made-up base type of a C type written in an expression; null for a kind without one.
    DwarfDebuggingInformationEntry *baseTypeFor(const SimpleType &type) const;
    // Structures written in expressions have no entry.
    DwarfDebuggingInformationEntry *structTypeFor(const StructType &) const { return nullptr; }
    // A layout without fields is the unsigned type of its size; otherwise a structure of
    // "unsigned int" bit-field members over one storage unit (a size of 0 becomes `intSize`).
    DwarfDebuggingInformationEntry *registerType(RegisterType &type);
    ExpressionValue compoundValue(uint32_t tag, uint32_t size) const;
    int32_t arrayDimensions(DwarfDebuggingInformationEntry *first, QString &text, std::vector<int64_t> &lowerBounds,
                            std::vector<int64_t> &counts) const;
    void addTop(DwarfValueStack &stack) const;

    Endian::EndianType byteOrder;
    ElfFile *elfFile = nullptr;
    DwarfFile *dwarfFile = nullptr;
    uint32_t intSize;
    DwarfCompilationUnit syntheticUnit;
    bool madeUpTypes = false;

private:
    std::vector<DwarfDebuggingInformationEntry *> baseTypes;
    // The texts of made-up member names, which their DW_AT_name attributes point into.
    std::deque<QByteArray> madeUpNames;
};
