// The evaluator's made-up entries, array and compound texts and typed addition.
#include "DwarfTypedValues.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-byte constant attribute (DW_FORM_data1) for entries that are put together in memory
// and not read from a section.
DwarfAttributeValue constant(uint32_t attribute, uint64_t value)
{
    DwarfAttributeValue v;
    v.attribute = attribute;
    v.form = 0x0b;
    v.value = value;
    return v;
}

TEST(DwarfExpressionEvaluatorTest, MadeUpBaseTypes)
{
    DwarfTypedValues evaluator(Endian::LittleEndian, 4);
    // The built-in types exist as soon as the evaluator is constructed, before any type is asked
    // for.
    EXPECT_EQ(evaluator.syntheticUnit.allEntries.size(), 14u);
    DwarfDebuggingInformationEntry *type = evaluator.unsignedTypeOfSize(2);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name(), QStringLiteral("unsigned short"));
    DwarfAttributeValue size, encoding;
    // 0x0b is DW_AT_byte_size and 0x3e is DW_AT_encoding; the encoding 7 expected below is
    // DW_ATE_unsigned.
    ASSERT_TRUE(type->getAttribute(0x0b, &size));
    ASSERT_TRUE(type->getAttribute(0x3e, &encoding));
    EXPECT_EQ(size.value, 2u);
    EXPECT_EQ(encoding.value, 7u);
    // No base type is 3 bytes wide, so the request yields the 4-byte one and not null.
    EXPECT_EQ(evaluator.unsignedTypeOfSize(3)->name(), QStringLiteral("unsigned int"));
    // In the synthetic unit the index returned by copyEntry serves as the entry's offset, which is
    // why entryAtOffset accepts it.
    const uint32_t index = evaluator.copyEntry(type);
    EXPECT_EQ(evaluator.syntheticUnit.entryAtOffset(index)->name(), QStringLiteral("unsigned short"));
    // 0x17 is the union tag and 0x13 the structure tag; the tag decides the text, and the size
    // passed in comes back from byteSize.
    EXPECT_EQ(evaluator.compoundValue(0x17, 8).text(), QStringLiteral("<union>"));
    EXPECT_EQ(evaluator.compoundValue(0x13, 8).byteSize(), 8);
    // "long" keeps its own unsigned name; float and double ignore the flag.
    EXPECT_EQ(evaluator.baseTypeFor(SimpleType(SimpleType::Long, true))->name(), QStringLiteral("uint32_t"));
    EXPECT_EQ(evaluator.baseTypeFor(SimpleType(SimpleType::Double, true))->name(), QStringLiteral("double"));
    // A simple type number without a base type, and a structure type with nothing set, both give
    // null, so callers have to check.
    EXPECT_EQ(evaluator.baseTypeFor(SimpleType(7, false)), nullptr);
    EXPECT_EQ(evaluator.structTypeFor(StructType()), nullptr);
}

// Reads an attribute from the entry itself. A missing one gives all ones, so it cannot pass for a
// small expected value or for a real 0.
uint64_t ownValue(DwarfDebuggingInformationEntry *entry, uint32_t attribute)
{
    DwarfAttributeValue value;
    return entry->ownAttribute(attribute, &value) ? value.value : ~0ull;
}

TEST(DwarfExpressionEvaluatorTest, RegisterLayoutsBecomeBitFieldStructures)
{
    // DW_AT_bit_offset counts from the value's top bit; the field's bits are the same in both byte orders.
    for (const Endian::EndianType order : {Endian::LittleEndian, Endian::BigEndian}) {
        DwarfTypedValues evaluator(order, 4);
        RegisterType layout;
        layout.size = 4;
        // The field starts at bit 3, counted from the lowest bit, and is 2 bits wide.
        layout.fields.push_back({QStringLiteral("mode"), 3, 2});
        DwarfDebuggingInformationEntry *structure = evaluator.registerType(layout);
        ASSERT_NE(structure, nullptr);
        EXPECT_EQ(structure->tag, 0x13u);
        EXPECT_EQ(ownValue(structure, 0x0b), 4u);
        DwarfDebuggingInformationEntry *member = structure->firstChild;
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->parent, structure);
        EXPECT_EQ(member->nextSibling, nullptr);
        DwarfAttributeValue name, type;
        ASSERT_TRUE(member->ownAttribute(0x03, &name));
        EXPECT_STREQ(name.text(), "mode");
        ASSERT_TRUE(member->ownAttribute(0x49, &type));
        // The reference leads straight to a made-up entry, so it resolves without a DWARF file.
        ASSERT_NE(type.referencedEntry(nullptr), nullptr);
        EXPECT_EQ(type.referencedEntry(nullptr)->name(), QStringLiteral("unsigned int"));
        EXPECT_EQ(ownValue(member, 0x0b), 4u);
        // DW_AT_bit_offset is what remains above the field: 32 bits less start 3 less width 2 is
        // 27. DW_AT_bit_size, checked next, is the width itself.
        EXPECT_EQ(ownValue(member, 0x0c), 27u);
        EXPECT_EQ(ownValue(member, 0x0d), 2u);
        EXPECT_TRUE(evaluator.madeUpTypes);
    }
    // The second argument is the size of int. With 2-byte ints the 4-byte unsigned type is the
    // long one, hence the name uint32_t below.
    DwarfTypedValues evaluator(Endian::LittleEndian, 2);
    RegisterType empty;
    empty.size = 4;
    // A layout without fields needs no structure; it becomes the plain unsigned type of its size,
    // and madeUpTypes stays false.
    EXPECT_EQ(evaluator.registerType(empty)->name(), QStringLiteral("uint32_t"));
    EXPECT_FALSE(evaluator.madeUpTypes);
    // Without a size the layout is an int wide.
    RegisterType unsized;
    unsized.fields.push_back({QStringLiteral("low"), 0, 4});
    DwarfDebuggingInformationEntry *structure = evaluator.registerType(unsized);
    EXPECT_EQ(ownValue(structure, 0x0b), 2u);
    // The 2-byte int gives 16 bits, less start 0 and width 4, which leaves 12.
    EXPECT_EQ(ownValue(structure->firstChild, 0x0c), 12u);
}

TEST(DwarfExpressionEvaluatorTest, ArrayDimensions)
{
    DwarfTypedValues evaluator(Endian::LittleEndian);
    DwarfDebuggingInformationEntry *first = evaluator.newEntry(0x21);
    // DW_AT_upper_bound is the last index, so 9 means 10 elements, whereas the DW_AT_count of 3
    // below is already a number of elements. Together they make 10 * 3 = 30.
    first->addAttribute(constant(0x2f, 9));
    DwarfDebuggingInformationEntry *second = evaluator.newEntry(0x21);
    second->addAttribute(constant(0x37, 3));
    // arrayDimensions is given the first subrange only and reaches the second through this link.
    first->nextSibling = second;
    QString text;
    std::vector<int64_t> lower, counts;
    EXPECT_EQ(evaluator.arrayDimensions(first, text, lower, counts), 30);
    EXPECT_EQ(text, QStringLiteral("[10][3]"));
    DwarfDebuggingInformationEntry *open = evaluator.newEntry(0x21);
    open->addAttribute(constant(0x37, 0));
    text.clear();
    // counts goes in as the previous call left it and must come back empty, so the function itself
    // has to reset it. A count of 0 is an open dimension.
    EXPECT_EQ(evaluator.arrayDimensions(open, text, lower, counts), 0);
    EXPECT_EQ(text, QStringLiteral("[]"));
    EXPECT_TRUE(counts.empty());
}

TEST(DwarfExpressionEvaluatorTest, TypedAddition)
{
    DwarfTypedValues evaluator(Endian::LittleEndian);
    DwarfDebuggingInformationEntry *floatType = evaluator.makeBaseType("float", 0x04, 4);
    DwarfDebuggingInformationEntry *shortType = evaluator.makeBaseType("short", 0x05, 2);
    // A signed integer of 3 bytes, a width that typed addition does not handle.
    DwarfDebuggingInformationEntry *oddType = evaluator.makeBaseType("odd", 0x05, 3);
    DwarfValueStack stack;
    stack.pushFloat(1.5f, floatType);
    stack.pushFloat(2.25f, floatType);
    evaluator.addTop(stack);
    ASSERT_EQ(stack.size(), 1u);
    // The sum of two typed operands is itself typed.
    EXPECT_EQ(stack.topElement()->typed, 1);
    EXPECT_EQ(stack.popFloat(), 3.75f);
    stack.push(0x7fff, 1, shortType);
    stack.push(1, 1, shortType);
    evaluator.addTop(stack);
    // The sum 0x8000 is cut to the 2-byte type and sign-extended, so it wraps to -32768 instead of
    // giving 32768.
    EXPECT_EQ(int64_t(stack.pop()), -32768);
    stack.push(1, 1, oddType);
    stack.push(2, 1, oddType);
    evaluator.addTop(stack);
    // The unsupported width leaves both operands on the stack, so they are popped by hand before
    // the next case.
    EXPECT_EQ(stack.size(), 2u);
    stack.pop();
    stack.pop();
    stack.push(5);
    stack.push(6);
    evaluator.addTop(stack);
    EXPECT_EQ(stack.pop(), 11u);
    // The addition used up both operands, and popping an empty stack gives 0.
    EXPECT_EQ(stack.pop(), 0u);
}

} // namespace
