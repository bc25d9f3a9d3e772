/*
 * Checks how ExpressionValue builds values of different kinds, prints them, compares them and
 * converts between them. The factories fix a value's kind and byte size, and toString, typeName
 * and equality depend on both, so the tests compare factory results with literal text or numbers.
 * Text is also taken the other way, from raw bytes or typed input back to a value. The last test
 * puts a marker that counts its lifetime into a value to check shared ownership.
 */
#include "ExpressionValue.h"
#include "MarkerType.h"
#include "ParserException.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct TextCase
{
    ExpressionValue value;
    int radix;
    bool unsignedDecimal;
    bool asCharacter;
    int groupSize;
    const char *expected;
};

TEST(ExpressionValue, TextInEveryDisplayFormat)
{
    // All eight bits are set, so the same byte reads as -1 in signed decimal, 255 when unsigned
    // decimal is asked for, and 0xff in hex.
    const ExpressionValue byte = ExpressionValue::makeSigned(255, 1);
    const ExpressionValue half = ExpressionValue::makeFloating(8, 1.5);
    // Hex, octal and binary are padded to the value's width: 0xABCDEF in 4 bytes gives eight
    // digits, and 2 bytes in octal give six digits after the leading 0. A third argument of 3
    // narrows the 4-byte 5 to the single digit 0x5. Groups are counted from the right and leave
    // the sign alone, as in -1'234'567.
    const TextCase cases[] = {
        {byte, 16, false, false, 0, "0xff"},
        {byte, 10, false, false, 0, "-1"},
        {byte, 10, true, false, 0, "255"},
        {byte, 8, false, false, 0, "0377"},
        {byte, 2, false, false, 0, "0b11111111"},
        {ExpressionValue::makeSigned(5, 4, 3), 16, false, false, 0, "0x5"},
        {ExpressionValue::makeSigned(-1, 4), 2, false, false, 0, "0b11111111111111111111111111111111"},
        {ExpressionValue::makeUnsigned(1, 2), 8, false, false, 0, "0000001"},
        {ExpressionValue::makeUnsigned(0x1234, 2), 16, false, false, 0, "0x1234"},
        {ExpressionValue::makeUnsigned(0xABCDEF, 4), 16, false, false, 2, "0x00'ab'cd'ef"},
        {ExpressionValue::makeSigned(1234567, 4), 10, false, false, 3, "1'234'567"},
        {ExpressionValue::makeSigned(-1234567, 8), 10, false, false, 3, "-1'234'567"},
        {ExpressionValue::makeUnsigned(UINT64_MAX, 8), 10, false, false, 0, "18446744073709551615"},
        {half, 16, false, false, 0, "0x3ff8000000000000"},
        {ExpressionValue::makeFloating(4, 1.5), 16, false, false, 0, "0x3fc00000"},
        {half, 10, false, false, 0, "1.5"},
        {ExpressionValue::makeFloating(8, std::numeric_limits<double>::infinity()), 10, false, false, 0, "Inf"},
        {ExpressionValue::makeFloating(8, -std::numeric_limits<double>::infinity()), 10, false, false, 0, "-Inf"},
        {ExpressionValue::makeFloating(8, std::nan("")), 10, false, false, 0, "NaN"},
        {ExpressionValue::makeSigned(65, 1), 0, false, true, 0, "A"},
        {ExpressionValue::makeSigned(10, 1), 0, false, true, 0, "\\u000a"},
        {ExpressionValue(true), 16, false, false, 0, "true"},
        {ExpressionValue(false), 2, false, false, 0, "false"},
        {ExpressionValue::makeString("s", 1, 0), 16, false, false, 0, "s"},
        {ExpressionValue(), 10, false, false, 0, ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(c.value.toString(c.radix, c.unsignedDecimal, c.asCharacter, QString(), c.groupSize).toStdString(),
                  c.expected)
            << c.expected;
    EXPECT_EQ(half.toString(10, false, false, "%.3f"), "1.500");
    // The literal is split before the C because a hex escape takes in as many hex digits as
    // follow, and C is one.
    EXPECT_EQ(half.toString(10, false, false, QString::fromUtf8("%.1f \xc2\xb0" "C")), QString::fromUtf8("1.5 \xc2\xb0" "C"))
        << "the text around the conversion keeps its characters";
    EXPECT_EQ(half.toString(10, false, false, "%s"), "1.5") << "the formatting's default";
}

TEST(ExpressionValue, TypeNamesAndEquality)
{
    EXPECT_EQ(ExpressionValue().typeName(), "unknown");
    EXPECT_EQ(ExpressionValue::makeSigned(1, 1).typeName(), "char");
    EXPECT_EQ(ExpressionValue::makeSigned(1, 1).typeName(true), "byte");
    EXPECT_EQ(ExpressionValue::makeUnsigned(1, 8).typeName(), "unsigned long long");
    EXPECT_EQ(ExpressionValue::makeSigned(1, 3).typeName(), "unknown");
    EXPECT_EQ(ExpressionValue::makeFloating(4, 1).typeName(), "float");
    EXPECT_EQ(ExpressionValue(true).typeName(), "boolean");

    EXPECT_NE(ExpressionValue::makeSigned(1, 4), ExpressionValue::makeSigned(1, 8));
    EXPECT_NE(ExpressionValue::makeSigned(1, 4), ExpressionValue::makeUnsigned(1, 4));
    // The third argument affects how a value is printed but is left out of the comparison.
    EXPECT_EQ(ExpressionValue::makeSigned(1, 4, 3), ExpressionValue::makeSigned(1, 4, 0));
    EXPECT_EQ(ExpressionValue::makeBool(2), ExpressionValue::makeBool(2));
    // NaN differs from itself, so floating values have to be compared as numbers; comparing stored
    // bits would call these two equal.
    EXPECT_NE(ExpressionValue::makeFloating(8, std::nan("")), ExpressionValue::makeFloating(8, std::nan("")));
    EXPECT_EQ(ExpressionValue(), ExpressionValue());
}

TEST(ExpressionValue, KindChangesAndText)
{
    // 0x3f800000 is 1.0 as a 4-byte float. Changing the kind keeps those bits and reads them as a
    // float, so the result is 1.0 and not the integer converted to floating point.
    ExpressionValue single = ExpressionValue::makeUnsigned(0x3f800000, 4);
    single.setKind(ExpressionValue::Floating);
    EXPECT_EQ(single.floatingValue(), 1.0);
    ExpressionValue wide = ExpressionValue::makeUnsigned(0x3ff0000000000000, 8);
    wide.setKind(ExpressionValue::Floating);
    EXPECT_EQ(wide.floatingValue(), 1.0) << "8 bytes are only relabelled";

    // The zero ends the text, so the 98 after it does not appear, yet byteSize still reports all 5
    // bytes. 9 becomes \t, and 200, which has no short escape, becomes octal: 3 * 64 + 1 * 8 + 0
    // gives \310.
    const unsigned char bytes[] = {97, 9, 200, 0, 98};
    const ExpressionValue text = ExpressionValue::makeStringFromBytes(bytes, 5, true, true);
    EXPECT_EQ(text.text(), "\"a\\t\\310\"");
    EXPECT_EQ(text.byteSize(), 5);
    EXPECT_EQ(ExpressionValue::makeStringFromBytes(bytes, 0, false, true).text(), "\"\"");
    // Quotes and backslashes are escaped as C does, so the text reads back as the same four bytes.
    const unsigned char special[] = {'"', 172, '\\', 234};
    EXPECT_EQ(ExpressionValue::makeStringFromBytes(special, 4, true, true).text(), R"("\"\254\\\352")");
    // And back: the same bytes, for every escape the text can hold; an unquoted text stays.
    const unsigned char all[] = {'"', 172, '\\', 234, 7, 8, 9, 10, 11, 12, 13, 1, 'z', '7'};
    const QString quoted = ExpressionValue::makeStringFromBytes(all, sizeof all, true, true).text();
    EXPECT_EQ(ExpressionValue::unquotedText(quoted), QString::fromLatin1(reinterpret_cast<const char *>(all), sizeof all));
    EXPECT_EQ(ExpressionValue::unquotedText("\"\""), "");
    EXPECT_EQ(ExpressionValue::unquotedText("Restricted Memory Address 0x0"), "Restricted Memory Address 0x0");

    // The first argument supplies the kind and size and the text supplies the new value, so 0x10
    // becomes an unsigned 2-byte 16.
    const ExpressionValue fromHex = ExpressionValue::fromText(ExpressionValue::makeUnsigned(0, 2), "0x10");
    EXPECT_EQ(fromHex, ExpressionValue::makeUnsigned(16, 2));
    EXPECT_EQ(ExpressionValue::fromText(ExpressionValue::makeSigned(0, 4), "1'000").toSigned(), 1000);
    EXPECT_EQ(ExpressionValue::fromText(ExpressionValue::makeFloating(8, 0), "2.5").floatingValue(), 2.5);
    EXPECT_EQ(ExpressionValue::fromText(ExpressionValue(false), "true").boolValue(), 1);
    EXPECT_EQ(ExpressionValue::fromText(ExpressionValue(true), "yes").boolValue(), 0);

    EXPECT_EQ(ExpressionValue::makeSigned(-5, 4).absolute().toSigned(), 5);
    // INT64_MIN has no positive counterpart in 64 bits, so it comes back unchanged.
    EXPECT_EQ(ExpressionValue::makeSigned(INT64_MIN, 8).absolute().toSigned(), INT64_MIN);
    EXPECT_EQ(ExpressionValue::makeFloating(8, -2.5).absolute().floatingValue(), 2.5);
    EXPECT_EQ(ExpressionValue(true).absolute().kind(), ExpressionValue::Signed);
    EXPECT_THROW(ExpressionValue::makeString("x", 1, 0).absolute(), ParserException);
}

// An entity that counts its own lifetime.
class CountedMarker : public MarkerType
{
public:
    explicit CountedMarker(int &alive) : alive(alive) { ++alive; }
    ~CountedMarker() override { --alive; }
    QString toString(int32_t offset) override { return QString::number(offset); }
    ExpressionValue value() override { return ExpressionValue::makeSigned(7, 4); }
    bool equals(MarkerType *other) override { return other == this; }
    bool lessThan(MarkerType *) override { return false; }
    void setLocation(const QString &) override {}
    int &alive;
};

TEST(ExpressionValue, MarkerValuesKeepTheirEntityAlive)
{
    // Declared before kept, so it is destroyed after it; the marker's destructor still writes to
    // it.
    int alive = 0;
    ExpressionValue kept;
    {
        auto marker = std::make_shared<CountedMarker>(alive);
        ExpressionValue value(marker);
        // Copying the value copies its share of the marker, so at the end of the block kept is the
        // last owner.
        kept = value;
        EXPECT_EQ(value, kept);
        EXPECT_EQ(kept.toString(), "0");
    }
    // The parser dropped its reference (as on a frame change); the value still works.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept.markerObject()->value().toSigned(), 7);
    kept = ExpressionValue();
    EXPECT_EQ(alive, 0);
}

} // namespace
