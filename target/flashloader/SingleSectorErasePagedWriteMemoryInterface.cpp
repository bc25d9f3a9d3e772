#include "SingleSectorErasePagedWriteMemoryInterface.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>

SingleSectorErasePagedWriteMemoryInterface::SingleSectorErasePagedWriteMemoryInterface(ARMTargetInterface *target,
                                                                                       uint32_t operationTimeout,
                                                                                       uint32_t eraseAllTimeout)
    : ARMTargetLoaderInterface(static_cast<TargetMemoryInterface *>(target)->isBigEndian(), 4, true), target(target),
      operationTimeout(operationTimeout), eraseAllTimeout(eraseAllTimeout)
{
}

SingleSectorErasePagedWriteMemoryInterface::~SingleSectorErasePagedWriteMemoryInterface() = default;

TargetMemoryInterface &SingleSectorErasePagedWriteMemoryInterface::targetMemory() { return ownMemory(target); }

void SingleSectorErasePagedWriteMemoryInterface::failAt(const QString &text, uint32_t address)
{
    // The address goes to the log; the failure keeps the algorithm's own text.
    if (TargetInterfaceHelperFunctions *helper = target->helper())
        helper->logMessage(QStringLiteral("%1 at %2").arg(text, hexAddress(address)), true, false);
    fail(text);
}

bool SingleSectorErasePagedWriteMemoryInterface::supportsDifferentialDownload() { return true; }

bool SingleSectorErasePagedWriteMemoryInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    // A read of bytes still waiting in the host page would otherwise show the flash's old contents.
    if (pendingPage != NoPage && count && address < uint64_t(pendingPage) + pageSize &&
        pendingPage < address + count)
        programPendingPage();
    return targetMemory().peekBytes(address, count, buffer);
}

void SingleSectorErasePagedWriteMemoryInterface::fill(uint64_t address, uint32_t count, unsigned char byte)
{
    targetMemory().fill(address, count, byte);
}

MemorySegmentList &SingleSectorErasePagedWriteMemoryInterface::memorySegments() { return target->memorySegments(); }

void SingleSectorErasePagedWriteMemoryInterface::flush()
{
    if (pendingPage != NoPage)
        programPendingPage();
}

uint32_t SingleSectorErasePagedWriteMemoryInterface::reservedSizeLimitA() { return 5120; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::maxWriteSize() { return 4096; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::maxReadSize() { return 5120; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::reservedSizeLimitB() { return 5120; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::maxFillSize() { return 5120; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::maxEraseSize() { return eraseChunk ? eraseChunk : 20480; }
uint32_t SingleSectorErasePagedWriteMemoryInterface::maxVerifySize() { return 65536; }

void SingleSectorErasePagedWriteMemoryInterface::setupPageBuffer(uint32_t ramAddress, uint32_t size, uint8_t fill)
{
    pageBuffer.reset(new unsigned char[size]);
    memset(pageBuffer.get(), fill, size);
    pageBufferAddress = ramAddress;
    pageSize = size;
    pageMask = ~size + 1;
    fillByte = fill;
    pendingPage = NoPage;
}

void SingleSectorErasePagedWriteMemoryInterface::writeBuffered(uint32_t address, uint32_t length,
                                                               const unsigned char *data)
{
    while (length > 0) {
        const uint32_t page = address & pageMask;
        const uint32_t n = std::min(length, page + pageSize - address);
        if (pendingPage != NoPage && pendingPage != page)
            programPendingPage();
        memcpy(pageBuffer.get() + (address - page), data, n);
        pendingPage = page;
        address += n;
        data += n;
        length -= n;
    }
}

void SingleSectorErasePagedWriteMemoryInterface::programPendingPage()
{
    targetMemory().writeBytes(pageBufferAddress, pageSize, pageBuffer.get());
    programPage(pendingPage, pageSize, pageBufferAddress);
    pendingPage = NoPage;
    memset(pageBuffer.get(), fillByte, pageSize);
}

bool SingleSectorErasePagedWriteMemoryInterface::verifyPaged(uint32_t address, uint32_t length,
                                                             const unsigned char *data)
{
    flush();
    std::vector<unsigned char> scratch;
    while (length > 0) {
        const uint32_t n = std::min(length, pageSize);
        if (hasOnTargetVerify() && n == pageSize && (address & pageMask) == address) {
            targetMemory().writeBytes(pageBufferAddress, n, data);
            if (!verifyOnTarget(address, n, pageBufferAddress))
                return false;
        } else {
            scratch.resize(pageSize);
            if (!targetMemory().readBytes(address, n, scratch.data()) || memcmp(scratch.data(), data, n) != 0)
                return false;
        }
        address += n;
        data += n;
        length -= n;
    }
    return true;
}

void SingleSectorErasePagedWriteMemoryInterface::eraseSectors(uint32_t start, uint32_t length,
                                                              uint64_t *erasedStart, uint32_t *erasedLength)
{
    flush();
    QElapsedTimer timer;
    timer.start();
    uint64_t firstErased = 0;
    uint32_t erased = 0;
    if (length > 0) {
        const uint64_t last = uint64_t(start) + length - 1;
        for (uint64_t at = start; at <= last;) {
            uint32_t sectorStart, sectorSize;
            if (!sectorOf(uint32_t(at), sectorStart, sectorSize) || sectorSize == 0)
                throw HException("erase bytes failed to compute sector address");
            eraseSector(sectorStart, sectorSize);
            if (erased == 0)
                firstErased = sectorStart;
            erased += sectorSize;
            at = uint64_t(sectorStart) + sectorSize;
        }
        const qint64 elapsed = timer.elapsed();
        if (elapsed > 0)
            eraseChunk = uint32_t(std::min<uint64_t>(uint64_t(length) * 1000 / uint64_t(elapsed), 0xFFFFFFF0u)) & ~3u;
    }
    if (erasedStart)
        *erasedStart = firstErased;
    if (erasedLength)
        *erasedLength = erased;
}

uint32_t SingleSectorErasePagedWriteMemoryInterface::callAlgorithm(uint32_t entry, uint32_t r0, uint32_t r1,
                                                                   uint32_t r2, uint32_t r3, uint32_t stackPointer,
                                                                   uint32_t returnAddress, uint32_t staticBase,
                                                                   uint32_t timeout, const char *name,
                                                                   uint32_t *r1Result)
{
    return target->executeFunction(entry, r0, r1, r2, r3, stackPointer, returnAddress, timeout, r1Result, &staticBase,
                                   name);
}

void SingleSectorErasePagedWriteMemoryInterface::checkRecordFits(uint64_t available, uint64_t bytes, const char *what)
{
    if (bytes > available)
        throw HException(std::string(what) + " is truncated: " + std::to_string(bytes) + " bytes needed, " +
                         std::to_string(available) + " in the file");
}

uint32_t SingleSectorErasePagedWriteMemoryInterface::recordWord(const unsigned char *record, uint32_t offset)
{
    return Endian::unpackUINT32(record, int(offset), Endian::LittleEndian);
}

std::vector<std::pair<uint32_t, uint32_t>>
SingleSectorErasePagedWriteMemoryInterface::recordPairs(const unsigned char *record, uint32_t offset, uint32_t count)
{
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t i = 0; i < count; ++i)
        pairs.emplace_back(recordWord(record, offset + 8 * i), recordWord(record, offset + 8 * i + 4));
    return pairs;
}
