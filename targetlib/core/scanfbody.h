/* The body of one formatted-input core, included once per capability level. The includer
   defines:
     CORE_NAME              the core's name
     CORE_CHAR              character type of the format (unsigned char or wchar_t)
     CORE_GETC, CORE_UNGETC the character source for that type
     CORE_INT64             1 when integers may be 64-bit ("ll" accepted)
     CORE_LONG              1 when "l" is accepted
     CORE_FLOAT             1 when e, E, f, g and G are converted
     CORE_CC                1 when "%[" scansets are converted
     CORE_WIDE_INPUT        1 when input characters of 256 and above exist */
#include <ctype.h>
#include <float.h>
#include <limits.h>
#include <stdint.h>
#include <string.h>

#ifndef CORE_WIDE_INPUT
/* Zero also turns on the direct string copy in rd_string, which reads plain bytes from the source,
   so an includer with wide input has to define this as 1 beforehand. */
#define CORE_WIDE_INPUT 0
#endif

#if CORE_INT64
/* Unsigned, so a number too long for the type wraps modulo 2^64 (or 2^32 below) with defined
   behaviour, and no range error is raised. */
typedef uint64_t scan_uint;
#else
typedef uint32_t scan_uint;
#endif

/* The range test comes first because isspace is defined only for EOF and unsigned char values. EOF
   and wide characters count as non-space here, which is also what ends the skipping loop at the
   end of input. */
static int scan_isspace(int c)
{
    return c >= 0 && c < 256 && isspace(c);
}

/* Skips white space, counting it; the first other character (or EOF) is returned unread. */
static int scan_skip_space(__scanf_t *context, int *consumed)
{
    /* The character that ends the loop has been taken from the source but not counted, so a caller
       either uses it as the first of its field or hands it to CORE_UNGETC. */
    int c;
    while (scan_isspace(c = CORE_GETC(context)))
        ++*consumed;
    return c;
}

#if CORE_INT64
#define RD_INT rd_int_long_long
#elif CORE_LONG
#define RD_INT rd_int_long
#else
#define RD_INT rd_int
#endif

/* Reads an optional sign, a radix prefix and digits, always holding one character of lookahead in
   c. Returns the characters taken including leading white space, CVTEOF if the input ends before
   the field, or CVTFAIL if no digit is found. Leading white space does not use up the width. */
static int RD_INT(__scanf_t *context, va_list *ap, unsigned flags, int radix, int width)
{
    int consumed = 0, digits = 0, negative = 0;
    int c = scan_skip_space(context, &consumed);
    if (c == -1)
        return CVTEOF;
    if ((flags & FLAG_ALLOWSIGN) && width > 0 && (c == '-' || c == '+')) {
        negative = c == '-';
        ++consumed;
        --width;
        c = CORE_GETC(context);
    }
    /* A leading zero is a digit in its own right, so a lone "0" converts. If an x follows, it was
       only a prefix and the digit count is taken back. With radix 0, "0x1F" gives 1*16+15 = 31 and
       "017" gives 15, while "0x" with no hex digit after it fails. */
    if (width > 0 && c == '0') {
        ++consumed;
        --width;
        ++digits;
        c = CORE_GETC(context);
        if (width > 0 && (c == 'x' || c == 'X') && (radix == 0 || radix == 16)) {
            ++consumed;
            --width;
            --digits;
            radix = 16;
            c = CORE_GETC(context);
        } else if (radix == 0) {
            radix = 8;
        }
    }
    if (radix == 0)
        radix = 10;
    scan_uint value = 0;
    int d;
    /* Decimal digits are told without the call that letters need, and the end of the input
       without any. */
    while (width > 0 && (unsigned)c < 256 && (d = (unsigned)(c - '0') <= 9 ? c - '0' : __digit(c, radix)) >= 0 && d < radix) {
        value = value * (scan_uint)radix + (scan_uint)d;
        ++digits;
        ++consumed;
        --width;
        c = CORE_GETC(context);
    }
    /* c is the first character that is not part of the number; it goes back even on failure, so
       the next directive or call sees it. */
    CORE_UNGETC(c, context);
    if (digits == 0)
        return CVTFAIL;
    /* The argument is fetched only when a value is stored, so a suppressed conversion leaves the
       list where it was. */
    if (!(flags & FLAG_NOSTORE)) {
        /* Negating in unsigned arithmetic gives the two's complement bits, so one store serves
           signed and unsigned targets: "-5" stores 0xFFFFFFFB in 32 bits. */
        if (negative)
            value = 0 - value;
        void *destination = va_arg(*ap, void *);
        if (flags & FLAG_CHAR)
            *(unsigned char *)destination = (unsigned char)value;
        else if (flags & FLAG_SHORT)
            *(unsigned short *)destination = (unsigned short)value;
#if CORE_INT64
        else if (flags & FLAG_LONG_LONG)
            *(uint64_t *)destination = value;
#endif
        else
            *(uint32_t *)destination = (uint32_t)value;
    }
    return consumed;
}

#if CORE_FLOAT
/* The digits gather in an integer, which holds 19 of them exactly; digits beyond that only move
   the exponent. The value then takes one rounding wherever the integer and the power of ten are
   both exact (a division for negative exponents, never a multiplication by an inexact 10^-n), as
   a correctly rounded conversion gives, and only the rest goes through the general scaling. */
#define SCAN_MANTISSA_LIMIT ((UINT64_MAX - 9) / 10)
/* Gathers the digits into mantissa and the position of the point into exponent, then scales once:
   "12.34" becomes 1234 with exponent -2, hence 1234/100. Results are reported as in RD_INT. An
   overflowing value sets ERANGE but is still stored as infinity and counts as converted. */
static int rd_real(__scanf_t *context, va_list *ap, unsigned flags, int width)
{
    int consumed = 0, exponent = 0;
    int c = scan_skip_space(context, &consumed);
    if (c == -1)
        return CVTEOF;
    if (width > 0 && (c == '+' || c == '-')) {
        if (c == '-')
            flags |= FLAG_NUMNEG;
        ++consumed;
        --width;
        c = CORE_GETC(context);
    }
    uint64_t mantissa = 0;
    while (width > 0) {
        if (c == '.' && !(flags & FLAG_DOTSEEN)) {
            flags |= FLAG_DOTSEEN;
        } else if (c >= '0' && c <= '9') {
            /* At the limit, mantissa * 10 + 9 still fits 64 bits. Once above it the mantissa no
               longer changes, so every later digit is dropped: before the point each one raises
               the exponent, after the point it has no effect. */
            if (mantissa <= SCAN_MANTISSA_LIMIT) {
                mantissa = mantissa * 10 + (unsigned)(c - '0');
                if (flags & FLAG_DOTSEEN)
                    --exponent;
            } else if (!(flags & FLAG_DOTSEEN)) {
                ++exponent;
            }
            flags |= FLAG_NUMOK;
        } else {
            break;
        }
        ++consumed;
        --width;
        c = CORE_GETC(context);
    }
    int failed = !(flags & FLAG_NUMOK);
    /* An e commits the field to an exponent: "1e" or "1e+" without digits fails as a whole,
       because only the last character read is put back. */
    if (!failed && width > 0 && (c == 'e' || c == 'E')) {
        int power = 0, powerDigits = 0;
        ++consumed;
        --width;
        c = CORE_GETC(context);
        if (width > 0 && (c == '+' || c == '-')) {
            if (c == '-')
                flags |= FLAG_EXPNEG;
            ++consumed;
            --width;
            c = CORE_GETC(context);
        }
        while (width > 0 && c >= '0' && c <= '9') {
            /* Saturates at 10000, which keeps a long run of exponent digits from overflowing the
               int while staying far outside the range of a double. */
            if (power <= 1000)
                power = power * 10 + (c - '0');
            if (power > 1000)
                power = 10000;
            ++powerDigits;
            ++consumed;
            --width;
            c = CORE_GETC(context);
        }
        exponent += (flags & FLAG_EXPNEG) ? -power : power;
        failed = powerDigits == 0;
    }
    CORE_UNGETC(c, context);
    if (failed)
        return CVTFAIL;
    /* Without l or L the argument points to a float; with either it is written as a double. */
    const int single = !(flags & (FLAG_LONG | FLAG_LONGDOUBLE));
    /* A wide integer in two halves, which rounds once as a whole conversion would, with
       operations the conversions need anyway. */
    double value = (double)(uint32_t)mantissa;
    if (mantissa >> 32)
        value += (double)(uint32_t)(mantissa >> 32) * 4294967296.0;
    /* Scaling is skipped for zero because "0e9999" would otherwise multiply zero by a huge power,
       and zero times infinity is NaN. */
    if (mantissa == 0 || exponent == 0) {
        /* Zero stays zero whatever the exponent. */
    } else if (exponent < 0 && exponent >= -22) {
        value /= __ZVL_pow10(-exponent);
    } else if (exponent < -300) {
        value = value * __ZVL_pow10(exponent + 300) * 1e-300; /* one rounding into the subnormals */
    } else {
        value *= __ZVL_pow10(exponent);
    }
    /* Only infinity exceeds DBL_MAX, and the sign is applied afterwards, so one comparison covers
       both signs. */
    if (value > DBL_MAX)
        *__aeabi_errno_addr() = __aeabi_ERANGE;
    if (flags & FLAG_NUMNEG)
        value = -value;
    if (!single) {
        if (!(flags & FLAG_NOSTORE))
            *va_arg(*ap, double *) = value;
    } else {
        /* A value that fits a double may still overflow here, as 1e39 does, so the range is tested
           again after narrowing. */
        const float result = (float)value;
        if (result > FLT_MAX || result < -FLT_MAX)
            *__aeabi_errno_addr() = __aeabi_ERANGE;
        if (!(flags & FLAG_NOSTORE))
            *va_arg(*ap, float *) = result;
    }
    return consumed;
}
#endif

/* Copies one word and terminates it; the destination needs room for the width plus a zero byte.
   The first character is already in c after the skipping, so both loops store before they test. */
static int rd_string(__scanf_t *context, va_list *ap, unsigned flags, int width)
{
    int consumed = 0;
    int c = scan_skip_space(context, &consumed);
    if (c == -1)
        return CVTEOF;
    char *destination = (flags & FLAG_NOSTORE) ? 0 : va_arg(*ap, char *);
#if !CORE_WIDE_INPUT && !defined(__OPTIMIZE_SIZE__)
    /* From a string the word is taken straight from it, without a call per character (not in
       the small builds). */
    if (context->is_string) {
        /* The cast relies on is_string being set only for a context that is a __string_scanf_t.
           Its string member already points past c. */
        __string_scanf_t *s = (__string_scanf_t *)context;
        const unsigned char *next = (const unsigned char *)s->string;
        do {
            if (destination)
                *destination++ = (char)c;
            ++consumed;
            --width;
            /* next moves on only when the loop goes round again, so it ends at the first character
               not taken, whether the width, a space or the terminator stopped it, and nothing has
               to be put back. */
            c = *next;
        } while (width > 0 && c != 0 && !scan_isspace(c) && ++next);
        s->string = (const char *)next;
        if (destination)
            *destination = 0;
        return consumed;
    }
#endif
    do {
        if (destination)
            *destination++ = (char)c;
        ++consumed;
        --width;
        c = CORE_GETC(context);
    } while (width > 0 && c != -1 && !scan_isspace(c));
    CORE_UNGETC(c, context);
    if (destination)
        *destination = 0;
    return consumed;
}

#if CORE_CC
/* Takes characters while their bit is set in the 256-bit map, without skipping white space first.
   The bit for 'a' (97) is bit 1 of word 3. EOF and characters of 256 and above end the field, even
   for a negated set. */
static int rd_string_map(__scanf_t *context, va_list *ap, unsigned flags, int width,
                         const uint32_t *map)
{
    int consumed = 0;
    int c = CORE_GETC(context);
    if (c == -1)
        return CVTEOF;
    char *destination = (flags & FLAG_NOSTORE) ? 0 : va_arg(*ap, char *);
    while (width > 0 && c >= 0 && c < 256 && (map[c >> 5] >> (c & 31) & 1)) {
        if (destination)
            *destination++ = (char)c;
        ++consumed;
        --width;
        c = CORE_GETC(context);
    }
    CORE_UNGETC(c, context);
    if (destination)
        *destination = 0;
    return consumed;
}
#endif

/* Walks the format one directive at a time. The helpers read a field, store it through ap and
   return its length or a CVT code; the tail of the loop turns that into the running counts.
   Returns the number of assignments, or -1 when the input ends before the first one. */
int CORE_NAME(__scanf_t *context, const CORE_CHAR *format, va_list arguments)
{
    va_list ap;
    /* The helpers take a pointer to the list so that each fetch advances it for the next
       directive. A local copy provides an object whose address has the right type even where a
       va_list parameter decays to a pointer. */
    va_copy(ap, arguments);
    int assigned = 0, consumed = 0;
    const CORE_CHAR *f = format;
    int result;
    for (;;) {
        int ch = (int)*f++;
        if (ch == 0) {
            result = assigned;
            break;
        }
        if (scan_isspace(ch)) {
            while (scan_isspace((int)*f))
                ++f;
            /* A run of white space in the format matches any amount in the input, including none,
               so this directive cannot fail. */
            CORE_UNGETC(scan_skip_space(context, &consumed), context);
            continue;
        }
        if (ch != '%') {
            const int c = CORE_GETC(context);
            if (c == ch) {
                ++consumed;
                continue;
            }
            CORE_UNGETC(c, context);
            /* A mismatch reports the assignments so far: "%d,%d" on "5;6" returns 1 and puts the
               semicolon back. */
            result = (c == -1 && assigned == 0) ? -1 : assigned;
            break;
        }
        unsigned flags = 0;
        if (*f == '*') {
            flags |= FLAG_NOSTORE;
            ++f;
        }
        /* With no width given, the limit is one no real field reaches, so the helpers need no
           separate case for it. */
        int width = INT_MAX;
        if (*f >= '0' && *f <= '9') {
            flags |= FLAG_FIELDGIVEN;
            width = 0;
            while (*f >= '0' && *f <= '9') {
                /* Growth stops at nine digits, at most 999999999, so the width cannot overflow;
                   the remaining digits are still skipped. */
                if (width < 100000000)
                    width = width * 10 + (int)(*f - '0');
                ++f;
            }
        }
#if CORE_LONG
        if (*f == 'l') {
            ++f;
#if CORE_INT64
            if (*f == 'l') {
                ++f;
                flags |= FLAG_LONG_LONG;
            } else
#endif
                flags |= FLAG_LONG;
        } else
#endif
        if (*f == 'L') {
            ++f;
            flags |= FLAG_LONG | FLAG_LONGDOUBLE;
        } else if (*f == 'h') {
            ++f;
            if (*f == 'h') {
                ++f;
                flags |= FLAG_CHAR;
            } else {
                flags |= FLAG_SHORT;
            }
        }

        const int conversion = (int)*f;
        /* A format ending right after '%' leaves f on the terminator, and the default case then
           stops the scan. */
        if (conversion != 0)
            ++f;
        int got;
        switch (conversion) {
        case '%': {
            const int c = CORE_GETC(context);
            if (c == '%') {
                ++consumed;
                continue;
            }
            CORE_UNGETC(c, context);
            result = (c == -1 && assigned == 0) ? -1 : assigned;
            goto done;
        }
        case 'c': {
            if (!(flags & FLAG_FIELDGIVEN))
                width = 1;
            if (width == 0) {
                result = assigned;
                goto done;
            }
            /* Takes exactly width characters, white space included, and adds no terminating zero. */
            char *destination = (flags & FLAG_NOSTORE) ? 0 : va_arg(ap, char *);
            for (int i = 0; i < width; ++i) {
                const int c = CORE_GETC(context);
                if (c == -1) {
                    result = assigned == 0 ? -1 : assigned;
                    goto done;
                }
                if (destination)
                    destination[i] = (char)c;
                ++consumed;
            }
            /* The loop has already added to consumed, so the tail must add nothing more. */
            got = 0;
            break;
        }
        /* A sign is accepted for u as well, so "-1" stores all ones. */
        case 'd': case 'u':
            got = RD_INT(context, &ap, flags | FLAG_ALLOWSIGN, 10, width);
            break;
        case 'i':
            got = RD_INT(context, &ap, flags | FLAG_ALLOWSIGN, 0, width);
            break;
        case 'o':
            got = RD_INT(context, &ap, flags | FLAG_ALLOWSIGN, 8, width);
            break;
        case 'x': case 'X':
            got = RD_INT(context, &ap, flags | FLAG_ALLOWSIGN, 16, width);
            break;
        case 'p':
            /* Masking the flags drops any size modifier and the sign, so a pointer is stored as 32
               bits; an 0x prefix is still accepted. */
            got = RD_INT(context, &ap, flags & (FLAG_NOSTORE | FLAG_FIELDGIVEN), 16, width);
            break;
#if CORE_FLOAT
        case 'e': case 'E': case 'f': case 'g': case 'G':
            got = rd_real(context, &ap, flags, width);
            break;
#endif
        case 's':
            got = rd_string(context, &ap, flags, width);
            break;
#if CORE_CC
        case '[': {
            uint32_t map[8];
            memset(map, 0, sizeof map);
            int negate = 0;
            if (*f == '^') {
                negate = 1;
                ++f;
            }
            if (*f == 0) {
                result = assigned;
                goto done;
            }
            /* The first member is taken before the test for ']', so "[]a]" is a set of ']' and
               'a'. A '-' sets its own bit like any other character. */
            do {
                const unsigned member = (unsigned)*f++;
                if (member < 256)
                    map[member >> 5] |= 1u << (member & 31);
            } while (*f && *f != ']');
            if (*f == 0) {
                result = assigned;
                goto done;
            }
            ++f;
            if (negate)
                for (int i = 0; i < 8; ++i)
                    map[i] = ~map[i];
            got = rd_string_map(context, &ap, flags, width, map);
            break;
        }
#endif
        case 'n':
            /* Reads no input and does not count as an assignment, so it bypasses the tail with
               continue. */
            if (!(flags & FLAG_NOSTORE)) {
                void *destination = va_arg(ap, void *);
                if (flags & FLAG_CHAR)
                    *(signed char *)destination = (signed char)consumed;
                else if (flags & FLAG_SHORT)
                    *(short *)destination = (short)consumed;
                else if (flags & FLAG_LONG_LONG)
                    *(long long *)destination = consumed;
                else if (flags & FLAG_LONG)
                    *(long *)destination = consumed;
                else
                    *(int *)destination = consumed;
            }
            continue;
        default:
            result = assigned;
            goto done;
        }
        /* The two codes differ in the result when nothing has been assigned: "%d" returns -1 on an
           empty input but 0 on "abc". */
        if (got == CVTEOF) {
            result = assigned == 0 ? -1 : assigned;
            break;
        }
        if (got == CVTFAIL) {
            result = assigned;
            break;
        }
        consumed += got;
        if (!(flags & FLAG_NOSTORE))
            ++assigned;
    }
done:
    /* Exits from inside the switch jump here and the others break out of the loop, so the copied
       list is ended on each path. */
    va_end(ap);
    return result;
}
