#pragma once
// A DWARF type written as its program's language declares it, the way gdb's whatis and ptype
// show it: array bounds, each qualifier where it binds, C's struct keyword, C++'s scopes and,
// expanded, the members of a structure, union or enumeration.
#include <QString>

#include <cstdint>

class DwarfDebuggingInformationEntry;
class DwarfExpressionEvaluator;

class DwarfDeclarationText
{
public:
    explicit DwarfDeclarationText(DwarfExpressionEvaluator &types) : types(types) {}

    // The type as declared; expanded, the typedefs of its declarator are looked through and its
    // structure, union or enumeration lists its members.
    QString text(DwarfDebuggingInformationEntry *type, bool expanded = false);
    // Whether the entry belongs to a C++ unit (the evaluator's own entries belong to none).
    static bool isCPlusPlus(const DwarfDebuggingInformationEntry *entry);

private:
    // The type declaring the declarator (a name, or empty), its members indented by `indent`.
    QString declaration(DwarfDebuggingInformationEntry *type, QString declarator, bool expanded, int indent,
                        uint32_t depth);
    QString baseText(DwarfDebuggingInformationEntry *type, bool expanded, int indent, uint32_t depth);
    QString structureText(DwarfDebuggingInformationEntry *type, const QString &keyword, int indent, uint32_t depth);
    QString enumerationText(DwarfDebuggingInformationEntry *type, const QString &keyword);
    QString parameters(DwarfDebuggingInformationEntry *function, bool withArtificial, uint32_t depth);
    QString scopedName(DwarfDebuggingInformationEntry *entry);

    DwarfExpressionEvaluator &types;
    bool cplusplus = false;
};
