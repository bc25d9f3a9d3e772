/*
 * Turns number text from an SVD file into a 64-bit value and tells which texts can be passed on
 * unchanged. Parsing strips blanks, sign, base prefix and scale letter from the two ends, then
 * accumulates the digits left between; digits and scale share one overflow-checked step.
 */
#include "SvdNumber.h"
#include "DigitValue.h"

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool multiply(uint64_t *value, uint64_t factor, uint64_t add)
{
    // Tested by division before multiplying, because the product itself could wrap unnoticed;
    // factor is a base or a scale, so not 0.
    if (*value > (UINT64_MAX - add) / factor)
        return false;
    *value = *value * factor + add;
    return true;
}
}

bool SvdNumber::parse(const QByteArray &text, uint64_t *value)
{
    const char *p = text.constData();
    const char *end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;
    if (p < end && *p == '+')
        ++p;
    int base = 10;
    // A bare "0x" is too short for this branch, stays decimal and fails at the x.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p < end && *p == '#') {
        base = 2;
        ++p;
    }
    uint64_t scale = 1;
    if (end > p) {
        switch (end[-1]) {
        case 'k': case 'K': scale = 1ull << 10; break;
        case 'm': case 'M': scale = 1ull << 20; break;
        case 'g': case 'G': scale = 1ull << 30; break;
        case 't': case 'T': scale = 1ull << 40; break;
        default: break;
        }
        if (scale != 1)
            --end;
    }
    if (p == end)
        return false;
    uint64_t result = 0;
    for (; p < end; ++p) {
        // A don't-care bit counts as 0, so "#1x0" gives 4.
        int digit = (base == 2 && (*p == 'x' || *p == 'X')) ? 0 : digitValue(*p);
        if (digit < 0 || digit >= base || !multiply(&result, base, uint64_t(digit)))
            return false;
    }
    if (!multiply(&result, scale, 0))
        return false;
    *value = result;
    return true;
}

bool SvdNumber::isPlain(const QByteArray &text)
{
    // Only the lower-case prefix counts: "0X10" is refused below for its leading zero.
    const bool hex = text.startsWith("0x");
    // A decimal with a leading zero would read as octal to the C-style readers.
    if (text.isEmpty() || text == "0x" || (!hex && text[0] == '0' && text.size() > 1))
        return false;
    for (int i = hex ? 2 : 0; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        if (digit < 0 || digit > (hex ? 15 : 9))
            return false;
    }
    return true;
}
