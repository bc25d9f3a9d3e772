/*
 * Turns the debug sections of an ELF file into indexes and answers lookups by address, name,
 * offset and type signature from them. load has to run first: it takes views of the sections,
 * walks the units of .debug_info in turn, collects names and address ranges, and sorts these at
 * the end. Address and offset lookups are binary searches, so they depend on that sorting. The
 * views point into the ELF file's bytes or into inflated copies kept here, and both must outlive
 * them. Stored addresses are the file's own; loadOffset is applied at the query.
 */
#include "DwarfFile.h"

#include "DwarfLeb128.h"
#include "DwarfNameSearch.h"
#include "Demangler.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "base/core/Logging.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

const uint64_t CompressedSection = 0x800; // SHF_COMPRESSED
const uint32_t CompressedByZlib = 1;

// The bytes of a section compressed by zlib (as separate debug files hold theirs), kept in store;
// an empty array when they cannot be inflated to the size the header gives.
QByteArray inflated(const ElfSection &section, bool elf64, std::vector<QByteArray> &store)
{
    // The compression header holds type, a reserved word, size and alignment in a 64-bit file (4 +
    // 4 + 8 + 8 bytes), and type, size and alignment in a 32-bit one (3 times 4). The reserved
    // word is why the size is read from byte 8 in the first case and byte 4 in the second.
    const uint64_t headerSize = elf64 ? 24 : 12;
    if (section.sh_size <= headerSize || section.sh_size > 0x7fffffff)
        return QByteArray();
    uint32_t type = 0;
    uint64_t size = 0;
    std::memcpy(&type, section.data, 4);
    if (elf64) {
        std::memcpy(&size, section.data + 8, 8);
    } else {
        uint32_t size32 = 0;
        std::memcpy(&size32, section.data + 4, 4);
        size = size32;
    }
    if (type != CompressedByZlib || size == 0 || size > 0x7fffffff)
        return QByteArray();
    // qUncompress wants the inflated size first, big-endian.
    QByteArray stream(4, '\0');
    for (int i = 0; i < 4; ++i)
        stream[i] = char(size >> (24 - 8 * i));
    stream.append(reinterpret_cast<const char *>(section.data + headerSize), int(section.sh_size - headerSize));
    QByteArray bytes = qUncompress(stream);
    // qUncompress returns an empty array on failure; since a size of 0 was turned away above, that
    // fails this test too.
    if (uint64_t(bytes.size()) != size)
        return QByteArray();
    // The stored copy shares its buffer with the returned one, so a pointer into the bytes stays
    // valid after the caller's array is gone. Growth of the vector moves the array objects, not
    // their buffers.
    store.push_back(bytes);
    return bytes;
}

DwarfSectionTable sectionView(ElfFile *elf, const char *name, Endian::EndianType order,
                              std::vector<QByteArray> &inflatedSections)
{
    ElfSection *section = elf->findSection(QString::fromLatin1(name));
    if (!section || !section->data || section->sh_size == 0)
        return DwarfSectionTable();
    if (section->sh_flags & CompressedSection) {
        const QByteArray bytes = inflated(*section, elf->is64(), inflatedSections);
        return DwarfSectionTable(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), order);
    }
    // Views keep 32-bit sizes; a larger section is cut rather than wrapped.
    const uint64_t size = std::min<uint64_t>(section->sh_size, 0x7fffffff);
    return DwarfSectionTable(section->data, int32_t(size), order);
}

} // namespace

// True for the DWARF tags of class, structure, typedef, union and base type. Enumerations (0x04)
// and pointers (0x0f) are not among them, so addUnitTypeNames passes them over.
bool isDwarfTypeTag(uint32_t tag)
{
    return tag == 0x02 || tag == 0x13 || tag == 0x16 || tag == 0x17 || tag == 0x24;
}

DwarfFile::DwarfFile(Endian::EndianType byteOrder, bool elf32) : byteOrder(byteOrder), elf32(elf32)
{
    addressTable.byteOrder = byteOrder;
    // The macro readers keep a pointer back to this object, which would go stale if the object
    // were moved.
    macros.file = this;
    macinfo.file = this;
}

DwarfFile::~DwarfFile() = default;

void DwarfFile::message(const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logWrite(buffer);
}

void DwarfFile::trace(const char *, ...) {}

// The order matters: the sections that units refer to (abbreviations, strings, ranges, line
// tables, addresses) are in place before the first unit of .debug_info is built, and names and
// ranges are sorted only once all units have added theirs.
void DwarfFile::load(ElfFile *elf, uint32_t offset, bool skipAddressRanges, bool skipCallFrames, bool executable)
{
    loadOffset = offset;
    // The list is taken to be in ascending address order, so symbols at address 0 come first and
    // the loop ends at the first other one. The section index test leaves out undefined symbols.
    for (const ElfSymbol *symbol : elf->symbolsByAddress) {
        if (symbol->address() != 0)
            break;
        if (symbol->type() == STT_OBJECT && symbol->st_shndx != 0)
            objectsAtZero.insert(symbol->name);
    }
    abbrev = sectionView(elf, ".debug_abbrev", byteOrder, inflatedSections);
    info = sectionView(elf, ".debug_info", byteOrder, inflatedSections);
    const DwarfSectionTable loc = sectionView(elf, ".debug_loc", byteOrder, inflatedSections);
    locationLists.loc = loc.data;
    locationLists.locSize = loc.size;
    const DwarfSectionTable loclists = sectionView(elf, ".debug_loclists", byteOrder, inflatedSections);
    locationLists.loclists = loclists.data;
    locationLists.loclistsSize = loclists.size;
    str = sectionView(elf, ".debug_str", byteOrder, inflatedSections);
    strOffsets = sectionView(elf, ".debug_str_offsets", byteOrder, inflatedSections);
    const DwarfSectionTable pubnames = sectionView(elf, ".debug_pubnames", byteOrder, inflatedSections);
    readPublicNames(pubnames.data, pubnames.size, globalNames);
    const DwarfSectionTable pubtypes = sectionView(elf, ".debug_pubtypes", byteOrder, inflatedSections);
    readPublicNames(pubtypes.data, pubtypes.size, typeNames);
    if (!skipAddressRanges) {
        const DwarfSectionTable aranges = sectionView(elf, ".debug_aranges", byteOrder, inflatedSections);
        readAddressRanges(aranges.data, aranges.size);
    }
    // Recorded before the units are read, so that each line program gets the same answer even if
    // ranges are added in the meantime.
    const bool addressRangesPresent = !unitRanges.empty();
    ranges = sectionView(elf, ".debug_ranges", byteOrder, inflatedSections);
    line = sectionView(elf, ".debug_line", byteOrder, inflatedSections);
    lineStr = sectionView(elf, ".debug_line_str", byteOrder, inflatedSections);
    rangeLists = sectionView(elf, ".debug_rnglists", byteOrder, inflatedSections);
    const DwarfSectionTable addr = sectionView(elf, ".debug_addr", byteOrder, inflatedSections);
    addressTable.data = addr.data;
    addressTable.size = addr.size;
    if (!skipCallFrames) {
        const DwarfSectionTable frame = sectionView(elf, ".debug_frame", byteOrder, inflatedSections);
        frameTable.read(frame.data, frame.size, offset, false);
        const DwarfSectionTable ehFrame = sectionView(elf, ".eh_frame", byteOrder, inflatedSections);
        ElfSection *ehSection = elf->findSection(QStringLiteral(".eh_frame"));
        // Pointers in .eh_frame are commonly stored relative to their own position, so its reader
        // is given the section's address, or 0 without a section, where .debug_frame gets the load
        // offset.
        ehFrameTable.read(ehFrame.data, ehFrame.size, ehSection ? ehSection->sh_addr : 0, true);
    }
    const DwarfSectionTable macro = sectionView(elf, ".debug_macro", byteOrder, inflatedSections);
    macros.data = macro.data;
    macros.size = macro.size;
    const DwarfSectionTable macInfo = sectionView(elf, ".debug_macinfo", byteOrder, inflatedSections);
    macinfo.data = macInfo.data;
    macinfo.size = macInfo.size;
    const DwarfSectionTable types = sectionView(elf, ".debug_types", byteOrder, inflatedSections);
    // Units lie back to back, and each one tells where the next starts. The walk stops when a unit
    // gives no end, reaches the section's end or does not move forward, as the loop could
    // otherwise run forever. The unit that ends the walk is still kept.
    for (const uint8_t *p = types.data; p && p < types.end();) {
        auto unit = std::make_unique<DwarfCompilationUnit>(byteOrder, this, uint32_t(p - types.data), p, true,
                                                           types.end());
        const uint8_t *next = unit->end;
        typeUnits.push_back(std::move(unit));
        if (!next || next >= types.end() || next <= p)
            break;
        p = next;
    }
    const DwarfSectionTable names = sectionView(elf, ".debug_names", byteOrder, inflatedSections);
    readNameIndex(names.data, names.size);

    for (const uint8_t *p = info.data; p && p < info.end();) {
        auto owned = std::make_unique<DwarfCompilationUnit>(byteOrder, this, uint32_t(p - info.data), p, false,
                                                            info.end());
        DwarfCompilationUnit *unit = owned.get();
        compileUnits.push_back(std::move(owned));
        if (DwarfDebuggingInformationEntry *top = unit->topEntry()) {
            top->name();
            readLineProgram(unit, addressRangesPresent, executable);
            if (!lineTablesOnly)
                indexUnitNames(unit);
        }
        const uint8_t *next = unit->end;
        if (!next || next >= info.end() || next <= p)
            break;
        p = next;
    }
    std::sort(compileUnits.begin(), compileUnits.end(),
              [](const auto &a, const auto &b) { return a->unitOffset < b->unitOffset; });
    // readAddressRanges sorted its own ranges, but more may have come through addUnitRange since.
    // A stable sort keeps ranges with the same start in the order they had, and unitRangeAt takes
    // the first of them.
    std::stable_sort(unitRanges.begin(), unitRanges.end(),
                     [](const DwarfUnitRange &a, const DwarfUnitRange &b) { return a.start < b.start; });

    for (const DwarfNameIndexEntry &named : nameIndexEntries) {
        if (named.tag > 0x34)
            continue;
        DwarfCompilationUnit *unit = unitAtOffset(named.unitOffset);
        DwarfDebuggingInformationEntry *entry = unit ? unit->entryAtOffset(named.entryOffset) : nullptr;
        if (!entry)
            continue;
        // The tag of the entry itself decides here, not the one in the index. Types go in under
        // their qualified name; inlined calls, functions and variables have to pass the rule for
        // external names.
        if (isDwarfTypeTag(entry->tag))
            insertName(typeNames, entry->qualifiedName(), unit->unitOffset, entry->offset);
        else if (entry->tag == 0x1d || entry->tag == 0x2e || entry->tag == 0x34)
            applyGlobalNameRule(unit, entry);
    }
    sortNames(globalNames);
    sortNames(typeNames);
    sourceAddressMap.finish();
    addressLines.finish();
}

// Needs a unit with a top entry. Names are gathered from the unit itself unless it is listed in
// indexedUnits or its top entry has a nonzero attribute 0x2134 (DW_AT_GNU_pubnames), which says
// that the producer wrote name sections for it.
void DwarfFile::indexUnitNames(DwarfCompilationUnit *unit)
{
    DwarfAttributeValue pubnamesFlag;
    if (!indexedUnits.count(unit->unitOffset)
        && !(unit->topEntry()->ownAttribute(0x2134, &pubnamesFlag) && pubnamesFlag.value != 0)) {
        addUnitGlobalNames(unit);
        addUnitTypeNames(unit);
    }
    // No name table lists enumeration constants: they are found by name only through this.
    registerEnumerators(unit);
}

// Reads in the file's byte order and moves the cursor past the number. When the cursor is null,
// beyond the limit or too close to it, the result is 0 and the cursor becomes the limit, so loops
// that run while the cursor is below it come to an end. With 3 bytes left, a 4-byte read gives 0
// and uses up all 3.
uint64_t DwarfFile::readNumber(const uint8_t **cursor, const uint8_t *limit, unsigned size) const
{
    const uint8_t *p = *cursor;
    if (!p || p > limit || uint64_t(limit - p) < size) {
        *cursor = limit;
        return 0;
    }
    *cursor = p + size;
    switch (size) {
    case 1: return *p;
    case 2: return Endian::unpackUINT16(p, 0, byteOrder);
    case 3: return Endian::unpackUINT24(p, 0, byteOrder);
    case 4: return Endian::unpackUINT32(p, 0, byteOrder);
    case 8: return Endian::unpackUINT64(p, 0, byteOrder);
    default: return Endian::unpackNumber(p, 0, int(size), byteOrder);
    }
}

uint64_t DwarfFile::readUInt16(const uint8_t **cursor, const uint8_t *limit) const { return readNumber(cursor, limit, 2); }
uint64_t DwarfFile::readUInt24(const uint8_t **cursor, const uint8_t *limit) const { return readNumber(cursor, limit, 3); }
uint64_t DwarfFile::readUInt32(const uint8_t **cursor, const uint8_t *limit) const { return readNumber(cursor, limit, 4); }
uint64_t DwarfFile::readUInt64(const uint8_t **cursor, const uint8_t *limit) const { return readNumber(cursor, limit, 8); }

uint64_t DwarfFile::readAddress(const uint8_t **cursor, const uint8_t *limit) const
{
    return readNumber(cursor, limit, elf32 ? 4 : 8);
}

uint64_t DwarfFile::readAddress(const uint8_t **cursor, const uint8_t *limit, unsigned size) const
{
    return size == 4 || size == 8 ? readNumber(cursor, limit, size) : readAddress(cursor, limit);
}

int64_t DwarfFile::readEncodedValue(uint32_t encoding, const uint8_t **cursor, uint32_t length) const
{
    const uint8_t *limit = *cursor + length;
    switch (encoding & 0x0f) {
    case 0x1: return int64_t(readULEB128(cursor, limit));
    case 0x9: return readSLEB128(cursor, limit);
    // Going through int32_t keeps the sign: the bytes ff ff ff ff give -1 rather than 4294967295.
    case 0xb: return int64_t(int32_t(readNumber(cursor, limit, 4)));
    case 0xc: return int64_t(readNumber(cursor, limit, 8));
    default: return -1;
    }
}

// Reads the sets of .debug_aranges, each a header naming a unit and then address and length
// tuples, into unitRanges. A set that claims more bytes than the section has ends the reading;
// what was found before it is kept.
void DwarfFile::readAddressRanges(const uint8_t *data, int32_t size)
{
    if (!data || size <= 0)
        return;
    const uint8_t *sectionEnd = data + size;
    unitRanges.reserve(size_t(size) / 8);
    for (const uint8_t *set = data; set < sectionEnd;) {
        const uint8_t *p = set;
        uint64_t length = readUInt32(&p, sectionEnd);
        bool format64 = false;
        if (length == 0xffffffff) {
            length = readUInt64(&p, sectionEnd);
            format64 = true;
        }
        if (length > uint64_t(sectionEnd - p))
            break;
        const uint8_t *setEnd = p + length;
        if (length == 0) {
            // An empty set (padding between sets) holds no tuples; the next set follows it.
            set = setEnd;
            continue;
        }
        readUInt16(&p, setEnd);
        // The 64-bit format gives the unit offset in 8 bytes; the units' offsets here fit in 32 bits.
        const uint32_t unitOffset = uint32_t(format64 ? readUInt64(&p, setEnd) : readUInt32(&p, setEnd));
        // Only looked at, not consumed: this byte and the segment size byte after it are both
        // counted by the p + 2 below.
        const unsigned addressSize = p < setEnd ? *p : 0;
        const unsigned width = addressSize == 4 || addressSize == 8 ? addressSize : (elf32 ? 4 : 8);
        // Tuples start at a multiple of twice the address size from the set's start, in either format.
        const uint64_t header = uint64_t(p + 2 - set);
        // Rounds the header up. In the 32-bit format it takes 4 + 2 + 4 + 2 = 12 bytes, so with
        // 8-byte addresses (12 + 15) / 16 * 16 puts the first tuple at 16; the 64-bit header of 24
        // bytes gives 32. A set too short for the padding is read right after its header.
        const uint64_t aligned = (header + 2 * width - 1) / (2 * width) * (2 * width);
        p = uint64_t(setEnd - set) < aligned ? p + 2 : set + aligned;
        while (p < setEnd) {
            const uint64_t address = readAddress(&p, setEnd, width);
            const uint64_t rangeLength = readAddress(&p, setEnd, width);
            // Skips the closing pair of zeros and also tuples at address 0; the loop goes on to
            // the set's end rather than stopping there.
            if (address != 0 && rangeLength != 0)
                unitRanges.push_back({unitOffset, address, rangeLength});
        }
        set = setEnd;
    }
    std::stable_sort(unitRanges.begin(), unitRanges.end(),
                     [](const DwarfUnitRange &a, const DwarfUnitRange &b) { return a.start < b.start; });
}

// Appends without sorting, so unitRangeAt can be relied on only after load has sorted the list; a
// pointer it returned earlier may be invalid after this.
void DwarfFile::addUnitRange(uint32_t unitOffset, uint64_t start, uint64_t length)
{
    unitRanges.push_back({unitOffset, start, length});
}

// Finds the range with the greatest start that is not above the address. With ranges at 0x1000 of
// length 0x100 and at 0x1200 of length 0x80, the address 0x10ff belongs to the first and 0x1100 to
// none.
const DwarfUnitRange *DwarfFile::unitRangeAt(uint64_t address) const
{
    auto it = std::lower_bound(unitRanges.begin(), unitRanges.end(), address,
                               [](const DwarfUnitRange &r, uint64_t a) { return r.start < a; });
    if (it != unitRanges.end() && it->start == address)
        return it->length ? &*it : nullptr;
    if (it == unitRanges.begin())
        return nullptr;
    --it;
    return address >= it->start && address - it->start < it->length ? &*it : nullptr;
}

void DwarfFile::printUnitRanges(FILE *stream) const
{
    for (const DwarfUnitRange &r : unitRanges)
        std::fprintf(stream, "cuoffset 0x%x address 0x%lx length %ld\n", r.unitOffset, (unsigned long)r.start,
                     (long)r.length);
}

void DwarfFile::insertName(NameIndex &index, const QString &name, uint32_t unitOffset, uint32_t entryOffset)
{
    index.push_back({name, unitOffset, entryOffset});
}

void DwarfFile::sortNames(NameIndex &index)
{
    // Ties on the name are ordered by unit and entry offset, which puts equal records side by
    // side; std::unique only drops neighbours.
    std::sort(index.begin(), index.end(), [](const DwarfNameEntry &a, const DwarfNameEntry &b) {
        return a.name < b.name || (a.name == b.name && (a.unitOffset < b.unitOffset
                                                        || (a.unitOffset == b.unitOffset && a.entryOffset < b.entryOffset)));
    });
    // An entry registered both from an index section and from the unit itself is kept once.
    index.erase(std::unique(index.begin(), index.end(),
                            [](const DwarfNameEntry &a, const DwarfNameEntry &b) {
                                return a.entryOffset == b.entryOffset && a.unitOffset == b.unitOffset && a.name == b.name;
                            }),
                index.end());
}

const DwarfNameEntry *DwarfFile::findName(const NameIndex &index, const QString &name) const
{
    auto it = firstNamed(index, name);
    return it != index.end() && it->name == name ? &*it : nullptr;
}

void DwarfFile::printNames(const NameIndex &index, FILE *stream) const
{
    for (const DwarfNameEntry &e : index)
        std::fprintf(stream, "%s cuoffset 0x%x offset 0x%x\n", e.name.toLatin1().constData(), e.unitOffset,
                     e.entryOffset);
}

QStringList DwarfFile::globalNameList() const
{
    QStringList list;
    list.reserve(int(globalNames.size()));
    for (const DwarfNameEntry &e : globalNames)
        list << e.name;
    return list;
}

// Needs the exact start of a unit; an offset inside one gives null, for which entryAtInfoOffset is
// there.
DwarfCompilationUnit *DwarfFile::unitAtOffset(uint64_t offset) const
{
    auto it = std::lower_bound(compileUnits.begin(), compileUnits.end(), offset,
                               [](const auto &u, uint64_t o) { return u->unitOffset < o; });
    return it != compileUnits.end() && (*it)->unitOffset == offset ? it->get() : nullptr;
}

const char *DwarfFile::string(uint64_t offset) const
{
    const uint8_t *p = str.at(offset);
    return p ? readCString(&p, str.end()) : nullptr;
}

const char *DwarfFile::lineString(uint64_t offset) const
{
    const uint8_t *p = lineStr.at(offset);
    return p ? readCString(&p, lineStr.end()) : nullptr;
}

const char *DwarfFile::stringByIndex(const DwarfCompilationUnit *unit, uint64_t index) const
{
    // The offsets begin after a header of 8 bytes in the 32-bit format, the base used without a
    // unit. Dividing the remaining size avoids an overflow on large indexes: with 64 bytes and
    // base 8, (64 - 8) / 4 allows the indexes 0 to 13.
    const uint64_t base = unit ? unit->strOffsetsBase : 8;
    if (!strOffsets.data || base >= uint64_t(strOffsets.size) || index >= (uint64_t(strOffsets.size) - base) / 4)
        return nullptr;
    return string(Endian::unpackUINT32(strOffsets.data, int(base + 4 * index), byteOrder));
}

uint64_t DwarfFile::addressByIndex(const DwarfCompilationUnit *unit, uint64_t index) const
{
    return addressTable.address(unit ? unit->addrBase : 8, index, unit ? unit->targetAddressSize() : (elf32 ? 4 : 8));
}

// Decodes one range list of DWARF 5, appends its nonempty ranges to result and returns how many it
// added. The cursor ends up after the closing zero byte, at the start of whatever follows.
int DwarfFile::readRangeList(const DwarfCompilationUnit *unit, const uint8_t **cursor, const uint8_t *limit,
                             std::vector<std::pair<uint64_t, uint64_t>> &result) const
{
    const unsigned width = unit ? unit->targetAddressSize() : (elf32 ? 4 : 8);
    // Offset pairs count from the unit's base address until a base entry replaces it.
    uint64_t baseAddress = unit ? unit->baseAddress() : 0;
    int count = 0;
    const uint8_t *p = *cursor;
    auto add = [&](uint64_t s, uint64_t e) {
        if (s != e) {
            result.emplace_back(s, e);
            ++count;
        }
    };
    while (p && p < limit && *p) {
        const uint8_t kind = *p++;
        switch (kind) {
        case 1: baseAddress = addressByIndex(unit, readULEB128(&p, limit)); break;
        case 2: {
            // The start is read in its own statement, here and below, because the order in which
            // arguments are evaluated is not fixed and each read moves the cursor.
            const uint64_t s = addressByIndex(unit, readULEB128(&p, limit));
            add(s, addressByIndex(unit, readULEB128(&p, limit)));
            break;
        }
        case 3: {
            const uint64_t s = addressByIndex(unit, readULEB128(&p, limit));
            add(s, s + readULEB128(&p, limit));
            break;
        }
        // With a base of 0x400000, the offsets 0x10 and 0x30 give the range 0x400010 to 0x400030.
        case 4: {
            const uint64_t s = readULEB128(&p, limit);
            add(baseAddress + s, baseAddress + readULEB128(&p, limit));
            break;
        }
        case 5: baseAddress = readAddress(&p, limit, width); break;
        case 6: {
            const uint64_t s = readAddress(&p, limit, width);
            add(s, readAddress(&p, limit, width));
            break;
        }
        case 7: {
            const uint64_t s = readAddress(&p, limit, width);
            add(s, s + readULEB128(&p, limit));
            break;
        }
        default: break;
        }
    }
    if (p && p < limit && *p == 0)
        ++p;
    *cursor = p;
    return count;
}

void DwarfFile::rangesOf(const DwarfCompilationUnit *unit, const DwarfAttributeValue &value,
                         std::vector<std::pair<uint64_t, uint64_t>> &result) const
{
    // Version 5 units use .debug_rnglists, where form 0x23 (DW_FORM_rnglistx) holds an index into
    // the unit's offset table and other forms the offset itself. Older units use the plain pairs
    // of .debug_ranges.
    if (unit && unit->version >= 5) {
        const uint8_t *p = value.form == 0x23 ? rangeLists.atIndex(unit->rnglistsBase, value.value)
                                              : rangeLists.at(value.value);
        if (p)
            readRangeList(unit, &p, rangeLists.end(), result);
        return;
    }
    const unsigned width = unit ? unit->targetAddressSize() : (elf32 ? 4 : 8);
    // The largest address of the unit's width marks a base selection entry; a 4-byte value
    // compared with 64 one bits would never match.
    const uint64_t baseSelection = width == 8 ? ~uint64_t(0) : 0xffffffffu;
    // The unit's base address applies to the pairs; a base selection entry replaces it.
    uint64_t baseAddress = unit ? unit->baseAddress() : 0;
    for (const uint8_t *p = ranges.at(value.value); p && p < ranges.end();) {
        const uint64_t s = readAddress(&p, ranges.end(), width);
        const uint64_t e = readAddress(&p, ranges.end(), width);
        if (s == 0 && e == 0)
            break;
        if (s == baseSelection) {
            baseAddress = e;
            continue;
        }
        if (s != e)
            result.emplace_back(baseAddress + s, baseAddress + e);
    }
}

DwarfDebuggingInformationEntry *DwarfFile::entryAtInfoOffset(uint64_t offset) const
{
    if (compileUnits.empty())
        return nullptr;
    auto it = std::lower_bound(compileUnits.begin(), compileUnits.end(), offset,
                               [](const auto &u, uint64_t o) { return u->unitOffset < o; });
    // The search gives the first unit starting at or after the offset, so one step back is needed
    // unless it starts right there. With units at 0x0, 0x120 and 0x300, offset 0x150 lands on
    // 0x300 and steps back to 0x120; its entry is then looked up at 0x30 within the unit.
    if (it == compileUnits.end() || ((*it)->unitOffset != offset && it != compileUnits.begin()))
        --it;
    DwarfCompilationUnit *unit = it->get();
    if (offset < unit->unitOffset || offset - unit->unitOffset >= unit->byteLength())
        return nullptr;
    return unit->entryAtOffset(uint32_t(offset - unit->unitOffset));
}

// Type units come from .debug_types before version 5 and from .debug_info since, so both lists are
// gone through; the first match wins.
DwarfDebuggingInformationEntry *DwarfFile::typeUnitEntry(uint64_t signature) const
{
    for (const auto *units : {&typeUnits, &compileUnits})
        for (const auto &unit : *units)
            if (unit->hasTypeSignature && unit->typeSignature == signature)
                return unit->typeEntry();
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfFile::entryAtAddress(uint64_t address) const
{
    address -= loadOffset;
    const DwarfUnitRange *range = unitRangeAt(address);
    DwarfCompilationUnit *unit = range ? unitAtOffset(range->unitOffset) : nullptr;
    if (!unit)
        return nullptr;
    unit->entries();
    auto &list = unit->subprogramsByAddress;
    // Gives the first function that starts above the address; the ones before it are tried from
    // the nearest back.
    auto it = std::upper_bound(list.begin(), list.end(), address,
                               [](uint64_t a, DwarfDebuggingInformationEntry *e) { return a < e->lowAddress(); });
    while (it != list.begin()) {
        --it;
        if ((*it)->containsAddress(address))
            return *it;
        // Take an outer function at 0x100 to 0x200 and a nested one at 0x120 to 0x140. For 0x150
        // the nested one is tried first and ends too early, and the climb through its parents
        // finds the outer one.
        if (address > (*it)->highAddress()) {
            // A nested function that ends before the address may lie inside the one around it.
            for (DwarfDebuggingInformationEntry *outer = (*it)->parent; outer; outer = outer->parent)
                if (outer->tag == 0x2e && outer->containsAddress(address))
                    return outer;
            break;
        }
    }
    return nullptr;
}

// Fills in the function's name, its return type and the line row at a runtime address. The result
// tells whether a row was found, not whether a function was: without a function both names stay
// empty while the row may still be filled in.
bool DwarfFile::describeFunctionAt(uint64_t address, QString &functionName, QString &returnType, Path &sourceFile,
                                   int32_t &line, uint64_t &rowStart, uint64_t &rowEnd)
{
    functionName.clear();
    returnType.clear();
    DwarfDebuggingInformationEntry *function = entryAtAddress(address);
    if (!function) {
        // The last row of a unit would otherwise claim all code after it, such as library code
        // built without debug information.
        const DwarfUnitRange *range = unitRangeAt(address - loadOffset);
        // The bounds carry the load offset like the address, and the upper one is the last byte: a
        // range at 0x1000 of length 0x100 with load offset 0x8000 gives 0x9000 to 0x90ff.
        return range && sourceAddressMap.lineForRange(address, range->start + loadOffset,
                                                      range->start + loadOffset + range->length - 1, sourceFile,
                                                      line, rowStart, rowEnd);
    }
    const uint64_t start = function->lowAddress() + loadOffset;
    const uint64_t end = function->highAddress() + loadOffset - 1;
    functionName = function->name().isEmpty() ? QStringLiteral("unknown") : function->name();
    DwarfAttributeValue type;
    DwarfDebuggingInformationEntry *returned = function->getAttribute(0x49, &type) ? type.referencedEntry(this) : nullptr;
    returnType = DwarfDebuggingInformationEntry::nameOrNull(returned);
    if (returnType.isEmpty())
        returnType = QStringLiteral("void");
    if (DwarfDebuggingInformationEntry *owner = function->enclosingClass())
        functionName = owner->name() + QLatin1String("::") + functionName;
    return sourceAddressMap.lineForRange(address, start, end, sourceFile, line, rowStart, rowEnd);
}

// Reads .debug_pubnames or .debug_pubtypes, which share one layout: per unit a header, then pairs
// of entry offset and zero-ended name, closed by an offset of 0. Entry offsets count from the
// unit's start, so they are stored together with the unit's.
void DwarfFile::readPublicNames(const uint8_t *data, int32_t size, NameIndex &index)
{
    if (!data || size <= 0)
        return;
    const uint8_t *sectionEnd = data + size;
    index.reserve(index.size() + size_t(size) / 4);
    for (const uint8_t *set = data; set < sectionEnd;) {
        const uint8_t *p = set;
        uint64_t length = readUInt32(&p, sectionEnd);
        // Offsets are as wide as the unit: 8 bytes in a 64-bit one.
        const unsigned offsetSize = length == 0xffffffff ? 8 : 4;
        if (offsetSize == 8)
            length = readUInt64(&p, sectionEnd);
        if (length > uint64_t(sectionEnd - p))
            break;
        // An empty set (padding between contributions) is stepped over, not taken for the end.
        if (length == 0) {
            set = p;
            continue;
        }
        const uint8_t *setEnd = p + length;
        readUInt16(&p, setEnd);
        const uint32_t unitOffset = uint32_t(readNumber(&p, setEnd, offsetSize));
        readNumber(&p, setEnd, offsetSize);
        while (p < setEnd) {
            const uint32_t entryOffset = uint32_t(readNumber(&p, setEnd, offsetSize));
            if (entryOffset == 0)
                break;
            const char *name = readCString(&p, setEnd);
            if (!name)
                break;
            insertName(index, QString::fromLatin1(name), unitOffset, entryOffset);
        }
        // Taken from the set's length, so the next set is found even when the pairs ended early.
        set = setEnd;
    }
}

// Lists an entry only if it is external (0x3f, DW_AT_external). The lookup also goes through the
// declaration, so a member function defined outside its class counts as external when only its
// declaration says so.
void DwarfFile::applyGlobalNameRule(DwarfCompilationUnit *unit, DwarfDebuggingInformationEntry *entry)
{
    DwarfAttributeValue external;
    if (!entry->getAttribute(0x3f, &external) || external.value == 0)
        return;
    const QString qualified = entry->qualifiedName();
    insertName(globalNames, qualified, unit->unitOffset, entry->offset);
    DwarfAttributeValue linkage;
    if (entry->getAttribute(0x6e, &linkage) && linkage.text()) {
        const QString plain = demangleSymbolName(linkage.text(), false);
        // The demangled linkage name is a second key to the same entry; when both texts are equal
        // one record is enough.
        if (plain != qualified)
            insertName(globalNames, plain, unit->unitOffset, entry->offset);
    }
}

void DwarfFile::addUnitGlobalNames(DwarfCompilationUnit *unit)
{
    unit->entries();
    for (DwarfDebuggingInformationEntry *entry : unit->subprogramsByAddress)
        applyGlobalNameRule(unit, entry);
    for (DwarfDebuggingInformationEntry *entry : unit->variables)
        applyGlobalNameRule(unit, entry);
}

void DwarfFile::registerEnumerators(DwarfCompilationUnit *unit)
{
    unit->entries();
    // Enumerators go in by the child's own name and without the test for external entries.
    for (DwarfDebuggingInformationEntry *enumeration : unit->enumerations)
        for (DwarfDebuggingInformationEntry *child = enumeration->firstChild; child; child = child->nextSibling)
            insertName(globalNames, child->name(), unit->unitOffset, child->offset);
}

// Does not read the unit's entries itself and so relies on an earlier call that did; in
// indexUnitNames that is addUnitGlobalNames.
void DwarfFile::addUnitTypeNames(DwarfCompilationUnit *unit)
{
    for (DwarfDebuggingInformationEntry *entry : unit->namedDefinitions) {
        if (!isDwarfTypeTag(entry->tag))
            continue;
        DwarfAttributeValue access;
        // Attribute 0x32 is DW_AT_accessibility, where 1 means public. Protected and private types
        // are left out, while a type without the attribute is listed.
        if (entry->ownAttribute(0x32, &access) && access.value != 1)
            continue;
        insertName(typeNames, entry->qualifiedName(), unit->unitOffset, entry->offset);
    }
}
