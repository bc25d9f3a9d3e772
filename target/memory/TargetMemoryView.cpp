#include "TargetMemoryView.h"

#include "MemoryValueReceiver.h"
#include "TargetMemoryInterface.h"

#include "base/link/Endian.h"
#include "base/loadfile/MemorySegmentList.h"

#include <algorithm>
#include <vector>

namespace {

Endian::EndianType orderOf(TargetMemoryInterface *memory)
{
    return memory->isBigEndian() ? Endian::BigEndian : Endian::LittleEndian;
}

// Reads count units with a multiple read and hands them to the sink.
template <typename T>
void putUnits(MemoryValueReceiver &sink, uint64_t start, uint32_t count, const std::vector<T> &units, bool ok)
{
    if (!ok)
        return;
    for (uint32_t i = 0; i < count; ++i)
        sink.value(start + uint64_t(sizeof(T)) * i, units[i]);
}

} // namespace

uint64_t TargetMemoryView::bytesToSegmentEnd(TargetMemoryInterface *memory, uint64_t address)
{
    if (!memory)
        return 0;
    const MemorySegment *segment = memory->memorySegments().find(address);
    return segment ? segment->end() - address + 1 : 0;
}

void TargetMemoryView::readMemoryView(TargetMemoryInterface *memory, uint64_t start, uint64_t length, int unitSize,
                                      bool unitAccess, MemoryValueReceiver &sink)
{
    if (!memory || unitSize <= 0)
        return;
    const uint64_t n = std::min(length, bytesToSegmentEnd(memory, start));
    // A view shows at most what one window can; more is refused instead of allocated.
    uint32_t count = uint32_t(std::min<uint64_t>((n + unitSize - 1) / unitSize, 1u << 24));
    if (!unitAccess) {
        sink.begin(start, memory->digitCount(), unitSize, count);
        std::vector<unsigned char> bytes(size_t(count) * unitSize);
        if (count && !memory->readBytes(start, uint32_t(bytes.size()), bytes.data()))
            return;
        for (uint32_t i = 0; i < count; ++i)
            sink.value(start + uint64_t(i) * unitSize,
                     Endian::unpackNumber(bytes.data(), int(i * unitSize), unitSize, orderOf(memory)));
        return;
    }
    // Only the sizes that are read as units are aligned.
    if (unitSize == 2 || unitSize == 4 || unitSize == 8)
        start &= ~uint64_t(unitSize - 1);
    sink.begin(start, memory->digitCount(), unitSize, count);
    switch (unitSize) {
    case 1: {
        std::vector<unsigned char> units(count);
        putUnits(sink, start, count, units, count == 0 || memory->readBytes(start, count, units.data()));
        break;
    }
    case 2: {
        std::vector<uint16_t> units(count);
        putUnits(sink, start, count, units, count == 0 || memory->peekMultUint16(start, count, units.data()));
        break;
    }
    case 4: {
        std::vector<uint32_t> units(count);
        putUnits(sink, start, count, units, count == 0 || memory->peekMultUint32(start, count, units.data()));
        break;
    }
    case 8: {
        std::vector<uint64_t> units(count);
        if (count == 0 || memory->peekMultUint64(start, count, units.data())) {
            putUnits(sink, start, count, units, true);
            break;
        }
        // Unit by unit, the units before the first that cannot be read are still shown.
        for (uint32_t i = 0; i < count && memory->peekMultUint64(start + 8 * uint64_t(i), 1, &units[i]); ++i)
            sink.value(start + 8 * uint64_t(i), units[i]);
        break;
    }
    default:
        break;
    }
}
