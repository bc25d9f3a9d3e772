// C texts, sizes, qualifier stripping and member search over made-up type entries, including the
// self-referring types of damaged input that must still end.
#include "DwarfCompilationUnit.h"
#include "OfflineDwarfTypeQueries.h"
#include "ParserException.h"
#include "QtPrinters.h"
#include "VarInfo.h"

#include <gtest/gtest.h>

namespace {

// Each type is assembled from the inside out, since an entry takes its target type when it is
// made, while parameters are added to their function afterwards.
TEST(TypeQueriesTest, CTexts)
{
    OfflineDwarfTypeQueries q;
    DwarfDebuggingInformationEntry *anonymous = q.entry(0x13);
    DwarfDebuggingInformationEntry *charType = q.type("char");
    DwarfDebuggingInformationEntry *charPointer = q.entry(0x0f, nullptr, charType);
    // No type means the function returns void; the two 0x05 children below become its parameters,
    // in this order.
    DwarfDebuggingInformationEntry *function = q.entry(0x15);
    q.entry(0x05, nullptr, q.type("int"), function);
    q.entry(0x05, nullptr, charPointer, function);
    // The 0x18 child stands for the "..." of a variadic function, which the expected text "int()"
    // leaves out.
    DwarfDebuggingInformationEntry *variadic = q.entry(0x15, nullptr, q.type("int"));
    q.entry(0x18, nullptr, nullptr, variadic);
    // A const pointer and a pointer to const share the text "const char*", so the text alone can't
    // tell them apart. An array without an element type, a restrict-qualified pointer and null all
    // give an empty text.
    const struct { DwarfDebuggingInformationEntry *type; const char *text; } cases[] = {
        {q.entry(0x0f, nullptr, q.entry(0x0f, nullptr, anonymous)), "struct**"},
        {q.entry(0x0f, nullptr, q.entry(0x26, nullptr, charType)), "const char*"},
        {q.entry(0x26, nullptr, charPointer), "const char*"},
        {function, "void(int, char*)"},
        {q.entry(0x15), "void()"},
        {variadic, "int()"},
        {q.entry(0x0f, nullptr, function), "void(int, char*)*"},
        {q.entry(0x0f), "void *"},
        {q.entry(0x10, nullptr, q.entry(0x13, "S")), "S*"},
        {q.entry(0x01, nullptr, q.type("int")), "int[]"},
        {q.entry(0x01), ""},
        {q.entry(0x16, "size_t", q.type("unsigned int")), "size_t"},
        {q.entry(0x35, nullptr, q.entry(0x26)), "volatile const void"},
        {q.entry(0x17), "union"},
        {q.entry(0x04, "colour"), "colour"},
        {q.entry(0x37, nullptr, charPointer), ""},
        {nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(q.typeName(c.type), QString::fromLatin1(c.text)) << c.text;
    // The override replaces the text of whatever type is asked for next and is used up by that
    // call, so the second call gives "char" again.
    q.typeTextOverride = QStringLiteral("uint8_t");
    EXPECT_EQ(q.typeText(charType), QStringLiteral("uint8_t"));
    EXPECT_EQ(q.typeText(charType), QStringLiteral("char"));
}

TEST(TypeQueriesTest, Sizes)
{
    OfflineDwarfTypeQueries q;
    // The first dimension has an upper bound, 2, which means 3 elements; the second has a count,
    // 4, taken as it is. With 4-byte ints that makes 3 * 4 * 4 = 48.
    DwarfDebuggingInformationEntry *matrix = q.entry(0x01, nullptr, q.type("int"));
    q.number(q.entry(0x21, nullptr, nullptr, matrix), 0x2f, 2);
    q.number(q.entry(0x21, nullptr, nullptr, matrix), 0x37, 4);
    // A dimension with neither bound nor count, as in char bytes[], makes the array 0 bytes long.
    DwarfDebuggingInformationEntry *open = q.entry(0x01, nullptr, q.type("char"));
    q.entry(0x21, nullptr, nullptr, open);
    DwarfDebuggingInformationEntry *four = q.entry(0x01, nullptr, q.type("char"));
    q.number(q.entry(0x21, nullptr, nullptr, four), 0x2f, 3);
    // Without an element type the whole array counts as wide as an address.
    DwarfDebuggingInformationEntry *untyped = q.entry(0x01);
    q.number(q.entry(0x21, nullptr, nullptr, untyped), 0x2f, 3);
    // Both structures declare 8 bytes and differ only in their last member. Ending in the open
    // array makes tail count as 0, while whole, ending in a 4-byte array, keeps its 8.
    DwarfDebuggingInformationEntry *tail = q.entry(0x13, "tail");
    q.number(tail, 0x0b, 8);
    q.entry(0x0d, "n", q.type("int"), tail);
    q.entry(0x0d, "bytes", open, tail);
    DwarfDebuggingInformationEntry *whole = q.entry(0x13, "whole");
    q.number(whole, 0x0b, 8);
    q.entry(0x0d, "n", q.type("int"), whole);
    q.entry(0x0d, "bytes", four, whole);
    // The const entry takes the 8 bytes of the type beneath it, but a pointer to whole takes the 4
    // of addressSize. A typedef of nothing and a null type also count as 4.
    const struct { DwarfDebuggingInformationEntry *type; uint32_t size; } cases[] = {
        {matrix, 48}, {open, 0}, {untyped, 4}, {tail, 0}, {whole, 8},
        {q.entry(0x26, nullptr, q.type("long long")), 8},
        {q.entry(0x16, "t"), 4},
        {q.entry(0x0f, nullptr, whole), 4},
        {nullptr, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(q.typeSize(c.type), c.size) << q.typeName(c.type).toStdString();
}

// Covers each walk that could go round for ever: typedefs, pointer texts, array elements and base
// classes. The walks are cut off by depth, so the results are those of a walk that gave up.
TEST(TypeQueriesTest, SelfReferringTypesEnd)
{
    OfflineDwarfTypeQueries q;
    DwarfDebuggingInformationEntry *loop = q.entry(0x16, "loop");
    // The entry has to exist before its offset can be referred to, so the type attribute is added
    // by hand instead of being passed to entry().
    DwarfAttributeValue self;
    self.attribute = 0x49;
    self.form = 0x13;
    self.valueClass = DwarfReferenceClass;
    self.value = loop->offset;
    self.data = &q.types->syntheticUnit;
    loop->addAttribute(self);
    EXPECT_EQ(q.stripQualifiers(loop), loop);
    EXPECT_EQ(q.typeSize(loop), 4u);
    DwarfDebuggingInformationEntry *pointer = q.entry(0x0f);
    self.value = pointer->offset;
    pointer->addAttribute(self);
    // How many asterisks come out depends on the depth limit, so just the end of the text is
    // checked.
    EXPECT_TRUE(q.typeName(pointer).endsWith(QLatin1String("**")));
    DwarfDebuggingInformationEntry *array = q.entry(0x01);
    self.value = array->offset;
    array->addAttribute(self);
    // No size is expected here; the call only has to return.
    q.typeSize(array);
    DwarfDebuggingInformationEntry *derived = q.entry(0x13, "D");
    // D inherits from itself, so a search through the bases for a missing name meets D again at
    // each level and must still end in null.
    q.entry(0x1c, nullptr, derived, derived);
    EXPECT_EQ(q.findMember(derived, QStringLiteral("x"), true), nullptr);
}

TEST(TypeQueriesTest, MembersAndPredicates)
{
    OfflineDwarfTypeQueries q;
    DwarfDebuggingInformationEntry *base = q.entry(0x13, "Base");
    DwarfDebuggingInformationEntry *inherited = q.entry(0x0d, "b", q.type("int"), base);
    DwarfDebuggingInformationEntry *outer = q.entry(0x13, "Outer");
    // The inheritance entry has no name of its own; the search for "Base" below finds it by the
    // name of its type.
    DwarfDebuggingInformationEntry *baseLink = q.entry(0x1c, nullptr, base, outer);
    DwarfDebuggingInformationEntry *either = q.entry(0x17);
    DwarfDebuggingInformationEntry *inUnion = q.entry(0x0d, "f", q.type("float"), either);
    // A member without a name is looked through: "f" is found inside the union even with
    // searchBases false, whereas "b" of the base class needs it true.
    q.entry(0x0d, nullptr, either, outer);
    // The name holds a dot, but the search below asks for it with "$" in that place and must still
    // find it.
    DwarfDebuggingInformationEntry *hidden = q.entry(0x0d, "_vptr.Outer", q.type("int"), outer);
    DwarfDebuggingInformationEntry *nested = q.entry(0x13, "Inner", nullptr, outer);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("f"), false), inUnion);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("b"), false), nullptr);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("b"), true), inherited);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("Base"), false), baseLink);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("_vptr$Outer"), false), hidden);
    EXPECT_EQ(q.findMember(outer, QStringLiteral("Inner"), false), nested);

    VarInfo object(nullptr, 3, 0x100, q.entry(0x26, nullptr, q.entry(0x0f, nullptr, outer)), 0, 4, 0, 0, false, 4);
    EXPECT_TRUE(q.isPointerType(&object));
    // The predicate has replaced the object's const type with the pointer beneath it. Later checks
    // on the same object start from the stripped type, which is why each case below sets entry
    // anew.
    EXPECT_EQ(object.entry->tag, 0x0fu);
    object.entry = q.entry(0x35, nullptr, q.type("double"));
    EXPECT_TRUE(q.isFloatType(&object));
    EXPECT_FALSE(q.isEnumType(&object));
    object.entry = q.entry(0x16, "matrix", q.entry(0x01, nullptr, q.type("int")));
    EXPECT_TRUE(q.isArrayType(&object));
    // A restrict or _Atomic qualifier leaves a pointer a pointer: *p and p + 1 still work on it.
    for (uint32_t qualifier : {0x37u, 0x47u}) {
        object.entry = q.entry(qualifier, nullptr, q.entry(0x0f, nullptr, q.type("int")));
        EXPECT_TRUE(q.isPointerType(&object)) << qualifier;
    }
    // Outer exists here just as a made-up entry, which the lookup by name doesn't find; it throws
    // instead of returning null.
    EXPECT_THROW(q.typeByName(QStringLiteral("Outer")), ParserException);
}

} // namespace
