#pragma once
// The one way the system reads and writes a target's memory: a concrete interface supplies raw
// byte transfers and the memory map; every typed, multiple, fill, string and compare operation is
// built here on top of those, in the target's byte order.
#include <QString>
#include <cstdint>

class MemorySegmentList;

class TargetMemoryInterface
{
public:
    // bigEndian: 0 little-endian, anything else big-endian; wordSize in bytes.
    TargetMemoryInterface(int bigEndian, int wordSize, bool erasable);
    TargetMemoryInterface(const TargetMemoryInterface &) = delete;
    TargetMemoryInterface &operator=(const TargetMemoryInterface &) = delete;
    virtual ~TargetMemoryInterface();

    virtual bool supportsDifferentialDownload();
    virtual bool canEraseAll();
    virtual bool canErase();
    virtual bool eraseRequired();
    virtual bool canLockAll();
    virtual bool canLock();
    virtual bool canUnlockAll();
    virtual bool canUnlock();
    virtual bool canVerify();
    virtual bool reservedCapability();
    virtual void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) = 0;
    // False when the read failed.
    virtual bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) = 0;
    virtual QString peekString(uint64_t address, uint32_t maxLength, uint32_t chunkSize, uint32_t alignment);
    virtual void writeBytes(uint64_t address, uint32_t count, const unsigned char *data);
    // `last` tells a buffering interface that this chunk ends the whole download.
    virtual void programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool last);
    virtual bool readBytes(uint64_t address, uint32_t count, unsigned char *buffer);
    virtual void fill(uint64_t address, uint32_t count, unsigned char byte);
    virtual bool verify(uint64_t address, uint32_t count, const unsigned char *expected);
    virtual void beginErase();
    virtual void endErase();
    // Erases at least the range and reports the range really erased through the non-null pointers.
    virtual void erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount);
    virtual void eraseAll();
    virtual bool eraseSupported();
    // True when all of the memory is blank; a memory without a blank check throws.
    virtual bool blankCheck();
    virtual void lock(uint64_t address, uint32_t count);
    virtual void lockAll();
    virtual void unlock(uint64_t address, uint32_t count);
    virtual void unlockAll();
    // Counts below are element counts of the operation's width.
    virtual void pokeMultUint16(uint64_t address, uint32_t count, const uint16_t *values);
    virtual bool peekMultUint16(uint64_t address, uint32_t count, uint16_t *values);
    virtual void setMultUint16(uint64_t address, uint32_t count, uint16_t value);
    virtual void pokeMultUint32(uint64_t address, uint32_t count, const uint32_t *values);
    virtual bool peekMultUint32(uint64_t address, uint32_t count, uint32_t *values);
    virtual bool peekMultUint64(uint64_t address, uint32_t count, uint64_t *values);
    virtual void setMultUint32(uint64_t address, uint32_t count, uint32_t value);
    virtual void pokeUint8(uint64_t address, uint8_t value);
    virtual uint8_t peekUint8(uint64_t address);
    virtual void pokeUint16(uint64_t address, uint16_t value);
    virtual uint16_t peekUint16(uint64_t address);
    virtual void pokeUint32(uint64_t address, uint32_t value);
    virtual uint32_t peekUint32(uint64_t address);
    virtual void pokeUint64(uint64_t address, uint64_t value);
    virtual uint64_t peekUint64(uint64_t address);
    virtual void pokeWord(uint64_t address, uint64_t value);
    virtual uint64_t peekWord(uint64_t address);
    virtual void pokeUint(uint64_t address, int size, uint64_t value);
    virtual uint64_t peekUint(uint64_t address, int size);
    virtual int isBigEndian();
    virtual MemorySegmentList &memorySegments() = 0;
    virtual void flush();
    // Byte counts; 0xFFFFFFFF means no limit.
    virtual uint32_t reservedSizeLimitA();
    virtual uint32_t maxWriteSize();
    virtual uint32_t maxReadSize();
    virtual uint32_t reservedSizeLimitB();
    virtual uint32_t maxFillSize();
    virtual uint32_t maxEraseSize();
    virtual uint32_t maxLockSize();
    virtual uint32_t maxUnlockSize();
    virtual uint32_t maxVerifySize();

    void setBigEndian(int value) { bigEndian = value; }
    int wordSizeInBytes() const { return wordSize; }
    // True when the first segment holding the whole range has no access at all.
    bool isNoAccessRange(uint64_t address, uint32_t count);
    // Hexadecimal digits shown for a target word: twice the word size unless set otherwise.
    int digitCount() const { return doubleWordSize; }
    void setDigitCount(int n) { doubleWordSize = n; }

    static constexpr uint32_t NoLimit = 0xFFFFFFFF;
    // The pieces verify reads back and compares one at a time.
    static constexpr uint32_t VerifyBlock = 1024;

private:
    // The multiple and fill operations never hand more than this to one raw transfer.
    static constexpr uint32_t BlockSize = 256;

    int bigEndian;
    int wordSize;
    bool erasable;
    int doubleWordSize;
};

