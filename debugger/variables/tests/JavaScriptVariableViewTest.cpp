// Debugger listings walked into script values, checked from a script that reads the result.
#include "JavaScriptVariableView.h"

#include "script/tests/ESTestContext.h"

#include <gtest/gtest.h>

namespace {
const QString none;

// Binds the view's result as the global "v" and runs the snippet on it.
std::string inspect(ESTestContext &script, const JavaScriptVariableView &view, const QString &snippet)
{
    const ESValue value = view.result();
    script.c->put(script.c->globalObject, 0, esInternName(QStringLiteral("v")), &value);
    return script.run(snippet).toStdString();
}

void addInt(JavaScriptVariableView &view, const QString &name, int value)
{
    view.addValue(name, name, ExpressionValue::makeSigned(value, 4), QStringLiteral("int"), none);
}
} // namespace

TEST(JavaScriptVariableView, StructuresAndArraysBecomeObjectsAndArraysWithALength)
{
    ESTestContext script;
    JavaScriptVariableView view;
    EXPECT_TRUE(view.result().isUndefined()) << "before any walk";

    // struct { int a; int b; int c[3]; struct { int x; } inner; }
    view.reset(script.c);
    const ExpressionValue nothing;
    view.beginStruct("s", "s", nothing, "struct S", none, 24);
    addInt(view, "a", 1);
    addInt(view, "b", 2);
    view.beginArray("c", "s.c", nothing, "int [3]", none, 3);
    for (int i = 0; i < 3; ++i)
        addInt(view, QStringLiteral("[%1]").arg(i), 10 * (i + 1));
    view.endArray(0);
    view.beginStruct("inner", "s.inner", nothing, "struct I", none, 4);
    addInt(view, "x", -7);
    view.endStruct(0);
    view.endStruct(0);

    EXPECT_EQ(inspect(script, view, "v.a + ',' + v.b + ',' + v.length"), "1,2,4");
    EXPECT_EQ(inspect(script, view, "(v.c.constructor == Array) + ':' + v.c.length + ':' + v.c.join('|')"),
              "true:3:10|20|30");
    EXPECT_EQ(inspect(script, view, "v.inner.x + ':' + v.inner.length"), "-7:1");
    EXPECT_EQ(inspect(script, view, "var n = []; for (var k in v) n.push(k); n.join()"), "a,b,c,inner")
        << "the length is not enumerable";

    // A new walk forgets the old one.
    view.reset(script.c);
    EXPECT_TRUE(view.result().isUndefined());
}

TEST(JavaScriptVariableView, ScalarsKeepTheirKindAndOtherKindsAreUndefined)
{
    ESTestContext script;
    const struct
    {
        ExpressionValue value;
        const char *typeOf;
        const char *text;
    } cases[] = {
        {ExpressionValue::makeSigned(-3, 4), "number", "-3"},
        {ExpressionValue::makeUnsigned(0xFFFFFFFFu, 4), "number", "4294967295"},
        {ExpressionValue::makeFloating(8, 2.5), "number", "2.5"},
        {ExpressionValue(true), "boolean", "true"},
        {ExpressionValue::makeString("hello", 6, 0x20000000), "string", "hello"},
        {ExpressionValue(), "undefined", "undefined"},
    };
    for (const auto &c : cases) {
        JavaScriptVariableView view(script.c);
        view.addValue("x", "x", c.value, "t", none);
        EXPECT_EQ(inspect(script, view, "typeof v + ' ' + v"), QString("%1 %2").arg(c.typeOf, c.text).toStdString()) << c.text;
    }
}

TEST(JavaScriptVariableView, OnlyPlainCharactersAreShownAsStrings)
{
    JavaScriptVariableView view;
    int first = 0, count = 0;
    for (const char *type : {"char", "const char"}) {
        EXPECT_EQ(view.isStringType("p", type, 0x100, count), 3) << type;
        EXPECT_EQ(view.isCharArrayType("a", type, first, count), 3) << type;
    }
    // Arrays come named by their type and dimensions.
    for (const char *type : {"char[8]", "const char[2][4]"})
        EXPECT_EQ(view.isCharArrayType("a", type, first, count), 3) << type;
    for (const char *type : {"int", "unsigned char", "char *", "int[3]", "char *[2]"}) {
        EXPECT_EQ(view.isStringType("p", type, 0x100, count), 0) << type;
        EXPECT_EQ(view.isCharArrayType("a", type, first, count), 2) << type;
    }
    // A walk that wants no strings gets a character pointer's address; an array stays a string.
    JavaScriptVariableView addresses(nullptr, false);
    EXPECT_EQ(addresses.isStringType("p", "char", 0x100, count), 0);
    EXPECT_EQ(addresses.isCharArrayType("a", "const char", first, count), 3);
}

// The walk shows strings quoted and escaped as C writes them; a script gets the characters.
TEST(JavaScriptVariableView, AStringShownForTheWalkIsTheTextItself)
{
    ESTestContext script;
    JavaScriptVariableView view(script.c);
    int first = 0, count = 0;
    const unsigned char bytes[] = {'a', '"', '\n', 0};
    ASSERT_EQ(view.isStringType("p", "char", 0x100, count), 3);
    view.addValue("p", "p", ExpressionValue::makeStringFromBytes(bytes, 3, true, true), "char []", none);
    EXPECT_EQ(inspect(script, view, "v.length + ':' + (v == 'a\"\\n')"), "3:true");

    // Another text keeps its quotes: only the value the walk was told to show as a string is read back.
    view.reset(script.c);
    view.beginStruct("s", "s", ExpressionValue(), "struct S", none, 8);
    ASSERT_EQ(view.isCharArrayType("s.name", "char[4]", first, count), 3);
    view.addValue("name", "s.name", ExpressionValue::makeStringFromBytes(bytes, 1, true, true), "char *", none);
    view.addValue("note", "s.note", ExpressionValue::makeString("\"as typed\"", 4, 0), "enum N", none);
    view.endStruct(0);
    EXPECT_EQ(inspect(script, view, "v.name + '|' + v.note"), "a|\"as typed\"");
}
