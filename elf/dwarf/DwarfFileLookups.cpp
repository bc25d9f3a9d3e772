// Lookups of a DwarfFile over all its compile units: units by source file, definitions and types by name.
#include "DwarfFile.h"

#include <QSet>

DwarfCompilationUnit *DwarfFile::unitByName(const QString &text) const
{
    const Path wanted(text);
    for (const auto &unit : compileUnits) {
        DwarfDebuggingInformationEntry *top = unit->topEntry();
        if (top && (top->name() == text || Path(top->name()) == wanted))
            return unit.get();
    }
    return nullptr;
}

bool DwarfFile::findInCompilationDirectories(const Path &relative, Path &result) const
{
    for (const auto &unit : compileUnits) {
        DwarfAttributeValue compDir;
        DwarfDebuggingInformationEntry *top = unit->topEntry();
        if (!top || !top->ownAttribute(0x1b, &compDir) || !compDir.text())
            continue;
        result = Path(QString::fromLocal8Bit(compDir.text()) + QLatin1Char('/') + relative.toString());
        if (result.exists())
            return true;
    }
    return false;
}

bool DwarfFile::matchesCompilationDirectoryPath(const Path &relative, const Path &other) const
{
    for (const auto &unit : compileUnits) {
        DwarfAttributeValue compDir;
        DwarfDebuggingInformationEntry *top = unit->topEntry();
        if (top && top->ownAttribute(0x1b, &compDir) && compDir.text()
            && Path(QString::fromLocal8Bit(compDir.text()) + QLatin1Char('/') + relative.toString()) == other)
            return true;
    }
    return false;
}

QStringList DwarfFile::fileNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const auto &unit : compileUnits)
        for (const QString &name : unit->fileNames())
            if (!seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
    return names;
}

DwarfDebuggingInformationEntry *DwarfFile::subprogramByName(const QString &name) const
{
    for (const auto &unit : compileUnits)
        if (DwarfDebuggingInformationEntry *found = unit->subprogramByName(name))
            return found;
    return nullptr;
}

std::vector<DwarfDebuggingInformationEntry *> DwarfFile::inlinedCallsOf(const QString &name) const
{
    std::vector<DwarfDebuggingInformationEntry *> calls;
    for (const auto &unit : compileUnits)
        unit->inlinedCallsOf(name, calls);
    return calls;
}

bool DwarfFile::hasNamespace(const QString &name) const
{
    for (const auto &unit : compileUnits)
        if (unit->hasNamespace(name))
            return true;
    return false;
}

bool DwarfFile::isTemplateName(const QString &name) const
{
    for (const auto &unit : compileUnits)
        if (unit->isTemplateName(name))
            return true;
    return false;
}

DwarfDebuggingInformationEntry *DwarfFile::stripTypedefs(DwarfDebuggingInformationEntry *entry, uint32_t depth)
{
    for (; entry && depth < 10 && (entry->tag == 0x16 || entry->tag == 0x26 || entry->tag == 0x35); ++depth) {
        DwarfAttributeValue type;
        if (!entry->ownAttribute(0x49, &type))
            break;
        entry = resolveTypeReference(type, depth + 1);
    }
    return entry;
}

DwarfDebuggingInformationEntry *DwarfFile::findType(const QString &name, uint32_t depth)
{
    // Each level of declaration-to-definition resolution counts, so a cycle ends.
    if (depth >= 10)
        return nullptr;
    auto usable = [](DwarfDebuggingInformationEntry *e) {
        DwarfAttributeValue declaration;
        return e && !(e->ownAttribute(0x3c, &declaration) && declaration.value != 0);
    };
    if (const DwarfNameEntry *named = findName(typeNames, name)) {
        DwarfCompilationUnit *unit = unitAtOffset(named->unitOffset);
        DwarfDebuggingInformationEntry *entry = unit ? stripTypedefs(unit->entryAtOffset(named->entryOffset), depth) : nullptr;
        if (usable(entry))
            return entry;
    }
    // With type units a compile unit holds only declarations that name a signature.
    for (const auto *units : {&compileUnits, &typeUnits})
        for (const auto &unit : *units) {
            DwarfDebuggingInformationEntry *entry = stripTypedefs(unit->findDefinition(name), depth);
            if (usable(entry))
                return entry;
        }
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfFile::resolveTypeReference(const DwarfAttributeValue &typeValue, uint32_t depth)
{
    DwarfDebuggingInformationEntry *entry = typeValue.referencedEntry(this);
    if (!entry)
        return nullptr;
    DwarfAttributeValue signature;
    if (entry->ownAttribute(0x69, &signature)) {
        entry = typeUnitEntry(signature.value);
        if (!entry)
            return nullptr;
    }
    DwarfAttributeValue declaration;
    if (entry->ownAttribute(0x3c, &declaration) && declaration.value != 0)
        if (DwarfDebuggingInformationEntry *definition = findType(entry->name(), depth + 1))
            return definition;
    return entry;
}
