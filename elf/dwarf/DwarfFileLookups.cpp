// Lookups of a DwarfFile over all its compile units: units by source file, definitions and types by name.
#include "DwarfFile.h"
#include "DwarfNameSearch.h"

#include <QSet>

// The first matching unit in list order wins, and null means that none matched. A unit without a
// top entry cannot match.
DwarfCompilationUnit *DwarfFile::unitByName(const QString &text) const
{
    const Path wanted(text);
    for (const auto &unit : compileUnits) {
        DwarfDebuggingInformationEntry *top = unit->topEntry();
        // The Path comparison is a second chance for names whose texts differ.
        if (top && (top->name() == text || Path(top->name()) == wanted))
            return unit.get();
    }
    return nullptr;
}

// Joins the relative path to each unit's compilation directory until a joined path exists. The
// result is overwritten at each try, so after false it holds the last candidate, or its old value
// when no unit gives a directory.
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

// Builds the same joined paths as findInCompilationDirectories, but compares them with a given
// path and does not ask whether they exist.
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
    // The list keeps the order in which names are first met, while the set only answers whether a
    // name was already taken.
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
    // Every unit adds to this one vector, unlike subprogramByName, which stops at the first unit
    // with a hit.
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

// Follows typedef, const and volatile entries to the type behind them: a typedef of a const struct
// takes two steps. The depth is shared with findType and resolveTypeReference, which call each
// other, so the limit of 10 holds for the whole chain. At the limit, the entry reached so far is
// returned.
DwarfDebuggingInformationEntry *DwarfFile::stripTypedefs(DwarfDebuggingInformationEntry *entry, uint32_t depth)
{
    for (; entry && depth < 10 && (entry->tag == 0x16 || entry->tag == 0x26 || entry->tag == 0x35); ++depth) {
        DwarfAttributeValue type;
        // An entry without a type attribute is itself the result, not null.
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
    // Null is not usable, nor is an entry whose declaration flag is set; a flag present with value
    // 0 still counts as a definition.
    auto usable = [](DwarfDebuggingInformationEntry *e) {
        DwarfAttributeValue declaration;
        return e && !(e->ownAttribute(0x3c, &declaration) && declaration.value != 0);
    };
    // The name index is tried first; a missing unit or a bare declaration there falls through to
    // the search of the units' trees.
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
    // A signature leads to the entry in a type unit, and this must come before the declaration
    // test, which then judges that entry.
    if (entry->ownAttribute(0x69, &signature)) {
        entry = typeUnitEntry(signature.value);
        if (!entry)
            return nullptr;
    }
    DwarfAttributeValue declaration;
    // When no definition is found, the declaration itself is returned, so callers may still get an
    // incomplete type.
    if (entry->ownAttribute(0x3c, &declaration) && declaration.value != 0)
        if (DwarfDebuggingInformationEntry *definition = findType(entry->name(), depth + 1))
            return definition;
    return entry;
}

namespace {

// Declared in the unit itself or in its namespaces, not inside a function or a type.
bool atFileScope(const DwarfDebuggingInformationEntry *entry)
{
    // Climbs through enclosing namespaces and looks at the first other scope. For a variable in
    // a::b that is the unit, giving true; for a local variable it is not, giving false.
    const DwarfDebuggingInformationEntry *scope = entry->parent;
    int depth = 0;
    for (; scope && scope->tag == 0x39 && depth < DwarfCompilationUnit::maximumDepth; scope = scope->parent, ++depth)
        ;
    return scope && (scope->tag == 0x11 || scope->tag == 0x3c);
}

} // namespace

DwarfDebuggingInformationEntry *DwarfFile::findEntryByName(const QStringList &qualifiedName) const
{
    if (qualifiedName.isEmpty())
        return nullptr;
    const QString key = qualifiedName.join(QStringLiteral("::"));
    // Walks the run of equal names from its first member, so entries with the same name must stand
    // together in globalNames.
    for (auto it = firstNamed(globalNames, key); it != globalNames.end() && it->name == key; ++it) {
        DwarfCompilationUnit *unit = unitAtOffset(it->unitOffset);
        DwarfDebuggingInformationEntry *entry = unit ? unit->entryAtOffset(it->entryOffset) : nullptr;
        if (entry && entry->tag == 0x34)
            return entry;
    }
    // A static variable has no external name, so only the units' own trees know it.
    for (const auto &unit : compileUnits) {
        // The returned root is not needed here; the call is made for its effect on the unit before
        // namedDefinitions is read.
        unit->entries();
        auto &named = unit->namedDefinitions;
        // The units' lists are searched by the last part alone, then the full name decides: for
        // a::b::x the run of x is walked and each qualified name compared with the key.
        for (auto it = firstNamed(named, qualifiedName.last()); it != named.end() && (*it)->name() == qualifiedName.last();
             ++it)
            if ((*it)->tag == 0x34 && atFileScope(*it) && (*it)->qualifiedName() == key)
                return *it;
    }
    return nullptr;
}
