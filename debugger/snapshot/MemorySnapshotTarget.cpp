/*
 * Serves reads, writes and strings from the captured regions through one range lookup. A range
 * outside them gives a failure or 0 instead of an exception.
 */
#include "MemorySnapshotTarget.h"

#include "base/link/Endian.h"

#include <cstring>

// In a region of 16 bytes at 0x100, four bytes at 0x10C fit (12 + 4 = 16) and four at 0x10D do
// not.
unsigned char *MemorySnapshotTarget::bytes(uint64_t address, uint32_t length)
{
    for (auto &region : regions)
        if (address >= region.first && address - region.first + length <= uint64_t(region.second.size()))
            return reinterpret_cast<unsigned char *>(region.second.data()) + (address - region.first);
    return nullptr;
}

bool MemorySnapshotTarget::readMemory(uint64_t address, uint32_t length, unsigned char *buffer)
{
    const unsigned char *at = bytes(address, length);
    if (at)
        std::memcpy(buffer, at, length);
    return at != nullptr;
}

void MemorySnapshotTarget::writeMemory(uint64_t address, uint32_t length, const unsigned char *buffer)
{
    if (unsigned char *at = bytes(address, length))
        std::memcpy(at, buffer, length);
    // Counted even when no region took the bytes.
    ++writes;
}

QString MemorySnapshotTarget::readString(uint64_t address, uint32_t maxLength, uint32_t, uint32_t)
{
    QString text;
    // A failed read ends the text and keeps what was read.
    for (unsigned char c = 0; uint32_t(text.size()) < maxLength && readMemory(address++, 1, &c) && c;)
        text += QChar(c);
    return text;
}

uint64_t MemorySnapshotTarget::peekSized(uint64_t address, int size)
{
    unsigned char value[8] = {};
    // Sizes outside 1 to 8 read as 4 bytes.
    const int length = size > 0 && size <= 8 ? size : 4;
    return readMemory(address, uint32_t(length), value) ? Endian::unpackNumber(value, 0, length, Endian::LittleEndian) : 0;
}
