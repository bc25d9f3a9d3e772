/*
 * Decodes received GDB packet text in separate passes: run lengths are expanded with escape pairs
 * left intact, and binary escapes are undone afterwards where a payload has them.
 */
#include "GdbProtocolText.h"

#include "base/core/DigitValue.h"

int gdbHexDigit(char c)
{
    const int value = digitValue((unsigned char)c);
    return value < 16 ? value : -1;
}

QByteArray gdbExpandRunLength(const char *data, int length)
{
    QByteArray out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        const char c = data[i];
        if (c == '}' && i + 1 < length) {
            out += c;
            out += data[++i];
        } else if (c == '*' && i + 1 < length && !out.isEmpty()) {
            // "0* " gives 32 - 29 = 3 further zeros, so "0000"; a count byte of 29 or less adds
            // nothing.
            const int repeats = (unsigned char)data[++i] - 29;
            if (repeats > 0)
                out.append(repeats, out.back());
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray gdbUnescapeBinary(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size());
    for (int i = 0; i < data.size(); ++i)
        out += data[i] == '}' && i + 1 < data.size() ? char(data[++i] ^ 0x20) : data[i];
    return out;
}
