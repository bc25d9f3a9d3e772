/*
 * Turns UTF-8 bytes into UTF-16 text, keeping a partly received character in expected and
 * codePoint so that it may be split over several calls. reset drops such a partial character.
 */
#include "TerminalUtf8Decoder.h"

void TerminalUtf8Decoder::reset()
{
    expected = 0;
    codePoint = 0;
}

QString TerminalUtf8Decoder::decode(const char *bytes, size_t count)
{
    QString text;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (expected > 0) {
            if ((byte & 0xC0) != 0x80) {
                reset();
                continue;
            }
            // Each following byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (byte & 0x3F);
            if (--expected > 0)
                continue;
        } else if (byte < 0x80) {
            codePoint = byte;
        } else {
            if ((byte & 0xE0) == 0xC0) {
                expected = 1;
                codePoint = byte & 0x1F;
            } else if ((byte & 0xF0) == 0xE0) {
                expected = 2;
                codePoint = byte & 0x0F;
            } else if ((byte & 0xF8) == 0xF0) {
                expected = 3;
                codePoint = byte & 0x07;
            }
            continue;
        }
        // Beyond 16 bits a surrogate pair is needed: 0x1F600 becomes 0xD83D 0xDE00.
        if (codePoint > 0xFFFF) {
            text.append(QChar(char16_t(0xD800 + ((codePoint - 0x10000) >> 10))));
            text.append(QChar(char16_t(0xDC00 + (codePoint & 0x3FF))));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        codePoint = 0;
    }
    return text;
}
