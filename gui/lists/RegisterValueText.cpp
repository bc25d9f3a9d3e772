/*
 * Converts register and bit-field values to display text and back. Formatting first cuts the value
 * to its width, then picks digits, padding and grouping by the format code; a size of 0 marks a
 * bit field throughout. Edited text goes through parseRegisterText(), and replaceBitField() merges
 * a field's value into the register that holds it.
 */
#include "RegisterValueText.h"

#include <base/link/NumberText.h>

#include <cmath>

namespace {

uint64_t maskOf(uint32_t bits)
{
    // Shifting a 64-bit value by 64 is undefined in C++, so full width is handled apart. 12 bits
    // give 0xFFF.
    return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
}

// Digits that fill a value of that many bits in the radix.
int fixedDigits(uint32_t bits, int radix)
{
    // The divisions round up: 8 bits need (8 + 2) / 3 = 3 octal digits, and 12 bits need 3
    // hexadecimal ones.
    switch (radix) {
    case 16: return int((bits + 3) / 4);
    case 2: return int(bits);
    case 8: return int((bits + 2) / 3);
    default: return 1;
    }
}

} // namespace

QString formatRegisterValue(uint64_t value, uint32_t size, uint32_t bits, int format, bool isFloat, bool digitSeparator)
{
    const bool isRegister = size != 0;
    const uint32_t width = isRegister ? size * 8 : bits;
    value &= maskOf(width);
    // Digits per group, where 0 means no separators: 4 for binary and hexadecimal, 3 for the other
    // radixes.
    const int group = !isRegister || !digitSeparator ? 0 : (format == Binary || format == Hexadecimal) ? 4 : 3;
    switch (format) {
    case Ascii: {
        const unsigned low = unsigned(value & 0xFFFF);
        if (low >= 32 && low <= 126)
            return QString(QChar(low));
        return QStringLiteral("\\u") + QString::fromStdString(formatUnsignedDigits(low, 16, 4, 0));
    }
    case Binary:
        return QStringLiteral("0b") + QString::fromStdString(formatUnsignedDigits(value, 2, fixedDigits(width, 2), group));
    case Octal:
        // Only a register has a fixed octal width; a field shows its digits alone.
        return QStringLiteral("0") +
               QString::fromStdString(formatUnsignedDigits(value, 8, isRegister ? fixedDigits(width, 8) : 1, group));
    case Decimal:
        if (isRegister && isFloat) {
            const double number = size == 4 ? double(singleFromBits(uint32_t(value))) : doubleFromBits(value);
            return QString::fromStdString(formatDouble("%g", number));
        }
        if (isRegister)
            return QString::fromStdString(formatSignedDigits(int64_t(signExtend(int(width) - 1, value)), 10, 1, group));
        return QString::fromStdString(formatUnsignedDigits(value, 10, 1, 0));
    case Unsigned:
        return QString::fromStdString(formatUnsignedDigits(value, 10, 1, group));
    default:
        return QStringLiteral("0x") + QString::fromStdString(formatUnsignedDigits(value, 16, fixedDigits(width, 16), group));
    }
}

uint64_t parseRegisterText(const QString &text, uint32_t size, int format, bool isFloat)
{
    const QByteArray bytes = text.toLatin1();
    if (format == Decimal && isFloat) {
        const double number = textToDouble(bytes.constData());
        // A four-byte register stores the single-precision pattern, so 1.5 becomes 0x3FC00000;
        // other sizes get the double pattern.
        return size == 4 ? singleBits(float(number)) : doubleBits(number);
    }
    return parseUnsignedIntegerText(bytes.constData());
}

uint64_t replaceBitField(uint64_t registerValue, uint32_t lowest, uint32_t count, uint32_t field)
{
    if (lowest >= 64)
        return registerValue;
    // Surplus bits of the field are masked off so that they cannot spill into neighbours. Putting
    // 0xA into 4 bits from bit 4 of 0x1234 clears mask 0xF0 and gives 0x12A4.
    const uint64_t mask = maskOf(count) << lowest;
    return (registerValue & ~mask) | ((uint64_t(field) & maskOf(count)) << lowest & mask);
}

QString bitRangeText(uint32_t lowest, uint32_t count)
{
    return QStringLiteral("[%1:%2]").arg(lowest + count - 1).arg(lowest);
}

QStringList registerPathParts(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString accessText(int access)
{
    switch (access) {
    case 0: return QStringLiteral("Read/Write");
    case 1: return QStringLiteral("ReadOnly");
    case 2: return QStringLiteral("WriteOnly");
    case 3: return QStringLiteral("None");
    default: return QString();
    }
}
