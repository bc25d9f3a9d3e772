#include "TargetScanf.h"
#include "DigitValue.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// LongDouble is "L": a long for integers and counts, a long double for floating fields.
enum class Length { None, Char, Short, Long, LongLong, LongDouble };
enum class Field { Ok, Mismatch, End };

// Marks a character the field's width did not allow to be read.
const int kNotRead = -2;

bool isSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Counts what is consumed, for "%n".
class CountingInput
{
public:
    explicit CountingInput(ScanInput *input) : input(input) {}

    int get()
    {
        const int c = input->get();
        if (c != -1)
            ++consumed;
        return c;
    }
    void unget(int c)
    {
        if (c == kNotRead)
            return;
        input->unget(c);
        if (c != -1)
            --consumed;
    }
    int skipSpace()
    {
        int c;
        do
            c = get();
        while (isSpace(c));
        return c;
    }

    long long consumed = 0;

private:
    ScanInput *input;
};

// Reads the characters of one field, stopping at its width (0 is unlimited).
class FieldReader
{
public:
    FieldReader(CountingInput &in, long width) : in(in), width(width) {}
    int next()
    {
        if (width && used >= width)
            return kNotRead;
        ++used;
        return in.get();
    }
    // Skips white space and an optional sign; false when the input ends first.
    bool startNumber(bool &negative, int &c)
    {
        c = in.skipSpace();
        if (c == -1)
            return false;
        used = 1;
        negative = c == '-';
        if (c == '+' || c == '-')
            c = next();
        return true;
    }

private:
    CountingInput &in;
    long width;
    long used = 0;
};

Field scanInteger(CountingInput &in, int base, long width, int64_t &value)
{
    FieldReader field(in, width);
    bool negative;
    int c;
    if (!field.startNumber(negative, c))
        return Field::End;
    bool haveDigit = false;
    if ((base == 0 || base == 16) && c == '0') {
        const int after = field.next();
        if (after == 'x' || after == 'X') {
            base = 16;
            c = field.next();
            if (unsigned(digitValue(c)) >= 16) {
                in.unget(c);
                return Field::Mismatch;
            }
        } else {
            if (base == 0)
                base = 8;
            haveDigit = true;
            c = after;
        }
    }
    if (base == 0)
        base = 10;
    uint64_t v = 0;
    while (unsigned(digitValue(c)) < unsigned(base)) {
        v = v * unsigned(base) + unsigned(digitValue(c));
        haveDigit = true;
        c = field.next();
    }
    in.unget(c);
    if (!haveDigit)
        return Field::Mismatch;
    value = int64_t(negative ? 0 - v : v);
    return Field::Ok;
}

// Significant digits kept for the conversion: the nearest double of any decimal text is decided
// within its first 768 significant digits, so later ones only move the point or, when not all
// zero, tip a tie, for which one more nonzero digit stands in.
constexpr int kKeptDigits = 800;

// The field goes to the C library's conversion in the "C" locale, which rounds every decimal
// text to the nearest double; summing digits and scaling by a power of ten would not. Its digits
// are gathered on the stack, leading zeros left out, as an integer and a power of ten.
Field scanFloat(CountingInput &in, long width, double &value)
{
    FieldReader field(in, width);
    bool negative;
    int c;
    if (!field.startNumber(negative, c))
        return Field::End;
    char text[kKeptDigits + 32];
    int kept = 0;
    long long scale = 0; // the power of ten of the last kept digit
    bool point = false, haveDigit = false, droppedNonZero = false;
    for (;; c = field.next()) {
        if (isDigit(c)) {
            haveDigit = true;
            if (kept == 0 && c == '0') {
                scale -= point ? 1 : 0;
            } else if (kept < kKeptDigits) {
                text[kept++] = char(c);
                scale -= point ? 1 : 0;
            } else {
                scale += point ? 0 : 1;
                droppedNonZero = droppedNonZero || c != '0';
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (haveDigit && (c == 'e' || c == 'E')) {
        c = field.next();
        bool negativeExponent = false;
        if (c == '+' || c == '-') {
            negativeExponent = c == '-';
            c = field.next();
        }
        for (; isDigit(c); c = field.next())
            if (exponent <= 1000000)
                exponent = exponent * 10 + (c - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    in.unget(c);
    if (!haveDigit)
        return Field::Mismatch;
    if (droppedNonZero) {
        text[kept++] = '1';
        --scale;
    }
    if (kept == 0)
        text[kept++] = '0';
    // Far beyond the range of a double either way, and still within a long.
    const long long power = std::max(-100000000LL, std::min(100000000LL, exponent + scale));
    std::snprintf(text + kept, sizeof text - size_t(kept), "e%lld", power);
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const int savedErrno = errno;
    const double v = strtod_l(text, nullptr, cLocale);
    // Only an overflow is reported, as the target's own core does; an underflow is not.
    errno = std::fabs(v) > DBL_MAX ? ERANGE : savedErrno;
    value = negative ? -v : v;
    return Field::Ok;
}

void storeInteger(FormatArguments *a, Length length, int64_t value)
{
    const uint64_t address = a->nextPointer(a);
    switch (length) {
    case Length::Char: a->storeChar(a, address, value); break;
    case Length::Short: a->storeShort(a, address, value); break;
    case Length::Long: case Length::LongDouble: a->storeLong(a, address, value); break;
    case Length::LongLong: a->storeLongLong(a, address, value); break;
    case Length::None: a->storeInt(a, address, value); break;
    }
}

void storeFloating(FormatArguments *a, Length length, double value)
{
    const uint64_t address = a->nextPointer(a);
    if (length == Length::Long) {
        a->storeDouble(a, address, value);
    } else if (length == Length::LongDouble || length == Length::LongLong) {
        a->storeLongDouble(a, address, value);
    } else {
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
            errno = ERANGE;
        a->storeFloat(a, address, double(float(value)));
    }
}

void storeCount(FormatArguments *a, Length length, long long count)
{
    const uint64_t address = a->nextPointer(a);
    switch (length) {
    case Length::Char: a->storeText(a, address, uint8_t(count)); break;
    case Length::Short: a->storeScannedCountShort(a, address, count); break;
    case Length::None: a->storeScannedCount(a, address, count); break;
    case Length::Long: case Length::LongDouble: a->storeScannedCountLong(a, address, count); break;
    case Length::LongLong: a->storeScannedCountLongLong(a, address, count); break;
    }
}

Length parseLength(const char *&f)
{
    if (f[0] == 'h' && f[1] == 'h')
        return f += 2, Length::Char;
    if (f[0] == 'l' && f[1] == 'l')
        return f += 2, Length::LongLong;
    switch (*f) {
    case 'h': return ++f, Length::Short;
    case 'l': return ++f, Length::Long;
    case 'L': return ++f, Length::LongDouble;
    default: return Length::None;
    }
}

int integerBase(char conversion)
{
    switch (conversion) {
    case 'd': case 'u': return 10;
    case 'i': return 0;
    case 'o': return 8;
    case 'x': case 'X': case 'p': return 16;
    default: return -1;
    }
}

class Scanner
{
public:
    Scanner(ScanInput *input, FormatArguments *args) : in(input), args(args) {}

    int run(const char *f)
    {
        while (*f) {
            if (isSpace(static_cast<unsigned char>(*f))) {
                while (isSpace(static_cast<unsigned char>(*f)))
                    ++f;
                in.unget(in.skipSpace());
                continue;
            }
            if (*f != '%') {
                const int c = in.get();
                if (c != static_cast<signed char>(*f))
                    return stop(c);
                ++f;
                continue;
            }
            ++f;
            if (!conversion(f))
                return result();
        }
        return result();
    }

private:
    int result() const { return (ended && assigned == 0) ? -1 : assigned; }

    // A mismatch pushes the character back; the end of input is remembered for the result.
    int stop(int c)
    {
        if (c == -1)
            ended = true;
        else
            in.unget(c);
        return result();
    }

    bool conversion(const char *&f)
    {
        const bool suppress = *f == '*';
        if (suppress)
            ++f;
        long width = 0;
        while (isDigit(*f)) {
            width = width < 100000000 ? width * 10 + (*f - '0') : width;
            ++f;
        }
        const Length length = parseLength(f);
        const char letter = *f;
        if (!letter)
            return false;
        ++f;

        if (letter == '%') {
            const int c = in.get();
            if (c != '%') {
                stop(c);
                return false;
            }
            return true;
        }
        if (const int base = integerBase(letter); base >= 0) {
            int64_t value;
            if (!fieldOk(scanInteger(in, base, width, value)))
                return false;
            if (!suppress) {
                storeInteger(args, letter == 'p' ? Length::None : length, value);
                ++assigned;
            }
            return true;
        }
        switch (letter) {
        case 'e': case 'f': case 'g': case 'E': case 'G': {
            double value;
            if (!fieldOk(scanFloat(in, width, value)))
                return false;
            if (!suppress) {
                storeFloating(args, length, value);
                ++assigned;
            }
            return true;
        }
        case 'c':
            return characters(suppress, width ? width : 1);
        case 's':
            return word(suppress, width);
        case 'n':
            if (!suppress)
                storeCount(args, length, in.consumed);
            return true;
        default:
            return false;
        }
    }

    bool fieldOk(Field field)
    {
        if (field == Field::End)
            ended = true;
        return field == Field::Ok;
    }

    bool characters(bool suppress, long count)
    {
        uint64_t address = 0;
        for (long i = 0; i < count; ++i) {
            const int c = in.get();
            if (c == -1) {
                ended = true;
                return false;
            }
            if (!suppress) {
                if (i == 0)
                    address = args->nextPointer(args);
                args->storeText(args, address + uint64_t(i), uint8_t(c));
            }
        }
        if (!suppress)
            ++assigned;
        return true;
    }

    bool word(bool suppress, long width)
    {
        int c = in.skipSpace();
        if (c == -1) {
            ended = true;
            return false;
        }
        const uint64_t address = suppress ? 0 : args->nextPointer(args);
        long i = 0;
        for (;;) {
            if (!suppress)
                args->storeText(args, address + uint64_t(i), uint8_t(c));
            ++i;
            if (width && i >= width)
                break;
            c = in.get();
            if (c == -1 || isSpace(c)) {
                in.unget(c);
                break;
            }
        }
        if (!suppress) {
            args->storeText(args, address + uint64_t(i), 0);
            ++assigned;
        }
        return true;
    }

    CountingInput in;
    FormatArguments *args;
    int assigned = 0;
    bool ended = false;
};

} // namespace

int __vfscanf(ScanInput *input, const char *format, FormatArguments *arguments)
{
    return Scanner(input, arguments).run(format);
}
