// The text printer and the QVariant builder, fed the calls a debugger listing makes.
#include <debugwindows/QVariantBuilder.h>
#include <debugger/variables/TextVariableView.h>

#include <base/link/ExpressionValue.h>

#include <gtest/gtest.h>

namespace {
// Plays the debugger's part against two builders, TextVariableView and QVariantBuilder, and checks
// the text or QVariant they end up with. Scalars arrive through addValue, while begin and end
// calls bracket structures and arrays, so a builder has to follow the nesting itself. The
// isStringType and isCharArrayType questions come before the value they concern: their answer
// tells the caller how to list it, and the text view may lower the element count there. Group
// calls pass an empty ExpressionValue, and s32 makes the four-byte signed scalars used throughout.
ExpressionValue s32(int64_t value)
{
    return ExpressionValue::makeSigned(value, 4);
}

// The locals i = 5, s = {a = 1, b = 2} and arr = [1, 2, 3], as the debugger lists them.
void listExample(VariableListBuilder &builder)
{
    builder.addValue("i", "i", s32(5), "int", "0x20000000");
    builder.beginStruct("s", "s", ExpressionValue(), "struct S", "0x20000004", 8);
    builder.addValue("a", "s.a", s32(1), "int", "0x20000004");
    builder.addValue("b", "s.b", s32(2), "int", "0x20000008");
    builder.endStruct(0);
    // Both go in by reference and may come back changed. With an array limit of 2 the count drops
    // from 3 to 2, and the loop below then lists two elements.
    int first = 0, count = 3;
    const int mode = builder.isCharArrayType("arr", "int[3]", first, count);
    // Mode 2 asks for the elements one by one; 3 would ask for a string.
    EXPECT_EQ(mode, 2);
    // Gets the count after the cut, so the view cannot learn from this argument that elements were
    // left out.
    builder.beginArray("arr", "arr", ExpressionValue(), "int[3]", "0x2000000c", count);
    for (int index = 0; index < count; ++index)
        builder.addValue(QString("[%1]").arg(index), QString("arr[%1]").arg(index), s32(index + 1), "int", "");
    builder.endArray(0);
}
} // namespace

TEST(TextVariableView, PrintsNamesValuesStructuresAndCutArrays)
{
    // A limit equal to the length, 3, adds no dots, 2 gives "[1, 2,...]" and 0 leaves just the
    // mark. Switching names off drops i, s and arr, but the members a and b keep theirs.
    struct Case {
        int arrayLimit;
        bool names;
        const char *text;
    } cases[] = {
        {100, true, "i=5\ns={a=1, b=2}\narr=[1, 2, 3]"},
        {3, true, "i=5\ns={a=1, b=2}\narr=[1, 2, 3]"},
        {2, true, "i=5\ns={a=1, b=2}\narr=[1, 2,...]"},
        {0, true, "i=5\ns={a=1, b=2}\narr=[,...]"},
        {100, false, "5\n{a=1, b=2}\n[1, 2, 3]"},
    };
    for (const Case &c : cases) {
        TextVariableView view(10, c.arrayLimit, false, c.names, true, false, "%g", true);
        listExample(view);
        EXPECT_EQ(view.text(), c.text) << c.text;
    }
    // The third argument puts the type before each name, and the last one joins the top-level
    // items with commas instead of line breaks.
    TextVariableView oneLine(10, 100, true, true, true, false, "%g", false);
    listExample(oneLine);
    EXPECT_EQ(oneLine.text(), "int i=5, struct S s={int a=1, int b=2}, int[3] arr=[int 1, int 2, int 3]");
}

TEST(TextVariableView, FloatingValuesShowTheirBitsInHexadecimalOctalAndBinary)
{
    const struct {
        // Formats 16, 8 and 2 show the single's pattern 0x406ccccd at full width; octal is the
        // leading 0 plus eleven digits for 32 bits. The decimal, unsigned and character formats
        // fall back to the "%g" text.
        int format;
        const char *text;
    } cases[] = {
        {16, "0x406ccccd"}, {8, "010033146315"}, {2, "0b01000000011011001100110011001101"},
        {10, "3.7"}, {11, "3.7"},
        {1, "3.7"}, // the pattern's low bits are no character
    };
    for (const auto &c : cases) {
        TextVariableView view(c.format, 0, false, false, true, false, "%g", true);
        // makeFloating takes the size first, unlike makeSigned, which takes it last. Size 4 rounds
        // 3.7 to a single, whose bits the table expects.
        view.addValue(QString(), QString(), ExpressionValue::makeFloating(4, 3.7), "float", QString());
        EXPECT_EQ(view.text(), c.text) << c.format;
    }
}

TEST(TextVariableView, AStructureInAnArrayPrintsItsNamedMembers)
{
    TextVariableView view(10, 10, false, false, true, false, QString(), true);
    int first = 0, count = 1;
    // The answer is not needed here, but the call is kept because a real listing asks before it
    // begins an array.
    view.isCharArrayType("pts", "struct P[1]", first, count);
    view.beginArray("pts", "pts", ExpressionValue(), "struct P[1]", "", 1);
    view.beginStruct("[0]", "pts[0]", ExpressionValue(), "struct P", "", 8);
    view.addValue("x", "pts[0].x", s32(3), "int", "");
    view.endStruct(0);
    view.endArray(0);
    // With names off neither pts nor the index [0] is printed, while the member x still is.
    EXPECT_EQ(view.text(), "[{x=3}]");
    ExpressionValue value;
    EXPECT_FALSE(view.singleValue(value)) << "a listing of a structure or array captures nothing";
}

TEST(TextVariableView, CharacterPointersAndArraysAreStringsOnlyWhenAsked)
{
    struct Case {
        const char *pointee;
        bool strings;
        int mode;
    } pointers[] = {{"char", true, 3}, {"const char", true, 3}, {"signed char", true, 0},
                    {"unsigned char", true, 0}, {"char", false, 0}};
    for (const Case &c : pointers) {
        TextVariableView view(10, 4, false, true, true, c.strings, QString(), false);
        int count = 7;
        EXPECT_EQ(view.isStringType("p", c.pointee, 0x20000000, count), c.mode) << c.pointee;
        // The array limit of 4 does not apply to a pointer's count, which stays as passed.
        EXPECT_EQ(count, 7);
    }
    TextVariableView strings(10, 4, false, true, true, true, QString(), false);
    int first = 0, count = 16;
    EXPECT_EQ(strings.isCharArrayType("buf", "char[16]", first, count), 3);
    EXPECT_EQ(count, 16) << "a string is not cut";
    TextVariableView elements(10, 4, false, true, true, false, QString(), false);
    // The same type with strings off is listed by element, so now the limit counts: 16 becomes 4.
    // The count still holds 16 from the call before.
    EXPECT_EQ(elements.isCharArrayType("buf", "char[16]", first, count), 2);
    EXPECT_EQ(count, 4);
}

TEST(TextVariableView, FormatsUnsignedAndCharactersAndKeepsASingleValue)
{
    // Format 11 is unsigned: -1 in four bytes reads as 4294967295, that is 2^32 - 1. A missing
    // size would give a 64-bit number instead.
    TextVariableView unsignedView(11, 4, false, false, true, false, QString(), false);
    unsignedView.addValue("n", "n", s32(-1), "int", "");
    EXPECT_EQ(unsignedView.text(), "4294967295");
    ExpressionValue value;
    ASSERT_TRUE(unsignedView.singleValue(value));
    // The captured value is still the signed -1, since the format changes the text and not the
    // value.
    EXPECT_EQ(value, s32(-1));
    TextVariableView characters(1, 4, false, false, true, false, QString(), false);
    characters.addValue("c", "c", s32(65), "int", "");
    EXPECT_EQ(characters.text(), "A");
    TextVariableView floating(10, 4, false, false, true, false, "%.3f", false);
    floating.addValue("f", "f", ExpressionValue::makeFloating(8, 0.5), "double", "");
    EXPECT_EQ(floating.text(), "0.500");
}

TEST(TextVariableView, ANamelessMemberStillShowsItsAssignment)
{
    TextVariableView view(10, 100, false, true, true, false, QString(), true);
    view.beginStruct("s", "s", ExpressionValue(), "struct S", "", 8);
    view.beginStruct("", "s.<anon>", ExpressionValue(), "union U", "", 4);
    view.addValue("x", "s.x", s32(1), "int", "");
    view.endStruct(0);
    view.addValue("", "s.<bits>", s32(2), "int", "");
    view.endStruct(0);
    // An empty name still writes its equals sign: the union becomes "={x=1}" and the bare member
    // "=2", both inside "s={...}".
    EXPECT_EQ(view.text(), "s={={x=1}, =2}");
}

// After a member failed the debugger ends the listing's open groups and lists the failure as an
// item of its own.
TEST(TextVariableView, EndClosesTheGroupsAFailedListingLeftOpen)
{
    TextVariableView view(10, 100, false, true, true, false, QString(), true);
    view.beginStruct("s", "s", ExpressionValue(), "struct S", "", 8);
    view.addValue("a", "s.a", s32(1), "int", "");
    int first = 0, count = 4;
    view.isCharArrayType("s.v", "int[4]", first, count);
    view.beginArray("v", "s.v", ExpressionValue(), "int[4]", "", 4);
    view.addValue("[0]", "s.v[0]", s32(7), "int", "");
    // Closes the open groups from the inside out, first the array and then the structure. One of
    // four elements was listed, yet no dots appear, because the limit did not cut anything.
    view.end();
    // After end() the view is at the top level again, so this item starts a line of its own.
    view.addValue("t", "t", ExpressionValue::makeString("<no memory>", 0, 0), "int", "");
    EXPECT_EQ(view.text(), "s={a=1, v=[7]}\nt=<no memory>");
}

TEST(QVariantBuilder, StructuresBecomeMapsArraysListsAndScalarsStayScalars)
{
    QVariantBuilder scalar;
    scalar.addValue("x", "x", s32(3), "int", "");
    // The four-byte signed value is widened to qlonglong; the type counts too, as unsigned values
    // come back as qulonglong below.
    EXPECT_EQ(scalar.result(), QVariant(qlonglong(3)));
    EXPECT_FALSE(QVariantBuilder().result().isValid()) << "nothing listed";

    QVariantBuilder builder;
    int count = 0;
    EXPECT_EQ(builder.isStringType("t.name", "char", 0, count), 0) << "a null pointer shows its value";
    EXPECT_EQ(builder.isStringType("t.name", "const char", 0x20000000, count), 3);
    int first = 0;
    EXPECT_EQ(builder.isCharArrayType("t.v", "unsigned int[2]", first, count), 2);
    EXPECT_EQ(builder.isCharArrayType("t.c", "char", first, count), 3);
    builder.beginStruct("t", "t", ExpressionValue(), "struct T", "", 16);
    builder.addValue("x", "t.x", s32(3), "int", "");
    builder.addValue("name", "t.name", ExpressionValue::makeString("hi", 3, 0), "char *", "");
    builder.beginArray("v", "t.v", ExpressionValue(), "unsigned int[2]", "", 2);
    builder.addValue("[0]", "t.v[0]", ExpressionValue::makeUnsigned(7, 4), "unsigned int", "");
    builder.addValue("[1]", "t.v[1]", ExpressionValue::makeUnsigned(8, 4), "unsigned int", "");
    builder.endArray(0);
    builder.beginArray("ps", "t.ps", ExpressionValue(), "struct P[1]", "", 1);
    builder.beginStruct("[0]", "t.ps[0]", ExpressionValue(), "struct P", "", 4);
    builder.addValue("y", "t.ps[0].y", s32(-2), "int", "");
    builder.endStruct(0);
    builder.endArray(0);
    builder.endStruct(0);
    const QVariantMap map = builder.result().toMap();
    // QVariantMap sorts by key, so the members come out alphabetically and not in the order they
    // were listed.
    EXPECT_EQ(map.keys(), (QStringList{"name", "ps", "v", "x"}));
    EXPECT_EQ(map["name"], QVariant(QString("hi")));
    EXPECT_EQ(map["v"], QVariant(QVariantList{qulonglong(7), qulonglong(8)}));
    EXPECT_EQ(map["x"], QVariant(qlonglong(3)));
    const QVariantList points = map["ps"].toList();
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].toMap()["y"], QVariant(qlonglong(-2)));
}

TEST(QVariantBuilder, OnlyPlainCharacterTypesBecomeStrings)
{
    // The type is compared as a whole: "char[8]" and " char" with a leading blank are no strings.
    // TextVariableView differs here, as it takes "char[16]" for one. A null pointer turns off the
    // pointer mode but not the array mode.
    struct Case {
        const char *type;
        uint64_t pointer;
        int pointerMode, arrayMode;
    } cases[] = {
        {"char", 0x20000000, 3, 3},       {"const char", 0x20000000, 3, 3}, {"char", 0, 0, 3},
        {"char[8]", 0x20000000, 0, 2},    {"const char[4]", 0x20000000, 0, 2},
        {"signed char", 0x20000000, 0, 2}, {" char", 0x20000000, 0, 2},
    };
    for (const Case &c : cases) {
        QVariantBuilder builder;
        // Neither starting value is 0, so a builder that reset or cut them would be noticed.
        int first = 1, count = 5;
        EXPECT_EQ(builder.isStringType("p", c.type, c.pointer, count), c.pointerMode) << c.type;
        EXPECT_EQ(builder.isCharArrayType("a", c.type, first, count), c.arrayMode) << c.type;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(count, 5);
    }
}

// The walk shows a string quoted and escaped as C writes it; a page gets the characters.
TEST(QVariantBuilder, AStringPointerGivesItsCharacters)
{
    QVariantBuilder builder;
    int count = 0;
    const unsigned char bytes[] = {'o', 'k', '"', '\n', 0};
    builder.beginStruct("t", "t", ExpressionValue(), "struct T", "", 16);
    // The answer 3 for t.p makes the builder turn that member's quoted text back into characters.
    // No such question is asked for t.e, so its quotes stay.
    ASSERT_EQ(builder.isStringType("t.p", "const char", 0x20000000, count), 3);
    // Length 4 leaves out the terminating zero of the five-byte array.
    builder.addValue("p", "t.p", ExpressionValue::makeStringFromBytes(bytes, 4, true, true), "const char *", "");
    builder.addValue("e", "t.e", ExpressionValue::makeString("\"kept\"", 4, 0), "enum E", "");
    builder.endStruct(0);
    const QVariantMap map = builder.result().toMap();
    EXPECT_EQ(map["p"], QVariant(QString("ok\"\n")));
    EXPECT_EQ(map["e"], QVariant(QString("\"kept\""))) << "only what the walk was told to show as a string";
}

TEST(QVariantBuilder, AnArrayOfTenThousandElementsIsListedWhole)
{
    QVariantBuilder builder;
    int first = 0, count = 10000;
    EXPECT_EQ(builder.isCharArrayType("big", "int[10000]", first, count), 2);
    EXPECT_EQ(count, 10000) << "no limit";
    EXPECT_EQ(first, 0);
    // The count has come back unchanged, in contrast to the text view with its limit, so the loop
    // runs over the full 10000.
    builder.beginArray("big", "big", ExpressionValue(), "int[10000]", "", uint64_t(count));
    for (int index = 0; index < count; ++index)
        builder.addValue(QString("[%1]").arg(index), QString("big[%1]").arg(index), s32(index), "int", "");
    builder.endArray(0);
    const QVariantList elements = builder.result().toList();
    // Stops the test on a wrong size, because last() on an empty list is not allowed.
    ASSERT_EQ(elements.size(), 10000);
    EXPECT_EQ(elements.last(), QVariant(qlonglong(9999)));
}
