/*
 * Writes an XML register map from the debug information of pointer-like variables in .data. The
 * four bytes stored in a variable give the start address of its group, and the variable's type
 * gives the registers. Two methods call each other down the type tree: one follows arrays,
 * qualifiers and base types, the other lays out structures. They hand down a growing name, offset
 * and access text, and return the offset behind what they covered, which is how array elements
 * find their place.
 */
#include "RegisterMapWriter.h"

#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"

namespace {

// Tag and attribute codes of the DWARF standard, limited to those the walk looks at.
enum : uint32_t {
    TagArray = 1, TagClass = 2, TagMember = 13, TagPointer = 15, TagReference = 16, TagStructure = 19,
    TagTypedef = 22, TagUnion = 23, TagSubrange = 33, TagBase = 36, TagConst = 38, TagVolatile = 53,
    AtByteSize = 0x0b, AtBitOffset = 0x0c, AtBitSize = 0x0d, AtUpperBound = 0x2f, AtType = 0x49
};
// Pointers are followed like any other type, so a structure that points to itself would recurse
// without end if this limit did not stop it.
const int maximumDepth = 64;

// Accepts only values stored as plain constants, so a size or bound given by an expression or a
// reference counts as missing. On failure the value is left as it was. An unsigned value of all
// ones comes out as -1.
bool constant(const DwarfDebuggingInformationEntry *entry, uint32_t attribute, int64_t &value)
{
    DwarfAttributeValue v;
    if (!entry->ownAttribute(attribute, &v) ||
        (v.valueClass != DwarfUnsignedClass && v.valueClass != DwarfSignedClass))
        return false;
    value = int64_t(v.value);
    return true;
}

bool has(const DwarfDebuggingInformationEntry *entry, uint32_t attribute)
{
    return entry->hasOwnAttribute(attribute);
}

QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

} // namespace

// The evaluator is given the address of types, whose file pointers are filled in here, before any
// member location is evaluated.
RegisterMapWriter::RegisterMapWriter(ElfFile &elf, DwarfFile &dwarf, FILE *out)
    : elf(elf), dwarf(dwarf), out(out), types(elf.byteOrder()), evaluator(&types)
{
    types.elfFile = &elf;
    types.dwarfFile = &dwarf;
}

// Null when the entry names no type, as for a pointer to void, so callers test the result.
DwarfDebuggingInformationEntry *RegisterMapWriter::typeOf(const DwarfDebuggingInformationEntry *entry) const
{
    DwarfAttributeValue v;
    return entry->ownAttribute(AtType, &v) ? v.referencedEntry(&dwarf) : nullptr;
}

void RegisterMapWriter::write()
{
    std::fprintf(out, "<Root>\n");
    for (const ElfSymbol *symbol : elf.symbolsByName) {
        const ElfSection *section = elf.symbolSection(symbol);
        if (!section || section->name() != QLatin1String(".data") || symbol->name.startsWith(QLatin1String("__")))
            continue;
        const uint8_t *bytes = elf.peekBytes(symbol->address(), 4, true, nullptr, 0, false);
        if (!bytes)
            continue;
        // The variable's initial value is the base address of the registers. The bytes 00 00 02 40
        // in a little-endian file give 0x40020000.
        const uint32_t start = elf.isBigEndian() ? uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]
                                                 : uint32_t(bytes[3]) << 24 | bytes[2] << 16 | bytes[1] << 8 | bytes[0];
        const QByteArray name = local(symbol->name);
        std::fprintf(out, "<RegisterGroup name=\"%s\" start=\"0x%08x\">\n", name.constData(), start);
        if (DwarfDebuggingInformationEntry *entry = dwarf.findEntryByName({symbol->name})) {
            // The prefix starts empty, so the outermost structure's members keep their bare names
            // and that structure is not taken for a single register of bit fields.
            if (DwarfDebuggingInformationEntry *type = typeOf(entry))
                walk(type, QString(), 0, "Read/Write", 0);
        } else {
            std::fprintf(out, "ddie for %s not found\n", name.constData());
        }
        std::fprintf(out, "</RegisterGroup>\n");
    }
    std::fprintf(out, "</Root>\n");
}

// Returns the offset behind the type, or the given offset when the type is of no use here or the
// depth limit is passed.
uint32_t RegisterMapWriter::walk(DwarfDebuggingInformationEntry *entry, const QString &prefix, uint32_t offset,
                                 const char *access, int depth)
{
    if (!entry || depth > maximumDepth)
        return offset;
    DwarfDebuggingInformationEntry *type = typeOf(entry);
    int64_t value = 0;
    switch (entry->tag) {
    case TagArray: {
        const DwarfDebuggingInformationEntry *range = entry->firstChild;
        // The bound is the last index, not the count. A missing bound, or one of all ones, means
        // that the length is unknown, and the array is skipped.
        if (!type || !range || range->tag != TagSubrange || !constant(range, AtUpperBound, value) || value == -1 ||
            value == 0xFFFFFFFF)
            return offset;
        // Each element starts where the one before ended. With a bound of 3, 4-byte elements from
        // 0x10 are placed at 0x10, 0x14, 0x18 and 0x1c, and 0x20 is returned. The index goes
        // straight onto the name, which is cut to 1023 characters.
        for (int64_t i = 0; i <= value; ++i)
            offset = walk(type, (prefix + QString::number(i)).left(1023), offset, access, depth + 1);
        return offset;
    }
    case TagPointer:
    case TagReference:
    case TagTypedef:
    case TagVolatile:
        // None of these changes the offset or the name. Following the pointer leads from the
        // variable to the register structure it points to.
        return type ? walk(type, prefix, offset, access, depth + 1) : offset;
    case TagConst:
        // The access text is passed down, so a const around a structure or an array makes
        // everything below it read-only.
        return type ? walk(type, prefix, offset, "ReadOnly", depth + 1) : offset;
    case TagBase:
        if (!constant(entry, AtByteSize, value))
            return offset;
        std::fprintf(out, "  <Register name=\"%s\" start=\"+0x%04x\" size=\"%d\" access=\"%s\"/>\n",
                     local(prefix).constData(), offset, int(value), access);
        return offset + uint32_t(value);
    case TagUnion: {
        // The members of a union share one place, so only the last one is written, under its own
        // name instead of the prefix.
        DwarfDebuggingInformationEntry *last = entry->firstChild;
        while (last && last->nextSibling)
            last = last->nextSibling;
        if (last && typeOf(last))
            walk(typeOf(last), last->name(), offset, access, depth + 1);
        return offset;
    }
    case TagStructure:
    case TagClass:
        return walkStructure(entry, prefix, offset, access, depth);
    default:
        return offset;
    }
}

// A structure takes one of two forms: a named one with bit fields is one register listing its
// fields, while any other has its members written as registers of their own.
uint32_t RegisterMapWriter::walkStructure(DwarfDebuggingInformationEntry *entry, const QString &prefix,
                                          uint32_t offset, const char *access, int depth)
{
    int64_t byteSize = 0;
    const bool sized = constant(entry, AtByteSize, byteSize);
    bool bitFields = false;
    // One member with both bit attributes is enough to treat the whole structure as bit fields.
    for (auto *child = entry->firstChild; child; child = child->nextSibling)
        bitFields = bitFields || (has(child, AtBitSize) && has(child, AtBitOffset));
    if (!prefix.isEmpty() && bitFields) {
        const int size = sized ? int(byteSize) : 4;
        std::fprintf(out, "  <Register name=\"%s\" start=\"+0x%04x\" size=\"%d\" access=\"%s\">\n",
                     local(prefix).constData(), offset, size, access);
        for (auto *child = entry->firstChild; child; child = child->nextSibling) {
            int64_t bitSize = 0, bitOffset = 0;
            if (!constant(child, AtBitSize, bitSize) || !constant(child, AtBitOffset, bitOffset) ||
                child->name().startsWith(QLatin1String("res")))
                continue;
            // The DWARF bit offset counts from the most significant bit of the storage, while the
            // map counts from the least. In a 4-byte register a field of 8 bits at offset 24
            // starts at bit 32 - 24 - 8 = 0.
            std::fprintf(out, "    <BitField name=\"%s\" start=\"%d\" size=\"%d\"/>\n", local(child->name()).constData(),
                         int(size * 8 - bitOffset - bitSize), int(bitSize));
        }
        std::fprintf(out, "  </Register>\n");
        return offset + uint32_t(sized ? byteSize : 0);
    }
    for (auto *child = entry->firstChild; child; child = child->nextSibling) {
        const QString &name = child->name();
        // Leaving out reserved members does not move the ones after them, because each location
        // comes from the member's own entry and not from a running sum.
        if (child->tag != TagMember || name.startsWith(QLatin1String("RES")) || name.startsWith(QLatin1String("Reserved")))
            continue;
        const uint32_t location = offset + dwarf.evaluateMemberLocation(child, evaluator);
        int64_t bitSize = 0, bitOffset = 0;
        // Reached only with an empty prefix, since a named structure with such a member was
        // handled above. The field becomes a register of its own, with its position worked out for
        // 32 bits: 1 bit at offset 31 starts at bit 0.
        if (constant(child, AtBitSize, bitSize) && constant(child, AtBitOffset, bitOffset)) {
            std::fprintf(out, "  <Register name=\"%s\" start=\"+0x%04x\" access=\"%s\">\n", local(name).constData(),
                         location, access);
            std::fprintf(out, "    <BitField name=\"%s\" start=\"%d\" size=\"%d\"/>\n", local(name).constData(),
                         int(32 - bitOffset - bitSize), int(bitSize));
            std::fprintf(out, "  </Register>\n");
        } else if (DwarfDebuggingInformationEntry *type = typeOf(child)) {
            // The names are joined without a separator, so a member CTRL under the prefix CH0
            // becomes CH0CTRL.
            walk(type, prefix + name, location, access, depth + 1);
        }
    }
    // Moves on by the structure's full size, so padding and skipped members count when an array
    // steps to its next element.
    return offset + uint32_t(sized ? byteSize : 0);
}
