#include "TargetPrintf.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

void (*__user_format_extender)(int, FormatSink *, unsigned, int, int, FormatArguments *) = nullptr;

namespace {

const uint64_t kPowersOfTen[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};

// Exact for the small exponents that dominate; the same values the C library's pow gives.
double powerOfTen(int k)
{
    static const double exact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (k >= 0 && k <= 22)
        return exact[k];
    if (k < 0 && k >= -22)
        return 1.0 / exact[-k];
    return std::pow(10.0, k);
}

enum class Length { None, Char, Short, Long, LongLong };

struct Conversion
{
    unsigned flags = 0;
    int width = 0;
    int precision = -1; // none
    Length length = Length::None;
    char letter = 0;
};

void putText(FormatSink *sink, const char *text, int n)
{
    for (int i = 0; i < n; ++i)
        sink->put(text[i]);
}

// Digits of v in the given base, most significant first; returns their number (0 for a zero).
int unsignedDigits(uint64_t v, unsigned base, const char *alphabet, bool group, char *out)
{
    char reversed[96];
    int n = 0, inGroup = 0;
    while (v != 0) {
        if (group && inGroup == 3) {
            reversed[n++] = ',';
            inGroup = 0;
        }
        reversed[n++] = alphabet[v % base];
        v /= base;
        ++inGroup;
    }
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

uint64_t fetchInteger(const Conversion &c, FormatArguments *args, bool isSigned)
{
    switch (c.length) {
    case Length::LongLong:
        return args->nextLongLong(args);
    case Length::Long:
        return args->longIs64Bit ? args->nextLongLong(args) : args->nextLong(args);
    default:
        break;
    }
    const uint32_t word = uint32_t(args->nextInt(args));
    if (c.length == Length::Short)
        return isSigned ? uint64_t(int64_t(int16_t(word))) : uint16_t(word);
    if (c.length == Length::Char)
        return isSigned ? uint64_t(int64_t(int8_t(word))) : uint8_t(word);
    return isSigned ? uint64_t(int64_t(int32_t(word))) : word;
}

// Sign or prefix first, then the width's padding, then precision zeros and digits.
void emitPadded(FormatSink *sink, unsigned flags, int width, const char *prefix, int prefixLength,
                int zeros, const char *digits, int digitCount)
{
    const int rest = width - prefixLength - zeros - digitCount;
    putText(sink, prefix, prefixLength);
    writePadding(flags, rest, sink);
    writeRepeated('0', zeros, sink);
    putText(sink, digits, digitCount);
    if (flags & FormatLeft)
        writeRepeated(' ', rest, sink);
}

void formatInteger(FormatSink *sink, Conversion c, FormatArguments *args)
{
    const bool isSigned = c.letter == 'd' || c.letter == 'i';
    uint64_t value;
    if (c.letter == 'p') {
        value = args->longIs64Bit ? args->nextLongLong(args) : args->nextPointer(args);
        c.precision = 16;
    } else {
        value = fetchInteger(c, args, isSigned);
    }

    char prefix[2];
    int prefixLength = 0;
    if (isSigned) {
        if (int64_t(value) < 0) {
            prefix[prefixLength++] = '-';
            value = 0 - value;
        } else if (c.flags & FormatSign) {
            prefix[prefixLength++] = '+';
        } else if (c.flags & FormatBlank) {
            prefix[prefixLength++] = ' ';
        }
    }
    // C gives a zero no "0x"; octal's "#" is a leading zero digit, not a prefix (see below).
    const bool alternateOctal = (c.flags & FormatAlternate) && c.letter == 'o';
    if (c.flags & FormatAlternate) {
        if ((c.letter == 'x' || c.letter == 'X') && value != 0) {
            prefix[prefixLength++] = '0';
            prefix[prefixLength++] = c.letter;
        } else if (c.letter == 'p') {
            prefix[prefixLength++] = '#';
        }
    }

    if (c.precision >= 0)
        c.flags &= ~FormatZero;
    else
        c.precision = 1;

    unsigned base = 10;
    const char *alphabet = "0123456789abcdef";
    if (c.letter == 'o')
        base = 8;
    else if (c.letter == 'x' || c.letter == 'p')
        base = 16;
    else if (c.letter == 'X')
        base = 16, alphabet = "0123456789ABCDEF";
    const bool group = base == 10 && (c.flags & FormatGroup);

    char digits[96];
    const int digitCount = unsignedDigits(value, base, alphabet, group, digits);
    int zeros = std::max(0, c.precision - digitCount);
    if (alternateOctal && zeros == 0)
        zeros = 1;
    emitPadded(sink, c.flags, c.width, prefix, prefixLength, zeros, digits, digitCount);
}

void formatString(FormatSink *sink, const Conversion &c, FormatArguments *args)
{
    const char *text = args->nextString(args);
    if (!text)
        text = "(null)";
    int length;
    if (c.precision >= 0) {
        const void *end = std::memchr(text, 0, size_t(c.precision));
        length = end ? int(static_cast<const char *>(end) - text) : c.precision;
    } else {
        length = int(std::min(std::strlen(text), size_t(INT_MAX)));
    }
    emitPadded(sink, c.flags & ~FormatZero, c.width, nullptr, 0, 0, text, length);
}

void formatCount(FormatSink *sink, const Conversion &c, FormatArguments *args)
{
    if (c.length == Length::Char)
        return;
    if (c.length == Length::Long || c.length == Length::LongLong)
        args->storePrintedCountLong(args, sink->count);
    else
        args->storePrintedCount(args, sink->count);
}

void formatNonFinite(FormatSink *sink, const Conversion &c, bool negative, bool isNan, bool upper)
{
    char text[4];
    int n = 0;
    if (!isNan) {
        if (negative)
            text[n++] = '-';
        else if (c.flags & FormatSign)
            text[n++] = '+';
    }
    std::memcpy(text + n, isNan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"), 3);
    n += 3;
    emitPadded(sink, c.flags & ~FormatZero, c.width, nullptr, 0, 0, text, n);
}

// m / 10^x without forming a power of ten that underflows: below 1e-300 the powers lose
// precision as subnormals and reach zero at 1e-324, so m is first raised by an exact 1e22.
double scaleToExponent(double m, int x)
{
    if (x == 308)
        return m / 1e308;
    if (x < -300)
        return (m * 1e22) / powerOfTen(x + 22);
    return m / powerOfTen(x);
}

// m scaled to 1 <= s < 10 with its exponent x adjusted; infinite when the scale overflows.
double normalised(double m, int *x)
{
    double s = scaleToExponent(m, *x);
    if (m != 0 && !std::isinf(s)) {
        while (s >= 10) s /= 10, ++*x;
        while (s < 1) s *= 10, --*x;
    }
    return s;
}

// The exponent "%e" prints for m rounded to p significant digits: "%g" picks its style by it, so a
// value that rounds up to a power of ten (999999.5 with six digits) takes the style of 1e+06.
int roundedExponent(double m, int x, int p)
{
    double s = normalised(m, &x);
    s += 0.5 * powerOfTen(-(p - 1));
    return s >= 10 ? x + 1 : x;
}

int decimalExponent(double m)
{
    if (m == 0)
        return 0;
    int binary;
    std::frexp(m, &binary);
    int x = 3 * binary / 10;
    while (powerOfTen(x + 1) < m)
        ++x;
    while (powerOfTen(x) > m)
        --x;
    return x;
}

// Fraction digits beyond the sixteenth are printed as zeros.
void putFraction(FormatSink *sink, double fraction, int count)
{
    const int computed = std::min(count, 16);
    uint64_t digits = uint64_t(fraction * double(kPowersOfTen[computed]));
    digits = std::min(digits, kPowersOfTen[computed] - 1);
    for (int i = computed - 1; i >= 0; --i)
        sink->put(int('0' + (digits / kPowersOfTen[i]) % 10));
    writeRepeated('0', count - computed, sink);
}

void formatFloat(FormatSink *sink, const Conversion &c, double v)
{
    const bool upper = std::isupper(static_cast<unsigned char>(c.letter));
    const char style = char(std::tolower(static_cast<unsigned char>(c.letter)));
    const bool negative = std::signbit(v);
    if (!std::isfinite(v)) {
        formatNonFinite(sink, c, negative, std::isnan(v), upper);
        return;
    }
    int p = c.precision < 0 ? 6 : c.precision;
    if (style == 'g' && p == 0)
        p = 1;

    const double m = std::fabs(v);
    int x = decimalExponent(m);
    const int printed = style == 'g' ? roundedExponent(m, x, p) : x;
    const bool fixed = style == 'f' || (style == 'g' && printed >= -4 && printed < p);
    const bool alternate = c.flags & FormatAlternate;

    char integerDigits[32];
    int integerCount;
    int trailingZeros = 0;
    int fractionDigits;
    double fraction;
    if (fixed) {
        if (style == 'f') {
            fractionDigits = p;
        } else {
            fractionDigits = printed > 14 ? 0 : std::min(p - (printed + 1), 16);
            if (!alternate) {
                int k = fractionDigits;
                while (k >= 1 && std::fmod(std::floor(m * powerOfTen(k) + 0.5), 10.0) == 0)
                    --k;
                fractionDigits = k;
            }
        }
        const double unit = (-fractionDigits < x - 15) ? powerOfTen(x - 16)
                                                        : powerOfTen(-fractionDigits);
        const double rounded = m + 0.5 * unit;
        if (rounded < 1) {
            integerDigits[0] = '0';
            integerCount = 1;
            fraction = rounded;
        } else {
            const int exponent = rounded >= powerOfTen(x + 1) ? x + 1 : x;
            uint64_t whole;
            if (exponent > 16) {
                whole = uint64_t(rounded * powerOfTen(16 - exponent));
                trailingZeros = exponent - 16;
                fraction = 0;
            } else {
                whole = uint64_t(rounded);
                fraction = rounded - double(whole);
            }
            integerCount = unsignedDigits(whole, 10, "0123456789", false, integerDigits);
        }
    } else {
        double s = normalised(m, &x);
        if (std::isinf(s)) {
            formatNonFinite(sink, c, negative, false, upper);
            return;
        }
        const int k = style == 'e' ? p : p - 1;
        // With "^" the digits move before the point ahead of the rounding, so the last printed
        // digit is the rounded one (12346 prints 12.35e+03 with "%^.2e", not 12.39e+03).
        const bool engineering = c.flags & FormatEngineering;
        if (engineering) {
            const int r = x % 3;
            if (r == 1 || r == -2)
                x -= 1, s *= 10;
            else if (r == 2 || r == -1)
                x -= 2, s *= 100;
        }
        s += 0.5 * powerOfTen(-k);
        if (engineering && s >= 1000)
            s /= 1000, x += 3;
        else if (!engineering && s >= 10)
            s /= 10, ++x;
        fractionDigits = k;
        if (style == 'g' && !alternate) {
            int kept = std::min(fractionDigits, 15);
            uint64_t digits = uint64_t(s * double(kPowersOfTen[kept]));
            while (kept > 0 && digits % 10 == 0)
                digits /= 10, --kept;
            fractionDigits = kept;
        }
        const uint64_t whole = uint64_t(s);
        fraction = s - double(whole);
        integerCount = std::max(1, unsignedDigits(whole, 10, "0123456789", false, integerDigits));
        if (whole == 0)
            integerDigits[0] = '0';
    }

    char sign = 0;
    if (negative)
        sign = '-';
    else if (c.flags & FormatSign)
        sign = '+';
    else if (c.flags & FormatBlank)
        sign = ' ';
    const int magnitude = std::abs(x);
    const int exponentLength = fixed ? 0 : 2 + (magnitude > 99 ? 3 : 2);
    const bool point = fractionDigits > 0 || alternate;
    const int total = (sign ? 1 : 0) + integerCount + trailingZeros + (point ? 1 : 0) + fractionDigits
                      + exponentLength;
    const int pad = std::max(0, c.width - total);

    // Unlike integers, blank padding goes before the sign.
    if (!(c.flags & (FormatLeft | FormatZero)))
        writeRepeated(' ', pad, sink);
    if (sign)
        sink->put(sign);
    if (!(c.flags & FormatLeft) && (c.flags & FormatZero))
        writeRepeated('0', pad, sink);
    putText(sink, integerDigits, integerCount);
    writeRepeated('0', trailingZeros, sink);
    if (point)
        sink->put('.');
    putFraction(sink, fraction, fractionDigits);
    if (!fixed) {
        sink->put(upper ? 'E' : 'e');
        sink->put(x < 0 ? '-' : '+');
        if (magnitude > 99)
            sink->put('0' + magnitude / 100);
        sink->put('0' + magnitude / 10 % 10);
        sink->put('0' + magnitude % 10);
    }
    if (c.flags & FormatLeft)
        writeRepeated(' ', pad, sink);
}

int parseNumber(const char *&f)
{
    long long n = 0;
    while (std::isdigit(static_cast<unsigned char>(*f))) {
        n = std::min<long long>(n * 10 + (*f - '0'), INT_MAX);
        ++f;
    }
    return int(n);
}

unsigned flagOf(char ch)
{
    switch (ch) {
    case '-': return FormatLeft;
    case '+': return FormatSign;
    case ' ': return FormatBlank;
    case '#': return FormatAlternate;
    case '0': return FormatZero;
    case '\'': return FormatGroup;
    case '^': return FormatEngineering;
    default: return 0;
    }
}

// Parses one specification after "%"; false when the format ends inside it.
bool parseConversion(const char *&f, Conversion &c, FormatArguments *args)
{
    while (unsigned flag = flagOf(*f)) {
        c.flags |= flag;
        ++f;
    }
    if (*f == '*') {
        ++f;
        const int width = int32_t(args->nextInt(args));
        if (width < 0) {
            c.flags |= FormatLeft;
            c.width = width == INT_MIN ? INT_MAX : -width;
        } else {
            c.width = width;
        }
    } else {
        c.width = parseNumber(f);
    }
    if (*f == '.') {
        ++f;
        if (*f == '*') {
            ++f;
            const int precision = int32_t(args->nextInt(args));
            c.precision = precision < 0 ? -1 : precision;
        } else {
            c.precision = parseNumber(f);
        }
    }
    for (;;) {
        if (*f == 'h') {
            c.length = (f[1] == 'h') ? (++f, Length::Char) : Length::Short;
        } else if (*f == 'l') {
            c.length = (f[1] == 'l') ? (++f, Length::LongLong) : Length::Long;
        } else if (*f == 'L' || *f == 'j') {
            c.length = Length::LongLong;
        } else if (*f != 't' && *f != 'z') {
            break;
        }
        ++f;
    }
    if (!*f)
        return false;
    c.letter = *f++;
    return true;
}

} // namespace

size_t formatTargetOutput(FormatSink *sink, const char *format, FormatArguments *arguments)
{
    const char *f = format;
    while (*f) {
        if (*f != '%') {
            sink->put(*f++);
            continue;
        }
        ++f;
        Conversion c;
        if (!parseConversion(f, c, arguments))
            return 0xFFFFFFFF;
        switch (c.letter) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'p':
            formatInteger(sink, c, arguments);
            break;
        case 'c': {
            const char ch = char(arguments->nextInt(arguments));
            emitPadded(sink, c.flags, c.width, nullptr, 0, 0, &ch, 1);
            break;
        }
        case 's':
            formatString(sink, c, arguments);
            break;
        case 'n':
            formatCount(sink, c, arguments);
            break;
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G':
            formatFloat(sink, c, arguments->nextDouble(arguments));
            break;
        case '%':
            sink->put('%');
            break;
        default:
            if (__user_format_extender)
                __user_format_extender(c.letter, sink, c.flags, c.width, c.precision, arguments);
            break;
        }
    }
    if (sink->buffer && sink->count < sink->capacity)
        sink->buffer[sink->count] = 0;
    return sink->count;
}
