#pragma once
// The evaluator's questions about DWARF types: C text, byte size, qualifiers and typedefs looked
// through, the kind of an object's type, types found by C name and members found by name.
#include "DwarfLocationExpressionEvaluator.h"

#include <QString>

class VarInfo;

class DwarfTypeQueries : public DwarfLocationExpressionEvaluator
{
public:
    using DwarfLocationExpressionEvaluator::DwarfLocationExpressionEvaluator;

    // The entry a DW_AT_type value designates; the "void" base type when it designates nothing.
    DwarfDebuggingInformationEntry *resolveType(const DwarfAttributeValue &typeReference);
    // Null when the entry has no DW_AT_type.
    DwarfDebuggingInformationEntry *typeOf(DwarfDebuggingInformationEntry *entry);
    DwarfDebuggingInformationEntry *stripQualifiers(DwarfDebuggingInformationEntry *type);

    // Each strips the object's type of qualifiers and typedefs, keeping the stripped type.
    bool isPointerType(VarInfo *object);
    bool isArrayType(VarInfo *object);
    bool isEnumType(VarInfo *object);
    bool isBaseType(VarInfo *object);
    bool isFloatType(VarInfo *object);

    QString typeName(DwarfDebuggingInformationEntry *type);
    // The pending override once, else the type's own text.
    QString typeText(DwarfDebuggingInformationEntry *type);
    uint32_t typeSize(DwarfDebuggingInformationEntry *type, uint32_t depth = 0) override;
    // Throws ParserException "cannot find NAME".
    DwarfDebuggingInformationEntry *typeByName(const QString &text);
    DwarfDebuggingInformationEntry *findMember(DwarfDebuggingInformationEntry *structType, const QString &name,
                                               bool searchBases, uint32_t depth = 0);

    // A new entry of the evaluator's own whose DW_AT_type refers to the type (none when null).
    DwarfDebuggingInformationEntry *typeReference(uint32_t tag, DwarfDebuggingInformationEntry *type);

    QString typeTextOverride;
    int addressSize = 4;

    // Type walks go no deeper, so types that refer to themselves in damaged input still end.
    static const uint32_t maximumDepth = 100;

private:
    QString typeName(DwarfDebuggingInformationEntry *type, uint32_t depth);
    DwarfDebuggingInformationEntry *voidType() const;
    DwarfDebuggingInformationEntry *strippedTypeOf(VarInfo *object);
};
