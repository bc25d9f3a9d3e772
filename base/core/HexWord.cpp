/*
 * Shifts out one byte per round: 0x12345678 becomes "78563412", with no terminating zero.
 */
#include "HexWord.h"

char *hexWordLowByteFirst(char *text, uint32_t value)
{
    static const char digits[] = "0123456789abcdef";
    for (int byte = 0; byte < 4; ++byte, value >>= 8) {
        *text++ = digits[(value >> 4) & 0xF];
        *text++ = digits[value & 0xF];
    }
    return text;
}
