/*
 * Reads the attributes of a DWARF entry from the section bytes and answers questions about it:
 * name, address ranges, enclosing scopes, static location and text dump. Queries look at the
 * entry's own attributes or also follow its specification and abstract origin to another entry,
 * since a definition often leaves its name or bounds there. The walks rely on the parent,
 * firstChild and nextSibling links, which the constructors here do not set, so the tree must be
 * linked first. Names, and the bounds of subprograms, are kept after the first request; attributes
 * changed later do not reach them.
 */
#include "DwarfDebuggingInformationEntry.h"

#include "DwarfAbbreviation.h"
#include "DwarfCompilationUnit.h"
#include "DwarfConstantNames.h"
#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <algorithm>
#include <unordered_set>

// Reads the values in the order of the abbreviation's specifications through the shared cursor, so
// the caller's position moves along with them. The unit must not be null, because its file is used
// for each value.
DwarfDebuggingInformationEntry::DwarfDebuggingInformationEntry(Endian::EndianType byteOrder,
                                                               DwarfCompilationUnit *unit,
                                                               const DwarfAbbreviation *abbreviation,
                                                               const uint8_t **cursor, uint32_t offset,
                                                               const uint8_t *end)
    : tag(abbreviation->tag), offset(offset), unit(unit), byteOrder(byteOrder)
{
    attributes.reserve(abbreviation->attributeSpecs.size() + abbreviation->implicitConstants.size());
    for (const auto &[attribute, form] : abbreviation->attributeSpecs) {
        // Data that stops early leaves an entry with the attributes read so far instead of reading
        // past the end.
        if (*cursor >= end)
            break;
        DwarfAttributeValue value;
        readAttributeValue(&value, unit->file, unit, attribute, form, cursor, end);
        attributes.push_back(value);
    }
    // These constants are stored in the abbreviation, not in the entry's bytes, so the cursor
    // stays where it is. They land behind the values read above, whatever their place in the
    // declaration.
    for (const auto &[attribute, constant] : abbreviation->implicitConstants) {
        DwarfAttributeValue value;
        value.attribute = attribute;
        value.form = 0x0b;
        value.valueClass = DwarfSignedClass;
        // Widening through int64_t keeps the sign: -1 becomes 0xFFFFFFFFFFFFFFFF, which a reader
        // of the signed class can turn back into -1.
        value.value = uint64_t(int64_t(constant));
        attributes.push_back(value);
    }
}

// Makes an entry that is not read from section bytes. It starts without attributes, so lookups on
// it fail until some are added.
DwarfDebuggingInformationEntry::DwarfDebuggingInformationEntry(Endian::EndianType byteOrder,
                                                               DwarfCompilationUnit *unit, uint32_t tag)
    : tag(tag), unit(unit), byteOrder(byteOrder)
{
}

DwarfDebuggingInformationEntry::~DwarfDebuggingInformationEntry() = default;
DwarfDebuggingInformationVariable::~DwarfDebuggingInformationVariable() = default;
DwarfDebuggingInformationSubprogram::~DwarfDebuggingInformationSubprogram() = default;

// Searches this entry alone, without following references. The first match wins, and out may be
// null for a plain presence test; on failure it is left untouched.
bool DwarfDebuggingInformationEntry::ownAttribute(uint32_t attribute, DwarfAttributeValue *out) const
{
    for (const DwarfAttributeValue &value : attributes)
        if (value.attribute == attribute) {
            if (out)
                *out = value;
            return true;
        }
    return false;
}

// The entry this one completes, typically the declaration of an out-of-line definition. Null when
// the attribute is absent, the unit is null or the reference does not resolve.
DwarfDebuggingInformationEntry *DwarfDebuggingInformationEntry::specification() const
{
    DwarfAttributeValue value;
    return ownAttribute(0x47, &value) && unit ? value.referencedEntry(unit->file) : nullptr;
}

// The entry that holds the shared description of an inlined or cloned function, its parameters or
// its locals. Null under the same conditions as specification().
DwarfDebuggingInformationEntry *DwarfDebuggingInformationEntry::abstractOrigin() const
{
    DwarfAttributeValue value;
    return ownAttribute(0x31, &value) && unit ? value.referencedEntry(unit->file) : nullptr;
}

// Depth-first search over the entry, the entries it refers to and, with climbParents, the parents
// of them all. A nearer value hides one further along the references, so a definition can override
// its declaration.
bool DwarfDebuggingInformationEntry::findAttribute(const DwarfDebuggingInformationEntry *entry, uint32_t attribute,
                                                   DwarfAttributeValue *out, bool climbParents)
{
    // Most lookups end at the entry itself; the visited set is only made when references are followed.
    if (!entry)
        return false;
    if (entry->ownAttribute(attribute, out))
        return true;
    std::unordered_set<const DwarfDebuggingInformationEntry *> visited;
    std::vector<const DwarfDebuggingInformationEntry *> pending{entry};
    while (!pending.empty()) {
        const DwarfDebuggingInformationEntry *e = pending.back();
        pending.pop_back();
        for (; e; e = climbParents ? e->parent : nullptr) {
            // Marking before following is what ends the search when references form a cycle, or
            // when two paths meet at a common parent.
            if (!visited.insert(e).second)
                break;
            if (e->ownAttribute(attribute, out))
                return true;
            DwarfDebuggingInformationEntry *next = e->specification();
            // The abstract origin is only a substitute: an entry whose specification resolves
            // never has its origin followed here.
            if (!next)
                next = e->abstractOrigin();
            if (next && !visited.count(next)) {
                // The referenced entry is searched (with its own parents) before this entry's parents.
                if (climbParents && e->parent)
                    pending.push_back(e->parent);
                // The stack is last in, first out, so pushing the reference after the parent makes
                // it come out first.
                pending.push_back(next);
                break;
            }
        }
    }
    return false;
}

const QString &DwarfDebuggingInformationEntry::name()
{
    // Null means not looked up yet. An entry without name text gets a non-null string, so the
    // search through its references is not repeated on each call.
    if (nameCache.isNull()) {
        DwarfAttributeValue value;
        if (getAttribute(0x03, &value) && value.text())
            nameCache = QString::fromLatin1(value.text());
        else
            nameCache = QLatin1String("");
    }
    return nameCache;
}

// Prefixes the namespaces that directly enclose the entry, innermost first: x in b in a grows from
// "x" to "b::x" to "a::b::x". The climb stops at the first parent that is not a namespace, so a
// class contributes nothing; functionName() adds that.
QString DwarfDebuggingInformationEntry::qualifiedName()
{
    QString result = name();
    int depth = 0;
    for (DwarfDebuggingInformationEntry *p = parent; p && p->tag == 0x39 && depth < DwarfCompilationUnit::maximumDepth;
         p = p->parent, ++depth)
        result = p->name() + QLatin1String("::") + result;
    return result;
}

// Compares names, letting '$' and '.' stand for each other at one position only. "buf.1" matches
// "buf$1", but "a.b.1" does not match "a$b$1", because the text after the first difference must be
// identical.
bool DwarfDebuggingInformationEntry::nameMatches(const QString &text)
{
    const QString &own = name();
    if (own.size() != text.size())
        return false;
    int i = 0;
    while (i < own.size() && own[i] == text[i])
        ++i;
    if (i == own.size())
        return true;
    const bool swapped = (own[i] == QLatin1Char('$') && text[i] == QLatin1Char('.'))
                         || (own[i] == QLatin1Char('.') && text[i] == QLatin1Char('$'));
    return swapped && own.midRef(i + 1) == text.midRef(i + 1);
}

// Gives the lowest address, or 0 when there is none. For a subprogram the first call also works
// out the high address and the range list, which highAddress(), containsAddress() and
// scopeRanges() then read from the same fields.
uint64_t DwarfDebuggingInformationEntry::lowAddress()
{
    auto *sub = dynamic_cast<DwarfDebuggingInformationSubprogram *>(this);
    if (!sub) {
        DwarfAttributeValue low;
        return getAttribute(0x11, &low) ? low.value : 0;
    }
    if (sub->rangesComputed)
        return sub->lowAddressValue;
    // Set before the lookup so that a subprogram without any bounds is not searched again either.
    sub->rangesComputed = true;
    DwarfAttributeValue low, high, rangesValue;
    if (getAttribute(0x11, &low)) {
        sub->lowAddressValue = low.value;
        // The high bound is either an address or a length from the low one. With low 0x1000, a
        // constant 0x40 gives 0x1040, while the address form 0x1040 is taken as it stands.
        if (getAttribute(0x12, &high))
            sub->highAddressValue = high.isAddressForm() ? high.value : low.value + high.value;
    }
    if (getAttribute(0x55, &rangesValue) && unit && unit->file) {
        unit->file->rangesOf(unit, rangesValue, sub->rangeList);
        // Widens the bounds to cover the whole list, with 0 standing for not set. From no bounds,
        // the ranges 0x200-0x240 and 0x100-0x120 give low 0x200, then 0x100, and high 0x240.
        for (const auto &[s, e] : sub->rangeList) {
            if (sub->lowAddressValue == 0 || s < sub->lowAddressValue)
                sub->lowAddressValue = s;
            if (sub->highAddressValue == 0 || e > sub->highAddressValue)
                sub->highAddressValue = e;
        }
    }
    return sub->lowAddressValue;
}

uint64_t DwarfDebuggingInformationEntry::highAddress()
{
    // Called for its side effect: it fills the subprogram's cached high address, which is read
    // just below.
    lowAddress();
    auto *sub = dynamic_cast<DwarfDebuggingInformationSubprogram *>(this);
    if (sub)
        return sub->highAddressValue;
    DwarfAttributeValue low, high;
    if (!getAttribute(0x12, &high))
        return 0;
    // Without a low address there is nothing to add a length to, so the raw value is returned.
    return high.isAddressForm() || !getAttribute(0x11, &low) ? high.value : low.value + high.value;
}

bool DwarfDebuggingInformationEntry::containsAddress(uint64_t address, uint64_t *start, uint64_t *end)
{
    const uint64_t low = lowAddress();
    auto *sub = dynamic_cast<DwarfDebuggingInformationSubprogram *>(this);
    // A list decides alone. The low and high addresses span its gaps too, so falling back to them
    // would claim addresses that belong to other code.
    if (sub && !sub->rangeList.empty()) {
        for (const auto &[s, e] : sub->rangeList)
            if (s <= address && address <= e) {
                if (start)
                    *start = s;
                if (end)
                    *end = e;
                return true;
            }
        return false;
    }
    const uint64_t high = highAddress();
    if (low <= address && address <= high) {
        if (start)
            *start = low;
        if (end)
            *end = high;
        return true;
    }
    return false;
}

// Replaces the contents of ranges with the entry's code ranges. Only its own attributes count at
// first, since bounds found through an abstract origin would describe a different copy of the
// code. The result stays empty when no bounds are found.
void DwarfDebuggingInformationEntry::scopeRanges(std::vector<std::pair<uint64_t, uint64_t>> &ranges)
{
    ranges.clear();
    DwarfAttributeValue low, high, listed;
    if (ownAttribute(0x11, &low) && ownAttribute(0x12, &high)) {
        ranges.emplace_back(low.value, high.isAddressForm() ? high.value : low.value + high.value);
    } else if (ownAttribute(0x55, &listed) && unit && unit->file) {
        unit->file->rangesOf(unit, listed, ranges);
    } else if (tag == 0x2e) {
        // A definition that takes its bounds from its declaration.
        lowAddress();
        auto *sub = dynamic_cast<DwarfDebuggingInformationSubprogram *>(this);
        if (sub && !sub->rangeList.empty())
            ranges = sub->rangeList;
        else if (sub && sub->highAddressValue > sub->lowAddressValue)
            ranges.emplace_back(sub->lowAddressValue, sub->highAddressValue);
    }
}

// Tests half-open ranges: for 0x10-0x20, address 0x1F is inside and 0x20 is not. Blocks laid back
// to back therefore never both claim the boundary. start and end may be null and are written only
// on success.
bool DwarfDebuggingInformationEntry::scopeContains(uint64_t address, uint64_t *start, uint64_t *end)
{
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    scopeRanges(ranges);
    for (const auto &[first, after] : ranges)
        if (first <= address && address < after) {
            if (start)
                *start = first;
            if (end)
                *end = after;
            return true;
        }
    return false;
}

// Lists the scopes holding the address from this entry inwards, through lexical blocks and inlined
// calls. This entry comes first without being tested. enteredAtEntry is how many inlined calls
// starting exactly at the address count as already entered.
std::vector<DwarfDebuggingInformationEntry *> DwarfDebuggingInformationEntry::scopeChain(uint64_t address,
                                                                                   int enteredAtEntry)
{
    std::vector<DwarfDebuggingInformationEntry *> chain{this};
    for (DwarfDebuggingInformationEntry *scope = this;
         scope && chain.size() < size_t(DwarfCompilationUnit::maximumDepth);) {
        DwarfDebuggingInformationEntry *inner = nullptr;
        // The first matching child wins, and only direct children are tried; deeper scopes are
        // reached on the next round.
        for (DwarfDebuggingInformationEntry *e = scope->firstChild; e && !inner; e = e->nextSibling)
            if ((e->tag == 0x0b || e->tag == 0x1d) && e->scopeContains(address))
                inner = e;
        // The count is used up only by calls that start here, as the earlier conditions guard the
        // decrement. With 1 and two such calls nested, the first sees 1 and is added, the second
        // sees 0 and ends the chain before it.
        if (inner && inner->tag == 0x1d && inner->startsAt(address) && enteredAtEntry-- <= 0)
            break;
        if (inner)
            chain.push_back(inner);
        scope = inner;
    }
    return chain;
}

uint64_t DwarfDebuggingInformationEntry::entryAddress()
{
    // As gdb enters a call: at the first of its ranges that holds code, in the order the
    // compiler listed them, whatever its entry pc says.
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    scopeRanges(ranges);
    for (const auto &range : ranges)
        if (range.second > range.first)
            return range.first;
    DwarfAttributeValue entry;
    // All bits set means no entry address, since 0 can be a real one. An entry pc in another form
    // is not treated as an address.
    return ownAttribute(0x52, &entry) && entry.isAddressForm() ? entry.value : ~uint64_t(0);
}

bool DwarfDebuggingInformationEntry::startsAt(uint64_t address)
{
    if (entryAddress() == address)
        return true;
    // A range that goes on from another of the scope's own (a call's code split back to back)
    // enters nothing, nor does an empty one: gdb's stop there is inside the call.
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    scopeRanges(ranges);
    // With ranges 0x10-0x20 and 0x20-0x30, 0x20 is no start because 0x1F is in the scope; with
    // 0x10-0x20 and 0x40-0x50, 0x40 is one. The test for 0 keeps address - 1 from wrapping round.
    return std::any_of(ranges.begin(), ranges.end(),
                       [address](const auto &range) { return range.first == address && range.second > address; }) &&
           (address == 0 || !scopeContains(address - 1));
}

// Adds the class found by enclosingClass(), one level only. Namespaces and outer classes are left
// out.
QString DwarfDebuggingInformationEntry::functionName()
{
    QString result = name();
    if (DwarfDebuggingInformationEntry *owner = enclosingClass())
        result = owner->name() + QLatin1String("::") + result;
    return result;
}

// Evaluates just the two simplest location expressions, a literal address and an index into the
// address table. Anything else gives 0, so 0 cannot be told from a variable placed there.
uint64_t DwarfDebuggingInformationEntry::staticAddress() const
{
    DwarfAttributeValue location;
    if (!getAttribute(0x02, &location) || location.form != 0x18 || !location.block() || location.value == 0)
        return 0;
    const uint8_t *p = location.block();
    const uint8_t *end = p + location.value;
    if (*p == 0x03) {
        // The whole expression must be one opcode byte plus a 4 or 8 byte address. A longer one
        // goes on computing, so its literal is not the final address.
        if (location.value == 5)
            return Endian::unpackUINT32(p, 1, byteOrder);
        if (location.value == 9)
            return Endian::unpackUINT64(p, 1, byteOrder);
        return 0;
    }
    if (*p == 0xa1 && unit && unit->file) {
        // Steps over the opcode so that the LEB128 index is read from its first byte.
        ++p;
        return unit->file->addressByIndex(unit, readULEB128(&p, end));
    }
    return 0;
}

// Checks only how the entry's own expression begins. It can be true where staticAddress() gives 0,
// for instance when more operations follow the address.
bool DwarfDebuggingInformationEntry::hasStaticLocation() const
{
    DwarfAttributeValue location;
    return ownAttribute(0x02, &location) && location.form == 0x18 && location.block() && location.value > 0
           && (location.block()[0] == 0x03 || location.block()[0] == 0xa1);
}

// Tells whether the entry's location, or its low address when it has no location block, is zero.
// Such entries usually describe something the linker discarded, and the variable collectors below
// drop them.
bool DwarfDebuggingInformationEntry::hasZeroAddress() const
{
    DwarfAttributeValue location;
    if (getAttribute(0x02, &location) && location.block()) {
        const uint8_t *p = location.block();
        const uint64_t length = location.value;
        if (length == 0)
            return false;
        bool zero = false;
        if (p[0] == 0x03) {
            // Tests the operand bytes directly, so neither byte order nor address size matters.
            zero = std::all_of(p + 1, p + length, [](uint8_t byte) { return byte == 0; });
        } else if (p[0] == 0xa1 && length >= 2 && unit && unit->file) {
            const uint8_t *q = p + 1;
            zero = uint32_t(unit->file->addressByIndex(unit, readULEB128(&q, p + length))) == 0;
        }
        // Only the symbol table tells an object really placed at 0 from one the linker dropped.
        DwarfAttributeValue name;
        // A name listed in objectsAtZero overrides the zero, keeping a variable that really lives
        // there.
        return zero && !(unit && unit->file && getAttribute(0x03, &name) && name.text()
                         && unit->file->objectsAtZero.count(QString::fromLatin1(name.text())));
    }
    DwarfAttributeValue low;
    return getAttribute(0x11, &low) && low.value == 0;
}

// Appends to list without clearing it. The search covers this entry and its descendants, not its
// siblings.
void DwarfDebuggingInformationEntry::collectByTag(uint32_t wanted, std::vector<DwarfDebuggingInformationEntry *> &list)
{
    // Pre-order without recursion; the tree links only forward, so the walk ends.
    if (tag == wanted)
        list.push_back(this);
    std::vector<DwarfDebuggingInformationEntry *> stack;
    if (firstChild)
        stack.push_back(firstChild);
    while (!stack.empty()) {
        DwarfDebuggingInformationEntry *e = stack.back();
        stack.pop_back();
        if (e->tag == wanted)
            list.push_back(e);
        // The sibling goes on the stack below the child, so the whole subtree is visited before
        // the next sibling and the list keeps tree order.
        if (e->nextSibling)
            stack.push_back(e->nextSibling);
        if (e->firstChild)
            stack.push_back(e->firstChild);
    }
}

// Finds the class or structure that directly holds the entry or one it refers to. An out-of-line
// member function sits outside its class, but its specification is declared inside, so the class
// is found there.
DwarfDebuggingInformationEntry *DwarfDebuggingInformationEntry::enclosingClass() const
{
    std::unordered_set<const DwarfDebuggingInformationEntry *> visited;
    std::vector<const DwarfDebuggingInformationEntry *> pending{this};
    while (!pending.empty()) {
        const DwarfDebuggingInformationEntry *e = pending.back();
        pending.pop_back();
        // Null references are pushed unchecked below and dropped here, together with repeats. An
        // entry without a parent also ends its path, its own references included.
        if (!e || !visited.insert(e).second || !e->parent)
            continue;
        if (e->parent->tag == 0x13 || e->parent->tag == 0x02)
            return e->parent;
        // The specification is asked first, then the abstract origin.
        pending.push_back(e->abstractOrigin());
        pending.push_back(e->specification());
    }
    return nullptr;
}

// Looks up a parameter, function or variable as source code would: from the inner scope outwards,
// so an inner name hides an outer one. Declarations are skipped. The stop scope is itself searched
// before the climb ends; a null stop lets it run to the root.
DwarfDebuggingInformationEntry *findVisibleEntry(DwarfDebuggingInformationEntry *scope,
                                                 DwarfDebuggingInformationEntry *stop, const QString &name)
{
    for (; scope; scope = scope->parent) {
        for (DwarfDebuggingInformationEntry *c = scope->firstChild; c; c = c->nextSibling)
            if ((c->tag == 0x05 || c->tag == 0x2e || c->tag == 0x34) && !c->hasOwnAttribute(0x3c)
                && c->name() == name)
                return c;
        if (scope == stop)
            break;
    }
    return nullptr;
}

namespace {

// Reads the value and not just the presence, as a flag can be stored explicitly as 0. The
// attribute may also come from the declaration.
bool externalFlag(const DwarfDebuggingInformationEntry *e)
{
    DwarfAttributeValue value;
    return e->getAttribute(0x3f, &value) && value.value != 0;
}

// Walks first, its later siblings and what lies below them in tree order. An entry accepted by
// enter is opened and never offered to take; children of all others are skipped, which keeps
// locals of functions out of the results.
template <typename Enter, typename Take>
void walkScopes(DwarfDebuggingInformationEntry *first, Enter enter, Take take,
                std::vector<DwarfDebuggingInformationEntry *> &list)
{
    std::vector<DwarfDebuggingInformationEntry *> stack;
    if (first)
        stack.push_back(first);
    while (!stack.empty()) {
        DwarfDebuggingInformationEntry *e = stack.back();
        stack.pop_back();
        if (e->nextSibling)
            stack.push_back(e->nextSibling);
        if (enter(e)) {
            if (e->firstChild)
                stack.push_back(e->firstChild);
        } else if (take(e)) {
            list.push_back(e);
        }
    }
}

} // namespace

// Opens units, namespaces, classes and structures. It takes external variables that have a
// location, and also static data members, which appear in the class as declarations and need no
// location of their own.
void collectGlobalVariables(DwarfDebuggingInformationEntry *first, std::vector<DwarfDebuggingInformationEntry *> &list)
{
    walkScopes(
        first,
        [](DwarfDebuggingInformationEntry *e) { return e->tag == 0x02 || e->tag == 0x11 || e->tag == 0x13 || e->tag == 0x39; },
        [](DwarfDebuggingInformationEntry *e) {
            const bool candidate = (e->tag == 0x0d && e->hasOwnAttribute(0x3c)) || (e->tag == 0x34 && e->hasOwnAttribute(0x02));
            return candidate && externalFlag(e) && !e->hasZeroAddress();
        },
        list);
}

// Unlike the global collector it does not open classes, and it requires that the entry itself has
// no external attribute at all, whatever its value. Nameless entries are left out.
void collectStaticVariables(DwarfDebuggingInformationEntry *first, std::vector<DwarfDebuggingInformationEntry *> &list)
{
    walkScopes(
        first, [](DwarfDebuggingInformationEntry *e) { return e->tag == 0x11 || e->tag == 0x39; },
        [](DwarfDebuggingInformationEntry *e) {
            return e->tag == 0x34 && e->hasOwnAttribute(0x02) && !e->hasOwnAttribute(0x3f) && !e->hasZeroAddress()
                   && !e->name().isEmpty();
        },
        list);
}

void DwarfDebuggingInformationEntry::dump(FILE *stream, uint32_t depth)
{
    const QByteArray indent(int(2 * depth), ' ');
    // The text may lie inside the temporary that dwarfTagName returns, which lives until the end
    // of this statement. Storing the pointer for later use would leave it dangling.
    std::fprintf(stream, "%s%s (0x%X)\n", indent.constData(), dwarfTagName(tag).text(), offset);
    for (const DwarfAttributeValue &value : attributes) {
        std::fputs(indent.constData(), stream);
        value.print(stream);
        dumpAttributeExtra(stream, value);
        std::fputc('\n', stream);
    }
    std::fputc('\n', stream);
}

// Continues the line begun by value.print() with what the raw value refers to. Without a file
// there is nothing to resolve, so the line stays as printed.
void DwarfDebuggingInformationEntry::dumpAttributeExtra(FILE *stream, const DwarfAttributeValue &value)
{
    DwarfFile *file = unit ? unit->file : nullptr;
    if (!file)
        return;
    switch (value.attribute) {
    case 0x02:
        // DWARF 2 and 3 give lists as data4 or data8 offsets and expressions as blocks.
        if (value.form == 0x17 || (unit->version < 4 && (value.form == 0x06 || value.form == 0x07))) {
            std::fputc('\n', stream);
            if (unit->version >= 5)
                file->locationLists.dumpDwarf5(stream, value.value, unit, false);
            else
                file->locationLists.dump(stream, value.value, file, unit);
        } else if (value.block()) {
            dumpExpression(stream, unit->targetAddressSize() == 4, byteOrder, value.block(), uint32_t(value.value));
        } else if (value.form == 0x22) {
            std::fputc('\n', stream);
            // This form holds an index into the list table rather than an offset, which the last
            // argument tells dumpDwarf5.
            file->locationLists.dumpDwarf5(stream, value.value, unit, true);
        }
        break;
    case 0x13: std::fputs(dwarfLanguageName(uint32_t(value.value)).text(), stream); break;
    case 0x31:
    case 0x47: {
        DwarfDebuggingInformationEntry *target = value.referencedEntry(file);
        if (target)
            std::fprintf(stream, "%s (0x%X)", dwarfTagName(target->tag).text(), target->offset);
        else
            std::fputs(value.attribute == 0x31 ? "getAbstractOrigin() failed" : "getSpecification() failed", stream);
        break;
    }
    case 0x3a:
    case 0x58: std::fputs(unit->filePath(uint32_t(value.value)).toString().toLocal8Bit().constData(), stream); break;
    case 0x55: {
        std::vector<std::pair<uint64_t, uint64_t>> list;
        file->rangesOf(unit, value, list);
        for (const auto &[s, e] : list)
            std::fprintf(stream, "0x%lx-0x%lx ", (unsigned long)s, (unsigned long)e);
        break;
    }
    default: break;
    }
}

// Prints this entry and the siblings after it, each with its subtree; earlier siblings are not
// reached.
void DwarfDebuggingInformationEntry::dumpSiblings(FILE *stream, uint32_t depth)
{
    for (DwarfDebuggingInformationEntry *e = this; e; e = e->nextSibling)
        e->dumpTree(stream, depth);
}

void DwarfDebuggingInformationEntry::dumpTree(FILE *stream, uint32_t depth)
{
    // Depth-first without recursion: (entry, depth, whether its siblings follow).
    struct Item { DwarfDebuggingInformationEntry *entry; uint32_t depth; bool siblings; };
    // The starting entry has siblings off, which confines the dump to its own subtree. Everything
    // pushed later has it on.
    std::vector<Item> stack{{this, depth, false}};
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        item.entry->dump(stream, item.depth);
        if (item.siblings && item.entry->nextSibling)
            stack.push_back({item.entry->nextSibling, item.depth, true});
        // Pushed after the sibling so that children print first, one level deeper. The depth
        // travels with each item, so returning to a sibling restores its indent.
        if (item.entry->firstChild)
            stack.push_back({item.entry->firstChild, item.depth + 1, true});
    }
}
