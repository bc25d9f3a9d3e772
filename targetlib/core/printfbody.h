/* The body of one formatted-output core, included once per capability level. The includer
   defines:
     CORE_NAME            the core's name
     CORE_CHAR            character type of the format and the output (char or wchar_t)
     CORE_PUTC, CORE_PRE_PADDING, CORE_PRINT_PADDING, CORE_PRINT_WIDE_STRING, CORE_EXTENDER
                          the sink, padding, wide-string and extender services for that type
     CORE_INT64           1 when integers are 64-bit ("ll" and "j" accepted)
     CORE_LONG            1 when "l" and "L" are accepted
     CORE_WP              1 when flags '-' and '0', width and precision are accepted
     CORE_FLOAT           0 none, 1 single precision, 2 double precision
     CORE_WCHAR           1 when "%lc" and "%ls" take wide arguments
     CORE_WIDE_OUTPUT     1 when "%c" emits its argument whole rather than its low byte */
#include <math.h>
#include <stdint.h>
#include <string.h>

/* CORE_NAME walks the format, gathers flags, width, precision and length of each conversion, takes
   the argument from its copy of the argument list and hands it to the integer, floating or text
   helper. The helpers work out the lengths first, since padding may have to go out before the
   digits. Digits are produced least significant first into a local buffer and emitted backwards;
   zero produces no digits, and each caller supplies its own '0'. Characters are counted in
   context->charcount even when they no longer fit, and that count becomes the result. */
#define CORE_LOCAL(x) out_##x
/* Not every level uses every helper. */
#define CORE_HELPER static __attribute__((unused))
#ifndef CORE_WIDE_OUTPUT
#define CORE_WIDE_OUTPUT 0
#endif

#if CORE_INT64
/* Integer arguments are held unsigned in this type, and the conversion letter decides whether they
   are read as signed. */
typedef uint64_t core_uint;
typedef int64_t core_int;
#else
typedef uint32_t core_uint;
typedef int32_t core_int;
#endif

#if CORE_FLOAT == 2
#if !CORE_INT64
#error "double precision digits take the 64-bit integer digit loop"
#endif
typedef double core_real;
typedef uint64_t core_digits;
/* The most fraction digits computed from a value; further places are printed as zeros. 10^CORE_D
   has to fit core_digits: 10^16 in 64 bits here, 10^9 in 32 bits for single precision. */
#define CORE_D 16
#ifdef __OPTIMIZE_SIZE__
/* The same values, negative powers by division, without printf's own table. */
#define CORE_POW10(n) __ZVL_pow10(n)
#else
#define CORE_POW10(n) __ZVL_print_pow10(n)
#endif
#define CORE_FREXP frexp
#define CORE_ISINF __float64_isinf
#define CORE_ISNAN __float64_isnan
#define CORE_SIGNBIT __float64_signbit
#define CORE_MAX_EXPONENT 308
#define CORE_MAX_POWER 1e308
/* Below this exponent scale() raises the value by CORE_SUBNORMAL_FACTOR, which must stay 10 to the
   power CORE_SUBNORMAL_RAISE. */
#define CORE_SUBNORMAL_EXPONENT (-300)
#define CORE_SUBNORMAL_RAISE 22
#define CORE_SUBNORMAL_FACTOR 1e22
#elif CORE_FLOAT == 1
typedef float core_real;
typedef uint32_t core_digits;
#define CORE_D 9
#define CORE_POW10(n) __ZVL_pow10f(n)
#define CORE_FREXP frexpf
#define CORE_ISINF __float32_isinf
#define CORE_ISNAN __float32_isnan
#define CORE_SIGNBIT __float32_signbit
#define CORE_MAX_EXPONENT 38
#define CORE_MAX_POWER 1e38f
#define CORE_SUBNORMAL_EXPONENT (-30)
#define CORE_SUBNORMAL_RAISE 10
#define CORE_SUBNORMAL_FACTOR 1e10f
#endif

#ifndef CORE_SHARED_HELPERS
#define CORE_SHARED_HELPERS
#if CORE_FLOAT
/* 10^19 is the largest power of ten that 64 bits hold. The index is a digit count of at most
   CORE_D. */
static const uint64_t core_powers_of_ten[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};
#endif
#endif

/* Digits of v, least significant first, with ',' after every three when grouping. One copy
   serves the integers and both runs of float digits. */
CORE_HELPER __attribute__((noinline)) int CORE_LOCAL(digits)(core_uint v, unsigned base, const char *alphabet, int group, char *out)
{
    int n = 0, inGroup = 0;
    while (v != 0) {
        /* The comma is written only when another digit follows, so a number never starts with one:
           123456 is stored as 654,321 and printed as 123,456. */
        if (group && inGroup == 3) {
            out[n++] = ',';
            inGroup = 0;
        }
#if CORE_INT64
        /* 32-bit division where the value allows: 64-bit division is a library call. */
        if ((v >> 32) == 0) {
            const uint32_t w = (uint32_t)v;
            out[n++] = alphabet[w % base];
            v = w / base;
            ++inGroup;
            continue;
        }
#endif
        out[n++] = alphabet[v % base];
        v /= base;
        ++inGroup;
    }
    /* 0 for a value of 0, which lets the integer conversion print nothing for zero at an explicit
       precision of 0. */
    return n;
}

/* The narrow cores' sink is __putc, whose runs of characters one service stores at once; the
   small builds keep the plain loops, as the padding does. */
CORE_HELPER void CORE_LOCAL(emit_reversed)(__printf_t *context, const char *digits, int n)
{
#if CORE_WIDE_OUTPUT || defined(__OPTIMIZE_SIZE__)
    while (n > 0)
        CORE_PUTC(context, (unsigned char)digits[--n]);
#else
    __ZVL_print_run(context, digits, n, -1);
#endif
}

CORE_HELPER void CORE_LOCAL(emit_text)(__printf_t *context, const char *text, int n)
{
#if CORE_WIDE_OUTPUT || defined(__OPTIMIZE_SIZE__)
    for (int i = 0; i < n; ++i)
        CORE_PUTC(context, (unsigned char)text[i]);
#else
    __ZVL_print_run(context, text, n, 1);
#endif
}

/* A text padded to the width with blanks, as "%s" prints it. */
CORE_HELPER void CORE_LOCAL(emit_padded_text)(__printf_t *context, unsigned flags, int width,
                                         const char *text, int n)
{
    /* A text longer than the width makes the count negative, and the padding service then prints
       nothing. */
    if (!(flags & FORMAT_LEFT_JUSTIFY))
        CORE_PRINT_PADDING(' ', width - n, context);
    CORE_LOCAL(emit_text)(context, text, n);
    if (flags & FORMAT_LEFT_JUSTIFY)
        CORE_PRINT_PADDING(' ', width - n, context);
}

/* Prints the prefix, then the zeros the precision asks for, then the digits, with the padding
   placed by the flags. The value arrives already narrowed and sign-extended by the caller. */
CORE_HELPER void CORE_LOCAL(integer)(__printf_t *context, int conversion, unsigned flags, int width,
                                int precision, core_uint value)
{
    /* 22 octal digits of 64 bits, or 20 decimal digits with 6 separators. */
    char digits[28];
    char prefix[2];
    int prefixLength = 0;
    unsigned base = 10;
    const char *alphabet = __ZVL_hex_lc;
    if (conversion == 'd' || conversion == 'i') {
        if ((core_int)value < 0) {
            prefix[prefixLength++] = '-';
            /* Negated as unsigned, so the most negative value works too: 0x80000000 in 32 bits
               stays 0x80000000 and prints as 2147483648 after the sign. */
            value = 0 - value;
        } else if (flags & FORMAT_SIGNED) {
            prefix[prefixLength++] = '+';
        } else if (flags & FORMAT_SPACE) {
            prefix[prefixLength++] = ' ';
        }
    } else if (conversion == 'o') {
        base = 8;
        /* "#" gives octal the prefix "0" whatever the value, ahead of the precision's zeros:
           0 prints as 00. */
        if (flags & FORMAT_ALTERNATIVE)
            prefix[prefixLength++] = '0';
    } else if (conversion == 'x' || conversion == 'X' || conversion == 'p') {
        base = 16;
        if (conversion == 'X')
            alphabet = __ZVL_hex_uc;
        /* "0x" whatever the value, so 0 prints as 0x0. */
        if (flags & FORMAT_ALTERNATIVE) {
            /* "%#p" gets the single character '#' as its prefix and not "0x". */
            prefix[prefixLength++] = conversion == 'p' ? '#' : '0';
            if (conversion != 'p')
                prefix[prefixLength++] = (char)conversion;
        }
    }
    /* Only decimal output is grouped; octal and hexadecimal ignore the tick flag. */
    const int group = (flags & FORMAT_TICK) && base == 10;
    int n = CORE_LOCAL(digits)(value, base, alphabet, group, digits);
#if CORE_WP
    /* An explicit precision cancels zero fill. Without one the precision is 1, which gives the
       value 0 its single digit. */
    if (flags & FORMAT_HAVE_PRECISION)
        flags &= ~FORMAT_ZERO_FILL;
    else
        precision = 1;
    const int zeros = precision > n ? precision - n : 0;
    /* For "%8.5d" and -42 there are 2 digits, 3 zeros and a sign, so 2 places remain and the
       output is two blanks and -00042. */
    const int rest = width - zeros - n - prefixLength;
    /* Blanks go before the prefix and fill zeros after it: "%06d" prints -42 as -00042. With left
       justification the service called in either place prints nothing, and the blanks follow the
       digits. */
    if (!(flags & FORMAT_ZERO_FILL))
        CORE_PRE_PADDING(flags, rest, context);
    CORE_LOCAL(emit_text)(context, prefix, prefixLength);
    if (flags & FORMAT_ZERO_FILL)
        CORE_PRE_PADDING(flags, rest, context);
    CORE_PRINT_PADDING('0', zeros, context);
    CORE_LOCAL(emit_reversed)(context, digits, n);
    if (flags & FORMAT_LEFT_JUSTIFY)
        CORE_PRINT_PADDING(' ', rest, context);
#else
    (void)width;
    (void)precision;
    /* Without precision support nothing else would print the 0. */
    if (n == 0)
        digits[n++] = '0';
    CORE_LOCAL(emit_text)(context, prefix, prefixLength);
    CORE_LOCAL(emit_reversed)(context, digits, n);
#endif
}

#if CORE_WCHAR
/* "%ls", and "%lc" as a string of one character. */
CORE_HELPER void CORE_LOCAL(wide_string)(__printf_t *context, unsigned flags, int width, int precision,
                                    const wchar_t *string)
{
    if (!string) {
        /* A null pointer prints as text, cut by no precision. */
        CORE_LOCAL(emit_padded_text)(context, flags, CORE_WP ? width : 0, "(null)", 6);
        return;
    }
#if CORE_WP
    unsigned budget = (unsigned)-1;
    if (flags & FORMAT_HAVE_PRECISION)
        budget = (unsigned)precision;
    else if (width > 0)
        budget = (unsigned)width;
    int bytes = 0;
    __ZVL_compute_wide_metrics(string, budget, &bytes);
    width -= bytes;
    CORE_PRE_PADDING(flags, width, context);
    CORE_PRINT_WIDE_STRING(context, string, budget);
    if (flags & FORMAT_LEFT_JUSTIFY)
        CORE_PRINT_PADDING(' ', width, context);
#else
    (void)flags;
    (void)width;
    (void)precision;
    CORE_PRINT_WIDE_STRING(context, string, (unsigned)-1);
#endif
}
#endif

#if CORE_FLOAT
CORE_HELPER void CORE_LOCAL(non_finite)(__printf_t *context, unsigned flags, int width, int isNan,
                                   int negative)
{
    /* One sign and three letters, without a terminator, because the length is passed along. */
    char text[4];
    int n = 0;
    const int upper = (flags & FORMAT_CAPITALS) != 0;
    if (!isNan) {
        if (negative)
            text[n++] = '-';
        else if (flags & FORMAT_SIGNED)
            text[n++] = '+';
    }
    memcpy(text + n, isNan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"), 3);
    /* Padded as text, so zero fill does not apply to infinities and NaNs. */
    CORE_LOCAL(emit_padded_text)(context, flags, width, text, n + 3);
}

/* m / 10^e without a power of ten that underflows or overflows on the way. */
CORE_HELPER core_real CORE_LOCAL(scale)(core_real m, int e)
{
    /* The constant replaces a computed power at the top of the range. */
    if (e == CORE_MAX_EXPONENT)
        return m / CORE_MAX_POWER;
    /* For e = -310 in double precision this computes m * 1e22 / 1e-288. Dividing by 1e-310
       directly would use a subnormal power, which has lost digits. */
    if (e < CORE_SUBNORMAL_EXPONENT)
        return (m * CORE_SUBNORMAL_FACTOR) / CORE_POW10(e + CORE_SUBNORMAL_RAISE);
    return m / CORE_POW10(e);
}

/* m scaled to 1 <= m < 10 with its exponent e adjusted; infinite when the scale overflows. */
CORE_HELPER core_real CORE_LOCAL(normalise)(core_real m, int *e)
{
    m = CORE_LOCAL(scale)(m, *e);
    /* Zero and infinity must skip the loops: zero times ten stays below 1 and infinity over ten
       stays above 10, so neither loop would end. */
    if (m != 0 && !CORE_ISINF(m)) {
        /* The exponent passed in can be off by one, and the division can round across 1 or 10;
           these steps put both right. */
        while (m >= 10)
            m /= 10, ++*e;
        while (m < 1)
            m *= 10, --*e;
    }
    return m;
}

/* The exponent "%e" prints for m rounded to p significant digits: "%g" picks its style by it, so a
   value that rounds up to a power of ten (999999.5 with six digits) takes the style of 1e+06. */
CORE_HELPER int CORE_LOCAL(rounded_exponent)(core_real m, int e, int p)
{
    /* e is this function's own copy, so the caller's exponent stays as it was. */
    core_real rounded = CORE_LOCAL(normalise)(m, &e);
    /* Half a unit of the last of p digits. For 999999.7 and p = 6, 9.999997 + 0.000005 passes 10,
       so the result is 6 and no longer 5. */
    rounded += (core_real)0.5 / CORE_POW10(p - 1);
    return rounded >= 10 ? e + 1 : e;
}

/* The fraction's first count digits, truncated; digits beyond D are left to the caller. */
CORE_HELPER core_digits CORE_LOCAL(fraction_digits)(core_real fraction, int count)
{
    const core_digits limit = (core_digits)core_powers_of_ten[count];
    core_digits d = (core_digits)(fraction * (core_real)limit);
    /* The product can round up to the limit itself, which would be one digit too many, so it is
       held at all nines. Leading zeros are lost in the integer: 0.05 with two digits gives 5, and
       the caller restores them. */
    return d < limit ? d : limit - 1;
}

/* Finds the decimal exponent, picks the style, rounds by adding half a unit of the last place, and
   splits the value into whole, integerZeros, fraction and computed. The output code at the end is
   shared by both styles and relies on those four together with p and e. */
CORE_HELPER void CORE_LOCAL(floating)(__printf_t *context, int conversion, unsigned flags, int width,
                                 int precision, core_real value)
{
    const int negative = CORE_SIGNBIT(value);
    if (CORE_ISNAN(value) || CORE_ISINF(value)) {
        CORE_LOCAL(non_finite)(context, flags, width, CORE_ISNAN(value), negative);
        return;
    }
    /* Setting this bit turns an upper-case letter into lower case, so one comparison covers both. */
    const int style = conversion | 0x20;
    const int alternate = (flags & FORMAT_ALTERNATIVE) != 0;
    int p = (flags & FORMAT_HAVE_PRECISION) ? precision : 6;
    if (style == 'g' && p == 0)
        p = 1;
    core_real m = negative ? -value : value;

    int e = 0;
    if (m != 0) {
        int binary;
        CORE_FREXP(m, &binary);
        /* 3/10 approximates log10(2), and the loops correct the estimate. For 0.05 frexp gives -4,
           so e starts at -12 / 10 = -1 and one step down makes it -2. A power past the range is
           infinite, which ends the upward loop. */
        e = binary * 3 / 10;
        while (m > CORE_POW10(e + 1))
            ++e;
        while (m < CORE_POW10(e))
            --e;
    }
    const int x = style == 'g' ? CORE_LOCAL(rounded_exponent)(m, e, p) : e;
    /* "%g" uses the exponent form when x is below -4 or not less than the precision: with six
       digits 0.0001 stays fixed and 0.00001 does not. */
    const int exponential = style == 'e' || (style == 'g' && !(p > x && x >= -4));

    core_digits whole;
    int integerZeros = 0; /* zeros after the integer digits taken from the value */
    core_digits fraction;
    int computed;         /* fraction digits computed; the rest of p are zeros */
    if (exponential) {
        m = CORE_LOCAL(normalise)(m, &e);
        if (CORE_ISINF(m)) {
            CORE_LOCAL(non_finite)(context, flags, width, 0, negative);
            return;
        }
        /* The precision of "%g" counts significant digits, and one of them stands before the
           point. */
        if (style == 'g' && p > 0)
            --p;
        /* With '^' the digits move before the point ahead of the rounding, so the last printed
           digit is the rounded one. */
        int engineering = 0;
        if (flags & FORMAT_ENGINEERING) {
            /* Makes the exponent a multiple of three. 12345 has e = 4, so 1.2345 becomes 12.345
               with e = 3; 0.5 has e = -1 and becomes 500 with e = -3, since % keeps the sign of e. */
            const int r = e % 3;
            const int shift = (r == 1 || r == -2) ? 1 : (r == 2 || r == -1) ? 2 : 0;
            m *= shift == 2 ? 100 : shift == 1 ? 10 : 1;
            e -= shift;
            engineering = 1;
        }
        /* From here the digits are truncated, so the rounding has to happen first. The carry is
           handled next: 9.996 with two places becomes 10.001, then 1.0001 with e raised by one,
           and prints as 1.00e+01. */
        m += (core_real)0.5 / CORE_POW10(p);
        if (engineering && m >= 1000)
            m /= 1000, e += 3;
        else if (!engineering && m >= 10)
            m /= 10, ++e;
        whole = (core_digits)m;
        computed = p < CORE_D ? p : CORE_D;
        fraction = CORE_LOCAL(fraction_digits)(m - (core_real)whole, computed);
        if (style == 'g' && !alternate && p > 0) {
            p = computed;
            if (m == 0)
                p = 0;
            /* Drops trailing zeros, as "%g" does without '#': 1500000 leaves the fraction 50000,
               which shrinks to 5 and prints as 1.5e+06. */
            while (p > 0 && fraction % 10 == 0)
                fraction /= 10, --p;
            computed = p;
        }
    } else {
        if (style == 'g') {
            /* Converts significant digits to places after the point: six digits of 123.456 with x
               = 2 leave three. A negative x adds places for the leading zeros. */
            p -= x + 1;
            if (p > CORE_D)
                p = CORE_D;
            if (x >= 15)
                p = 0;
        }
        /* Rounds at the last place asked for or at the last one the value can supply, whichever is
           coarser. "%.2f" of 3.14159 adds 0.005; "%.20f" of it adds half of 10^-16 in double
           precision, as the places after that are printed as zeros. */
        m += (e - CORE_D >= -p) ? CORE_POW10(e - CORE_D) / 2 : (core_real)0.5 / CORE_POW10(p);
        /* Rounding can carry into a new digit, as 9.996 does with two places, and the estimate can
           stop one short at an exact power of ten. */
        if (m >= CORE_POW10(e + 1))
            ++e;
        computed = p < CORE_D ? p : CORE_D;
        if (m < 1) {
            whole = 0;
            fraction = CORE_LOCAL(fraction_digits)(m, computed);
        } else if (e > CORE_D) {
            /* In double precision 1e20 is divided by 10^4, which leaves 17 digits to convert, and
               four zeros follow them. */
            whole = (core_digits)(m / CORE_POW10(e - CORE_D));
            integerZeros = e - CORE_D;
            fraction = 0;
            computed = 0;
        } else {
            whole = (core_digits)m;
            fraction = CORE_LOCAL(fraction_digits)(m - (core_real)whole, computed);
        }
        /* Trailing zeros of the rounded digits are the ones rounding at fewer places leaves. */
        if (style == 'g' && !alternate) {
            p = computed;
            while (p > 0 && fraction % 10 == 0)
                fraction /= 10, --p;
            computed = p;
        }
    }

    /* The integer and fraction digits come from the integers' digit loop, which divides in 32
       bits where the value allows. */
    char digits[24];
    /* Grouping is off here, so the tick flag has no effect on floating-point output. */
    int n = CORE_LOCAL(digits)(whole, 10, __ZVL_hex_lc, 0, digits);
    if (n == 0)
        digits[n++] = '0';

    char sign = 0;
    if (negative)
        sign = '-';
    else if (flags & FORMAT_SIGNED)
        sign = '+';
    else if (flags & FORMAT_SPACE)
        sign = ' ';
    const int magnitude = e < 0 ? -e : e;
    /* '#' keeps the point even when no digit follows it. */
    const int point = p > 0 || alternate;
    /* The exponent takes four characters, as in e+06, or five from 100 on. */
    const int total = (sign ? 1 : 0) + n + integerZeros + point + p
                      + (exponential ? (magnitude >= 100 ? 5 : 4) : 0);
    const int pad = width > total ? width - total : 0;

    /* Blanks go before the sign, zeros between the sign and the digits. Left justification wins
       over zero fill. */
    if (!(flags & (FORMAT_LEFT_JUSTIFY | FORMAT_ZERO_FILL)))
        CORE_PRINT_PADDING(' ', pad, context);
    if (sign)
        CORE_PUTC(context, sign);
    if ((flags & FORMAT_ZERO_FILL) && !(flags & FORMAT_LEFT_JUSTIFY))
        CORE_PRINT_PADDING('0', pad, context);
    CORE_LOCAL(emit_reversed)(context, digits, n);
    CORE_PRINT_PADDING('0', integerZeros, context);
    if (point)
        CORE_PUTC(context, '.');
    /* The buffer is reused, the whole part being out already. 3.05 with two places has the
       fraction 5; the loop appends '0' behind it, and emitted backwards this reads 05. */
    n = CORE_LOCAL(digits)(fraction, 10, __ZVL_hex_lc, 0, digits);
    while (n < computed)
        digits[n++] = '0';
    CORE_LOCAL(emit_reversed)(context, digits, n);
    /* Places beyond those computed: "%.20f" in double precision prints 16 digits and four zeros
       here. */
    CORE_PRINT_PADDING('0', p - computed, context);
    if (exponential) {
        CORE_PUTC(context, (flags & FORMAT_CAPITALS) ? 'E' : 'e');
        CORE_PUTC(context, e < 0 ? '-' : '+');
        if (magnitude >= 100)
            CORE_PUTC(context, '0' + magnitude / 100);
        CORE_PUTC(context, '0' + magnitude / 10 % 10);
        CORE_PUTC(context, '0' + magnitude % 10);
    }
    if (flags & FORMAT_LEFT_JUSTIFY)
        CORE_PRINT_PADDING(' ', pad, context);
}
#endif

#if CORE_WP
/* Reads a decimal number and moves the format pointer past it. Without digits the result is 0, so
   "%.f" means precision 0. */
CORE_HELPER int CORE_LOCAL(number)(const CORE_CHAR **f)
{
    int n = 0;
    while (**f >= '0' && **f <= '9') {
        /* Bounds the result at 999999999, within an int, while further digits are still consumed. */
        if (n < 100000000)
            n = n * 10 + (**f - '0');
        ++*f;
    }
    return n;
}
#endif

int CORE_NAME(__printf_t *context, const CORE_CHAR *format, va_list arguments)
{
    va_list ap;
    /* Arguments are taken from a copy, whose address the extender also receives, so that both read
       on from the same place. */
    va_copy(ap, arguments);
    context->charcount = 0;
    const CORE_CHAR *f = format;
    for (;;) {
        int ch = (int)*f++;
        if (ch == 0)
            break;
        if (ch != '%') {
            CORE_PUTC(context, ch);
            continue;
        }
        unsigned flags = 0;
        /* Flags may come in any order and repeat. A leading '0' is taken here, so a width never
           starts with one. */
        for (;; ++f) {
            if (*f == ' ')
                flags |= FORMAT_SPACE;
            else if (*f == '#')
                flags |= FORMAT_ALTERNATIVE;
            else if (*f == '\'')
                flags |= FORMAT_TICK;
            else if (*f == '^')
                flags |= FORMAT_ENGINEERING;
            else if (*f == '+')
                flags |= FORMAT_SIGNED;
#if CORE_WP
            else if (*f == '-')
                flags |= FORMAT_LEFT_JUSTIFY;
            else if (*f == '0')
                flags |= FORMAT_ZERO_FILL;
#endif
            else
                break;
        }
        int width = -1, precision = -1;
#if CORE_WP
        if (*f == '*') {
            ++f;
            width = va_arg(ap, int);
            /* A negative width argument means left justification. INT32_MIN has no positive
               counterpart, so it becomes INT32_MAX. */
            if (width < 0) {
                flags |= FORMAT_LEFT_JUSTIFY;
                width = width == INT32_MIN ? INT32_MAX : -width;
            }
        } else {
            width = CORE_LOCAL(number)(&f);
        }
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                ++f;
                precision = va_arg(ap, int);
            } else {
                precision = CORE_LOCAL(number)(&f);
            }
            /* A negative precision argument counts as none given. */
            if (precision >= 0)
                flags |= FORMAT_HAVE_PRECISION;
        }
#endif
        /* No flag is set, so these arguments are read as plain 32-bit ones, the size of size_t and
           ptrdiff_t on a 32-bit target. */
        if (*f == 't' || *f == 'z') {
            ++f;
        }
#if CORE_INT64
        else if (*f == 'j') {
            ++f;
            flags |= FORMAT_LONG_LONG;
        }
#endif
#if CORE_LONG || CORE_INT64
        else if (*f == 'l') {
            ++f;
#if CORE_INT64
            if (*f == 'l') {
                ++f;
                flags |= FORMAT_LONG_LONG;
            } else
#endif
                flags |= FORMAT_LONG;
        } else if (*f == 'L') {
            ++f;
            flags |= CORE_INT64 ? FORMAT_LONG_LONG : FORMAT_LONG;
        }
#elif CORE_WCHAR
        else if (*f == 'l' && (f[1] == 'c' || f[1] == 's')) {
            ++f;
            flags |= FORMAT_LONG;
        }
#endif
        else if (*f == 'h') {
            ++f;
            if (*f == 'h') {
                ++f;
                flags |= FORMAT_CHAR;
            } else {
                flags |= FORMAT_SHORT;
            }
        }

        const int conversion = (int)*f;
        /* The format ended in the middle of a conversion. */
        if (conversion == 0) {
            va_end(ap);
            return -1;
        }
        ++f;
        /* Apart from the switch, whose table then starts at the first letter. */
        if (conversion == '%') {
            CORE_PUTC(context, '%');
            continue;
        }
        switch (conversion) {
        case 'c': {
#if CORE_WCHAR
            if (flags & FORMAT_LONG) {
                wchar_t text[2] = {(wchar_t)va_arg(ap, wint_t), 0};
                /* The precision is dropped, because it must not cut the single character. */
                CORE_LOCAL(wide_string)(context, flags & ~FORMAT_HAVE_PRECISION, width, -1, text);
                break;
            }
#endif
            const int c = va_arg(ap, int);
#if CORE_WIDE_OUTPUT
            const int shown = c;
#else
            const int shown = (unsigned char)c;
#endif
#if CORE_WP
            CORE_PRE_PADDING(flags, width - 1, context);
            CORE_PUTC(context, shown);
            if (flags & FORMAT_LEFT_JUSTIFY)
                CORE_PRINT_PADDING(' ', width - 1, context);
#else
            CORE_PUTC(context, shown);
#endif
            break;
        }
        case 's': {
#if CORE_WCHAR
            if (flags & FORMAT_LONG) {
                CORE_LOCAL(wide_string)(context, flags, width, precision, va_arg(ap, const wchar_t *));
                break;
            }
#endif
            const char *text = va_arg(ap, const char *);
            if (!text)
                text = "(null)";
#if CORE_WP
            /* With a precision the text need not be terminated: "%.3s" looks at three bytes at
               most. */
            const int n = (flags & FORMAT_HAVE_PRECISION) ? (int)strnlen(text, (size_t)precision)
                                                          : (int)strlen(text);
            CORE_LOCAL(emit_padded_text)(context, flags, width, text, n);
#else
            while (*text)
                CORE_PUTC(context, (unsigned char)*text++);
#endif
            break;
        }
        case 'n': {
            void *destination = va_arg(ap, void *);
            /* Stores the characters counted so far, including those that did not fit the buffer. */
            if (flags & FORMAT_CHAR)
                *(signed char *)destination = (signed char)context->charcount;
            else if (flags & FORMAT_SHORT)
                *(short *)destination = (short)context->charcount;
            else if (flags & FORMAT_LONG_LONG)
                *(long long *)destination = (long long)context->charcount;
            else if (flags & FORMAT_LONG)
                *(long *)destination = (long)context->charcount;
            else
                *(int *)destination = (int)context->charcount;
            break;
        }
        case 'p':
            /* A fixed precision of 8 pads the address with zeros to eight hexadecimal digits and
               cancels zero fill. */
            flags |= FORMAT_HAVE_PRECISION;
            CORE_LOCAL(integer)(context, 'p', flags, width, 8, (core_uint)(uintptr_t)va_arg(ap, void *));
            break;
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': {
            const int isSigned = conversion == 'd' || conversion == 'i';
            core_uint value;
#if CORE_INT64
            if (flags & FORMAT_LONG_LONG)
                value = (core_uint)va_arg(ap, unsigned long long);
            else
#endif
            {
                /* "%ld" is read here as well, which relies on long being as wide as int. */
                const uint32_t word = (uint32_t)va_arg(ap, unsigned int);
                /* Signed values are extended to the full width: 0xFFFFFFFF stays -1 for 'd' in a
                   64-bit core and is 4294967295 for 'u'. */
                value = isSigned ? (core_uint)(core_int)(int32_t)word : (core_uint)word;
            }
            /* Narrowed after reading, because short and char arguments arrive as int: 200 prints
               as -56 with "%hhd", 300 as 44 with "%hhu". */
            if (flags & FORMAT_SHORT)
                value = isSigned ? (core_uint)(core_int)(int16_t)value : (core_uint)(uint16_t)value;
            else if (flags & FORMAT_CHAR)
                value = isSigned ? (core_uint)(core_int)(int8_t)value : (core_uint)(uint8_t)value;
            if (conversion == 'X')
                flags |= FORMAT_CAPITALS;
            if (isSigned)
                flags |= FORMAT_INPUT_SIGNED;
            CORE_LOCAL(integer)(context, conversion, flags, width, precision, value);
            break;
        }
#if CORE_FLOAT
        case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': {
            /* Variadic floats arrive as double, so a single-precision core also reads a double and
               narrows it afterwards. */
            const double value = va_arg(ap, double);
            if (conversion == 'E' || conversion == 'F' || conversion == 'G')
                flags |= FORMAT_CAPITALS;
            if ((conversion | 0x20) != 'f')
                flags |= FORMAT_FLOAT_E;
            if ((conversion | 0x20) != 'e')
                flags |= FORMAT_FLOAT_F;
            CORE_LOCAL(floating)(context, conversion, flags, width, precision, (core_real)value);
            break;
        }
#endif
        default:
            /* The hook may be null; an unknown conversion then prints nothing and takes no
               argument. Passing the list by address lets the hook take what it needs. */
            if (CORE_EXTENDER)
                CORE_EXTENDER(conversion, context, flags, CORE_WP ? width : -1,
                              CORE_WP ? precision : -1, &ap);
            break;
        }
    }
    va_end(ap);
    /* Terminates output that fits. When the buffer has filled up, the sink has already put the
       zero in its last place. */
    if (context->string && context->charcount < context->maxchars)
        ((CORE_CHAR *)context->string)[context->charcount] = 0;
    /* The full length, as snprintf reports it, even when the output was cut short. */
    return (int)context->charcount;
}
