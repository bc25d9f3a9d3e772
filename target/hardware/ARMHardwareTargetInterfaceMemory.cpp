// The memory side of the hardware target: every access checked against the project's segments
// when accesses are restricted, then made through the debug interface, with the planted software
// breakpoints hidden from what is read.
#include "ARMHardwareTargetInterface.h"

#include "HException.h"
#include "base/loadfile/MemorySegment.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <algorithm>
#include <cstring>

namespace {
// Fill for reads that the segment check refuses. The half-word and word reads spell the same
// pattern out as 0xFEFE and 0xFEFEFEFE, so a change here has to be made there too.
constexpr uint8_t RefusedByte = 0xFE;

// Pads to at least eight hex digits, so 0x1000 becomes "0x00001000"; a longer value is not cut
// off.
QString hexAddress(uint64_t address)
{
    return QString("0x%1").arg(address, 8, 16, QChar('0'));
}
} // namespace

// Second chance for a refused read. The tests run in order: the callback is reached only when a
// helper exists, which makes the dereference valid, and when the memory interface reports the
// range as no-access. False means the caller's buffer still counts as refused.
bool ARMHardwareTargetInterface::readByHost(uint32_t address, uint32_t length,
                                            const std::function<bool(TargetInterfaceHelperFunctions &)> &read)
{
    return helper() && targetMemoryInterface()->isNoAccessRange(address, length) && read(*helper());
}

// Returns true when the access must not reach the target. The segment pointer is cleared first, so
// callers can test it even when no check was made. Unrestricted access and empty ranges are never
// refused.
bool ARMHardwareTargetInterface::accessRefused(uint32_t address, uint32_t length, bool isRead,
                                               const MemorySegment *&segment)
{
    segment = nullptr;
    if (!restrictMemoryAccesses || length == 0)
        return false;
    return checkRangeAccess(targetMemoryInterface(), address, length, isRead, segment);
}

// A refused write is dropped silently; only a write that the debug interface fails raises the
// exception.
void ARMHardwareTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(uint32_t(address), count, false, segment))
        return;
    if (!requireDebugInterface().writeBytes(uint32_t(address), count, data))
        throw HException(("Cannot write target memory at " + hexAddress(address)).toStdString());
}

bool ARMHardwareTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(uint32_t(address), count, true, segment)) {
        // Filled before the helper is asked, so the buffer has defined contents even when the
        // helper is not used or fails.
        std::memset(buffer, RefusedByte, count);
        return readByHost(uint32_t(address), count, [&](TargetInterfaceHelperFunctions &host) {
            return host.readNoAccessBytes(address, count, buffer);
        });
    }
    if (!requireDebugInterface().readBytes(uint32_t(address), count, buffer))
        return false;
    // The target really holds the breakpoint instructions, so the program's own bytes are put back
    // into the copy before the caller sees it.
    restoreBreakpointBytes(uint32_t(address), count, buffer);
    return true;
}

// Returns true for a refused write as well: false is kept for a failure of the debug interface,
// which writeBytes turns into an exception.
bool ARMHardwareTargetInterface::pokeMemory(uint32_t address, uint32_t length, const uint8_t *data)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(address, length, false, segment))
        return true;
    return requireDebugInterface().writeByteBlock(address, length, data);
}

// Unlike peekBytes, a refused read here can still deliver part of the range. True means the whole
// range came from the target or the helper; after false the buffer may hold a mix of real bytes
// and fill.
bool ARMHardwareTargetInterface::peekMemory(uint32_t address, uint32_t length, uint8_t *buffer)
{
    const MemorySegment *segment = nullptr;
    if (!accessRefused(address, length, true, segment)) {
        if (!requireDebugInterface().readByteBlock(address, length, buffer))
            return false;
        restoreBreakpointBytes(address, length, buffer);
        return true;
    }
    std::memset(buffer, RefusedByte, length);
    if (readByHost(address, length, [&](TargetInterfaceHelperFunctions &host) {
            return host.readNoAccessBytes(address, length, buffer);
        }))
        return true;
    if (!segment)
        return false;
    // The part of the range inside the segment that permits the read is read; the rest stays 0xFE.
    const uint64_t end = uint64_t(address) + length;
    // The segment's end is inclusive, hence the + 1. Reading 0x20 bytes at 0x0FF0 with a segment
    // 0x1000 to 0x1FFF gives first 0x1000 and last 0x1010, so 16 bytes land at buffer + 0x10. The
    // 64-bit sums keep a range that reaches 0xFFFFFFFF from wrapping to zero.
    const uint64_t first = std::max<uint64_t>(address, segment->start());
    const uint64_t last = std::min<uint64_t>(end, segment->end() + 1);
    if (first >= last)
        return false;
    uint8_t *part = buffer + (first - address);
    if (!requireDebugInterface().readByteBlock(uint32_t(first), uint32_t(last - first), part))
        return false;
    restoreBreakpointBytes(uint32_t(first), uint32_t(last - first), part);
    // Still false after a successful partial read, since the bytes outside the segment are only
    // fill.
    return false;
}

bool ARMHardwareTargetInterface::pokeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    const MemorySegment *segment = nullptr;
    // The check works in bytes: three half-words are checked as 6 bytes.
    if (accessRefused(address, 2 * count, false, segment))
        return true;
    return requireDebugInterface().writeHalfWords(address, count, data);
}

bool ARMHardwareTargetInterface::peekHalfWords(uint32_t address, uint32_t count, uint16_t *buffer)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(address, 2 * count, true, segment)) {
        std::fill(buffer, buffer + count, uint16_t(0xFEFE));
        return readByHost(address, 2 * count, [&](TargetInterfaceHelperFunctions &host) {
            return host.readNoAccessHalfWords(address, count, buffer);
        });
    }
    if (!requireDebugInterface().readHalfWords(address, count, buffer))
        return false;
    restoreBreakpointHalfWords(address, count, buffer);
    return true;
}

bool ARMHardwareTargetInterface::pokeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(address, 4 * count, false, segment))
        return true;
    return requireDebugInterface().writeWords(address, count, data);
}

// Same course as peekHalfWords with four bytes per item: all or nothing, without the partial read
// of peekMemory.
bool ARMHardwareTargetInterface::peekWords(uint32_t address, uint32_t count, uint32_t *buffer)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(address, 4 * count, true, segment)) {
        std::fill(buffer, buffer + count, 0xFEFEFEFEu);
        return readByHost(address, 4 * count, [&](TargetInterfaceHelperFunctions &host) {
            return host.readNoAccessWords(address, count, buffer);
        });
    }
    if (!requireDebugInterface().readWords(address, count, buffer))
        return false;
    restoreBreakpointWords(address, count, buffer);
    return true;
}

void ARMHardwareTargetInterface::pokeWord(uint64_t address, uint64_t value)
{
    const MemorySegment *segment = nullptr;
    if (!accessRefused(uint32_t(address), 4, false, segment))
        requireDebugInterface().writeWord(uint32_t(address), uint32_t(value));
}

// There is no status to return, so a refused word looks the same as memory that holds 0xFEFEFEFE.
uint64_t ARMHardwareTargetInterface::peekWord(uint64_t address)
{
    const MemorySegment *segment = nullptr;
    uint32_t value = 0;
    if (accessRefused(uint32_t(address), 4, true, segment)) {
        const bool shown = readByHost(uint32_t(address), 4, [&](TargetInterfaceHelperFunctions &host) {
            return host.readNoAccessWords(address, 1, &value);
        });
        return shown ? value : 0xFEFEFEFEu;
    }
    value = requireDebugInterface().readWord(uint32_t(address));
    restoreBreakpointWords(uint32_t(address), 1, &value);
    return value;
}

// Checked as a read, because nothing is written. A refused range gives the same false as a
// mismatch. The comparison sees planted breakpoints as they stand, which is why verify decides
// first whether this path may be used.
bool ARMHardwareTargetInterface::verifyMemory(uint32_t address, uint32_t length, const uint8_t *data)
{
    const MemorySegment *segment = nullptr;
    if (accessRefused(address, length, true, segment))
        return false;
    return requireDebugInterface().verifyBytes(address, length, data);
}

void ARMHardwareTargetInterface::writeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    if (!pokeMemory(uint32_t(address), count, data))
        throw HException(("Cannot write target memory at " + hexAddress(address)).toStdString());
}

bool ARMHardwareTargetInterface::readBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    return peekMemory(uint32_t(address), count, buffer);
}

// Chooses between the direct comparison of verifyMemory and the base class's version.
bool ARMHardwareTargetInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    // Planted software breakpoints are not the program: a range that holds one is compared as read,
    // with the breakpoints hidden.
    if (currentSession) {
        const uint64_t end = address + count;
        // Any pending flash write counts as planted, wherever it lies relative to the range.
        bool planted = !currentSession->pendingFlashWrites.empty();
        // Half-open overlap test over software breakpoints only, each taken as at least 4 bytes
        // long. One at 0x1000 with length 2 reaches to 0x1004, so a range starting at 0x1002 still
        // counts as holding it.
        for (const ARMRangedBreakpoint *b : currentSession->breakpoints.all())
            planted |= dynamic_cast<const ARMSoftwareBreakpoint *>(b) && b->start < end &&
                       uint64_t(b->start) + std::max<uint32_t>(b->length, 4) > address;
        if (planted)
            return TargetMemoryInterface::verify(address, count, expected);
    }
    return verifyMemory(uint32_t(address), count, expected);
}

void ARMHardwareTargetInterface::pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values)
{
    if (!pokeHalfWords(uint32_t(address), count, values))
        throw HException(("Cannot write target memory at " + hexAddress(address)).toStdString());
}

bool ARMHardwareTargetInterface::peekMultUint16(uint64_t address, uint32_t count, uint16_t *values)
{
    return peekHalfWords(uint32_t(address), count, values);
}

// Throws only when the debug interface fails, since pokeWords reports a refused write as done.
void ARMHardwareTargetInterface::pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values)
{
    if (!pokeWords(uint32_t(address), count, values))
        throw HException(("Cannot write target memory at " + hexAddress(address)).toStdString());
}

bool ARMHardwareTargetInterface::peekMultUint32(uint64_t address, uint32_t count, uint32_t *values)
{
    return peekWords(uint32_t(address), count, values);
}

void ARMHardwareTargetInterface::pokeUint32(uint64_t address, uint32_t value)
{
    pokeMultUint32(address, 1, &value);
}

uint32_t ARMHardwareTargetInterface::peekUint32(uint64_t address)
{
    // The result of peekWords is not passed on; the preset is what the caller gets if the read
    // fails without storing a value.
    uint32_t value = 0xFEFEFEFE;
    peekWords(uint32_t(address), 1, &value);
    return value;
}
