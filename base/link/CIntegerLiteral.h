#pragma once
// Reading of C integer and character literals as the expression lexer and parsers see them.
#include <QString>
#include <cstdint>

// The value of one literal and how C would type it.
struct CIntegerLiteral
{
    uint64_t value = 0;
    // A "u" or "U" suffix, or a value beyond the signed 64-bit range, as C gives such literals.
    bool isUnsigned = false;
    // The digits do not fit in 64 bits; `value` then holds the low 64 bits.
    bool overflow = false;
};

// Decimal, "0x" hexadecimal, leading-zero octal, "0b"/"0B" binary when `allowBinary`, or a quoted
// character with C escapes. Reading stops at the first character that does not fit the base, so
// suffixes are ignored for the value.
CIntegerLiteral parseCIntegerLiteral(const QString &text, bool allowBinary);
