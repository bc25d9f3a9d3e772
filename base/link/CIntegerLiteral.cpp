#include "CIntegerLiteral.h"

namespace {

int digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return 99;
}

// Value of the digits from `position` in `base`; advances `position` past them.
uint64_t readDigits(const QString &text, int &position, int base, bool &overflow)
{
    uint64_t value = 0;
    for (; position < text.size(); ++position) {
        const int digit = digitValue(text.at(position));
        if (digit >= base)
            break;
        if (value > (UINT64_MAX - digit) / base)
            overflow = true;
        value = value * base + digit;
    }
    return value;
}

} // namespace

CIntegerLiteral parseCIntegerLiteral(const QString &text, bool allowBinary)
{
    CIntegerLiteral result;
    int base = 10;
    int position = 0;
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        base = 16;
        position = 2;
    } else if (allowBinary && text.startsWith(QLatin1String("0b"))) {
        base = 2;
        position = 2;
    } else if (text.startsWith(QLatin1Char('0'))) {
        base = 8;
    }
    result.value = readDigits(text, position, base, result.overflow);
    return result;
}
