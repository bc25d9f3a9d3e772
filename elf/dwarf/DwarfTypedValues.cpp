/*
 * Implements a stack of typed values and builds type entries that do not come from the debug data:
 * a table of C base types, and structures that describe the bit fields of registers. Values lie on
 * the stack as raw 64-bit patterns, floating point numbers included. The built entries are
 * registered with syntheticUnit, and the constructor fills the base type table on which the later
 * type lookups depend. Addition ties both parts together, as the type of the top value decides how
 * two patterns are added.
 */
#include "DwarfTypedValues.h"

#include <cstring>

uint64_t DwarfValueStack::pop()
{
    // An empty stack reads as 0, so a caller cannot tell it from a stored 0.
    if (values.empty())
        return 0;
    const uint64_t value = values.back().value;
    values.pop_back();
    return value;
}

// Counts from the top: after pushing 10, 20 and 30, at(0) is 30, at(2) is 10 and at(3) is 0.
uint64_t DwarfValueStack::at(size_t k) const
{
    if (k >= values.size())
        return 0;
    auto it = values.rbegin();
    std::advance(it, k);
    return it->value;
}

float DwarfValueStack::popFloat()
{
    // The low 32 bits are the float's own bit pattern, not a number to convert: 1.0f is held as
    // 0x3f800000.
    const uint32_t bits = uint32_t(pop());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double DwarfValueStack::popDouble()
{
    const uint64_t bits = pop();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void DwarfValueStack::pushFloat(float value, DwarfDebuggingInformationEntry *type)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    push(bits, 1, type);
}

void DwarfValueStack::pushDouble(double value, DwarfDebuggingInformationEntry *type)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    push(bits, 1, type);
}

DwarfTypedValues::DwarfTypedValues(Endian::EndianType byteOrder, uint32_t intSize)
    : byteOrder(byteOrder), intSize(intSize), syntheticUnit(byteOrder)
{
    // "long" has 4 bytes here whatever intSize is, and "uint32_t" serves as its unsigned partner.
    // baseTypeFor() and unsignedTypeOfSize() look these names up by their exact spelling and
    // return null for one that is missing.
    const struct { const char *name; uint32_t encoding; uint32_t size; } types[] = {
        {"char", 0x06, 1}, {"unsigned char", 0x08, 1}, {"short", 0x05, 2}, {"unsigned short", 0x07, 2},
        {"int", 0x05, intSize}, {"unsigned int", 0x07, intSize}, {"long", 0x05, 4}, {"uint32_t", 0x07, 4},
        {"long long", 0x05, 8}, {"unsigned long long", 0x07, 8}, {"void", 0x07, intSize}, {"double", 0x04, 8},
        {"float", 0x04, 4}, {"long double", 0x04, 16},
    };
    for (const auto &t : types)
        baseTypes.push_back(makeBaseType(t.name, t.encoding, t.size));
}

DwarfDebuggingInformationEntry *DwarfTypedValues::newEntry(uint32_t tag)
{
    auto *entry = new DwarfDebuggingInformationEntry(byteOrder, &syntheticUnit, tag);
    syntheticUnit.addEntry(entry);
    return entry;
}

uint32_t DwarfTypedValues::copyEntry(const DwarfDebuggingInformationEntry *entry)
{
    auto *copy = new DwarfDebuggingInformationEntry(*entry);
    // The copy must name the synthetic unit as its own, because registerType() refers to it
    // through that unit with the number returned here.
    copy->unit = &syntheticUnit;
    return syntheticUnit.addEntry(copy);
}

namespace {

// A DW_FORM_string name over text that outlives the entry.
DwarfAttributeValue nameAttribute(const char *text)
{
    DwarfAttributeValue name;
    name.attribute = 0x03;
    name.form = 0x08;
    name.valueClass = DwarfTextClass;
    // The size includes the terminating zero, so "int" gives 4.
    name.value = std::strlen(text) + 1;
    name.data = text;
    return name;
}

DwarfAttributeValue data4(uint32_t attribute, uint64_t value)
{
    DwarfAttributeValue number;
    number.attribute = attribute;
    number.form = 0x06;
    number.value = value;
    return number;
}

} // namespace

DwarfDebuggingInformationEntry *DwarfTypedValues::makeBaseType(const char *name, uint32_t encoding,
                                                                       uint32_t byteSize)
{
    DwarfDebuggingInformationEntry *entry = newEntry(0x24);
    entry->addAttribute(nameAttribute(name));
    DwarfAttributeValue value;
    // The two equal numbers are different codes: the attribute is the byte size, the form a 1-byte
    // constant. The form stays set for the encoding attribute added next.
    value.attribute = 0x0b;
    value.form = 0x0b;
    value.value = byteSize;
    entry->addAttribute(value);
    value.attribute = 0x3e;
    value.value = encoding;
    entry->addAttribute(value);
    // baseTypeNamed() compares this cached name, so it has to be filled in here.
    entry->nameCache = QString::fromLatin1(name);
    return entry;
}

DwarfDebuggingInformationEntry *DwarfTypedValues::baseTypeNamed(const char *name) const
{
    for (DwarfDebuggingInformationEntry *type : baseTypes)
        if (type->nameCache == QLatin1String(name))
            return type;
    return nullptr;
}

DwarfDebuggingInformationEntry *DwarfTypedValues::baseTypeFor(const SimpleType &type) const
{
    // The kind is used directly as the row number, so the rows must keep the order of the
    // enumeration, with Char at 0. Float and double repeat their name because the unsigned flag
    // still picks the column.
    static const char *const names[][2] = {{"char", "unsigned char"},   {"short", "unsigned short"},
                                           {"int", "unsigned int"},     {"long", "uint32_t"},
                                           {"long long", "unsigned long long"}, {"float", "float"},
                                           {"double", "double"}};
    if (type.kind < SimpleType::Char || type.kind > SimpleType::Double)
        return nullptr;
    return baseTypeNamed(names[type.kind][type.isUnsigned ? 1 : 0]);
}

DwarfDebuggingInformationEntry *DwarfTypedValues::unsignedTypeOfSize(uint32_t byteSize) const
{
    switch (byteSize) {
    case 1: return baseTypeNamed("unsigned char");
    case 2: return baseTypeNamed("unsigned short");
    case 4: return baseTypeNamed("uint32_t");
    case 8: return baseTypeNamed("unsigned long long");
    // Other sizes, such as 3 or 16, get the type of intSize bytes.
    default: return baseTypeNamed("unsigned int");
    }
}

// A register without fields is a plain unsigned number. Otherwise a new structure is built on each
// call, with one member per field, all of them as wide as the register.
DwarfDebuggingInformationEntry *DwarfTypedValues::registerType(RegisterType &type)
{
    if (type.fields.empty())
        return unsignedTypeOfSize(uint32_t(type.size));
    DwarfDebuggingInformationEntry *structure = newEntry(0x13);
    // The default size is written back, so the caller's type changes too.
    if (type.size == 0)
        type.size = int(intSize);
    const uint32_t size = uint32_t(type.size);
    structure->addAttribute(data4(0x0b, size));
    // Points to the slot the next member goes into: first the structure's child link, then the
    // sibling link of the member just added. This keeps the fields in order without a special
    // first case.
    DwarfDebuggingInformationEntry **link = &structure->firstChild;
    for (const RegisterField &field : type.fields) {
        DwarfDebuggingInformationEntry *member = newEntry(0x0d);
        // The name attribute holds only a pointer to the text, so the bytes have to stay in
        // madeUpNames as long as the member is used.
        madeUpNames.push_back(field.name.toLatin1());
        member->addAttribute(nameAttribute(madeUpNames.back().constData()));
        member->nameCache = QString::fromLatin1(madeUpNames.back());
        DwarfAttributeValue fieldType;
        fieldType.attribute = 0x49;
        fieldType.valueClass = DwarfReferenceClass;
        fieldType.value = copyEntry(baseTypeNamed("unsigned int"));
        fieldType.data = &syntheticUnit;
        member->addAttribute(fieldType);
        member->addAttribute(data4(0x0b, size));
        // DW_AT_bit_offset counts from the value's most significant bit, a register field from bit 0,
        // in either byte order: bit 3 of a register is bit 3 of its value on a big-endian target too.
        member->addAttribute(data4(0x0c, size * 8 - uint32_t(field.bitSize) - uint32_t(field.bitOffset)));
        // A 4-bit field at bit 3 of a 4-byte register gets the bit offset 32 - 4 - 3 = 25 and the
        // bit size 4.
        member->addAttribute(data4(0x0d, uint64_t(field.bitSize)));
        member->parent = structure;
        *link = member;
        link = &member->nextSibling;
    }
    madeUpTypes = true;
    return structure;
}

ExpressionValue DwarfTypedValues::compoundValue(uint32_t tag, uint32_t size) const
{
    // The members are not expanded: the value is a placeholder text, and a tag other than class or
    // union reads as a structure.
    const char *text = tag == 0x02 ? "<class>" : tag == 0x17 ? "<union>" : "<struct>";
    return ExpressionValue::makeString(QString::fromLatin1(text), int(size), 0);
}

int32_t DwarfTypedValues::arrayDimensions(DwarfDebuggingInformationEntry *first, QString &text,
                                                  std::vector<int64_t> &lowerBounds, std::vector<int64_t> &counts) const
{
    int64_t product = 1;
    for (DwarfDebuggingInformationEntry *e = first; e; e = e->nextSibling) {
        if (e->tag != 0x21)
            continue;
        DwarfAttributeValue bound;
        int64_t upper = 0, lower = 0;
        // The upper bound is the last valid index, hence the 1 added. For int a[3][5] the bounds 2
        // and 4 give the text "[3][5]", the counts 3 and 5 and the result 15.
        if (e->getAttribute(0x2f, &bound))
            upper = int64_t(bound.value) + 1;
        else if (e->getAttribute(0x37, &bound))
            upper = int64_t(bound.value);
        if (e->getAttribute(0x22, &bound))
            lower = int64_t(bound.value);
        const int64_t count = upper - lower;
        lowerBounds.push_back(lower);
        // A dimension without a known extent makes the whole size unknown: the counts are dropped,
        // 0 is returned and later dimensions are not read. The lower bounds gathered so far stay.
        if (count == 0) {
            text += QLatin1String("[]");
            counts.clear();
            return 0;
        }
        text += QLatin1Char('[') + QString::number(count) + QLatin1Char(']');
        counts.push_back(count);
        product *= count;
    }
    return int32_t(product);
}

void DwarfTypedValues::addTop(DwarfValueStack &stack) const
{
    const DwarfStackValue *top = stack.topElement();
    DwarfAttributeValue size, encoding;
    // Only the top value's type is looked at; without both a size and an encoding the sum is a
    // plain 64-bit one.
    if (top && top->type && top->type->getAttribute(0x0b, &size) && top->type->getAttribute(0x3e, &encoding)) {
        DwarfDebuggingInformationEntry *type = top->type;
        // The order in which the two pops run is not fixed, which does not matter for a sum.
        if (encoding.value == 0x04) {
            if (size.value == 4)
                stack.pushFloat(stack.popFloat() + stack.popFloat(), type);
            else
                stack.pushDouble(stack.popDouble() + stack.popDouble(), type);
            return;
        }
        if (encoding.value == 0x05 || encoding.value == 0x06 || encoding.value == 0x0d) {
            if (size.value != 1 && size.value != 2 && size.value != 4 && size.value != 8)
                return;
            const uint64_t a = stack.pop(), b = stack.pop();
            switch (size.value) {
            // The sum wraps at the type's width and is then sign-extended: 100 + 100 as a char
            // becomes -56, stored as 0xffffffffffffffc8.
            case 1: stack.push(uint64_t(int64_t(int8_t(int8_t(a) + int8_t(b))))); return;
            case 2: stack.push(uint64_t(int64_t(int16_t(int16_t(a) + int16_t(b))))); return;
            // Added as unsigned because signed overflow is undefined in C++; the narrower cases
            // are computed as int and cannot overflow.
            case 4: stack.push(uint64_t(int64_t(int32_t(uint32_t(a) + uint32_t(b))))); return;
            default: stack.push(a + b, 1, type); return;
            }
        }
    }
    // Untyped and unsigned values end here: they wrap at 64 bits, and the result is pushed without
    // a type.
    const uint64_t a = stack.pop(), b = stack.pop();
    stack.push(a + b);
}
