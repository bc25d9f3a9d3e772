/*
 * Carries bytes, halfwords and words between simulated memory and its two users, the debugger host
 * and the engine. A host access first offers the address to the profile through hostRead or
 * hostWrite and goes to the memory model when the profile declines. The engine's modelRead,
 * modelWrite and fetch go to the model without that question. Successful model writes on both
 * paths call memoryWritten, so decoded code can be dropped; memoryAccessed is told of engine data
 * accesses alone.
 */
#include "BaseSimulator.h"

#include "HException.h"
#include "SimRegionMemory.h"
#include "SimMemoryInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The format may use one number or both, since printf-style calls ignore surplus arguments; text
// beyond 95 characters is cut off.
std::string formatted(const char *format, uint32_t a, uint32_t b = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, unsigned(a), unsigned(b));
    return text;
}

} // namespace

BaseSimulator::BaseSimulator(bool arProfile, SimMemoryInterface *memory, bool bigEndian, bool be8)
    : registerFile(arProfile), memory(memory), bigEndian(bigEndian), be8(be8)
{
    // The in-process model shows its bytes itself; a loaded one through its library's entry point.
    hostMemory.attach(memory, SimRegionMemory::hostBytesFunction(memory));
}

BaseSimulator::~BaseSimulator() = default;

// By default the profile serves nothing, so each host access falls through to the model until a
// subclass overrides these two.
bool BaseSimulator::hostRead(uint32_t, uint32_t, uint32_t &) { return false; }
bool BaseSimulator::hostWrite(uint32_t, uint32_t, uint32_t) { return false; }

// With a floor of 0x22000000, 0x40 bytes from 0x21FFFFF0 give a run of 0x10, and the caller then
// asks the profile about the byte at the floor. The subtraction is done in 64 bits to match the
// widened length.
uint32_t BaseSimulator::modelRun(uint32_t address, uint32_t length)
{
    // Below the floor in one piece: a program's download asks no byte of it.
    if (address < profileFloor)
        return uint32_t(std::min<uint64_t>(length, uint64_t(profileFloor) - address));
    // Starts at 1 because the caller has already found that the profile declines the first byte;
    // the run is therefore never zero and the callers' loops always advance.
    uint32_t run = 1, probe;
    while (run < length && !hostRead(address + run, 1, probe))
        ++run;
    return run;
}

bool BaseSimulator::readBytes(uint32_t address, uint32_t length, uint8_t *buffer)
{
    bool ok = true;
    uint32_t done = 0;
    // Bytes the profile serves itself are copied one at a time; the rest goes to the model.
    while (done < length) {
        uint32_t value;
        if (hostRead(address + done, 1, value)) {
            buffer[done++] = uint8_t(value);
            continue;
        }
        const uint32_t run = modelRun(address + done, length - done);
        if (!memory->readBytes(address + done, run, buffer + done)) {
            // A failed run is filled as a whole and the loop goes on, so later runs are still read
            // although the result is false.
            std::memset(buffer + done, 0xCD, run);
            ok = false;
        }
        done += run;
    }
    return ok;
}

void BaseSimulator::writeBytes(uint32_t address, uint32_t length, const uint8_t *bytes)
{
    uint32_t done = 0;
    while (done < length) {
        if (hostWrite(address + done, 1, bytes[done])) {
            ++done;
            continue;
        }
        const uint32_t run = modelRun(address + done, length - done);
        // The message names the whole requested range, not the failing run; runs before it are
        // already written and reported.
        if (!memory->writeBytes(address + done, run, bytes + done))
            throw HException(formatted("Simulator memory write 0x%08x-0x%08x failed", address, address + length - 1));
        memoryWritten(address + done, run);
        done += run;
    }
}

uint32_t BaseSimulator::readHalfWord(uint32_t address)
{
    uint32_t value;
    if (hostRead(address, 2, value))
        return value;
    uint16_t half;
    return memory->readShort(address, half) ? half : 0xCDCD;
}

void BaseSimulator::writeHalfWord(uint32_t address, uint32_t value)
{
    if (hostWrite(address, 2, value))
        return;
    if (!memory->writeShort(address, uint16_t(value)))
        throw HException(formatted("Simulator memory write short 0x%08x failed", address));
    memoryWritten(address, 2);
}

uint32_t BaseSimulator::readWord(uint32_t address)
{
    uint32_t value;
    if (hostRead(address, 4, value))
        return value;
    return memory->readWord(address, value) ? value : 0xCDCDCDCDu;
}

void BaseSimulator::writeWord(uint32_t address, uint32_t value)
{
    if (hostWrite(address, 4, value))
        return;
    if (!memory->writeWord(address, value))
        throw HException(formatted("Simulator memory write word 0x%08x failed", address));
    memoryWritten(address, 4);
}

// Sizes are powers of two, so address & (size - 1) is zero exactly when the access is aligned. A
// failed access returns before memoryAccessed, so only completed reads are reported.
bool BaseSimulator::modelRead(uint32_t address, uint32_t size, uint32_t &value)
{
    if (size == 1) {
        uint8_t byte;
        if (!memory->readByte(address, byte))
            return false;
        value = byte;
    } else if (!(address & (size - 1))) {
        if (size == 2) {
            uint16_t half;
            if (!memory->readShort(address, half))
                return false;
            value = half;
        } else if (!memory->readWord(address, value)) {
            return false;
        }
    } else {
        // The fault question comes first, so a trap takes precedence over both splitting the
        // access and rounding its address down.
        if (unalignedAccessFaults())
            return false;
        if (unalignedAccessSupported()) {
            uint8_t bytes[4];
            if (!memory->readBytes(address, size, bytes))
                return false;
            value = 0;
            // Builds the value from its low byte up. Bytes 11 22 33 44 in memory give 0x44332211
            // in little-endian order and 0x11223344 in big-endian order, where the low byte is the
            // last one.
            for (uint32_t i = 0; i < size; ++i)
                value |= uint32_t(bytes[bigEndian ? size - 1 - i : i]) << (8 * i);
        } else {
            // Without unaligned support the low address bits are dropped: a word read at 0x1003
            // reads 0x1000. The inner call reports the access with the rounded address, and
            // returning here keeps it from being reported twice.
            return modelRead(address & ~(size - 1), size, value);
        }
    }
    memoryAccessed(address, value, size, true);
    return true;
}

bool BaseSimulator::modelWrite(uint32_t address, uint32_t size, uint32_t value)
{
    bool ok;
    if (size == 1) {
        ok = memory->writeByte(address, uint8_t(value));
    } else if (!(address & (size - 1))) {
        ok = size == 2 ? memory->writeShort(address, uint16_t(value)) : memory->writeWord(address, value);
    } else {
        if (unalignedAccessFaults())
            return false;
        if (!unalignedAccessSupported())
            return modelWrite(address & ~(size - 1), size, value);
        // The mirror of the byte assembly in modelRead, so a value written unaligned reads back
        // the same in either byte order.
        uint8_t bytes[4];
        for (uint32_t i = 0; i < size; ++i)
            bytes[bigEndian ? size - 1 - i : i] = uint8_t(value >> (8 * i));
        ok = memory->writeBytes(address, size, bytes);
    }
    if (ok) {
        memoryWritten(address, size);
        memoryAccessed(address, value, size, false);
    }
    return ok;
}

bool BaseSimulator::fetch(uint32_t address, uint32_t size, uint32_t &value)
{
    // Only aligned fetches try the host bytes; without a match the model is asked below. Neither
    // way reports memoryAccessed, since a fetch is not a data access.
    if (!(address & (size - 1)))
        if (const uint8_t *bytes = hostMemory.bytesFor(address, size, false)) {
            value = hostMemory.load(address, bytes, size);
            // BE8 keeps instructions little-endian while data is big-endian, so a value loaded in
            // data order has its bytes swapped: 0x7047 becomes 0x4770. The cast drops what the
            // shift pushes above bit 15.
            if (be8)
                value = size == 2 ? uint16_t((value >> 8) | (value << 8)) : __builtin_bswap32(value);
            return true;
        }
    if (size == 2) {
        uint16_t half;
        if (!memory->readShort(address, half))
            return false;
        value = be8 ? uint16_t((half >> 8) | (half << 8)) : half;
        return true;
    }
    if (!memory->readWord(address, value))
        return false;
    if (be8)
        value = __builtin_bswap32(value);
    return true;
}
