#include "FloatFormatValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Argument = FloatFormatValidator::Argument;
} // namespace

TEST(FloatFormatValidator, TakesOneFloatingConversionAndOnlyPercentSignsBesideIt)
{
    const std::string longText = std::string(1000, 'x');
    const std::string longWidth = "%" + std::string(998, '9') + "g";
    const std::string longLiteral = "value " + std::string(990, '.') + " %g";
    struct Case {
        std::string format;
        bool valid;
    } const cases[] = {
        // What the format editor writes, and what printf takes for one double.
        {"%.6g", true}, {"%.3g", true}, {"%.12e", true}, {"%.1f", true}, {"%g", true}, {"%10.4f", true},
        {"%-+ #0.3E", true}, {"%F", true}, {"%G", true}, {"%a", true}, {"%A", true}, {"%.f", true},
        {"%999.999g", true}, {"%%%g", true}, {"%g %%", true}, {"x = %g s", true},
        // Another argument, or one written through.
        {"%s", false}, {"%d %d", false}, {"%n", false}, {"%g%n", false}, {"%g%g", false}, {"%*g", false},
        {"%.*g", false}, {"%1$g", false}, {"%c", false}, {"%p", false}, {"%x", false},
        // Lengths other than a long double's, and a long double's with a double.
        {"%lf", false}, {"%hg", false}, {"%Lg", false},
        // No conversion, or one cut off.
        {"", false}, {"abc", false}, {"%%", false}, {"%", false}, {"%g%", false}, {"%.", false}, {"%10", false},
        // Numbers past three digits, the flags printf does not know, and texts of a thousand characters.
        {"%1000g", false}, {"%.1000f", false}, {"%'g", false}, {longText, false}, {longWidth, false},
        {longLiteral, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatFormatValidator::isValid(c.format.c_str()), c.valid) << '"' << c.format.substr(0, 40) << '"';
    EXPECT_FALSE(FloatFormatValidator::isValid(nullptr));
}

TEST(FloatFormatValidator, TakesTheLongDoubleLengthExactlyForALongDouble)
{
    EXPECT_TRUE(FloatFormatValidator::isValid("%Lg", Argument::LongDouble));
    EXPECT_TRUE(FloatFormatValidator::isValid("%-10.3LE %%", Argument::LongDouble));
    EXPECT_FALSE(FloatFormatValidator::isValid("%g", Argument::LongDouble)) << "printf would read a double";
    EXPECT_FALSE(FloatFormatValidator::isValid("%Lg", Argument::Double));
    EXPECT_FALSE(FloatFormatValidator::isValid("%LLg", Argument::LongDouble));
    EXPECT_FALSE(FloatFormatValidator::isValid("%Ls", Argument::LongDouble));
}
