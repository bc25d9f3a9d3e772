// The ARM debugger's memory access for the memory window and the expression layer: dumps in
// blocks and units, values written in units, and raw byte transfers.
#include "debugger/arm/core/ARMDebugger.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerHelpers.h"
#include "debugger/frontend/MemoryAccessException.h"
#include "target/memory/MemoryValueReceiver.h"
#include "target/memory/TargetMemoryView.h"
#include "target/arm/ARMTargetInterface.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t unreadFill = 0xFE;

// Units read as numbers, laid out again as the target holds them.
template <typename T, typename Read>
bool readAsBytes(uint32_t elements, Endian::EndianType order, uint8_t *buffer, Read read)
{
    std::vector<T> values(elements);
    if (!read(values.data()))
        return false;
    for (uint32_t i = 0; i < elements; ++i)
        Endian::packNumber(buffer, int(sizeof(T) * i), values[i], int(sizeof(T)), order);
    return true;
}

} // namespace

bool ARMDebugger::readUnits(uint64_t address, uint32_t elements, int unit, bool useUnitAccess, uint8_t *buffer)
{
    const Endian::EndianType order = armTarget->isBigEndian() ? Endian::BigEndian : Endian::LittleEndian;
    try {
        if (!useUnitAccess)
            return armTarget->readBytes(address, elements * uint32_t(unit), buffer);
        switch (unit) {
        case 1: return armTarget->peekBytes(address, elements, buffer);
        case 2:
            return readAsBytes<uint16_t>(elements, order, buffer, [&](uint16_t *values) {
                return armTarget->peekMultUint16(address, elements, values);
            });
        case 4:
            return readAsBytes<uint32_t>(elements, order, buffer, [&](uint32_t *values) {
                return armTarget->peekMultUint32(address, elements, values);
            });
        case 8:
            for (uint32_t i = 0; i < elements; ++i)
                Endian::packNumber(buffer, int(8 * i), armTarget->peekUint(address + 8 * i, 8), 8, order);
            return true;
        default: return false;
        }
    } catch (const HException &) {
        return false;
    }
}

void ARMDebugger::readMemoryBlock(uint64_t address, uint64_t count, int unit, bool useUnitAccess,
                                  MemoryValueReceiver &sink)
{
    if (!armTarget || unit <= 0)
        return;
    const Endian::EndianType order = armTarget->isBigEndian() ? Endian::BigEndian : Endian::LittleEndian;
    uint32_t elements = uint32_t(std::min<uint64_t>((count + uint64_t(unit) - 1) / uint64_t(unit), UINT32_MAX));
    if (useUnitAccess && (unit == 2 || unit == 4 || unit == 8))
        address &= ~uint64_t(unit - 1);
    sink.begin(address, 8, unit, elements);
    const uint64_t total = uint64_t(elements) * uint64_t(unit);
    // A block holds whole elements, so that no element is split between two reads.
    uint64_t block = projectHelpers ? projectHelpers->readBlockSize() : 1024;
    block = std::max<uint64_t>(block - block % uint64_t(unit), uint64_t(unit));
    std::vector<uint8_t> buffer(static_cast<size_t>(block));
    uint64_t done = 0;
    bool anyRead = false;
    while (done < total) {
        const uint64_t at = address + done;
        uint64_t piece = std::min(total - done, block - at % block);
        piece = std::max<uint64_t>(piece - piece % uint64_t(unit), uint64_t(unit));
        std::fill(buffer.begin(), buffer.end(), unreadFill);
        const uint32_t pieceElements = uint32_t(piece / uint64_t(unit));
        if (!isRestrictedRange(at, uint32_t(piece)) &&
            readUnits(at, pieceElements, unit, useUnitAccess, buffer.data())) {
            anyRead = true;
            for (uint32_t i = 0; i < pieceElements; ++i)
                sink.value(at + uint64_t(i) * uint64_t(unit),
                         Endian::unpackNumber(buffer.data(), int(i) * unit, unit, order));
        }
        done += piece;
    }
    // Chunks that cannot be read are passed over; a range of which none could be read is secured.
    if (total > 0 && !anyRead)
        throw MemoryAccessException("Memory secured or not readable");
}

void ARMDebugger::writeMemoryValue(TargetInterface *context, uint64_t address, uint64_t value, int kind,
                                   bool useUnitAccess)
{
    TargetMemoryInterface *memory = context ? context->memoryInterface() : armTarget;
    if (!memory)
        return;
    if (useUnitAccess && kind != 8) {
        switch (kind) {
        case 1: memory->pokeUint8(address, uint8_t(value)); break;
        case 2: memory->pokeUint16(address, uint16_t(value)); break;
        case 4: memory->pokeUint32(address, uint32_t(value)); break;
        default: break;
        }
        return;
    }
    memory->pokeUint(address, kind, value);
}

uint64_t ARMDebugger::bytesToSegmentEnd(uint64_t address)
{
    return armTarget ? TargetMemoryView::bytesToSegmentEnd(armTarget, address) : 0;
}

void ARMDebugger::readMemoryView(TargetInterface *, uint64_t start, uint64_t length, int unitSize, bool unitAccess,
                                 MemoryValueReceiver &sink)
{
    if (armTarget)
        TargetMemoryView::readMemoryView(armTarget, start, length, unitSize, unitAccess, sink);
}

int ARMDebugger::readMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    armTarget->readBytes(address, count, buffer);
    return 0;
}

int ARMDebugger::writeMemory(uint64_t address, uint32_t count, const unsigned char *data)
{
    armTarget->writeBytes(address, count, data);
    return 0;
}
