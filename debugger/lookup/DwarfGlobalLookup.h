#pragma once
// Globals of a program's debug information found by simple or qualified name (with a cache that
// also keeps the names found to be no global) and static variables found by their address.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>

class DwarfCompilationUnit;
class DwarfDebuggingInformationEntry;
class DwarfFile;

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

    DwarfFile *file;

private:
    std::map<QString, DwarfDebuggingInformationEntry *> cache;
};
