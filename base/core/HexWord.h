#pragma once
// Hexadecimal text of a 32-bit word in the byte order of its memory image (digest texts).
#include <cstdint>

// Writes eight lower-case digits, least significant byte first, and returns the position after them.
char *hexWordLowByteFirst(char *text, uint32_t value);
