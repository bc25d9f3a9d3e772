/*
 * Finds or prints the DWARF expressions that describe a location over ranges of code addresses.
 * Units before version 5 use address pairs in loc, later ones tagged entries in loclists, and find
 * passes the latter on to findDwarf5. Each walk starts from the unit's base address and carries it
 * along, since an entry may replace it for those that follow. The version 5 lookup and dump share
 * one entry decoder, and both lookups share one range test. A found expression is returned as a
 * pointer into the section, with its length stored separately.
 */
#include "DwarfLocationLists.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "DwarfLeb128.h"

namespace {

// The unit's own size wins; without a unit the file's class decides, and with neither the size is
// 4.
unsigned addressSizeOf(const DwarfCompilationUnit *unit, const DwarfFile *file)
{
    return unit ? unit->targetAddressSize() : (file && !file->elf32 ? 8 : 4);
}

// One decoded ".debug_loclists" entry; `ranged` when it carries a range and an expression.
struct LoclistEntry
{
    uint8_t kind = 0;
    bool ranged = false;
    uint64_t low = 0, high = 0, index = 0;
    const uint8_t *expression = nullptr;
    uint32_t length = 0;
};

// Decodes one entry and moves the cursor behind it. False means the zero byte that ends a list, or
// the limit, and leaves the cursor in place. baseAddress belongs to the caller and must be kept
// between calls, because base entries change it for the offset pairs that follow. The unit must
// have a file; both callers check that first.
bool readLoclistEntry(const uint8_t **cursor, const uint8_t *limit, DwarfCompilationUnit *unit, uint64_t &baseAddress,
                      LoclistEntry &entry)
{
    DwarfFile *file = unit->file;
    const unsigned width = unit->targetAddressSize();
    const uint8_t *p = *cursor;
    if (p >= limit || *p == 0)
        return false;
    entry = LoclistEntry();
    entry.kind = *p++;
    switch (entry.kind) {
    case 1:
        entry.index = readULEB128(&p, limit);
        baseAddress = file->addressByIndex(unit, entry.index);
        break;
    case 2:
        entry.low = file->addressByIndex(unit, readULEB128(&p, limit));
        entry.high = file->addressByIndex(unit, readULEB128(&p, limit));
        entry.ranged = true;
        break;
    case 3:
        entry.low = file->addressByIndex(unit, readULEB128(&p, limit));
        entry.high = entry.low + readULEB128(&p, limit);
        entry.ranged = true;
        break;
    case 4:
        // Both values are offsets from the current base: with base 0x1000, the offsets 0x10 and
        // 0x24 give 0x1010 to 0x1024.
        entry.low = baseAddress + readULEB128(&p, limit);
        entry.high = baseAddress + readULEB128(&p, limit);
        entry.ranged = true;
        break;
    case 6: baseAddress = file->readAddress(&p, limit, width); break;
    case 7:
        entry.low = file->readAddress(&p, limit, width);
        entry.high = file->readAddress(&p, limit, width);
        entry.ranged = true;
        break;
    case 8:
        entry.low = file->readAddress(&p, limit, width);
        entry.high = entry.low + readULEB128(&p, limit);
        entry.ranged = true;
        break;
    default: break;
    }
    if (entry.ranged) {
        const uint64_t length = readULEB128(&p, limit);
        entry.expression = p;
        // Cut to the bytes left, so neither the expression nor the cursor can pass the limit.
        entry.length = uint32_t(length <= uint64_t(limit - p) ? length : uint64_t(limit - p));
        p += entry.length;
    }
    *cursor = p;
    return true;
}

} // namespace

// An index is resolved through the table at the unit's loclistsBase, a plain offset directly. The
// callers take a null result as an empty list.
const uint8_t *DwarfLocationLists::listStart(uint64_t offsetOrIndex, DwarfCompilationUnit *unit, bool byIndex) const
{
    DwarfSectionTable view(loclists, loclistsSize, unit ? unit->byteOrder : Endian::LittleEndian);
    return byIndex ? view.atIndex(unit ? unit->loclistsBase : 0, offsetOrIndex) : view.at(offsetOrIndex);
}

// A range includes low and excludes high, so an empty one would match nothing. The second half
// lets it match at the function's entry: 0x400 to 0x400 covers address 0x400 only if functionEntry
// is 0x400 too.
bool DwarfLocationLists::covers(uint64_t low, uint64_t high, uint64_t address, uint64_t functionEntry)
{
    return (low <= address && address < high) || (low == high && address == low && address == functionEntry);
}

const uint8_t *DwarfLocationLists::find(uint64_t offset, uint64_t address, uint32_t *length,
                                        DwarfCompilationUnit *unit, uint64_t functionEntry) const
{
    if (unit && unit->version >= 5)
        return findDwarf5(offset, address, length, unit, false, functionEntry);
    if (!unit || !unit->file || !loc || offset >= uint64_t(locSize))
        return nullptr;
    DwarfFile *file = unit->file;
    const unsigned width = addressSizeOf(unit, file);
    // A start with all bits set at the target's address width marks a base entry instead of a
    // range.
    const uint64_t baseSelection = width == 8 ? ~uint64_t(0) : 0xffffffffu;
    const uint8_t *limit = loc + locSize;
    uint64_t baseAddress = unit->baseAddress();
    for (const uint8_t *p = loc + offset; p < limit;) {
        const uint64_t start = file->readAddress(&p, limit, width);
        const uint64_t end = file->readAddress(&p, limit, width);
        // Tested on the raw values, before the base is added, as only a stored pair of zeros ends
        // the list.
        if (start == 0 && end == 0)
            return nullptr;
        if (start == baseSelection) {
            baseAddress = end;
            continue;
        }
        // A cut-off size or expression ends the search with null; length is written only on a
        // match.
        if (limit - p < 2)
            return nullptr;
        const uint64_t size = file->readUInt16(&p, limit);
        if (size > uint64_t(limit - p))
            return nullptr;
        if (covers(baseAddress + start, baseAddress + end, address, functionEntry)) {
            *length = uint32_t(size);
            return p;
        }
        // Steps over the expression to reach the next address pair.
        p += size;
    }
    return nullptr;
}

const uint8_t *DwarfLocationLists::findDwarf5(uint64_t offsetOrIndex, uint64_t address, uint32_t *length,
                                              DwarfCompilationUnit *unit, bool byIndex, uint64_t functionEntry) const
{
    if (!unit || !unit->file)
        return nullptr;
    const uint8_t *p = listStart(offsetOrIndex, unit, byIndex);
    const uint8_t *limit = loclists + loclistsSize;
    uint64_t baseAddress = unit->baseAddress();
    LoclistEntry entry;
    // Base entries aren't ranged, but decoding them has already updated baseAddress for the next
    // round.
    while (p && readLoclistEntry(&p, limit, unit, baseAddress, entry))
        if (entry.ranged && covers(entry.low, entry.high, address, functionEntry)) {
            *length = entry.length;
            return entry.expression;
        }
    return nullptr;
}

// Walks the list as find does, but prints each entry instead of testing it. It also works without
// a unit: the base is then 0 and the width comes from the file.
void DwarfLocationLists::dump(FILE *stream, uint64_t offset, DwarfFile *file, DwarfCompilationUnit *unit) const
{
    if (!file || !loc || offset >= uint64_t(locSize))
        return;
    const unsigned width = addressSizeOf(unit, file);
    const uint64_t baseSelection = width == 8 ? ~uint64_t(0) : 0xffffffffu;
    const uint8_t *limit = loc + locSize;
    uint64_t baseAddress = unit ? unit->baseAddress() : 0;
    for (const uint8_t *p = loc + offset; p < limit;) {
        // Taken before the reads move the cursor, so the printed offset is that of the entry's
        // start.
        const unsigned entryOffset = unsigned(p - loc);
        const uint64_t start = file->readAddress(&p, limit, width);
        const uint64_t end = file->readAddress(&p, limit, width);
        if (start == 0 && end == 0) {
            std::fprintf(stream, "0x%08x <End of List>", entryOffset);
            return;
        }
        if (start == baseSelection) {
            baseAddress = end;
            std::fprintf(stream, "0x%08x 0x%08lx (base address)\n", entryOffset, (unsigned long)baseAddress);
            continue;
        }
        const uint64_t size = file->readUInt16(&p, limit);
        std::fprintf(stream, "0x%08x 0x%016lx 0x%016lx (", entryOffset, (unsigned long)(baseAddress + start),
                     (unsigned long)(baseAddress + end));
        // A size beyond the section is cut and the remaining bytes are still shown, where find
        // would give up.
        const uint32_t shown = uint32_t(size <= uint64_t(limit - p) ? size : uint64_t(limit - p));
        dumpExpression(stream, width == 4, file->byteOrder, p, shown);
        std::fprintf(stream, ")\n");
        p += shown;
        if (p >= limit)
            return;
    }
}

void DwarfLocationLists::dumpDwarf5(FILE *stream, uint64_t offsetOrIndex, DwarfCompilationUnit *unit,
                                    bool byIndex) const
{
    if (!unit || !unit->file)
        return;
    const uint8_t *p = listStart(offsetOrIndex, unit, byIndex);
    const uint8_t *limit = loclists + loclistsSize;
    uint64_t baseAddress = unit->baseAddress();
    LoclistEntry entry;
    while (p && readLoclistEntry(&p, limit, unit, baseAddress, entry)) {
        switch (entry.kind) {
        // The decoder has already stored the new base, so this prints the value that applies from
        // here on.
        case 1: std::fprintf(stream, "DW_LLE_base_addressx %d 0x%016lx\n", int(entry.index), (unsigned long)baseAddress); break;
        case 6: std::fprintf(stream, "DW_LLE_base_address 0x%016lx\n", (unsigned long)baseAddress); break;
        case 5: unit->file->message("DW_LLE_default_location not supported"); break;
        default:
            if (!entry.ranged)
                unit->file->message("Unexpected DW_LLE_tag 0x%x", entry.kind);
            break;
        }
        if (!entry.ranged)
            continue;
        // For each ranged kind both numbers are resolved addresses, low and high; offsets and
        // lengths were converted by the decoder.
        std::fprintf(stream, entry.kind == 4 ? "DW_LLE_offset_pair  0x%016lx 0x%016lx(" : "DW_LLE_start_length  0x%016lx 0x%016lx(",
                     (unsigned long)entry.low, (unsigned long)entry.high);
        dumpExpression(stream, unit->targetAddressSize() == 4, unit->byteOrder, entry.expression, entry.length);
        std::fprintf(stream, ")\n");
    }
}
