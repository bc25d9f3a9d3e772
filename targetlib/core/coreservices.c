/* The services the formatted-output cores take from the rest of the target library: the
   character sink, padding, digit tables, the extender hook, powers of ten and classification. */
#include "printfcore.h"

#include <stdint.h>
#include <string.h>

void (*__user_format_extender)(int, __printf_t *, unsigned, int, int, va_list *) = 0;

const char __ZVL_hex_lc[16] = "0123456789abcdef";
const char __ZVL_hex_uc[16] = "0123456789ABCDEF";

/* The sink, the run and the padding stay whole, one copy each, where the other services call
   them. */
__attribute__((noinline)) void __putc(__printf_t *context, int character)
{
    if (context->string) {
        if (context->charcount + 1 == context->maxchars)
            character = 0;
        if (context->charcount < context->maxchars)
            context->string[context->charcount] = (char)character;
    }
    if (context->output_fn && context->charcount < context->maxchars)
        context->output_fn(character, context);
    ++context->charcount;
}

/* count characters from text, forward (step 1), backward from the last (step -1, for digits
   gathered least significant first) or one repeated (step 0). Into a string alone, a run that
   stays short of the terminator's place is stored as __putc would store it, without a call per
   character. The small builds' cores (-Os) keep plain loops of __putc, which take fewer bytes. */
__attribute__((noinline)) void __ZVL_print_run(__printf_t *context, const char *text, int count, int step)
{
    if (count <= 0)
        return;
    if (step < 0)
        text += count - 1;
    if (context->string && !context->output_fn && context->charcount + (size_t)count < context->maxchars) {
        char *next = context->string + context->charcount;
        context->charcount += (size_t)count;
        do {
            *next++ = *text;
            text += step;
        } while (--count);
        return;
    }
    do {
        __putc(context, (unsigned char)*text);
        text += step;
    } while (--count);
}

__attribute__((noinline)) void __ZVL_print_padding(int character, int count, __printf_t *context)
{
#ifdef __OPTIMIZE_SIZE__
    while (count-- > 0)
        __putc(context, character);
#else
    /* Most fields have no padding: it costs no further call. */
    if (count <= 0)
        return;
    const char repeated = (char)character;
    __ZVL_print_run(context, &repeated, count, 0);
#endif
}

void __ZVL_pre_padding(unsigned flags, int count, __printf_t *context)
{
    if (!(flags & FORMAT_LEFT_JUSTIFY) && count > 0)
        __ZVL_print_padding((flags & FORMAT_ZERO_FILL) ? '0' : ' ', count, context);
}

/* 10^n as one product of two correctly rounded constants, so every power is within about one
   unit in the last place; exact up to 1e22. */
double __ZVL_pow10(int n)
{
    static const double exact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    /* 10^(23 q) for q = -13 ... 13 */
    static const double steps[27] = {
        1e-299, 1e-276, 1e-253, 1e-230, 1e-207, 1e-184, 1e-161, 1e-138,
        1e-115, 1e-92,  1e-69,  1e-46,  1e-23,  1e0,    1e23,   1e46,   1e69,   1e92,
        1e115,  1e138,  1e161,  1e184,  1e207,  1e230,  1e253,  1e276,  1e299};
    if (n >= 0 && n <= 22)
        return exact[n];
    if (n < 0 && n >= -22)
        return 1.0 / exact[-n];
    if (n > 308)
        return __builtin_inf();
    if (n < -308)
        return n < -345 ? 0.0 : __ZVL_pow10(n + 30) * 1e-30; /* one rounding into the subnormals */
    if (n < -299)
        return 1e-300 / exact[-300 - n];
    const int q = n >= 0 ? n / 23 : -((22 - n) / 23);
    return steps[q + 13] * exact[n - 23 * q];
}

/* printf's 10^n: the nearest doubles to 10^-n, which are what dividing 1 by the exact 10^n gives,
   without the division's cost. Apart from __ZVL_pow10, so that scanf, which divides by the exact
   powers instead, does not carry the table. */
double __ZVL_print_pow10(int n)
{
    static const double inverse[22] = {1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,
                                       1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16,
                                       1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (n < 0 && n >= -22)
        return inverse[-n - 1];
    return __ZVL_pow10(n);
}

float __ZVL_pow10f(int n)
{
    static const float exact[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const int negative = n < 0;
    unsigned k = negative ? 0u - (unsigned)n : (unsigned)n;
    if (k <= 10)
        return negative ? 1.0f / exact[k] : exact[k];
    return (float)__ZVL_pow10(n);
}

static uint64_t bits64(double v)
{
    uint64_t b;
    memcpy(&b, &v, sizeof b);
    return b;
}

static uint32_t bits32(float v)
{
    uint32_t b;
    memcpy(&b, &v, sizeof b);
    return b;
}

int __float64_isinf(double v) { return (bits64(v) << 1) == 0xFFE0000000000000ull; }
int __float64_isnan(double v) { return (bits64(v) << 1) > 0xFFE0000000000000ull; }
int __float64_signbit(double v) { return (int)(bits64(v) >> 63); }
int __float32_isinf(float v) { return (bits32(v) << 1) == 0xFF000000u; }
int __float32_isnan(float v) { return (bits32(v) << 1) > 0xFF000000u; }
int __float32_signbit(float v) { return (int)(bits32(v) >> 31); }
