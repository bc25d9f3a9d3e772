/*
 * Answers questions about names, addresses and declarations over the compilation units of one
 * DwarfFile. Searches by name walk lists in which equal names stand together, and the cached form
 * keeps its outcome, null included, in the file, so lookups over the same file share it. Qualified
 * names build on that: a global wins, otherwise the current function's class or a named type
 * starts a walk through members, done by a finder the caller supplies. A unit's own lists are read
 * only after entries() has been called on it.
 */
#include "DwarfGlobalLookup.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "DwarfNameSearch.h"
#include "DwarfExpressionEvaluator.h"

#include <algorithm>

namespace {

// The flag must be present and nonzero. It is asked of the entry itself, so that a definition
// pointing to its declaration does not count as one.
bool isDeclaration(const DwarfDebuggingInformationEntry *entry)
{
    DwarfAttributeValue value;
    return entry->ownAttribute(0x3c, &value) && value.value != 0;
}

// Null when no unit lies at the stored offset, so callers check before use.
DwarfDebuggingInformationEntry *namedEntry(DwarfFile *file, const DwarfNameEntry &name)
{
    DwarfCompilationUnit *unit = file->unitAtOffset(name.unitOffset);
    return unit ? unit->entryAtOffset(name.entryOffset) : nullptr;
}

} // namespace

DwarfGlobalLookup::DwarfGlobalLookup(DwarfFile *file) : file(file)
{
}

// Names can repeat within a unit, so unplaced or non-external entries are passed over rather than
// ending the search. A file-level static has a location but is not external and gives null.
DwarfDebuggingInformationEntry *DwarfGlobalLookup::findGlobal(DwarfCompilationUnit *unit, const QString &name)
{
    unit->entries();
    auto &names = unit->namedDefinitions;
    for (auto it = firstNamed(names, name); it != names.end() && (*it)->name() == name; ++it) {
        DwarfDebuggingInformationEntry *e = *it;
        DwarfAttributeValue where;
        const bool placed = (e->tag == 0x2e && e->getAttribute(0x11, &where))
                            || (e->tag == 0x34 && e->getAttribute(0x02, &where));
        DwarfAttributeValue external;
        if (placed && e->getAttribute(0x3f, &external) && external.value)
            return e;
    }
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfGlobalLookup::findGlobalVariable(const QString &qualifiedName,
                                                                      const QStringList &nameParts)
{
    // Entries are compared by their plain name here, so a joined name such as outer::inner::depth
    // falls through to the index. Enumerators do too, as findGlobal accepts only functions and
    // variables.
    for (const auto &unit : file->compileUnits)
        if (DwarfDebuggingInformationEntry *found = findGlobal(unit.get(), qualifiedName))
            return found;
    const auto &index = file->globalNames;
    // Declarations are skipped so that a later entry of the same name can supply the definition.
    for (auto it = firstNamed(index, qualifiedName); it != index.end() && it->name == qualifiedName; ++it)
        if (DwarfDebuggingInformationEntry *e = namedEntry(file, *it))
            if (!isDeclaration(e))
                return e;
    // A single part would only repeat the search above, and last() below needs a list that is not
    // empty.
    if (nameParts.size() <= 1)
        return nullptr;
    for (auto it = firstNamed(index, nameParts.last()); it != index.end() && it->name == nameParts.last(); ++it) {
        DwarfDebuggingInformationEntry *e = namedEntry(file, *it);
        // A definition written outside its scope takes its path from the declaration it completes
        // or from its abstract origin. The definition itself is still what is returned.
        DwarfDebuggingInformationEntry *declaration = e ? e->specification() : nullptr;
        if (!declaration && e)
            declaration = e->abstractOrigin();
        if (e && (declaration ? declaration : e)->qualifiedName() == qualifiedName)
            return e;
    }
    return nullptr;
}

// The stored pointers belong to the units' entries, so the cache must not outlive them. A stored
// null answers without a new search.
DwarfDebuggingInformationEntry *DwarfGlobalLookup::findGlobalCached(const QStringList &nameParts)
{
    const QString key = nameParts.join(QStringLiteral("::"));
    auto it = file->qualifiedNameCache.find(key);
    if (it != file->qualifiedNameCache.end())
        return it->second;
    DwarfDebuggingInformationEntry *found = findGlobalVariable(key, nameParts);
    file->qualifiedNameCache.emplace(key, found);
    return found;
}

DwarfDebuggingInformationEntry *DwarfGlobalLookup::variableAt(uint64_t address)
{
    // Static addresses do not include the load offset: with an offset of 0x1000, address 0x5004 is
    // searched as 0x4004.
    const uint64_t local = address - file->loadOffset;
    auto inUnit = [local](DwarfCompilationUnit *unit) -> DwarfDebuggingInformationEntry * {
        unit->entries();
        auto &variables = unit->variables;
        // Needs the variables sorted by static address. With variables at 0x100 and 0x108, a
        // search for 0x101 stops at 0x108 and the equality test turns it into null.
        auto it = std::lower_bound(variables.begin(), variables.end(), local,
                                   [](DwarfDebuggingInformationEntry *e, uint64_t a) { return e->staticAddress() < a; });
        return it != variables.end() && (*it)->staticAddress() == local ? *it : nullptr;
    };
    const DwarfUnitRange *range = file->unitRangeAt(local);
    if (DwarfCompilationUnit *unit = range ? file->unitAtOffset(range->unitOffset) : nullptr)
        if (DwarfDebuggingInformationEntry *found = inUnit(unit))
            return found;
    // Address ranges cover code; data lies outside them, so the units are searched in turn.
    for (const auto &unit : file->compileUnits)
        if (DwarfDebuggingInformationEntry *found = inUnit(unit.get()))
            return found;
    return nullptr;
}

bool DwarfGlobalLookup::isOptimizedAway(DwarfDebuggingInformationEntry *entry)
{
    return entry && entry->hasZeroAddress();
}

// File numbers have meaning only within their unit, so the declaring file is turned into a path by
// the same unit before it is compared.
DwarfDebuggingInformationEntry *DwarfGlobalLookup::findVariableDeclaredAt(const QString &name, const Path &sourceFile,
                                                                          int32_t line)
{
    for (const auto &unit : file->compileUnits) {
        if (!unit->usesFile(sourceFile))
            continue;
        unit->entries();
        auto &names = unit->namedDefinitions;
        for (auto it = firstNamed(names, name); it != names.end() && (*it)->name() == name; ++it) {
            DwarfAttributeValue declFile, declLine;
            if ((*it)->getAttribute(0x3a, &declFile) && (*it)->getAttribute(0x3b, &declLine)
                && int64_t(declLine.value) == line && unit->filePath(uint32_t(declFile.value)) == sourceFile)
                return *it;
        }
    }
    return nullptr;
}

// Null when the function has a parent but no enclosing class. If no full definition is found, the
// declaration is returned.
DwarfDebuggingInformationEntry *DwarfGlobalLookup::classOfFunction(DwarfDebuggingInformationEntry *function)
{
    if (!function || !function->parent)
        return function;
    DwarfDebuggingInformationEntry *owner = function->enclosingClass();
    if (owner && isDeclaration(owner))
        if (DwarfDebuggingInformationEntry *definition = file->findType(owner->qualifiedName(), 0))
            return definition;
    return owner;
}

DwarfDebuggingInformationEntry *DwarfGlobalLookup::scopedEntry(const QStringList &nameParts,
                                                               DwarfDebuggingInformationEntry *function,
                                                               const MemberFinder &member)
{
    if (nameParts.isEmpty())
        return nullptr;
    if (DwarfDebuggingInformationEntry *global = findGlobalCached(nameParts))
        return global;
    DwarfDebuggingInformationEntry *start = nullptr;
    int next = 0;
    DwarfDebuggingInformationEntry *owner = function ? classOfFunction(function) : nullptr;
    // An owner equal to the function is a function without a parent, not a class. Once a class is
    // chosen here, the type search below is not tried.
    if (owner && owner != function && (owner->tag == 0x02 || owner->tag == 0x13 || owner->tag == 0x17)) {
        start = owner;
        // Inside Counter::bump, {Counter, n} starts at part 1, while {a, b} starts at part 0 and
        // looks up a as a member.
        next = nameParts.first() == owner->name() ? 1 : 0;
    } else {
        // The shortest leading type wins: {Counter, a, b} stops at length 1 and leaves a and b to
        // the walk. The whole name is tried as a type only when no shorter part is one.
        for (int length = 1; length < nameParts.size() && !start; ++length)
            if ((start = file->findType(nameParts.mid(0, length).join(QStringLiteral("::")), 0)))
                next = length;
        if (!start) {
            start = file->findType(nameParts.join(QStringLiteral("::")), 0);
            next = nameParts.size();
        }
    }
    for (DwarfDebuggingInformationEntry *current = start; current; ++next) {
        // Testing for the end first keeps the index in range and returns a type named by all the
        // parts as it is.
        if (next == nameParts.size())
            return current;
        current = member(current, nameParts[next]);
    }
    return nullptr;
}

// The finder keeps the bare pointer, so the evaluator must outlive it.
DwarfGlobalLookup::MemberFinder DwarfGlobalLookup::membersOf(DwarfExpressionEvaluator *types)
{
    return [types](DwarfDebuggingInformationEntry *scope, const QString &name) -> DwarfDebuggingInformationEntry * {
        // A member stands for its type; typedefs and qualifiers are looked through.
        DwarfDebuggingInformationEntry *type = scope->tag == 0x0d ? types->typeOf(scope) : scope;
        // The limit of ten steps also ends a chain of typedefs that leads back to itself.
        for (int step = 0; type && step < 10 && type->tag == 0x16; ++step)
            type = types->stripQualifiers(types->typeOf(type));
        return type ? types->findMember(types->stripQualifiers(type), name, false) : nullptr;
    };
}
