/*
 * Turns an entity's location into text and defines equality and a sort order over locations. The
 * text starts with a register name or a padded address, or with neither for a computed value, and
 * a suffix and bit range follow where present. Ordering goes from kind through address and offset
 * down to bit offset, while equality also looks at both sizes.
 */
#include "DebugMarkerType.h"

#include <algorithm>

namespace {

// "0x" and the lowercase hexadecimal digits, zero-padded to `width`; every row of a listing has one,
// so this avoids the general formatter.
QString hexAddress(uint64_t value, int width)
{
    // Digits come out lowest first, so they are collected here and copied backwards below; the do
    // loop still gives zero one digit. Value 31 with width 8 collects "f1", pads six zeros and
    // yields 0x0000001f.
    char digits[16];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    char text[2 + 16];
    int length = 0;
    text[length++] = '0';
    text[length++] = 'x';
    for (int pad = std::min(width, 16) - count; pad > 0; --pad)
        text[length++] = '0';
    while (count)
        text[length++] = digits[--count];
    return QString::fromLatin1(text, length);
}

} // namespace

QString DebugMarkerType::toString(int32_t extraOffset)
{
    QString text;
    if (kind == Register) {
        text = registerText(extraOffset);
    } else if (kind != Computed) {
        text = hexAddress(address + uint32_t(offset + extraOffset), 2 * addressSize);
    }
    if (const char *suffix = suffixText())
        text += QLatin1Char(':') + QString::fromLatin1(suffix);
    if (bitOffset != 0 || bitSize != 0) {
        // Both forms end as a range counted from the least significant bit: size 4, bit offset 5
        // and bit size 3 print <24-26>, or <5-7> with dataBitOffset.
        const uint32_t low = dataBitOffset ? uint32_t(bitOffset) : uint32_t(size * 8 - bitOffset - bitSize);
        text += QStringLiteral(" <%1-%2>").arg(low).arg(uint32_t(low + bitSize - 1));
    }
    return text;
}

bool DebugMarkerType::equals(MarkerType *other)
{
    auto *that = dynamic_cast<DebugMarkerType *>(other);
    return that && kind == that->kind && address == that->address && bitOffset == that->bitOffset &&
           bitSize == that->bitSize && offset == that->offset && size == that->size;
}

bool DebugMarkerType::lessThan(MarkerType *other)
{
    auto *that = dynamic_cast<DebugMarkerType *>(other);
    if (!that)
        return false;
    if (kind != that->kind)
        return uint32_t(kind) < uint32_t(that->kind);
    if (kind == Register) {
        if (registerLess(address, that->address))
            return true;
        // Equal register numbers fall through, so parts of one register are ordered by offset.
        if (address != that->address)
            return false;
    } else if (address != that->address) {
        return address < that->address;
    }
    if (offset != that->offset)
        return uint32_t(offset) < uint32_t(that->offset);
    if (bitOffset != that->bitOffset)
        return highBitsFirst ? uint32_t(bitOffset) > uint32_t(that->bitOffset)
                             : uint32_t(bitOffset) < uint32_t(that->bitOffset);
    return false;
}
