#pragma once
// The engine of the algorithm-driven flash loaders: collects written bytes page by page, programs
// one whole page at a time through a page buffer in target RAM, erases sector by sector and
// verifies on the target or by reading back. The algorithm calls are the subclasses'.
#include "ARMTargetLoaderInterface.h"

#include <memory>
#include <vector>

class ARMTargetInterface;
class ElfFile;

class SingleSectorErasePagedWriteMemoryInterface : public ARMTargetLoaderInterface
{
public:
    SingleSectorErasePagedWriteMemoryInterface(ARMTargetInterface *target, uint32_t operationTimeout,
                                               uint32_t eraseAllTimeout);
    ~SingleSectorErasePagedWriteMemoryInterface() override;

    virtual void deviceRange(uint32_t &start, uint32_t &size) = 0;
    virtual void programPage(uint32_t address, uint32_t size, uint32_t ramBuffer) = 0;
    virtual bool sectorOf(uint32_t address, uint32_t &sectorStart, uint32_t &sectorSize) = 0;
    virtual void eraseSector(uint32_t sectorStart, uint32_t sectorSize) = 0;
    virtual bool hasOnTargetVerify() = 0;
    virtual bool verifyOnTarget(uint32_t address, uint32_t size, uint32_t ramBuffer) = 0;

    // What the engine answers alike for every algorithm loader.
    bool supportsDifferentialDownload() override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void fill(uint64_t address, uint32_t count, unsigned char byte) override;
    MemorySegmentList &memorySegments() override;
    void flush() override;
    uint32_t reservedSizeLimitA() override;
    uint32_t maxWriteSize() override;
    uint32_t maxReadSize() override;
    uint32_t reservedSizeLimitB() override;
    uint32_t maxFillSize() override;
    uint32_t maxEraseSize() override;
    uint32_t maxVerifySize() override;

    uint32_t pendingPageAddress() const { return pendingPage; }
    uint32_t pageBufferRamAddress() const { return pageBufferAddress; }
    uint32_t pageBufferSize() const { return pageSize; }

    static constexpr uint32_t NoPage = 0xFFFFFFFF;
    static constexpr uint32_t BreakpointWord = 0xBE00BE00;

protected:
    void setupPageBuffer(uint32_t ramAddress, uint32_t size, uint8_t fill);
    void writeBuffered(uint32_t address, uint32_t length, const unsigned char *data);
    void programPendingPage();
    bool verifyPaged(uint32_t address, uint32_t length, const unsigned char *data);
    void eraseSectors(uint32_t start, uint32_t length, uint64_t *erasedStart, uint32_t *erasedLength);
    // One entry point of the algorithm; r0 of its return.
    uint32_t callAlgorithm(uint32_t entry, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                           uint32_t stackPointer, uint32_t returnAddress, uint32_t staticBase, uint32_t timeout,
                           const char *name, uint32_t *r1Result = nullptr);
    TargetMemoryInterface &targetMemory();
    // Logs the text with the address, then fails with the text alone.
    [[noreturn]] void failAt(const QString &text, uint32_t address);
    // The record a loader reads from its file: throws `missing` unless `bytes` bytes are there.
    static void checkRecordFits(uint64_t available, uint64_t bytes, const char *what);
    // A little-endian word of a loader's device record, and the `count` word pairs of its sector
    // list from `offset`.
    static uint32_t recordWord(const unsigned char *record, uint32_t offset);
    static std::vector<std::pair<uint32_t, uint32_t>> recordPairs(const unsigned char *record, uint32_t offset,
                                                                  uint32_t count);

    ARMTargetInterface *target;
    uint32_t operationTimeout;
    uint32_t eraseAllTimeout;
    uint32_t pageBufferAddress = 0;
    uint32_t pageSize = 0;
    std::unique_ptr<unsigned char[]> pageBuffer;
    uint32_t pageMask = 0;
    uint32_t pendingPage = NoPage;
    uint8_t fillByte = 0xFF;
    uint32_t eraseChunk = 0;
};
