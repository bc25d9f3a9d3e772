#ifndef SCANFCORE_H
#define SCANFCORE_H
/* The input contexts and conversion flags shared by the formatted-input cores and the scanf
   front-ends of the target library, and the services the cores take from the rest of it. */
#include <stdarg.h>

typedef struct
{
    char is_string;
} __scanf_t;

typedef struct
{
    char is_string; /* non-zero */
    const char *string; /* next input character (wide characters for the wide core) */
} __string_scanf_t;

typedef struct
{
    char is_string; /* zero */
    int (*getc_fn)(void);
    int (*ungetc_fn)(int);
} __stream_scanf_t;

#define FLAG_NOSTORE (1u << 0)
#define FLAG_LONG_LONG (1u << 1)
#define FLAG_LONG (1u << 2)
#define FLAG_SHORT (1u << 3)
#define FLAG_CHAR (1u << 4)
#define FLAG_FIELDGIVEN (1u << 5)
#define FLAG_LONGDOUBLE (1u << 6)
#define FLAG_ALLOWSIGN (1u << 7)
#define FLAG_DOTSEEN (1u << 8)
#define FLAG_NUMOK (1u << 9)
#define FLAG_NUMNEG (1u << 10)
#define FLAG_EXPNEG (1u << 11)

/* Results of the per-conversion readers besides a count of characters consumed. */
#define CVTEOF (-1)
#define CVTFAIL (-2)

int __getc(__scanf_t *context);
int __ungetc(int character, __scanf_t *context);
int __digit(int character, int radix);
double __ZVL_pow10(int n);
/* Range errors reach errno through the ARM run-time ABI's address and value. */
volatile int *__aeabi_errno_addr(void);
extern const int __aeabi_ERANGE;

/* The generic name the front-ends call; the link binds it to one level below. */
int __vfscanf(__scanf_t *context, const unsigned char *format, va_list arguments);

int __vfscanf_int(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_int_cc(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_long(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_long_cc(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_long_long(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_long_long_cc(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_float_long(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_float_long_cc(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_float_long_long(__scanf_t *, const unsigned char *, va_list);
int __vfscanf_float_long_long_cc(__scanf_t *, const unsigned char *, va_list);

#endif
