/*
 * Feeds characters from a text or callbacks; ungetting -1 moves nothing, because get stays put at
 * the end.
 */
#include "ScanInput.h"

int ScanInput::get()
{
    if (!fromText)
        return getCallback(this);
    if (*text == 0)
        return -1;
    return static_cast<signed char>(*text++);
}

void ScanInput::unget(int character)
{
    if (!fromText)
        ungetCallback(character, this);
    else if (character != -1)
        --text;
}
