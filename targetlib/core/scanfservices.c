/* The character source and digit values the formatted-input cores take from the rest of the
   target library. */
#include "scanfcore.h"

#include <wchar.h>

int __getc(__scanf_t *context)
{
    if (!context->is_string)
        return ((__stream_scanf_t *)context)->getc_fn();
    __string_scanf_t *s = (__string_scanf_t *)context;
    const unsigned char c = (unsigned char)*s->string;
    if (c == 0)
        return -1;
    ++s->string;
    return c;
}

int __ungetc(int character, __scanf_t *context)
{
    if (!context->is_string)
        return ((__stream_scanf_t *)context)->ungetc_fn(character);
    /* is_string 2 marks wide string input (the wide core's). */
    if (character != -1)
        ((__string_scanf_t *)context)->string -= context->is_string == 2 ? sizeof(wchar_t) : 1;
    return character;
}

int __digit(int character, int radix)
{
    int value;
    if (character >= '0' && character <= '9')
        value = character - '0';
    else if (character >= 'a' && character <= 'z')
        value = character - 'a' + 10;
    else if (character >= 'A' && character <= 'Z')
        value = character - 'A' + 10;
    else
        return -1;
    return value < radix ? value : -1;
}
