/* Multibyte images of wide-string arguments for "%ls" and "%lc": measuring them against a byte
   budget and emitting them. A character that cannot be converted ends the string. */
#include "printfcore.h"

#include <limits.h>
#include <string.h>

void __ZVL_init_mbstate(mbstate_t *state)
{
    memset(state, 0, sizeof *state);
}

int __ZVL_wide_images(const wchar_t *string, unsigned maximum, void (*emit)(__printf_t *, int),
                      __printf_t *context)
{
    char image[MB_LEN_MAX];
    unsigned total = 0;
    mbstate_t state;
    __ZVL_init_mbstate(&state);
    for (; *string; ++string) {
        const int n = (int)wcrtomb(image, *string, &state);
        if (n < 0 || total + (unsigned)n > maximum)
            break;
        total += (unsigned)n;
        if (emit)
            for (int i = 0; i < n; ++i)
                emit(context, (unsigned char)image[i]);
    }
    return (int)total;
}

int __ZVL_compute_wide_metrics(const wchar_t *string, unsigned maximum, int *bytes)
{
    *bytes = __ZVL_wide_images(string, maximum, 0, 0);
    return *bytes;
}

void __ZVL_print_wide_string(__printf_t *context, const wchar_t *string, unsigned maximum)
{
    __ZVL_wide_images(string, maximum, __putc, context);
}
