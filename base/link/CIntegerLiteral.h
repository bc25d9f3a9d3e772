#pragma once
// Reading of C integer literals as the expression lexer and parsers see them.
#include <QString>
#include <cstdint>

// The value of one literal.
struct CIntegerLiteral
{
    uint64_t value = 0;
    // The digits do not fit in 64 bits; `value` then holds the low 64 bits.
    bool overflow = false;
};

// Decimal, "0x" hexadecimal, leading-zero octal, or "0b" binary when `allowBinary`. Reading
// stops at the first character that does not fit the base, so suffixes are ignored.
CIntegerLiteral parseCIntegerLiteral(const QString &text, bool allowBinary);
