#pragma once
// Globals of a program's debug information found by simple or qualified name (through the file's
// cache, which also keeps the names found to be no global), static variables found by their address or their
// declaration, and the classes that member functions belong to.
#include "base/core/Path.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class DwarfCompilationUnit;
class DwarfDebuggingInformationEntry;
class DwarfFile;
class DwarfExpressionEvaluator;

class DwarfGlobalLookup
{
public:
    explicit DwarfGlobalLookup(DwarfFile *file);

    // The first external function with an address or variable with a location of that name.
    static DwarfDebuggingInformationEntry *findGlobal(DwarfCompilationUnit *unit, const QString &name);
    DwarfDebuggingInformationEntry *findGlobalVariable(const QString &qualifiedName, const QStringList &nameParts);
    DwarfDebuggingInformationEntry *findGlobalCached(const QStringList &nameParts);
    // The variable whose static address is exactly the target address.
    DwarfDebuggingInformationEntry *variableAt(uint64_t address);
    // The linker dropped the entity: its address is 0.
    static bool isOptimizedAway(DwarfDebuggingInformationEntry *entry);
    // The static entity of that name declared at exactly that file and line.
    DwarfDebuggingInformationEntry *findVariableDeclaredAt(const QString &name, const Path &sourceFile,
                                                           int32_t line);
    // The class or structure a member function belongs to, its full definition where the class
    // is only declared; a function without a parent stands for itself.
    DwarfDebuggingInformationEntry *classOfFunction(DwarfDebuggingInformationEntry *function);

    // The member of a scope entry (a type, or a member standing for its type) by name, or null.
    using MemberFinder = std::function<DwarfDebuggingInformationEntry *(DwarfDebuggingInformationEntry *scope,
                                                                      const QString &name)>;
    // The entry a qualified name designates: a global, else, inside a member function, members of
    // its class (the class's own name may lead), else members of the type a leading part names.
    // Members by name through the types' member search, bases left out.
    static MemberFinder membersOf(DwarfExpressionEvaluator *types);
    DwarfDebuggingInformationEntry *scopedEntry(const QStringList &nameParts, DwarfDebuggingInformationEntry *function,
                                                const MemberFinder &member);

    DwarfFile *file;
};
