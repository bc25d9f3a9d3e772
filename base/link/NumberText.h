#pragma once
// Number text of the expression language: integer literals typed by the user, digit texts in any
// radix with digit groups, floating text, and doubles to and from 128-bit floating values.
#include <cstdint>
#include <cstring>
#include <string>

// Leading blanks, an optional sign, a "0x"/"0X", "0b"/"0B" or leading-zero base prefix, "'" digit
// separators; reading stops at the end or at a "u"/"l" suffix. Digits are not checked against the
// base, so text that is not a number gives whatever the digits add up to.
int64_t parseIntegerText(const char *text);
uint64_t parseUnsignedIntegerText(const char *text);
// The C library's strtod without an end pointer.
double textToDouble(const char *text);

// Lower-case digits, at least one, padded with "0" to `minimumDigits`, with a "'" between groups of
// `groupSize` digits counted from the right (0: no groups).
std::string formatUnsignedDigits(uint64_t value, int radix, int minimumDigits, int groupSize);
// As above, with "-" before the digits of a negative value's magnitude.
std::string formatSignedDigits(int64_t value, int radix, int minimumDigits, int groupSize);
// "NaN", "Inf", "-Inf", or the value through the printf format, or through "%g" when the format is
// not one of a single floating conversion (FloatFormatValidator).
std::string formatDouble(const char *format, double value);

// The value with every bit above `bitIndex` set when that bit is set.
uint64_t signExtend(int bitIndex, uint64_t value);

// IEEE binary128 held as two 64-bit halves; the fraction is cut, not rounded.
double quadToDouble(uint64_t low, uint64_t high);
void doubleToQuad(double value, uint64_t &low, uint64_t &high);

// The IEEE bit patterns of doubles and singles, and back.
template <typename To, typename From>
inline To sameSizeBits(From value)
{
    static_assert(sizeof(To) == sizeof(From), "a bit pattern is copied whole");
    To bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline uint64_t doubleBits(double value)
{
    return sameSizeBits<uint64_t>(value);
}

inline double doubleFromBits(uint64_t bits)
{
    return sameSizeBits<double>(bits);
}

inline uint32_t singleBits(float value)
{
    return sameSizeBits<uint32_t>(value);
}

inline float singleFromBits(uint32_t bits)
{
    return sameSizeBits<float>(bits);
}
