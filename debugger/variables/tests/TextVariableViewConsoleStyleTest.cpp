/*
 * Feeds a TextVariableView by hand with the calls that walking a variable would make, and compares
 * the one-line text it gathers. One helper picks the print settings and another replays the same
 * nested record into whatever view it is given, so the grouping test can compare one call sequence
 * shown in full, cut short and collapsed. Every group that is begun is also ended before the text
 * is read. The later tests ask the view how it classifies types, and check when an address is
 * followed by a symbol name.
 */
#include "TextVariableView.h"

#include <gtest/gtest.h>

namespace {
// The sixth constructor argument, fixed to true here, lets character data show as strings; the
// string test builds its own view to turn it off.
TextVariableView viewWith(int radix, int limit = 32, bool expand = true, const QString &floatFormat = "%g")
{
    return TextVariableView(radix, limit, false, true, true, true, floatFormat, expand, false, false);
}

// A structure with a scalar, an array of four and a nested structure.
void listRecord(TextVariableView &view)
{
    view.beginStruct("r", "r", ExpressionValue(), "struct record", QString(), 24);
    view.addValue("count", "r.count", ExpressionValue::makeSigned(-1, 4), "int", QString());
    int first = 0, count = 4;
    // The answer 2 means an array listed element by element; 3, seen in the string test, means one
    // shown as text.
    EXPECT_EQ(view.isCharArrayType("r.values", "int [4]", first, count), 2);
    view.beginArray("values", "r.values", ExpressionValue(), "int [4]", QString(), uint64_t(count) * 4);
    for (int i = 0; i < count; ++i)
        view.addValue(QStringLiteral("[%1]").arg(i), QString(), ExpressionValue::makeUnsigned(uint64_t(i + 1), 4),
                      "int", QString());
    view.endArray(0);
    view.beginStruct("inner", "r.inner", ExpressionValue(), "struct inner", QString(), 4);
    // In radix 10 a char prints as its number, hence c = 65 below; radix 1 gives A for the same
    // value.
    view.addValue("c", "r.inner.c", ExpressionValue::makeSigned(65, 1), "char", QString());
    view.endStruct(0);
    view.endStruct(0);
}
}

TEST(TextVariableViewTest, ScalarsInEachPrintRadix)
{
    // Radix 11 is unsigned decimal, so -1 in 4 bytes becomes 4294967295. Hexadecimal, octal and
    // binary pad to the value's byte size: one byte holding 8 gives 0 followed by the octal digits
    // 010.
    const struct
    {
        int radix;
        ExpressionValue value;
        const char *text;
    } cases[] = {
        {11, ExpressionValue::makeSigned(-1, 4), "4294967295"}, {10, ExpressionValue::makeSigned(-1, 4), "-1"},
        {16, ExpressionValue::makeSigned(-1, 2), "0xffff"},     {8, ExpressionValue::makeUnsigned(8, 1), "0010"},
        {2, ExpressionValue::makeUnsigned(5, 1), "0b00000101"}, {1, ExpressionValue::makeSigned(65, 1), "A"},
        // Floating values keep their format in any radix.
        {16, ExpressionValue::makeFloating(8, 1.5), "1.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(viewWith(c.radix).valueText(c.value), c.text) << c.radix;
    EXPECT_EQ(viewWith(10, 32, true, "%e").valueText(ExpressionValue::makeFloating(8, 1.5)), "1.500000e+00");
}

TEST(TextVariableViewTest, GroupsNestExpandTruncateOrCollapse)
{
    TextVariableView full = viewWith(10);
    listRecord(full);
    // A value added after the record shows that closing the groups returned the view to the
    // outermost level.
    full.addValue("after", "after", ExpressionValue::makeSigned(2, 4), "int", QString());
    EXPECT_EQ(full.text(), "r = {count = -1, values = [1, 2, 3, 4], inner = {c = 65}}, after = 2");

    // The limit counts array elements, not members: with 2 the four values are cut, yet all three
    // members of r still appear.
    TextVariableView limited = viewWith(10, 2);
    listRecord(limited);
    EXPECT_EQ(limited.text(), "r = {count = -1, values = [1, 2, ...], inner = {c = 65}}");

    // The nested calls still arrive but leave no text. The value added afterwards must show again,
    // so the view has to keep count of nesting while it hides things.
    TextVariableView collapsed = viewWith(10, 32, false);
    listRecord(collapsed);
    collapsed.addValue("after", "after", ExpressionValue::makeSigned(2, 4), "int", QString());
    EXPECT_EQ(collapsed.text(), "r = {...}, after = 2");
}

TEST(TextVariableViewTest, CharacterPointersAndArraysAreStringsOnlyWhenAsked)
{
    int first = 0, count = 8;
    EXPECT_EQ(viewWith(16).isStringType("p", "const char", 0x100, count), 3);
    EXPECT_EQ(viewWith(16).isCharArrayType("a", "unsigned char [8]", first, count), 3);
    EXPECT_EQ(viewWith(16).isStringType("q", "int", 0x100, count), 0);
    // A char ** points at a pointer, whose bytes are no text.
    EXPECT_EQ(viewWith(16).isStringType("t", "char *", 0x100, count), 0);
    EXPECT_EQ(viewWith(16).isStringType("t", "const char *const", 0x100, count), 0);
    // Same settings as viewWith(16) apart from the sixth argument, so the changed answers come
    // from that alone.
    TextVariableView plain(16, 32, false, true, true, false, "%g", true, false, false);
    EXPECT_EQ(plain.isStringType("p", "char", 0x100, count), 0);
    EXPECT_EQ(plain.isCharArrayType("a", "char [8]", first, count), 2);
}

// A pointer to a pointer shows the symbol its address is, as gdb does; other values never do.
TEST(TextVariableViewTest, APointerToAPointerNamesTheSymbolItPointsAt)
{
    TextVariableView view = viewWith(16);
    view.symbolAt = [](uint64_t address) { return address == 0x20000010 ? QStringLiteral("pointer") : QString(); };
    view.addValue("texts", "texts", ExpressionValue::makeUnsigned(0x20000010, 4), "char **", QString());
    view.addValue("inner", "inner", ExpressionValue::makeUnsigned(0x20000010, 4), "int *const *", QString());
    view.addValue("elsewhere", "elsewhere", ExpressionValue::makeUnsigned(0x20000020, 4), "char **", QString());
    // This address has a symbol too, but the type has a single star, so no name is appended.
    view.addValue("plain", "plain", ExpressionValue::makeUnsigned(0x20000010, 4), "int *", QString());
    EXPECT_EQ(view.text(), "texts = 0x20000010 <pointer>, inner = 0x20000010 <pointer>, elsewhere = 0x20000020, "
                           "plain = 0x20000010");
    EXPECT_TRUE(TextVariableView::isPointerToPointerType("char * const *"));
    EXPECT_FALSE(TextVariableView::isPointerToPointerType("char *"));
}
