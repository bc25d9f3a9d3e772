/*
 * Converts between the escaped text of an XML file and the plain bytes held in memory.
 * xmlDecodeText resolves references through decodeReference and leaves an "&" that starts no valid
 * one as it is. xmlAppendEscaped goes the other way and keeps well-formed UTF-8 whole. A stray
 * byte is written as a numeric reference below 256, which decoding turns back into that same byte.
 */
#include "XMLReferences.h"
#include "DigitValue.h"
#include "XMLStrings.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {
bool isAlphanumeric(char c)
{
    return digitValue(c) >= 0;
}

// Code points below 256 stay one byte, as files written by the model escape each byte that way;
// larger ones become UTF-8 instead of losing their high bits.
void appendCodePoint(std::string &out, uint32_t value)
{
    if (value < 0x100) {
        out += char(value);
    } else if (value < 0x800) {
        out += char(0xC0 | (value >> 6));
        out += char(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        // For example 0x20AC becomes the three bytes E2 82 AC.
        out += char(0xE0 | (value >> 12));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    } else {
        out += char(0xF0 | (value >> 18));
        out += char(0x80 | ((value >> 12) & 0x3F));
        out += char(0x80 | ((value >> 6) & 0x3F));
        out += char(0x80 | (value & 0x3F));
    }
}

// Decodes the reference at `amp`; returns the position after it, or null to keep "&" literal.
const char *decodeReference(const char *amp, const char *end, std::string &out)
{
    // Each name includes its semicolon, so "&lt" without one matches nothing here and stays
    // literal.
    static const struct {
        const char *name;
        char value;
    } entities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    const char *q = amp + 1;
    for (const auto &entity : entities) {
        size_t length = std::strlen(entity.name);
        if (size_t(end - q) >= length && std::memcmp(q, entity.name, length) == 0) {
            out += entity.value;
            return q + length;
        }
    }
    if (q >= end || *q != '#')
        return nullptr;
    ++q;
    unsigned base = 10;
    if (q < end && (*q == 'x' || *q == 'X')) {
        base = 16;
        ++q;
    }
    uint64_t value = 0;
    for (; q < end && *q != ';'; ++q) {
        if (!isAlphanumeric(*q))
            return nullptr;
        // "&#x41;" runs 4, then 4 * 16 + 1 = 65, the letter A. The limit is checked after each
        // digit, so a long row of digits is refused before value can overflow.
        value = value * base + unsigned(digitValue(*q));
        if (value > 0x10FFFF)
            return nullptr;
    }
    if (q >= end)
        return nullptr;
    // out is written only once the whole reference is accepted; after a null return the caller
    // appends the "&" itself.
    appendCodePoint(out, uint32_t(value));
    return q + 1;
}
}

char *xmlDecodeText(const char *begin, const char *end, bool dropCarriageReturns)
{
    size_t length = size_t(end - begin);
    // Text with nothing to replace is copied directly, without building a string first.
    bool plain = !std::memchr(begin, '&', length) && !(dropCarriageReturns && std::memchr(begin, '\r', length));
    if (plain)
        return xmlCopyString(begin, length);
    std::string out;
    out.reserve(length);
    for (const char *q = begin; q < end;) {
        if (*q == '&') {
            if (const char *next = decodeReference(q, end, out)) {
                // Decoded output is not scanned again: "&amp;lt;" yields the text "&lt;", not "<".
                // For the same reason a carriage return written as "&#13;" survives
                // dropCarriageReturns.
                q = next;
                continue;
            }
        } else if (*q == '\r' && dropCarriageReturns) {
            ++q;
            continue;
        }
        out += *q++;
    }
    // The copy ends at the first zero byte, should a reference have produced one.
    return xmlCopyString(out.data(), std::strlen(out.c_str()));
}

namespace {
// The length of the well-formed UTF-8 sequence at `q`, or 0 when none starts there.
size_t utf8SequenceLength(const unsigned char *q)
{
    unsigned char lead = q[0];
    size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0)
        return 0;
    // The second byte has tighter bounds after some leads: E0 and F0 exclude overlong forms, ED
    // excludes surrogates, and F4 excludes values above 0x10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // A terminating zero fails this range, so a sequence cut off by the end of the text is never
    // read past it.
    if (q[1] < low || q[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (q[i] < 0x80 || q[i] > 0xBF)
            return 0;
    return length;
}
}

void xmlAppendEscaped(std::string &out, const char *text)
{
    if (!text)
        return;
    for (const unsigned char *q = reinterpret_cast<const unsigned char *>(text); *q;) {
        const unsigned char *run = q;
        // The apostrophe is not escaped, so an attribute value written this way must stand in
        // double quotes.
        while (*q >= 0x20 && *q <= 0x7E && *q != '"' && *q != '&' && *q != '<' && *q != '>')
            ++q;
        out.append(reinterpret_cast<const char *>(run), size_t(q - run));
        if (!*q)
            break;
        switch (*q) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: {
            // Whole UTF-8 characters stay as they are, so that every XML reader sees the same
            // text; references to their single bytes would read as other characters there.
            if (size_t length = utf8SequenceLength(q)) {
                out.append(reinterpret_cast<const char *>(q), length);
                q += length;
                // Continues the outer loop, past the increment below, since q already stands
                // behind the character.
                continue;
            }
            // The longest reference, "&#xff;", takes 7 bytes with its zero. Control characters
            // come here as well: a newline is written as "&#xa;".
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#x%x;", *q);
            out += reference;
        }
        }
        ++q;
    }
}
