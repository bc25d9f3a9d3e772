#pragma once
// Numbers as CMSIS-SVD writes them: decimal, "0x" hexadecimal, "#" binary (with "x" for don't-care
// bits, read as 0), each optionally after "+" and before a k, m, g or t scale letter.
#include <QByteArray>
#include <cstdint>

class SvdNumber
{
public:
    // False for an empty, malformed or out-of-range text; blanks around the number are allowed.
    static bool parse(const QByteArray &text, uint64_t *value);
    // True when the text is already a plain "0x" hexadecimal or decimal number that every reader of
    // memory maps takes as it stands.
    static bool isPlain(const QByteArray &text);
};
