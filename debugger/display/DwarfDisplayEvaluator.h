#pragma once
// The variable displays: one variable turned, item by item, into the rows and groups of a
// VariableListBuilder (scalars, enumerations, structures, arrays, pointers), and the listings of a
// frame's arguments, locals and globals.
#include "DwarfMemberOperations.h"

#include <QString>

class VariableListBuilder;
class XMLElement;

class DwarfDisplayEvaluator : public DwarfMemberOperations
{
public:
    using DwarfMemberOperations::DwarfMemberOperations;

    enum ListKind { Arguments = 0, Locals = 1, Globals = 2 };

    void listVariable(const QString &name, const QString &expression, VarInfo *variable, VariableListBuilder *builder);
    void listVariables(int kind, VariableListBuilder *builder);
    void showVariable(const QString &name, const QString &expression, VarInfo *variable, uint32_t depth);
    void showStaticMember(const QString &name, DwarfDebuggingInformationEntry *member, VariableListBuilder *builder,
                          uint32_t depth);
    void showValue(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                   VarInfo *variable, uint32_t depth);
    void showArray(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                   VarInfo *variable, uint32_t depth);
    void showStruct(uint32_t tag, const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                    VarInfo *variable, const QString &separator, const QString &location, uint32_t depth);
    // A reference as gdb prints it, its referent after the reference's type and address; false
    // where it refers to nothing readable.
    bool showReferent(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *reference,
                      VarInfo *variable, uint32_t depth);
    void showPointer(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *target,
                     VarInfo *variable, uint32_t depth);
    void reportEnumeration(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                           VarInfo *variable, uint32_t depth);
    // At the cursor, which stays: a C string for 1-byte elements, else "<array>".
    ExpressionValue arrayValue(uint32_t elementSize, uint32_t length);

    // The element describing how a type is shown: an exact "Name" first, then a template pattern
    // ("*" matches any argument, "Foo<>" every instance). `parts` receives the type's template name
    // and arguments (or, for an exact match, the type name in front).
    XMLElement *findTypeVisualiser(const QString &typeName, QStringList &parts);
    // The root element of the type-interpretation document; none by default.
    virtual XMLElement *visualiserDocument();

    virtual bool isReadableAddress(uint64_t address);
    virtual bool isFilteredName(const QString &name);
    // Lists the value through a type interpretation when one applies; none does by default.
    virtual bool interpretType(const QString &name, const QString &expression, DwarfDebuggingInformationEntry *type,
                               VarInfo *variable, uint32_t depth);

    // Receives the rows of the listing in progress.
    VariableListBuilder *sink = nullptr;

protected:
    QString locationText(VarInfo *variable);

private:
    QString functionNames(uint64_t address);
    // The type text a sink judges texts by: a typedef of a character type (uint8_t) names that
    // type, so its pointers and arrays are texts as the type's own are, as in gdb.
    QString textJudgedType(DwarfDebuggingInformationEntry *type);
    void showMemberFunction(const QString &expression, DwarfDebuggingInformationEntry *function,
                            DwarfDebuggingInformationEntry *structType, const QString &separator, uint32_t start,
                            uint32_t depth);
    void collect(int kind, std::vector<DwarfDebuggingInformationEntry *> &entries);
};
