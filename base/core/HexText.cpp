/*
 * Turns bytes into hexadecimal text and such text back into bytes. The readers share the digit
 * test getValue but group digits differently: parsehex lets any other character end a byte,
 * ASCIIHex2Bin pairs digits across such characters, and parsehex2 reads whole literals. Each
 * reader takes the same walk with or without an output, so a counting call gives the size for the
 * filling call.
 */
#include "HexText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

const unsigned bytesPerLine = 16;

// Fixed ASCII bounds, so the locale has no influence on the dump.
bool isPrintableByte(unsigned char c)
{
    return c >= 0x20 && c < 0x7F;
}

} // namespace

void hexdump(unsigned size, const unsigned char *bytes)
{
    for (unsigned line = 0; line <= size / bytesPerLine; ++line) {
        const unsigned first = line * bytesPerLine;
        for (unsigned i = first; i < first + bytesPerLine; ++i) {
            if (i < size)
                std::printf(" %02X", bytes[i]);
            else
                std::fputs("   ", stdout);
        }
        std::fputs("  ", stdout);
        for (unsigned i = first; i < first + bytesPerLine; ++i)
            std::putchar(i >= size ? ' ' : isPrintableByte(bytes[i]) ? bytes[i] : '.');
        std::putchar('\n');
    }
}

void Cstructdump(const char *name, unsigned size, const unsigned char *bytes)
{
    std::printf("unsigned char %s[] = {\n", name);
    for (unsigned first = 0; first < size; first += bytesPerLine) {
        for (unsigned i = first; i < size && i < first + bytesPerLine; ++i)
            std::printf(i + 1 < size ? " 0x%02X," : " 0x%02X", bytes[i]);
        std::putchar('\n');
    }
    std::puts("};");
}

bool getValue(char c, unsigned char &value)
{
    if (c >= '0' && c <= '9')
        value = static_cast<unsigned char>(c - '0');
    else if (c >= 'A' && c <= 'F')
        value = static_cast<unsigned char>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
        value = static_cast<unsigned char>(c - 'a' + 10);
    else
        return false;
    return true;
}

int parsehex(const char *text, unsigned char *out, int length, int max)
{
    if (!text)
        return 0;
    if (length == -1) {
        length = 0;
        while (text[length])
            ++length;
    }
    int count = 0;
    // True while a first digit waits for its partner; `count` does not include that byte yet.
    bool pending = false;
    unsigned char current = 0;
    for (int i = 0; i < length && (max == -1 || count < max); ++i) {
        unsigned char digit;
        if (!getValue(text[i], digit)) {
            if (pending)
                ++count;
            pending = false;
            continue;
        }
        if (pending) {
            current = static_cast<unsigned char>(current * 16 + digit);
            ++count;
        } else {
            current = digit;
        }
        // A first digit is stored at once as a byte of its own and overwritten when a second
        // follows: "1 23" stores 01, then 02, which becomes 23.
        pending = !pending;
        if (out)
            out[count - (pending ? 0 : 1)] = current;
    }
    // A digit still pending is stored but not counted. It was read with `count` below `max`, so
    // adding one stays within the bound.
    return pending ? count + 1 : count;
}

// Unlike in parsehex, a `max` of -1 is no "unlimited" here: the walk does not start and the result
// is 0.
int parsehex2(const char *text, unsigned char *out, int max)
{
    int count = 0;
    auto store = [&](unsigned char byte) {
        if (out)
            out[count] = byte;
        ++count;
    };
    const char *p = text;
    while (p && *p && count < max) {
        unsigned char digit;
        if (getValue(*p, digit)) {
            // An item that starts with a letter digit is no C literal; it is read as hexadecimal.
            char *end;
            // Base 0 follows the C prefixes: "0x1F" gives 31, "010" gives 8, and "300" keeps its
            // low byte, 44. At least the digit just tested is consumed, so the walk always
            // advances.
            const unsigned long long value = std::strtoull(p, &end, std::isdigit(static_cast<unsigned char>(*p)) ? 0 : 16);
            store(static_cast<unsigned char>(value));
            p = end;
        } else if (*p == '\'') {
            if (!p[1])
                break;
            store(static_cast<unsigned char>(p[1]));
            // The third character is skipped unread as the closing quote; if the text ends there,
            // p must stop on the terminator.
            p += p[2] ? 3 : 2;
        } else if (*p == '"') {
            for (++p; *p && *p != '"' && count < max; ++p)
                store(static_cast<unsigned char>(*p));
            if (*p == '"')
                ++p;
        } else {
            ++p;
        }
    }
    return count;
}

int binaryToASCIIHex(const unsigned char *bytes, char *out, int size, bool spaced)
{
    static const char digits[] = "0123456789ABCDEF";
    char *p = out;
    for (int i = 0; i < size; ++i) {
        if (spaced && i > 0)
            *p++ = ' ';
        *p++ = digits[bytes[i] >> 4];
        *p++ = digits[bytes[i] & 0xF];
    }
    *p = '\0';
    return static_cast<int>(p - out);
}

int ASCIIHex2Bin(const char *text, unsigned char *out)
{
    int digits = 0;
    for (const char *p = text; p && *p; ++p) {
        unsigned char digit;
        if (!getValue(*p, digit))
            continue;
        // Digits 0 and 1 share byte 0, digits 2 and 3 byte 1: "1 2F" stores 10, completes it to
        // 12, then stores 0F.
        const int index = digits++ / 2;
        if (!out)
            continue;
        if (digits % 2 == 1) {
            // A last digit without a partner is a byte of its own; one cut off by other
            // characters stands as the high half.
            out[index] = p[1] ? static_cast<unsigned char>(digit << 4) : digit;
        } else {
            out[index] = static_cast<unsigned char>(out[index] | digit);
        }
    }
    // Rounds up, so a last digit without a partner counts as a byte.
    return (digits + 1) / 2;
}
