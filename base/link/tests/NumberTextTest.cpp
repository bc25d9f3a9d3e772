#include "NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(NumberText, IntegerTextOfEveryBase)
{
    const struct {
        const char *text;
        int64_t value;
    } cases[] = {
        {"0x1F", 31}, {"0X1f", 31}, {"0b101", 5}, {"0B1", 1}, {"017", 15}, {"1'000'000", 1000000},
        {"-12UL", -12}, {"  42", 42}, {"+7", 7}, {"", 0}, {"   ", 0}, {"0", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseIntegerText(c.text), c.value) << c.text;
    EXPECT_EQ(parseUnsignedIntegerText("0xFFFFFFFFFFFFFFFF"), UINT64_MAX);
    EXPECT_EQ(parseUnsignedIntegerText("-1"), UINT64_MAX);
    EXPECT_EQ(parseIntegerText(nullptr), 0);
}

TEST(NumberText, DigitsWithGroups)
{
    EXPECT_EQ(formatUnsignedDigits(1234567, 10, 0, 3), "1'234'567");
    // Each result is the caller's own: a later call does not change an earlier one.
    const std::string first = formatUnsignedDigits(1, 10, 0, 0), second = formatUnsignedDigits(2, 10, 0, 0);
    EXPECT_EQ(first + second, "12");
    EXPECT_EQ(formatUnsignedDigits(5, 10, 4, 2), "00'05");
    EXPECT_EQ(formatUnsignedDigits(123456, 10, 2, 3), "123'456");
    EXPECT_EQ(formatUnsignedDigits(0, 16, 0, 0), "0");
    EXPECT_EQ(formatUnsignedDigits(UINT64_MAX, 2, 0, 0), std::string(64, '1'));
    EXPECT_EQ(formatUnsignedDigits(35, 36, 0, 0), "z");
    EXPECT_EQ(formatSignedDigits(-255, 16, 4, 0), "-00ff");
    EXPECT_EQ(formatSignedDigits(INT64_MIN, 10, 0, 0), "-9223372036854775808");
    EXPECT_EQ(formatSignedDigits(0, 10, 0, 3), "0");
}

TEST(NumberText, FloatingTextAndQuadConversions)
{
    EXPECT_EQ(formatDouble("%g", std::numeric_limits<double>::infinity()), "Inf");
    EXPECT_EQ(formatDouble("%g", -std::numeric_limits<double>::infinity()), "-Inf");
    EXPECT_EQ(formatDouble("%g", std::nan("")), "NaN");
    EXPECT_EQ(formatDouble("%.2f", 2.5), "2.50");
    // A format that would read another argument, or write through one, prints as "%g".
    for (const char *format : {"%s", "%d %d", "%n", "%g%s", "%*g", "%10000g", "", "abc"})
        EXPECT_EQ(formatDouble(format, 2.5), "2.5") << format;
    EXPECT_EQ(textToDouble("1e3"), 1000.0);
    EXPECT_EQ(signExtend(7, 0x80), 0xFFFFFFFFFFFFFF80ull);
    EXPECT_EQ(signExtend(7, 0x7F), 0x7Full);

    // -2^2000 is far beyond a double: negative infinity.
    const uint64_t high = 0x8000000000000000ull | (uint64_t(16383 + 2000) << 48);
    const double big = quadToDouble(0, high);
    EXPECT_TRUE(std::isinf(big) && big < 0);
    // The all-ones exponent: infinity for a zero fraction, NaN for any other, also one held
    // only in the low bits a double drops; 2^1024 and above overflow to infinity.
    const struct { uint64_t low, high; bool nan; } specials[] = {
        {0, 0x7FFF000000000000ull, false},
        {1, 0x7FFF000000000000ull, true},
        {0, 0xFFFF800000000000ull, true},
        {0, 0x43FF800000000000ull, false},
    };
    for (const auto &c : specials) {
        const double value = quadToDouble(c.low, c.high);
        EXPECT_EQ(std::isnan(value), c.nan) << std::hex << c.high << " " << c.low;
        EXPECT_EQ(std::isinf(value), !c.nan) << std::hex << c.high << " " << c.low;
    }
    for (double value : {1.0, -2.5, 3.141592653589793, 1e-300, 1e300, std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::max()}) {
        uint64_t lo, hi;
        doubleToQuad(value, lo, hi);
        EXPECT_EQ(quadToDouble(lo, hi), value) << value;
    }
    uint64_t lo, hi;
    doubleToQuad(1.0, lo, hi);
    EXPECT_EQ(hi, 0x3FFF000000000000ull) << "the binary128 form of 1";
    EXPECT_EQ(lo, 0u);
    doubleToQuad(std::numeric_limits<double>::denorm_min(), lo, hi);
    EXPECT_EQ(hi | lo, 0u) << "subnormals become zero";
}

} // namespace
