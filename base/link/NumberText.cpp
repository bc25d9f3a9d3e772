#include "NumberText.h"

#include <base/core/FloatFormatValidator.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename T>
T accumulateIntegerText(const char *text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    T base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    } else if (text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        // Both cases of the prefix mean binary: "0B1" reading as octal would show another number.
        base = 2;
        text += 2;
    } else if (text[0] == '0') {
        base = 8;
        ++text;
    }
    T value = 0;
    for (; *text && !std::strchr("uUlL", *text); ++text) {
        const unsigned char c = static_cast<unsigned char>(*text);
        if (c == '\'')
            continue;
        T digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 10;
        else
            digit = T(c) - 55;
        // Unsigned arithmetic: text beyond 64 bits wraps instead of overflowing.
        value = T(uint64_t(value) * uint64_t(base) + uint64_t(digit));
    }
    return negative ? T(0 - uint64_t(value)) : value;
}

const char digitCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
const int digitBufferSize = 130;

// Writes the digits right to left into the end of `buffer`; gives the first character.
char *writeDigits(char *end, char *limit, uint64_t value, int radix, int minimumDigits, int groupSize)
{
    if (radix < 2 || radix > 36)
        radix = 10;
    char *p = end;
    *p = '\0';
    int digits = 0;
    auto put = [&](char c) {
        if (groupSize > 0 && digits > 0 && digits % groupSize == 0 && p > limit)
            *--p = '\'';
        if (p > limit)
            *--p = c;
        ++digits;
    };
    do {
        put(digitCharacters[value % unsigned(radix)]);
        value /= unsigned(radix);
    } while (value != 0);
    while (digits < minimumDigits && p > limit)
        put('0');
    return p;
}

} // namespace

int64_t parseIntegerText(const char *text)
{
    return accumulateIntegerText<int64_t>(text);
}

uint64_t parseUnsignedIntegerText(const char *text)
{
    return accumulateIntegerText<uint64_t>(text);
}

double textToDouble(const char *text)
{
    return std::strtod(text, nullptr);
}

std::string formatUnsignedDigits(uint64_t value, int radix, int minimumDigits, int groupSize)
{
    char buffer[digitBufferSize];
    return writeDigits(buffer + digitBufferSize - 1, buffer, value, radix, minimumDigits, groupSize);
}

std::string formatSignedDigits(int64_t value, int radix, int minimumDigits, int groupSize)
{
    char buffer[digitBufferSize];
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    char *p = writeDigits(buffer + digitBufferSize - 1, buffer + 1, magnitude, radix, minimumDigits, groupSize);
    if (value < 0)
        *--p = '-';
    return p;
}

std::string formatDouble(const char *format, double value)
{
    char buffer[512];
    if (std::isnan(value))
        return "NaN";
    if (std::fabs(value) > 1.7976931348623157e308)
        return value < 0 ? "-Inf" : "Inf";
    // The format may come from a settings file: one that would read another argument prints as "%g".
    std::snprintf(buffer, sizeof buffer, FloatFormatValidator::isValid(format) ? format : "%g", value);
    return buffer;
}

uint64_t signExtend(int bitIndex, uint64_t value)
{
    if (bitIndex < 0 || bitIndex >= 63)
        return value;
    const uint64_t sign = uint64_t(1) << bitIndex;
    return (value & sign) ? value | ~(sign - 1) | sign : value;
}

double quadToDouble(uint64_t low, uint64_t high)
{
    const uint64_t sign = high & 0x8000000000000000ull;
    const int quadExponent = int((high >> 48) & 0x7FFF);
    const int e = quadExponent - 15360;
    const uint64_t fraction = ((high & 0xFFFFFFFFFFFFull) << 4) | (low >> 60);
    if (e <= 0)
        return doubleFromBits(sign);
    if (quadExponent == 0x7FFF) {
        // A NaN stays a NaN even when its set fraction bits are among those dropped.
        const bool nan = (high & 0xFFFFFFFFFFFFull) != 0 || low != 0;
        return doubleFromBits(sign | (uint64_t(2047) << 52) | (nan && !fraction ? 1ull << 51 : fraction));
    }
    // A finite value of exponent 2047 or more is beyond every double: it overflows to infinity
    // rather than taking the NaN encoding.
    if (e > 2047 - 1)
        return doubleFromBits(sign | (uint64_t(2047) << 52));
    return doubleFromBits(sign | (uint64_t(e) << 52) | fraction);
}

void doubleToQuad(double value, uint64_t &low, uint64_t &high)
{
    const uint64_t bits = doubleBits(value);
    const uint64_t sign = bits & 0x8000000000000000ull;
    const int e = int((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    if (e == 0) {
        low = 0;
        high = sign;
        return;
    }
    const uint64_t quadExponent = e == 2047 ? 32767 : uint64_t(e) + 15360;
    high = sign | (quadExponent << 48) | (fraction >> 4);
    low = (fraction & 0xF) << 60;
}
