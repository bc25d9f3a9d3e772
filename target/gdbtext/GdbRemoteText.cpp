#include "GdbRemoteText.h"

#include "base/core/DigitValue.h"

#include <cstring>

int hexToBytes(unsigned char *buffer, const char *text, int maximum)
{
    if (!buffer || !text)
        return 0;
    int stored = 0;
    bool high = true;
    // The protocol's digits are lower case, but a server that sends upper case means the same bytes;
    // "x" marks a register the server cannot read and stands for 0.
    auto value = [](char digit) {
        const int v = digitValue(uint8_t(digit));
        return v >= 0 && v < 16 ? v : digit == 'x' ? 0 : -1;
    };
    auto feed = [&](int nibble) {
        if (high) {
            buffer[stored] = uint8_t(nibble << 4);
        } else {
            buffer[stored] = uint8_t(buffer[stored] | nibble);
            ++stored;
        }
        high = !high;
    };
    for (const char *p = text; *p && stored < maximum; ++p) {
        const int nibble = value(*p);
        if (nibble < 0)
            return -1;
        feed(nibble);
        // "x*c" stands for x repeated c - 29 more times, for any count character from code 30 up.
        if (p[1] == '*' && p[2] && uint8_t(p[2]) >= 30) {
            for (int repeat = uint8_t(p[2]) - 29; repeat > 0 && stored < maximum; --repeat)
                feed(nibble);
            p += 2;
        }
    }
    return stored;
}

QString gdbLogText(const char *bytes, int length)
{
    QString text;
    if (!bytes)
        return text;
    const size_t count = length < 0 ? std::strlen(bytes) : size_t(length);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = uint8_t(bytes[i]);
        if (byte >= 0x20 && byte <= 0x7F)
            text += QLatin1Char(char(byte));
        else
            text += QStringLiteral("[%1]").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return text;
}
