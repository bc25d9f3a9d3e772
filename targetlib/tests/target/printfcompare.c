/* Prints every output case of the shared table with the linked C library's snprintf: the same
   program runs with our cores and with newlib's own. */
#include "formatcases.h"
#include "harness.h"

#include <stdio.h>
#include <wchar.h>

#define ARGUMENT_I(v) (int)(v)
#define ARGUMENT_LL(v) (long long)(v)
#define ARGUMENT_D(v) (double)(v)
#define ARGUMENT_S(v) (const char *)(v)
#define ARGUMENT_WS(v) (const wchar_t *)(v)
#define ARGUMENT_WC(v) (wint_t)(v)

int main(void)
{
    char text[160];
#define PRINTF_CASE(format, kind, value, compare, expected)                                        \
    snprintf(text, sizeof text, format, ARGUMENT_##kind(value));                                  \
    harness_line(text);
    PRINTF_CASES
    harness_exit(0);
}
