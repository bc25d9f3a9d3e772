#ifndef PRINTFCORE_H
#define PRINTFCORE_H
/* The output context and conversion flags shared by the formatted-output cores and the printf
   front-ends of the target library, and the services the cores take from the rest of it. */
#include <stdarg.h>
#include <stddef.h>
#include <wchar.h>

typedef struct __printf_tag
{
    size_t charcount;
    size_t maxchars;
    char *string;
    int (*output_fn)(int, struct __printf_tag *);
} __printf_t;

#define FORMAT_LONG (1u << 0)
#define FORMAT_LONG_LONG (1u << 1)
#define FORMAT_SHORT (1u << 2)
#define FORMAT_CHAR (1u << 3)
#define FORMAT_LEFT_JUSTIFY (1u << 4)
#define FORMAT_SIGNED (1u << 5)
#define FORMAT_SPACE (1u << 6)
#define FORMAT_ALTERNATIVE (1u << 7)
#define FORMAT_HAVE_PRECISION (1u << 8)
#define FORMAT_ZERO_FILL (1u << 9)
#define FORMAT_FLOAT_E (1u << 10)
#define FORMAT_FLOAT_F (1u << 11)
#define FORMAT_ENGINEERING (1u << 12)
#define FORMAT_CAPITALS (1u << 13)
#define FORMAT_INPUT_SIGNED (1u << 14)
#define FORMAT_TICK (1u << 15)
#define FORMAT_NEGATIVE (FORMAT_SIGNED | FORMAT_SPACE)
#define FORMAT_FLOAT_G (FORMAT_FLOAT_E | FORMAT_FLOAT_F)

/* Receives conversions a core does not know, with a pointer to the argument list. */
extern void (*__user_format_extender)(int conversion, __printf_t *context, unsigned flags, int width,
                                      int precision, va_list *arguments);

void __putc(__printf_t *context, int character);
void __ZVL_pre_padding(unsigned flags, int count, __printf_t *context);
void __ZVL_print_padding(int character, int count, __printf_t *context);
void __ZVL_print_run(__printf_t *context, const char *text, int count, int step);
extern const char __ZVL_hex_lc[16];
extern const char __ZVL_hex_uc[16];
double __ZVL_pow10(int n);
double __ZVL_print_pow10(int n);
float __ZVL_pow10f(int n);
int __float64_isinf(double v);
int __float64_isnan(double v);
int __float64_signbit(double v);
int __float32_isinf(float v);
int __float32_isnan(float v);
int __float32_signbit(float v);
void __ZVL_init_mbstate(mbstate_t *state);
/* Walks the multibyte images of a wide string within a byte budget, handing each byte to emit
   (when given); returns the bytes taken. */
int __ZVL_wide_images(const wchar_t *string, unsigned maximum, void (*emit)(__printf_t *, int),
                      __printf_t *context);
int __ZVL_compute_wide_metrics(const wchar_t *string, unsigned maximum, int *bytes);
void __ZVL_print_wide_string(__printf_t *context, const wchar_t *string, unsigned maximum);

/* The generic name the front-ends call; the link binds it to one level below. */
int __vfprintf(__printf_t *context, const char *format, va_list arguments);

int __vfprintf_int(__printf_t *, const char *, va_list);
int __vfprintf_int_nwp(__printf_t *, const char *, va_list);
int __vfprintf_long(__printf_t *, const char *, va_list);
int __vfprintf_long_nwp(__printf_t *, const char *, va_list);
int __vfprintf_long_long(__printf_t *, const char *, va_list);
int __vfprintf_long_long_nwp(__printf_t *, const char *, va_list);
int __vfprintf_float_long(__printf_t *, const char *, va_list);
int __vfprintf_float_long_long(__printf_t *, const char *, va_list);
int __vfprintf_short_float_long(__printf_t *, const char *, va_list);
int __vfprintf_short_float_long_long(__printf_t *, const char *, va_list);
int __vfprintf_int_wchar(__printf_t *, const char *, va_list);
int __vfprintf_int_nwp_wchar(__printf_t *, const char *, va_list);
int __vfprintf_long_wchar(__printf_t *, const char *, va_list);
int __vfprintf_long_nwp_wchar(__printf_t *, const char *, va_list);
int __vfprintf_long_long_wchar(__printf_t *, const char *, va_list);
int __vfprintf_long_long_nwp_wchar(__printf_t *, const char *, va_list);
int __vfprintf_float_long_wchar(__printf_t *, const char *, va_list);
int __vfprintf_float_long_long_wchar(__printf_t *, const char *, va_list);
int __vfprintf_short_float_long_wchar(__printf_t *, const char *, va_list);
int __vfprintf_short_float_long_long_wchar(__printf_t *, const char *, va_list);

#endif
