/* Formatted output and input on wide-character format strings: the cores behind swprintf,
   vswprintf, swscanf and vswscanf, with the wide sink and source they use. */
#include "printfcore.h"
#include "scanfcore.h"


/* The definitions come from the shared bodies included further down, which take these names
   through CORE_NAME. */
int __vfprintf_wchar(__printf_t *context, const wchar_t *format, va_list arguments);
int __vfscanf_wchar(__scanf_t *context, const wchar_t *format, va_list arguments);
void __ZVL_putc_wchar(__printf_t *context, wchar_t character);
void __ZVL_print_padding_wchar(int character, int count, __printf_t *context);
void __ZVL_pre_padding_wchar(unsigned flags, int count, __printf_t *context);
void __ZVL_print_wide_string_wchar(__printf_t *context, const wchar_t *string, unsigned maximum);
int __ZVL_getc_wchar(__scanf_t *context);

void (*__user_format_extender_wchar)(int, __printf_t *, unsigned, int, int, va_list *) = 0;

/* Puts one wide character and counts it even when it no longer fits, so charcount ends as the
   length of the whole output. With maxchars 4 and "abcdef" put, cells 0 to 2 take a, b and c, cell
   3 takes the terminator instead of d, and charcount reaches 6. */
void __ZVL_putc_wchar(__printf_t *context, wchar_t character)
{
    wchar_t *string = (wchar_t *)context->string;
    if (string) {
        if (context->charcount + 1 == context->maxchars)
            character = 0;
        /* Past the limit nothing is stored; a maxchars of 0 leaves the buffer untouched. */
        if (context->charcount < context->maxchars)
            string[context->charcount] = character;
    }
    if (context->output_fn && context->charcount < context->maxchars)
        context->output_fn((int)character, context);
    ++context->charcount;
}

void __ZVL_print_padding_wchar(int character, int count, __printf_t *context)
{
    while (count-- > 0)
        __ZVL_putc_wchar(context, (wchar_t)character);
}

/* Leading padding only: a left-justified field gets none here. A zero or negative count also
   prints nothing. */
void __ZVL_pre_padding_wchar(unsigned flags, int count, __printf_t *context)
{
    if (!(flags & FORMAT_LEFT_JUSTIFY))
        __ZVL_print_padding_wchar((flags & FORMAT_ZERO_FILL) ? '0' : ' ', count, context);
}

/* Adapts the wide sink to the byte callback of __ZVL_wide_images; each byte of a multibyte image
   goes out as one wide character. */
static void put_wide_byte(__printf_t *context, int byte)
{
    __ZVL_putc_wchar(context, (wchar_t)byte);
}

/* The maximum counts image bytes, not characters of the string. A character whose image would pass
   it is left out whole, and output ends there. */
void __ZVL_print_wide_string_wchar(__printf_t *context, const wchar_t *string, unsigned maximum)
{
    __ZVL_wide_images(string, maximum, put_wide_byte, context);
}

/* At the terminator it returns -1 without advancing, so further calls keep returning -1; __ungetc
   matches this by not stepping back for -1. */
int __ZVL_getc_wchar(__scanf_t *context)
{
    if (!context->is_string)
        return ((__stream_scanf_t *)context)->getc_fn();
    __string_scanf_t *s = (__string_scanf_t *)context;
    const wchar_t *position = (const wchar_t *)(const void *)s->string;
    if (*position == 0)
        return -1;
    /* Advances by a whole wchar_t, the same step __ungetc takes back when is_string is 2. */
    s->string = (const char *)(const void *)(position + 1);
    return (int)*position;
}

#define CORE_NAME __vfprintf_wchar
#define CORE_CHAR wchar_t
#define CORE_PUTC(context, c) __ZVL_putc_wchar(context, (wchar_t)(c))
#define CORE_PRE_PADDING __ZVL_pre_padding_wchar
#define CORE_PRINT_PADDING __ZVL_print_padding_wchar
#define CORE_PRINT_WIDE_STRING __ZVL_print_wide_string_wchar
#define CORE_EXTENDER __user_format_extender_wchar
/* The capability settings that are not undefined after the first body, such as CORE_INT64 and
   CORE_LONG, serve the input core as well. */
#define CORE_INT64 1
#define CORE_LONG 1
#define CORE_WP 1
#define CORE_FLOAT 2
#define CORE_WCHAR 1
#define CORE_WIDE_OUTPUT 1
#include "printfbody.h"
#undef CORE_NAME
#undef CORE_CHAR
#undef CORE_FLOAT

#define CORE_NAME __vfscanf_wchar
#define CORE_CHAR wchar_t
#define CORE_GETC __ZVL_getc_wchar
#define CORE_UNGETC __ungetc
#define CORE_FLOAT 1
#define CORE_CC 1
#define CORE_WIDE_INPUT 1
#include "scanfbody.h"

static int wide_string_output(wchar_t *buffer, size_t size, const wchar_t *format, va_list arguments)
{
    __printf_t context = {0, size, (char *)buffer, 0};
    const int n = __vfprintf_wchar(&context, format, arguments);
    /* Output that does not fit is an error, not a truncated success: with size 4, "abc" returns 3,
       while "abcd" counts 4 and returns -1. */
    return n >= 0 && (size_t)n < size ? n : -1;
}

__attribute__((weak)) int vswprintf(wchar_t *buffer, size_t size, const wchar_t *format, va_list arguments)
{
    return wide_string_output(buffer, size, format, arguments);
}

__attribute__((weak)) int swprintf(wchar_t *buffer, size_t size, const wchar_t *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = wide_string_output(buffer, size, format, arguments);
    va_end(arguments);
    return n;
}

__attribute__((weak)) int vswscanf(const wchar_t *string, const wchar_t *format, va_list arguments)
{
    /* 2 marks wide string input, so __ungetc steps back by a whole wide character. */
    __string_scanf_t context = {2, (const char *)(const void *)string};
    /* The cast relies on is_string being the first member of every context type, since the readers
       test it before choosing the full type. */
    return __vfscanf_wchar((__scanf_t *)&context, format, arguments);
}

__attribute__((weak)) int swscanf(const wchar_t *string, const wchar_t *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vswscanf(string, format, arguments);
    va_end(arguments);
    return n;
}

/* The reentrant forms the C library's own code may call. */
__attribute__((weak)) int _vswprintf_r(struct _reent *r, wchar_t *buffer, size_t size, const wchar_t *format,
                                       va_list arguments)
{
    (void)r;
    /* Goes through the public name, so a program's own vswprintf serves this form too. */
    return vswprintf(buffer, size, format, arguments);
}

__attribute__((weak)) int _swprintf_r(struct _reent *r, wchar_t *buffer, size_t size, const wchar_t *format, ...)
{
    (void)r;
    va_list arguments;
    va_start(arguments, format);
    const int n = vswprintf(buffer, size, format, arguments);
    va_end(arguments);
    return n;
}

__attribute__((weak)) int _vswscanf_r(struct _reent *r, const wchar_t *string, const wchar_t *format,
                                      va_list arguments)
{
    (void)r;
    return vswscanf(string, format, arguments);
}

__attribute__((weak)) int _swscanf_r(struct _reent *r, const wchar_t *string, const wchar_t *format, ...)
{
    (void)r;
    va_list arguments;
    va_start(arguments, format);
    const int n = vswscanf(string, format, arguments);
    va_end(arguments);
    return n;
}
