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
uint64_t readDigits(const QString &text, int &position, int base, int maxDigits, bool &overflow)
{
    uint64_t value = 0;
    for (int count = 0; position < text.size() && count < maxDigits; ++position, ++count) {
        const int digit = digitValue(text.at(position));
        if (digit >= base)
            break;
        if (value > (UINT64_MAX - digit) / base)
            overflow = true;
        value = value * base + digit;
    }
    return value;
}

CIntegerLiteral parseCharacterLiteral(const QString &text)
{
    CIntegerLiteral result;
    int position = 1;
    if (position >= text.size())
        return result;
    const QChar c = text.at(position);
    if (c != QLatin1Char('\\')) {
        result.value = c.unicode();
        return result;
    }
    ++position;
    if (position >= text.size())
        return result;
    const char escape = text.at(position).toLatin1();
    static const char simple[] = "a\ab\bf\fn\nr\rt\tv\v";
    for (const char *p = simple; *p; p += 2) {
        if (*p == escape) {
            result.value = static_cast<unsigned char>(p[1]);
            return result;
        }
    }
    // Character constants take the byte of their escape, as with the unsigned char of ARM targets.
    if (escape == 'x') {
        ++position;
        result.value = readDigits(text, position, 16, 64, result.overflow) & 0xFF;
    } else if (escape >= '0' && escape <= '7') {
        result.value = readDigits(text, position, 8, 3, result.overflow) & 0xFF;
    } else {
        result.value = text.at(position).unicode();
    }
    return result;
}

} // namespace

CIntegerLiteral parseCIntegerLiteral(const QString &text, bool allowBinary)
{
    if (text.startsWith(QLatin1Char('\'')))
        return parseCharacterLiteral(text);
    CIntegerLiteral result;
    int base = 10;
    int position = 0;
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        base = 16;
        position = 2;
    } else if (allowBinary && (text.startsWith(QLatin1String("0b")) || text.startsWith(QLatin1String("0B")))) {
        base = 2;
        position = 2;
    } else if (text.startsWith(QLatin1Char('0'))) {
        base = 8;
    }
    result.value = readDigits(text, position, base, text.size(), result.overflow);
    const QStringRef suffix = text.midRef(position);
    result.isUnsigned = suffix.contains(QLatin1Char('u'), Qt::CaseInsensitive) ||
                        result.value > uint64_t(INT64_MAX);
    return result;
}
