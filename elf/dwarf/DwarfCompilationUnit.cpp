/*
 * Turns the bytes of one debug-information unit into a tree that can be searched. Construction
 * reads the header, then the abbreviations, then the top entry, each step needing the one before.
 * The remaining work waits until entries() is called, which walks the tree from cursor, fills the
 * lists and sorts them. allEntries owns the tree's entries and the other lists hold plain pointers
 * to them, while the top entry is a separate object. Lookups by offset or name depend on the order
 * that finishLists sets up.
 */
#include "DwarfCompilationUnit.h"

#include "DwarfFile.h"
#include "DwarfLeb128.h"
#include "DwarfNameSearch.h"

#include <QSet>
#include <algorithm>

namespace {

// The name lists are sorted with this order, and the name lookups rely on it, so both must change
// together.
bool byName(DwarfDebuggingInformationEntry *a, DwarfDebuggingInformationEntry *b) { return a->name() < b->name(); }

} // namespace

// Without a start or a file the header is not read and end stays null, which entries() treats as
// nothing to read. A null sectionEnd stands for the end of ".debug_info", so a unit from another
// section has to pass its own.
DwarfCompilationUnit::DwarfCompilationUnit(Endian::EndianType byteOrder, DwarfFile *file, uint32_t unitOffset,
                                           const uint8_t *start, bool isTypeUnit, const uint8_t *sectionEnd)
    : unitOffset(unitOffset), start(start), cursor(start), file(file), byteOrder(byteOrder), isTypeUnit(isTypeUnit)
{
    if (start && file)
        readHeader(sectionEnd ? sectionEnd : file->info.end());
}

// Makes a unit with no file and no bytes; entries() then just returns firstEntry, and entries can
// be put in through addEntry.
DwarfCompilationUnit::DwarfCompilationUnit(Endian::EndianType byteOrder) : byteOrder(byteOrder) {}

DwarfCompilationUnit::~DwarfCompilationUnit() = default;

unsigned DwarfCompilationUnit::targetAddressSize() const
{
    // Any other size, including the 0 of an unread header, is ignored in favour of the file's
    // class. Without a file the answer is 4.
    if (addressSize == 4 || addressSize == 8)
        return addressSize;
    return !file || file->elf32 ? 4 : 8;
}

uint64_t DwarfCompilationUnit::baseAddress() const
{
    DwarfAttributeValue low;
    return topEntry() && topEntry()->ownAttribute(0x11, &low) ? low.value : 0;
}

// Leaves cursor on the first entry and end on the first byte after the unit. A length of 0 returns
// early with end still null, so byteLength() is 0 and no entries are read.
void DwarfCompilationUnit::readHeader(const uint8_t *sectionEnd)
{
    const uint8_t *p = start;
    uint64_t length = file->readUInt32(&p, sectionEnd);
    // This value is the escape for the 64-bit format: the real length follows in eight bytes, and
    // section offsets in the unit are eight bytes wide as well.
    if (length == 0xffffffff) {
        length = file->readUInt64(&p, sectionEnd);
        offsetSize = 8;
    }
    if (length == 0)
        return;
    // A unit that claims more than its section holds is cut at the section's end.
    end = length > uint64_t(sectionEnd - p) ? sectionEnd : p + length;
    version = uint32_t(file->readUInt16(&p, end));
    uint64_t abbrevOffset;
    // Version 5 puts the unit type and address size ahead of the abbreviation offset; earlier
    // versions have the offset first and then the address size. Reading in the wrong order would
    // misplace everything behind it.
    if (version > 4) {
        unitType = uint8_t(file->readNumber(&p, end, 1));
        addressSize = uint8_t(file->readNumber(&p, end, 1));
        abbrevOffset = file->readNumber(&p, end, offsetSize);
    } else {
        abbrevOffset = file->readNumber(&p, end, offsetSize);
        addressSize = uint8_t(file->readNumber(&p, end, 1));
    }
    // DWARF 5 type units (2: DW_UT_type, 6: DW_UT_split_type) carry their signature and type offset
    // in ".debug_info"; skeleton and split compile units (4, 5) an 8-byte unit id.
    const bool dwarf5TypeUnit = version > 4 && (unitType == 2 || unitType == 6);
    if (isTypeUnit || dwarf5TypeUnit) {
        typeSignature = file->readUInt64(&p, end);
        typeOffset = file->readNumber(&p, end, offsetSize);
        hasTypeSignature = true;
    } else if (version > 4 && (unitType == 4 || unitType == 5)) {
        // The id is not kept, but it has to be consumed so that cursor lands on the first entry.
        file->readUInt64(&p, end);
    }
    cursor = p;
    // The top entry is decoded through its abbreviation, so the table has to be filled first.
    readAbbreviations(abbrevOffset);
    readTopEntry();
}

// Collects the unit's abbreviations up to the closing code 0 or the section's end. If the offset
// lies where the section gives no pointer, the table stays empty, and then no entry of the unit
// can be decoded.
void DwarfCompilationUnit::readAbbreviations(uint64_t abbrevOffset)
{
    const DwarfSectionTable &section = file->abbrev;
    const uint8_t *p = section.at(abbrevOffset);
    if (!p)
        return;
    const uint8_t *limit = section.end();
    while (p < limit) {
        DwarfAbbreviation abbreviation;
        abbreviation.code = uint32_t(readULEB128(&p, limit));
        if (abbreviation.code == 0)
            break;
        abbreviation.tag = uint32_t(readULEB128(&p, limit));
        abbreviation.hasChildren = p < limit && *p++ != 0;
        while (p < limit) {
            const uint32_t attribute = uint32_t(readULEB128(&p, limit));
            const uint32_t form = uint32_t(readULEB128(&p, limit));
            if (attribute == 0 || form == 0)
                break;
            // Form 0x21 keeps its value here, right behind the form, and not in the entries. It
            // must be read now to stay in step, and is stored apart so that attributeSpecs does
            // not make a reader look for it in an entry.
            if (form == 0x21)
                abbreviation.implicitConstants.emplace_back(attribute, int32_t(readSLEB128(&p, limit)));
            else
                abbreviation.attributeSpecs.emplace_back(attribute, form);
        }
        abbreviations.push_back(std::move(abbreviation));
    }
    // abbreviation() does a binary search, which needs ascending codes whatever order the section
    // has them in.
    std::sort(abbreviations.begin(), abbreviations.end(),
              [](const DwarfAbbreviation &a, const DwarfAbbreviation &b) { return a.code < b.code; });
}

// Returns null for an unknown code. The pointer leads into the abbreviations vector, so it holds
// only as long as that vector is not changed; entries are built with such pointers.
const DwarfAbbreviation *DwarfCompilationUnit::abbreviation(uint32_t code) const
{
    auto it = std::lower_bound(abbreviations.begin(), abbreviations.end(), code,
                               [](const DwarfAbbreviation &a, uint32_t c) { return a.code < c; });
    return it != abbreviations.end() && it->code == code ? &*it : nullptr;
}

void DwarfCompilationUnit::readTopEntry()
{
    // Works on a copy, so cursor stays on the first entry and readChain later reads that entry
    // again as part of the tree.
    const uint8_t *p = cursor;
    const uint32_t code = uint32_t(readULEB128(&p, end));
    const DwarfAbbreviation *abbrev = abbreviation(code);
    // A type unit's tree is read from its unit entry like any other, so the namespaces around the
    // type and the types after it are part of it; the signature leads to the type entry itself.
    if (isTypeUnit) {
        if (abbrev)
            topEntryValue = std::make_unique<DwarfDebuggingInformationEntry>(byteOrder, this, abbrev, &p,
                                                                             uint32_t(cursor - start), end);
        return;
    }
    // Outside type units just a DW_TAG_compile_unit becomes the top entry; with any other tag
    // topEntry() stays null.
    if (!abbrev || abbrev->tag != 0x11)
        return;
    // Indexed strings and addresses are resolved through base offsets that the same entry
    // supplies, possibly after the attributes that use them. This first pass over a second cursor
    // collects the bases, so that the entry built below can use them. Other attributes are read
    // just to get past them.
    if (version >= 5) {
        const uint8_t *q = p;
        for (const auto &[attribute, form] : abbrev->attributeSpecs) {
            if (q >= end)
                break;
            DwarfAttributeValue value;
            readAttributeValue(&value, file, this, attribute, form, &q, end);
            switch (attribute) {
            case 0x73: addrBase = uint32_t(value.value); break;
            case 0x72: strOffsetsBase = uint32_t(value.value); break;
            case 0x74: rnglistsBase = uint32_t(value.value); break;
            case 0x8c: loclistsBase = uint32_t(value.value); break;
            default: break;
            }
        }
    }
    topEntryValue = std::make_unique<DwarfDebuggingInformationEntry>(byteOrder, this, abbrev, &p,
                                                                     uint32_t(cursor - start), end);
    // A compile unit without a name is treated as having no top entry.
    if (topEntryValue->name().isEmpty())
        topEntryValue.reset();
}

DwarfDebuggingInformationEntry *DwarfCompilationUnit::entries()
{
    // end is null when the header was not read or gave a length of 0. readAttempted also covers a
    // unit whose reading produced no first entry.
    if (!file || firstEntry || readAttempted || !start || !end)
        return firstEntry;
    // A unit read once is not read again, so its lists never gain the same entries twice.
    readAttempted = true;
    // Entries take several bytes each; the estimate avoids most regrowth without reserving a
    // slot per byte, and the spare room is given back once the tree is read.
    allEntries.reserve(size_t(end - cursor) / 8 + 1);
    firstEntry = readChain(nullptr);
    allEntries.shrink_to_fit();
    // Has to follow the full walk, since it sorts the lists and resolves names through entries
    // that may come later in the unit.
    finishLists();
    return firstEntry;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. The lists go
// before allEntries because they point to what it owns. The top entry is owned elsewhere and stays
// valid.
void DwarfCompilationUnit::releaseEntries()
{
    for (auto *list : {&subprogramsByAddress, &subprogramsByName, &variables, &namedDefinitions, &namespaces,
                       &enumerations, &anonymousDefinitions})
        std::vector<DwarfDebuggingInformationEntry *>().swap(*list);
    std::vector<std::unique_ptr<DwarfDebuggingInformationEntry>>().swap(allEntries);
    firstEntry = nullptr;
    readAttempted = false;
    // The file's remembered global names may point into what was just released.
    if (file)
        file->qualifiedNameCache.clear();
}

// Builds the tree with one Level for each open list of siblings. An entry with children opens a
// level, and code 0 closes it and hangs its chain under the parent. The result is the chain of the
// outermost level, which is the last one closed.
DwarfDebuggingInformationEntry *DwarfCompilationUnit::readChain(DwarfDebuggingInformationEntry *root)
{
    // Iterative over the nesting, so a damaged unit cannot exhaust the stack.
    struct Level
    {
        DwarfDebuggingInformationEntry *parent;
        DwarfDebuggingInformationEntry *first;
        DwarfDebuggingInformationEntry *last;
        bool broken;
    };
    std::vector<Level> levels{{root, nullptr, nullptr, false}};
    auto closeLevel = [&]() {
        Level done = levels.back();
        levels.pop_back();
        // A broken level gives its parent no children, although the entries already read remain in
        // allEntries and in the lists.
        DwarfDebuggingInformationEntry *chain = done.broken ? nullptr : done.first;
        if (levels.empty())
            return chain;
        if (done.parent)
            done.parent->firstChild = chain;
        return chain;
    };
    DwarfDebuggingInformationEntry *result = nullptr;
    while (!levels.empty()) {
        // Data that ends without its closing zeros still yields a tree: every open level is closed
        // with what it has.
        if (cursor >= end) {
            while (!levels.empty())
                result = closeLevel();
            break;
        }
        const uint8_t *codeAt = cursor;
        const uint32_t code = uint32_t(readULEB128(&cursor, end));
        if (code == 0) {
            result = closeLevel();
            continue;
        }
        const DwarfAbbreviation *abbrev = abbreviation(code);
        // An entry's length follows from its abbreviation alone, so behind an unknown code the
        // next sibling cannot be found. The level is dropped and reading goes on in the one around
        // it.
        if (!abbrev) {
            file->message("Couldn't find abbreviation 0x%x offset 0x%x\n", code, unsigned(codeAt - start));
            levels.back().broken = true;
            result = closeLevel();
            continue;
        }
        // Offsets count from the unit's start, header included, as entryAtOffset expects.
        const uint32_t offset = uint32_t(codeAt - start);
        DwarfDebuggingInformationEntry *entry;
        if (abbrev->tag == 0x05 || abbrev->tag == 0x34)
            entry = new DwarfDebuggingInformationVariable(byteOrder, this, abbrev, &cursor, offset, end);
        else if (abbrev->tag == 0x2e)
            entry = new DwarfDebuggingInformationSubprogram(byteOrder, this, abbrev, &cursor, offset, end);
        else
            entry = new DwarfDebuggingInformationEntry(byteOrder, this, abbrev, &cursor, offset, end);
        allEntries.emplace_back(entry);
        if (entry->tag == 0x05 || entry->tag == 0x34)
            variables.push_back(entry);
        else if (entry->tag == 0x2e) {
            subprogramsByAddress.push_back(entry);
            subprogramsByName.push_back(entry);
        }
        classify(entry);
        // This reference must not be used after the push_back below, which may move the levels in
        // memory.
        Level &level = levels.back();
        entry->parent = level.parent;
        if (level.last)
            level.last->nextSibling = entry;
        else
            level.first = entry;
        level.last = entry;
        if (abbrev->hasChildren) {
            if (levels.size() >= size_t(maximumDepth)) {
                file->message("entries nested deeper than %d levels at offset 0x%x\n", maximumDepth,
                              unsigned(unitOffset + offset));
                // Ends the walk: the next pass finds no bytes left and closes all the levels,
                // keeping the entries read so far.
                cursor = end;
                continue;
            }
            levels.push_back({entry, nullptr, nullptr, false});
        }
    }
    return result;
}

// Sorts an entry into the lists that are searched by name. Enumerations and namespaces are taken
// as they are. Types, subprograms and variables with a static location count as definitions unless
// they are marked as declarations (0x3c), and are split by whether they carry a name (0x03) of
// their own.
void DwarfCompilationUnit::classify(DwarfDebuggingInformationEntry *entry)
{
    switch (entry->tag) {
    case 0x04: enumerations.push_back(entry); return;
    case 0x39: namespaces.push_back(entry); return;
    case 0x02: case 0x13: case 0x16: case 0x17: case 0x24: case 0x2e: break;
    case 0x34:
        if (!entry->hasStaticLocation())
            return;
        break;
    default: return;
    }
    if (entry->hasOwnAttribute(0x3c))
        return;
    if (entry->hasOwnAttribute(0x03))
        namedDefinitions.push_back(entry);
    else
        anonymousDefinitions.push_back(entry);
}

void DwarfCompilationUnit::finishLists()
{
    // entryAtOffset searches this order by halves.
    std::sort(allEntries.begin(), allEntries.end(),
              [](const auto &a, const auto &b) { return a->offset < b->offset; });
    // The results are dropped on purpose: whatever work a first call involves is done here, not in
    // the middle of the sort.
    for (DwarfDebuggingInformationEntry *e : subprogramsByAddress)
        e->lowAddress();
    std::sort(subprogramsByAddress.begin(), subprogramsByAddress.end(),
              [](DwarfDebuggingInformationEntry *a, DwarfDebuggingInformationEntry *b) {
                  return a->lowAddress() < b->lowAddress();
              });
    std::sort(subprogramsByName.begin(), subprogramsByName.end(), byName);
    // Pairs each variable with its address so that staticAddress() runs once for each and not at
    // every comparison. The stable sort leaves variables with equal addresses in the order they
    // were read.
    std::vector<std::pair<uint64_t, DwarfDebuggingInformationEntry *>> keyed;
    keyed.reserve(variables.size());
    for (DwarfDebuggingInformationEntry *e : variables)
        keyed.emplace_back(e->staticAddress(), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        variables[i] = keyed[i].second;
    // A definition without its own name may refer to a named declaration. It takes over that name
    // and joins namedDefinitions, which must happen before that list is sorted.
    for (DwarfDebuggingInformationEntry *e : anonymousDefinitions) {
        DwarfDebuggingInformationEntry *declaration = e->specification();
        if (declaration && declaration != e && !declaration->name().isEmpty()) {
            e->nameCache = declaration->name();
            namedDefinitions.push_back(e);
        }
    }
    for (DwarfDebuggingInformationEntry *e : namedDefinitions)
        e->name();
    std::sort(namedDefinitions.begin(), namedDefinitions.end(), byName);
    std::sort(namespaces.begin(), namespaces.end(), byName);
}

DwarfDebuggingInformationEntry *DwarfCompilationUnit::typeEntry()
{
    // The check against the unit's length comes before the cast, so a 64-bit offset is never cut
    // down to a wrong but plausible 32-bit one.
    return hasTypeSignature && typeOffset < byteLength() ? entryAtOffset(uint32_t(typeOffset)) : nullptr;
}

// Matches only the exact start of an entry; an offset into the middle of one gives null.
DwarfDebuggingInformationEntry *DwarfCompilationUnit::entryAtOffset(uint32_t offset)
{
    entries();
    auto it = std::lower_bound(allEntries.begin(), allEntries.end(), offset,
                               [](const auto &e, uint32_t o) { return e->offset < o; });
    return it != allEntries.end() && (*it)->offset == offset ? it->get() : nullptr;
}

// Takes ownership, and replaces the entry's offset with its index. Entries that all come in this
// way are numbered 0, 1, 2 and so on, which keeps allEntries in offset order.
uint32_t DwarfCompilationUnit::addEntry(DwarfDebuggingInformationEntry *entry)
{
    const uint32_t index = uint32_t(allEntries.size());
    entry->offset = index;
    allEntries.emplace_back(entry);
    return index;
}

// File numbers start at 0 in a version 5 line table and at 1 before that. Number 1 is thus
// files[1] in the first case and files[0] in the second, where number 0 means no file. Numbers out
// of range give an empty Path.
Path DwarfCompilationUnit::filePath(uint32_t n) const
{
    const uint64_t index = dwarf5LineTable ? uint64_t(n) : uint64_t(n) - 1;
    if ((!dwarf5LineTable && n == 0) || index >= files.size())
        return Path();
    return files[size_t(index)];
}

bool DwarfCompilationUnit::usesFile(const Path &path) const
{
    return std::any_of(files.begin(), files.end(), [&](const Path &f) { return f == path; });
}

// Keeps the order of first appearance: a.c, b.h, a.c gives a.c, b.h.
QStringList DwarfCompilationUnit::fileNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Path &f : files) {
        const QString text = f.toString();
        if (!seen.contains(text)) {
            seen.insert(text);
            names << text;
        }
    }
    return names;
}

DwarfDebuggingInformationEntry *DwarfCompilationUnit::subprogramByName(const QString &name)
{
    entries();
    auto it = firstNamed(subprogramsByName, name);
    // The search yields a position, not a match, so both the end and the name are checked. When
    // several subprograms share the name, the first in the sorted list is returned.
    return it != subprogramsByName.end() && (*it)->name() == name ? *it : nullptr;
}

// Inlined calls (0x1d) have no list of their own, so all entries are scanned. Matches are
// appended, and what calls already holds is kept.
void DwarfCompilationUnit::inlinedCallsOf(const QString &name, std::vector<DwarfDebuggingInformationEntry *> &calls)
{
    entries();
    for (const auto &entry : allEntries)
        if (entry->tag == 0x1d && entry->name() == name)
            calls.push_back(entry.get());
}

bool DwarfCompilationUnit::hasNamespace(const QString &name)
{
    entries();
    auto it = firstNamed(namespaces, name);
    return it != namespaces.end() && (*it)->name() == name;
}

bool DwarfCompilationUnit::isTemplateName(const QString &name)
{
    entries();
    auto it = firstNamed(namedDefinitions, name);
    const QString templateStart = name + QLatin1Char('<');
    // Names with a common beginning lie together in the sorted list, but others can come before
    // the template: Foo, Foo1, Foo<int>. The loop therefore runs on while the prefix matches, and
    // does not stop at the first name without a '<'.
    for (; it != namedDefinitions.end() && (*it)->name().startsWith(name); ++it)
        if ((*it)->name().startsWith(templateStart) && isDwarfTypeTag((*it)->tag))
            return true;
    return false;
}

// Tries the name as given and then other spellings of it. "std::vector<Item*>" is retried as
// "std::vector<Item *>" and then as "vector<Item *>". Entries of the same name that are not types
// are passed over.
DwarfDebuggingInformationEntry *DwarfCompilationUnit::findDefinition(const QString &name)
{
    entries();
    for (auto it = firstNamed(namedDefinitions, name); it != namedDefinitions.end() && (*it)->name() == name; ++it)
        if (isDwarfTypeTag((*it)->tag))
            return *it;
    const int p = name.lastIndexOf(QLatin1String("*>"));
    // The test for a space ends the recursion, since the rewritten name has one before its last
    // "*>".
    if (p > 0 && name[p - 1] != QLatin1Char(' '))
        return findDefinition(name.left(p) + QLatin1String(" *>"));
    // Stripping the prefix here would leave an empty name to search for.
    if (name == QLatin1String("std::"))
        return nullptr;
    if (name.startsWith(QLatin1String("std::")))
        return findDefinition(name.mid(5));
    return nullptr;
}
