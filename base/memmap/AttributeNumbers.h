#pragma once
// Numbers written in attributes of register trees, read the way C's strtoull reads base 0:
// "0x" hexadecimal, a leading "0" octal, else decimal, stopping at the first unusable character.
#include <cstdint>

class XMLElement;

// 0 for a null text or one without leading digits.
uint64_t attributeNumber(const char *text);
// The named attribute of the element read as above; 0 when it is absent.
uint64_t attributeNumber(const XMLElement *element, const char *name);
