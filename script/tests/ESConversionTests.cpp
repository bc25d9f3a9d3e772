/*
 * Checks how a script context turns values of one type into another: text and numbers, integers of
 * fixed width, truth values, property names, wrapper objects and primitives. Most checks build an
 * ESValue by hand and pass it to a conversion method through t.c. Where script objects or a script
 * error are needed, a snippet goes through t.run and its result or error is compared as text.
 * Conversions that take a pointer change the value in place, so those tests look at the same
 * variable afterwards.
 */
#include "ESTestContext.h"
#include "script/ESFatalError.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {
ESValue text(const char *s)
{
    return ESContext::stringValue(QString::fromUtf8(s));
}
} // namespace

TEST(ESConversionTest, TextToNumber)
{
    // NAN marks text that must not convert, such as blank text, a bare 0x or trailing letters.
    // Hexadecimal is limited by value, not by length: leading zeros are free and
    // 0xFFFFFFFFFFFFFFFF rounds to 2^64 as a double, but one more significant digit gives NaN.
    // Decimals out of range go to infinity or zero instead.
    const struct {
        const char *text;
        double number;
    } cases[] = {{"", NAN},        {"   ", NAN},   {" 12 ", 12},    {"0x1F", 31},   {"0X1f", 31}, {"0x", NAN},
                 {"1e3", 1000},    {"12abc", NAN}, {"-2.5", -2.5},  {".5", 0.5},    {"5.", 5},    {"1e", NAN},
                 {"Infinity", INFINITY}, {"-Infinity", -INFINITY}, {"inf", NAN}, {"0x-1", NAN}, {"\t7\n", 7},
                 {"0x000000000000000001F", 31}, {"0xFFFFFFFFFFFFFFFF", 18446744073709551615.0},
                 {"0x10000000000000000", NAN}, {"-1e999", -INFINITY}, {"1e-400", 0}};
    ESTestContext t;
    for (const auto &c : cases) {
        const double d = t.c->numberValue(text(c.text));
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(d)) << c.text;
        else
            EXPECT_EQ(d, c.number) << c.text;
    }
    EXPECT_EQ(t.c->numberValue(esNullValue()), 0);
    EXPECT_TRUE(std::isnan(t.c->numberValue(ESValue())));
    EXPECT_EQ(t.c->numberValue(esBoolean(true)), 1);
}

TEST(ESConversionTest, TruthValues)
{
    ESTestContext t;
    // NaN counts as true here, unlike in standard ECMAScript. Text is judged by its length alone,
    // so "0" is true.
    EXPECT_TRUE(t.c->toBoolean(esNumberValue(NAN)));
    EXPECT_FALSE(t.c->toBoolean(esNumberValue(-0.0)));
    EXPECT_TRUE(t.c->toBoolean(text("0")));
    EXPECT_FALSE(t.c->toBoolean(text("")));
    EXPECT_FALSE(t.c->toBoolean(esNullValue()));
    EXPECT_TRUE(t.c->toBoolean(esObjectValue(t.c->newPlainObject())));
}

TEST(ESConversionTest, NumberToText)
{
    // Fractions keep six significant digits, so 1234567.5 becomes 1.23457e+06, while whole numbers
    // such as 1e21 are written out in full. Negative zero loses its sign.
    const struct {
        double number;
        int radix;
        const char *text;
    } cases[] = {{-0.0, 10, "0"},        {100, 10, "100"},        {0.1, 10, "0.1"},  {2.5e-10, 10, "2.5e-10"},
                 {1.0 / 3, 10, "0.333333"}, {1234567.5, 10, "1.23457e+06"}, {1.5e-7, 10, "1.5e-07"},
                 {1e15, 10, "1000000000000000"}, {255, 16, "ff"}, {-255, 16, "-ff"}, {NAN, 10, "NaN"},
                 {INFINITY, 10, "Infinity"}, {-INFINITY, 10, "-Infinity"}, {1e21, 10, "1000000000000000000000"},
                 {5, 2, "101"}, {35, 36, "z"}};
    ESTestContext t;
    for (const auto &c : cases)
        EXPECT_EQ(t.c->toString(esNumberValue(c.number), c.radix).toStdString(), c.text) << c.number;
    EXPECT_EQ(t.c->toString(esBoolean(false)), QStringLiteral("false"));
    EXPECT_EQ(t.c->toString(esNullValue()), QStringLiteral("null"));
}

TEST(ESConversionTest, IntegerForms)
{
    ESTestContext t;
    // Out-of-range numbers wrap modulo the width: 4294967295 is 2^32 - 1 and becomes -1, 65537 -
    // 65536 leaves 1, and 511 - 256 leaves 255.
    EXPECT_EQ(t.c->toInt32(esNumberValue(4294967295.0)), -1);
    EXPECT_EQ(t.c->toInt32(esNumberValue(-1)), -1);
    EXPECT_EQ(t.c->toUint32(esNumberValue(-1)), 4294967295u);
    EXPECT_EQ(t.c->toUint16(esNumberValue(65537)), 1);
    EXPECT_EQ(t.c->toUint8(esNumberValue(511)), 255);
    EXPECT_EQ(t.c->toInt32(esNumberValue(NAN)), 0);
    EXPECT_EQ(t.c->toUint32(esNumberValue(INFINITY)), 0u);
    // The fraction is cut off towards zero; rounding down would give -4.
    EXPECT_EQ(t.c->toInteger(esNumberValue(-3.7)), -3);
    EXPECT_EQ(t.c->toInteger(esNumberValue(NAN)), 0);
}

TEST(ESConversionTest, PropertyNamesAndIdentity)
{
    ESTestContext t;
    EXPECT_EQ(t.c->toPropertyName(esNumberValue(7)), esInternName(QStringLiteral("7")));
    EXPECT_EQ(t.c->toPropertyName(esNumberValue(3.5)), esInternName(QStringLiteral("3.5")));
    EXPECT_EQ(t.c->toPropertyName(esNumberValue(150)), esInternName(QStringLiteral("150")));
    QString owned = QStringLiteral("same");
    ESValue holder;
    holder.type = ESString;
    // The value points at a local QString that stringValue did not make, so equality and name
    // lookup must go by the characters, not by the pointer. owned has to outlive holder.
    holder.string = &owned;
    EXPECT_TRUE(t.c->strictEquals(holder, text("same")));
    EXPECT_EQ(t.c->toPropertyName(holder), esInternName(QStringLiteral("same")));
    EXPECT_FALSE(t.c->strictEquals(text("1"), esNumberValue(1)));
    // Loose equality converts the text to a number first; strict equality above stops at the
    // differing types.
    EXPECT_TRUE(t.c->equals(text("1"), esNumberValue(1)));
    EXPECT_FALSE(t.c->strictEquals(esNumberValue(NAN), esNumberValue(NAN)));
}

TEST(ESConversionTest, ObjectsAndPrimitives)
{
    ESTestContext t;
    ESValue n = esNumberValue(4);
    t.c->toObject(&n);
    ASSERT_TRUE(n.isObject());
    EXPECT_TRUE(t.c->isNumberObject(n.object));
    EXPECT_EQ(t.c->primitiveValueOf(n).number, 4);
    ESValue s = text("w");
    t.c->wrapPrimitive(&s);
    EXPECT_TRUE(t.c->isStringObject(s.object));
    // Reading a property first converts its base to an object, and null and undefined have no
    // object form.
    EXPECT_EQ(t.run(QStringLiteral("null.x")), QStringLiteral("TypeError: can't convert null to an object"));
    EXPECT_EQ(t.run(QStringLiteral("var u; u.x")), QStringLiteral("TypeError: can't convert undefined to an object"));
    // Without arguments the result is a plain object; with one, the argument's type chooses the
    // wrapper.
    EXPECT_EQ(t.c->constructObject(0, nullptr)->prototype, t.c->objectPrototype);
    const ESValue b = esBoolean(true);
    EXPECT_TRUE(t.c->isBooleanObject(t.c->constructObject(1, &b)));
}

TEST(ESConversionTest, DefaultValueOrder)
{
    ESTestContext t;
    // valueOf is asked first, but its undefined is passed over and toString decides. Standard
    // ECMAScript would accept undefined as a primitive and give "undefined".
    EXPECT_EQ(t.run(QStringLiteral("var o = {valueOf: function () { return undefined; }, toString: function () { return \"t\"; }}; \"\" + o")),
              QStringLiteral("t"));
    EXPECT_EQ(t.run(QStringLiteral("var o = {valueOf: function () { return 2; }, toString: function () { return \"t\"; }}; o * 3")),
              QStringLiteral("6"));
    // Both methods return objects, so no primitive is left to add 1 to.
    EXPECT_EQ(t.run(QStringLiteral("var o = {valueOf: function () { return {}; }, toString: function () { return {}; }}; o + 1")),
              QStringLiteral("TypeError: type error: no default value"));
    EXPECT_EQ(t.run(QStringLiteral("\"\" + this")), QStringLiteral("[object global]"));
}

TEST(ESConversionTest, AValueOfNoTypeIsAnEngineFault)
{
    ESTestContext t;
    ESValue none;
    none.type = ESNoType;
    const struct {
        const char *fault;
        std::function<void(ESValue)> convert;
    } cases[] = {
        {"bad type in toBoolean", [&](ESValue v) { t.c->toBoolean(v); }},
        {"bad type in toNumber", [&](ESValue v) { t.c->toNumber(&v); }},
        {"bad type in toPrimitive", [&](ESValue v) { t.c->toPrimitive(&v, ESNumber); }},
        {"unknown type in toString", [&](ESValue v) { t.c->toString(v); }},
        {"unknown type in toObject", [&](ESValue v) { t.c->toObject(&v); }},
    };
    for (const auto &c : cases) {
        try {
            // none is passed by value, so a conversion working through a pointer touches only its
            // own copy.
            c.convert(none);
            // Reached only when the conversion returns instead of throwing.
            ADD_FAILURE() << c.fault;
        } catch (const ESFatalError &e) {
            EXPECT_EQ(e.text, QString::fromLatin1(c.fault));
        }
    }
    // Primitives of the other types pass toPrimitive unchanged.
    ESValue v = esNumberValue(2);
    // The wanted type is only a hint for objects: a number stays a number even when text is asked
    // for.
    t.c->toPrimitive(&v, ESString);
    EXPECT_EQ(v.type, ESNumber);
}

TEST(ESConversionTest, SmallOperations)
{
    EXPECT_TRUE(esIsFinite(1e308));
    EXPECT_FALSE(esIsFinite(INFINITY));
    EXPECT_FALSE(esIsFinite(NAN));
    // The sign of negative zero counts, which a test for "less than 0" would miss.
    EXPECT_EQ(esCopySign(3, -0.0), -3);
    EXPECT_EQ(esCopySign(-3, 1), 3);
    EXPECT_EQ(esNot(esBoolean(true)).number, 0);
    EXPECT_EQ(esNot(esNumberValue(1)).number, 1) << "only the boolean true negates to false";
    EXPECT_EQ(esNot(esBoolean(false)).number, 1);
}
