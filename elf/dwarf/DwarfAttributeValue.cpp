/*
 * Decodes attribute values from the bytes of an entry, then resolves and prints them.
 * readAttributeValue() resets its output, follows indirect forms and switches on the final form,
 * moving the caller's cursor past what it reads so that the next attribute starts in the right
 * place. The value class and form it stores decide how referencedEntry() and print() later
 * interpret the value and the pointer. Blocks are pointers into the input bytes, not copies, so
 * those bytes must outlive the value.
 */
#include "DwarfAttributeValue.h"

#include "DwarfCompilationUnit.h"
#include "DwarfConstantNames.h"
#include "DwarfFile.h"
#include "DwarfLeb128.h"

#include <cstring>

namespace {

void setText(DwarfAttributeValue *out, const char *text)
{
    out->valueClass = DwarfTextClass;
    out->data = text;
    // The length leaves out the terminator, and a null text counts as 0.
    out->value = text ? std::strlen(text) : 0;
}

void setBlock(DwarfAttributeValue *out, uint64_t length, const uint8_t **cursor, const uint8_t *end)
{
    // A block that claims more than the unit holds is cut at the unit's end.
    const uint64_t available = *cursor < end ? uint64_t(end - *cursor) : 0;
    // A claim of 100 bytes with 12 left becomes 12, and the cursor stops exactly at the end.
    if (length > available)
        length = available;
    out->valueClass = DwarfBlockClass;
    out->value = length;
    out->data = *cursor;
    *cursor += length;
}

} // namespace

void readAttributeValue(DwarfAttributeValue *out, DwarfFile *file, DwarfCompilationUnit *unit, uint32_t attribute,
                        uint32_t form, const uint8_t **cursor, const uint8_t *end)
{
    // Each field is set afresh, so a reused output keeps nothing from the attribute before it.
    out->attribute = attribute;
    out->valueClass = DwarfUnsignedClass;
    out->value = 0;
    out->data = nullptr;
    // Each indirection consumes a byte, so the loop ends with the unit.
    while (form == 0x16 && *cursor < end)
        form = uint32_t(readULEB128(cursor, end));
    // Stored after the indirections, since later code tests the form that was actually read.
    out->form = form;
    auto number = [&](unsigned size) -> uint64_t {
        switch (size) {
        case 2: return file->readUInt16(cursor, end);
        case 3: return file->readUInt24(cursor, end);
        case 4: return file->readUInt32(cursor, end);
        case 8: return file->readUInt64(cursor, end);
        default: return file->readNumber(cursor, end, size);
        }
    };
    // Without a unit, section offsets are taken to be four bytes wide.
    const unsigned offsetSize = unit ? unit->offsetSize : 4;
    // For references relative to a unit: the unit is kept in data so that referencedEntry() can
    // search it. Other values of the reference class leave data null.
    auto reference = [&](uint64_t value) {
        out->valueClass = DwarfReferenceClass;
        out->value = value;
        out->data = unit;
    };
    switch (form) {
    case 0x01: out->value = file->readAddress(cursor, end, unit ? unit->targetAddressSize() : 0); break;
    // number() moves the cursor past the length first; setBlock() gets the cursor's address, so it
    // sees the moved position.
    case 0x03: setBlock(out, number(2), cursor, end); break;
    case 0x04: setBlock(out, number(4), cursor, end); break;
    case 0x05: out->value = number(2); break;
    case 0x06: out->value = number(4); break;
    case 0x07: out->value = number(8); break;
    case 0x08: {
        const char *text = readCString(cursor, end);
        out->valueClass = DwarfTextClass;
        out->data = text;
        // Here the length includes the terminator: "abc" gives 4, where setText() would give 3.
        out->value = text ? std::strlen(text) + 1 : 0;
        break;
    }
    case 0x09: case 0x18: setBlock(out, readULEB128(cursor, end), cursor, end); break;
    case 0x0a: setBlock(out, number(1), cursor, end); break;
    case 0x0b: case 0x0c: out->value = number(1); break;
    case 0x0d:
        out->valueClass = DwarfSignedClass;
        out->value = uint64_t(readSLEB128(cursor, end));
        break;
    case 0x0e: setText(out, file->string(number(offsetSize))); break;
    case 0x0f: out->value = readULEB128(cursor, end); break;
    case 0x10:
        out->valueClass = DwarfReferenceClass;
        // Up to DWARF 2 this reference is as wide as a target address, later as wide as a section
        // offset. An 8-byte target thus reads 8 bytes in version 2, but 4 in a 32-bit version 4
        // unit.
        out->value = number(unit && unit->version <= 2 ? unit->targetAddressSize() : offsetSize);
        break;
    case 0x11: reference(number(1)); break;
    case 0x12: reference(number(2)); break;
    case 0x13: reference(number(4)); break;
    case 0x14: reference(number(8)); break;
    case 0x15: reference(readULEB128(cursor, end)); break;
    case 0x17:
        out->valueClass = DwarfReferenceClass;
        out->value = number(offsetSize);
        break;
    // The attribute's presence is the value, so no bytes are read.
    case 0x19: out->value = 1; break;
    case 0x1a: setText(out, file->stringByIndex(unit, readULEB128(cursor, end))); break;
    case 0x1b:
        out->valueClass = DwarfReferenceClass;
        out->value = file->addressByIndex(unit, readULEB128(cursor, end));
        break;
    case 0x1f: setText(out, file->lineString(number(offsetSize))); break;
    case 0x20: out->value = number(8); break;
    case 0x22: case 0x23: out->value = readULEB128(cursor, end); break;
    case 0x25: case 0x26: case 0x27: case 0x28:
        // The form gives the index width: 0x27 - 0x24 reads 3 bytes.
        setText(out, file->stringByIndex(unit, number(form - 0x24)));
        break;
    case 0x29: case 0x2a: case 0x2b: case 0x2c:
        out->valueClass = DwarfReferenceClass;
        // Widths run from 1 byte for 0x29 to 4 for 0x2c.
        out->value = file->addressByIndex(unit, number(form - 0x28));
        break;
    // Forms of fixed size that are not decoded are skipped, so the rest of the entry stays in step.
    case 0x1c: file->message("%d unhandled DW_FORM_ref_sup4\n", form); number(4); break;
    case 0x1d: file->message("%d unhandled DW_FORM_strp_sup\n", form); number(offsetSize); break;
    case 0x1e: file->message("%d unhandled DW_FORM_data16\n", form); number(8); number(8); break;
    case 0x21: file->message("%d unhandled DW_FORM_implicit_const\n", form); break;
    case 0x24: file->message("%d unhandled DW_FORM_ref_sup8\n", form); number(8); break;
    default: file->message("%d unhandled DW_FORM\n", form); break;
    }
    if (out->valueClass == DwarfTextClass && !out->data)
        out->value = 0;
}

DwarfDebuggingInformationEntry *DwarfAttributeValue::referencedEntry(DwarfFile *file) const
{
    // This offset counts from the start of the whole section and may lead into another unit, so
    // the file resolves it.
    if (form == 0x10)
        return file ? file->entryAtInfoOffset(value) : nullptr;
    // A type signature is stored with the unsigned class, so it has to be recognised by its form
    // before the class is tested.
    if (form == 0x20)
        return file ? file->typeUnitEntry(value) : nullptr;
    if (valueClass == DwarfReferenceClass && data) {
        auto *unit = static_cast<DwarfCompilationUnit *>(const_cast<void *>(data));
        // The unit takes a 32-bit offset; a larger value would be truncated and could match an
        // unrelated entry.
        return value <= 0xffffffffu ? unit->entryAtOffset(uint32_t(value)) : nullptr;
    }
    return nullptr;
}

void DwarfAttributeValue::print(FILE *stream) const
{
    std::fprintf(stream, "%s %s ", dwarfAttributeName(attribute).text(), dwarfFormName(form).text());
    switch (valueClass) {
    case DwarfUnsignedClass:
        std::fprintf(stream, form == 0x20 ? "signature: 0x%lx " : "0x%lx ", (unsigned long)value);
        break;
    case DwarfSignedClass: std::fprintf(stream, "%ld ", (long)value); break;
    case DwarfBlockClass:
        for (uint64_t i = 0; data && i < value; ++i)
            std::fprintf(stream, "0x%02x ", static_cast<const uint8_t *>(data)[i]);
        break;
    case DwarfReferenceClass: std::fprintf(stream, "0x%lx ", (unsigned long)value); break;
    case DwarfTextClass:
        // A text that could not be found has null data and prints nothing after the names.
        if (data)
            std::fputs(static_cast<const char *>(data), stream);
        break;
    default: break;
    }
}
