#include "TargetMemoryInterface.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"
#include "base/loadfile/MemorySegmentList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The access kind of a segment that may be neither read nor written.
constexpr int NoAccess = 3;

Endian::EndianType order(int bigEndian)
{
    return bigEndian ? Endian::BigEndian : Endian::LittleEndian;
}

[[noreturn]] void throwReadFailure(const char *format, uint64_t address)
{
    char text[512];
    snprintf(text, sizeof text, format, static_cast<unsigned long long>(address));
    throw HException(text);
}

// One value through the multi-value read, a refusal thrown with the operation's own text.
template <class T>
T peekOne(TargetMemoryInterface &memory, bool (TargetMemoryInterface::*peekMult)(uint64_t, uint32_t, T *),
          uint64_t address, const char *failure)
{
    T value = 0;
    if (!(memory.*peekMult)(address, 1, &value))
        throwReadFailure(failure, address);
    return value;
}

} // namespace

TargetMemoryInterface::TargetMemoryInterface(int bigEndian, int wordSize, bool erasable)
    : bigEndian(bigEndian), wordSize(wordSize), erasable(erasable), doubleWordSize(2 * wordSize)
{
}

TargetMemoryInterface::~TargetMemoryInterface() = default;

bool TargetMemoryInterface::supportsDifferentialDownload() { return false; }
bool TargetMemoryInterface::canEraseAll() { return true; }
bool TargetMemoryInterface::canErase() { return true; }
bool TargetMemoryInterface::eraseRequired() { return true; }
bool TargetMemoryInterface::canLockAll() { return true; }
bool TargetMemoryInterface::canLock() { return true; }
bool TargetMemoryInterface::canUnlockAll() { return true; }
bool TargetMemoryInterface::canUnlock() { return true; }
bool TargetMemoryInterface::canVerify() { return true; }
bool TargetMemoryInterface::reservedCapability() { return true; }

QString TargetMemoryInterface::peekString(uint64_t address, uint32_t maxLength, uint32_t chunkSize,
                                          uint32_t alignment)
{
    QString result;
    if (chunkSize == 0 || alignment == 0)
        return result;
    std::vector<unsigned char> buffer(chunkSize);
    uint32_t remaining = maxLength;
    while (remaining > 0) {
        uint32_t n = alignment - uint32_t(address % alignment);
        n = std::min(n, std::min(remaining, chunkSize));
        readBytes(address, n, buffer.data());
        for (uint32_t i = 0; i < n; ++i) {
            if (buffer[i] == 0)
                return result;
            result.append(QChar::fromLatin1(char(buffer[i])));
        }
        address += n;
        remaining -= n;
    }
    return result;
}

void TargetMemoryInterface::writeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    pokeBytes(address, count, data);
}

void TargetMemoryInterface::programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool)
{
    writeBytes(address, count, data);
}

bool TargetMemoryInterface::readBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    return peekBytes(address, count, buffer);
}

void TargetMemoryInterface::fill(uint64_t address, uint32_t count, unsigned char byte)
{
    unsigned char block[BlockSize];
    memset(block, byte, sizeof block);
    while (count > 0) {
        const uint32_t n = std::min(count, BlockSize);
        pokeBytes(address, n, block);
        address += n;
        count -= n;
    }
}

bool TargetMemoryInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    unsigned char block[VerifyBlock];
    while (count > 0) {
        const uint32_t n = std::min(count, VerifyBlock);
        if (!readBytes(address, n, block) || memcmp(block, expected, n) != 0)
            return false;
        address += n;
        expected += n;
        count -= n;
    }
    return true;
}

void TargetMemoryInterface::beginErase() {}
void TargetMemoryInterface::endErase() {}

void TargetMemoryInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    if (erasedStart)
        *erasedStart = address;
    if (erasedCount)
        *erasedCount = count;
}

void TargetMemoryInterface::eraseAll() {}
bool TargetMemoryInterface::eraseSupported() { return erasable; }

bool TargetMemoryInterface::blankCheck()
{
    throw HException("Blank check not possible on this target interface");
}

void TargetMemoryInterface::lock(uint64_t, uint32_t) {}
void TargetMemoryInterface::lockAll() {}
void TargetMemoryInterface::unlock(uint64_t, uint32_t) {}
void TargetMemoryInterface::unlockAll() {}

namespace {

// Serialises `count` values of `width` bytes in blocks of at most BlockSize bytes.
template <typename T>
void pokeMultiple(TargetMemoryInterface &memory, uint64_t address, uint32_t count, const T *values,
                  int bigEndian, uint32_t blockSize)
{
    unsigned char block[256];
    const uint32_t perBlock = blockSize / sizeof(T);
    while (count > 0) {
        const uint32_t n = std::min(count, perBlock);
        for (uint32_t i = 0; i < n; ++i)
            Endian::packNumber(block, int(i * sizeof(T)), values[i], int(sizeof(T)), order(bigEndian));
        memory.pokeBytes(address, uint32_t(n * sizeof(T)), block);
        address += n * sizeof(T);
        values += n;
        count -= n;
    }
}

template <typename T>
bool peekMultiple(TargetMemoryInterface &memory, uint64_t address, uint32_t count, T *values, int bigEndian,
                  uint32_t blockSize)
{
    unsigned char block[256];
    const uint32_t perBlock = blockSize / sizeof(T);
    while (count > 0) {
        const uint32_t n = std::min(count, perBlock);
        if (!memory.peekBytes(address, uint32_t(n * sizeof(T)), block))
            return false;
        for (uint32_t i = 0; i < n; ++i)
            values[i] = T(Endian::unpackNumber(block, int(i * sizeof(T)), int(sizeof(T)), order(bigEndian)));
        address += n * sizeof(T);
        values += n;
        count -= n;
    }
    return true;
}

template <typename T>
void setMultiple(TargetMemoryInterface &memory, uint64_t address, uint32_t count, T value, int bigEndian,
                 uint32_t blockSize)
{
    unsigned char block[256];
    for (uint32_t i = 0; i < blockSize / sizeof(T); ++i)
        Endian::packNumber(block, int(i * sizeof(T)), value, int(sizeof(T)), order(bigEndian));
    uint64_t remaining = uint64_t(count) * sizeof(T);
    while (remaining > 0) {
        const uint32_t n = uint32_t(std::min<uint64_t>(remaining, blockSize));
        memory.pokeBytes(address, n, block);
        address += n;
        remaining -= n;
    }
}

} // namespace

void TargetMemoryInterface::pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values)
{
    pokeMultiple(*this, address, count, values, bigEndian, BlockSize);
}

bool TargetMemoryInterface::peekMultUint16(uint64_t address, uint32_t count, uint16_t *values)
{
    return peekMultiple(*this, address, count, values, bigEndian, BlockSize);
}

void TargetMemoryInterface::setMultUint16(uint64_t address, uint32_t count, uint16_t value)
{
    setMultiple(*this, address, count, value, bigEndian, BlockSize);
}

void TargetMemoryInterface::pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values)
{
    pokeMultiple(*this, address, count, values, bigEndian, BlockSize);
}

bool TargetMemoryInterface::peekMultUint32(uint64_t address, uint32_t count, uint32_t *values)
{
    return peekMultiple(*this, address, count, values, bigEndian, BlockSize);
}

bool TargetMemoryInterface::peekMultUint64(uint64_t address, uint32_t count, uint64_t *values)
{
    unsigned char bytes[8];
    for (uint32_t i = 0; i < count; ++i) {
        if (!readBytes(address + 8 * uint64_t(i), 8, bytes))
            return false;
        values[i] = Endian::unpackNumber(bytes, 0, 8, order(bigEndian));
    }
    return true;
}

void TargetMemoryInterface::setMultUint32(uint64_t address, uint32_t count, uint32_t value)
{
    setMultiple(*this, address, count, value, bigEndian, BlockSize);
}

void TargetMemoryInterface::pokeUint8(uint64_t address, uint8_t value)
{
    pokeBytes(address, 1, &value);
}

uint8_t TargetMemoryInterface::peekUint8(uint64_t address)
{
    uint8_t value = 0;
    peekBytes(address, 1, &value);
    return value;
}

void TargetMemoryInterface::pokeUint16(uint64_t address, uint16_t value)
{
    pokeMultUint16(address, 1, &value);
}

uint16_t TargetMemoryInterface::peekUint16(uint64_t address)
{
    return peekOne(*this, &TargetMemoryInterface::peekMultUint16, address, "peekUint16 from address 0x%08llx failed");
}

void TargetMemoryInterface::pokeUint32(uint64_t address, uint32_t value)
{
    pokeMultUint32(address, 1, &value);
}

uint32_t TargetMemoryInterface::peekUint32(uint64_t address)
{
    return peekOne(*this, &TargetMemoryInterface::peekMultUint32, address, "peekUint32 from address 0x%08llx failed");
}

void TargetMemoryInterface::pokeUint64(uint64_t address, uint64_t value)
{
    pokeUint(address, 8, value);
}

uint64_t TargetMemoryInterface::peekUint64(uint64_t address)
{
    return peekUint(address, 8);
}

void TargetMemoryInterface::pokeWord(uint64_t address, uint64_t value)
{
    pokeUint(address, wordSize, value);
}

uint64_t TargetMemoryInterface::peekWord(uint64_t address)
{
    return peekUint(address, wordSize);
}

void TargetMemoryInterface::pokeUint(uint64_t address, int size, uint64_t value)
{
    unsigned char bytes[8] = {};
    if (size <= 0 || size > 8)
        return;
    Endian::packNumber(bytes, 0, value, size, order(bigEndian));
    writeBytes(address, uint32_t(size), bytes);
}

uint64_t TargetMemoryInterface::peekUint(uint64_t address, int size)
{
    unsigned char bytes[8] = {};
    if (size <= 0 || size > 8)
        return 0;
    readBytes(address, uint32_t(size), bytes);
    return Endian::unpackNumber(bytes, 0, size, order(bigEndian));
}

int TargetMemoryInterface::isBigEndian() { return bigEndian; }
void TargetMemoryInterface::flush() {}
uint32_t TargetMemoryInterface::reservedSizeLimitA() { return NoLimit; }
uint32_t TargetMemoryInterface::maxWriteSize() { return NoLimit; }
uint32_t TargetMemoryInterface::maxReadSize() { return NoLimit; }
uint32_t TargetMemoryInterface::reservedSizeLimitB() { return NoLimit; }
uint32_t TargetMemoryInterface::maxFillSize() { return NoLimit; }
uint32_t TargetMemoryInterface::maxEraseSize() { return NoLimit; }
uint32_t TargetMemoryInterface::maxLockSize() { return NoLimit; }
uint32_t TargetMemoryInterface::maxUnlockSize() { return NoLimit; }
uint32_t TargetMemoryInterface::maxVerifySize() { return NoLimit; }

bool TargetMemoryInterface::isNoAccessRange(uint64_t address, uint32_t count)
{
    const MemorySegment *segment = memorySegments().findRange(address, address + count - 1);
    return segment && segment->access() == NoAccess;
}
