#pragma once
// Bytes written as two hexadecimal digits, read from a line of a text load file. The cursor
// never passes the line's end: a byte cut short by it is as invalid as a non-digit.
// Inline, since the readers call them for every byte of a file.
#include <cstddef>

namespace HexByteParsingDetail {

struct DigitTable {
    signed char value[256];
    constexpr DigitTable() : value()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int c = 0; c < 10; ++c)
            value['0' + c] = static_cast<signed char>(c);
        for (int c = 0; c < 6; ++c) {
            value['A' + c] = static_cast<signed char>(10 + c);
            value['a' + c] = static_cast<signed char>(10 + c);
        }
    }
};

inline constexpr DigitTable digits;

[[noreturn]] void throwInvalidByte();

} // namespace HexByteParsingDetail

// The value of one hex digit, or -1.
inline int hexDigitValue(char c)
{
    return HexByteParsingDetail::digits.value[static_cast<unsigned char>(c)];
}

// Reads one byte, high nibble first, and advances the cursor by two; throws HException
// "invalid ASCII encoded byte" when either character is not a hex digit.
inline unsigned char parseHexByte(const char *&cursor, const char *end)
{
    if (end - cursor < 2)
        HexByteParsingDetail::throwInvalidByte();
    const int high = hexDigitValue(cursor[0]);
    const int low = hexDigitValue(cursor[1]);
    if ((high | low) < 0)
        HexByteParsingDetail::throwInvalidByte();
    cursor += 2;
    return static_cast<unsigned char>(high << 4 | low);
}

// The same, also adding the byte to the running 8-bit sum.
inline unsigned char parseHexByteSum(const char *&cursor, const char *end, unsigned char &sum)
{
    const unsigned char byte = parseHexByte(cursor, end);
    sum = static_cast<unsigned char>(sum + byte);
    return byte;
}

// Checks that the line still holds `count` bytes before room is made for them; a record cut
// short fails as its first missing digit would, "invalid ASCII encoded byte".
inline void requireHexBytes(const char *cursor, const char *end, unsigned count)
{
    if (size_t(end - cursor) < 2 * size_t(count))
        HexByteParsingDetail::throwInvalidByte();
}

// `count` bytes as one big-endian number.
inline unsigned long parseHexNumberSum(const char *&cursor, const char *end, int count, unsigned char &sum)
{
    unsigned long value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | parseHexByteSum(cursor, end, sum);
    return value;
}
