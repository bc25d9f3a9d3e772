#include "DebugMarkerType.h"

QString DebugMarkerType::toString(int32_t extraOffset)
{
    QString text;
    if (kind == Register) {
        text = registerText(extraOffset);
    } else if (kind != Computed) {
        const uint64_t location = address + uint32_t(offset + extraOffset);
        text = QStringLiteral("0x%1").arg(location, 2 * addressSize, 16, QLatin1Char('0'));
    }
    if (const char *suffix = suffixText())
        text += QLatin1Char(':') + QString::fromLatin1(suffix);
    if (bitOffset != 0 || bitSize != 0) {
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
