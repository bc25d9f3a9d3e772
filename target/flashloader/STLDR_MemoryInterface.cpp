#include "STLDR_MemoryInterface.h"

#include "base/core/HException.h"
#include "base/loadfile/MemorySegmentList.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMTargetInterface.h"

#include <QString>

STLDR_MemoryInterface::STLDR_MemoryInterface(ElfFile *file, ARMTargetInterface *target, uint32_t operationTimeout,
                                             bool eraseRangeByMassErase, uint32_t eraseAllTimeout, uint32_t stackSize)
    : SingleSectorErasePagedWriteMemoryInterface(target, operationTimeout, eraseAllTimeout), stackSize(stackSize),
      eraseRangeByMassErase(eraseRangeByMassErase)
{
    ElfSymbol *info = file->findSymbol("StorageInfo");
    ElfSection *record = info ? file->symbolSection(info) : nullptr;
    if (!record)
        throw HException("failed to find StorageInfo symbol");
    for (auto &program : file->programs) {
        if (program->p_type == PT_LOAD && program->p_paddr == record->sh_addr && program->p_memsz == record->sh_size) {
            program->p_type = 0;
            break;
        }
    }
    device = record->data;
    checkDevice(device ? record->sh_size : 0);

    initAddress = functionAddress(*file, "Init");
    programPageAddress = functionAddress(*file, "Write");
    eraseSectorAddress = functionAddress(*file, "SectorErase");
    massEraseAddress = functionAddress(*file, "MassErase");
    verifyAddress = functionAddress(*file, "Verify");
    staticBase = 0;

    uint64_t freeStart = 0;
    ElfSymbol *secure = file->findSymbol("secure");
    if (ElfSection *section = secure ? file->symbolSection(secure) : nullptr)
        freeStart = section->sh_addr + section->sh_size;
    if (freeStart == 0)
        for (const auto &program : file->programs)
            if (program->p_type == PT_LOAD)
                freeStart = std::max(freeStart, program->p_paddr + program->p_memsz);
    if (freeStart == 0 || freeStart > 0xFFFFFFFCull)
        throw HException("failed to find free memory");
    freeMemoryStart = uint32_t((freeStart + 3) & ~3ull);

    ElfProgram *code = file->findProgram(initAddress & ~1u);
    if (!code)
        throw HException("failed to find Elf program");
    returnAddress = uint32_t(code->p_paddr - 4);
}

uint32_t STLDR_MemoryInterface::field(uint32_t offset) const { return recordWord(device, offset); }

uint32_t STLDR_MemoryInterface::deviceStartAddress() const { return field(104); }
uint32_t STLDR_MemoryInterface::deviceSize() const { return field(108); }
uint32_t STLDR_MemoryInterface::recordPageSize() const { return field(112); }
uint8_t STLDR_MemoryInterface::eraseValue() const { return device[116]; }

std::vector<std::pair<uint32_t, uint32_t>> STLDR_MemoryInterface::sectorGroups() const
{
    return recordPairs(device, SectorsOffset, groupCount);
}

// The record comes from a file: its counts and sizes are checked before the engine relies on them.
void STLDR_MemoryInterface::checkDevice(uint64_t recordSize)
{
    checkRecordFits(recordSize, SectorsOffset + 8, "StorageInfo record");
    const uint64_t groups = (recordSize - SectorsOffset) / 8;
    while (groupCount < groups && field(SectorsOffset + 8 * groupCount + 4) != 0)
        ++groupCount;
    if (groupCount == groups)
        fail("StorageInfo record: the sector list has no end marker");
    const uint32_t page = recordPageSize();
    if (page == 0 || (page & (page - 1)) != 0)
        fail(QStringLiteral("StorageInfo record: page size %1 is not a power of two").arg(page));
    uint64_t total = 0;
    for (uint32_t i = 0; i < groupCount; ++i)
        total += uint64_t(field(SectorsOffset + 8 * i)) * field(SectorsOffset + 8 * i + 4);
    if (uint64_t(deviceStartAddress()) + total > 0x100000000ull || total > deviceSize() || deviceSize() == 0)
        fail(QStringLiteral("StorageInfo record: sectors of %1 bytes do not fit the device of %2 bytes at %3")
                 .arg(total)
                 .arg(deviceSize())
                 .arg(hexAddress(deviceStartAddress())));
}

uint32_t STLDR_MemoryInterface::call(uint32_t entry, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                     uint32_t timeout, const char *name, uint32_t *r1Result)
{
    if (entry == 0)
        throw HException(std::string("the external loader has no ") + name + " function");
    return callAlgorithm(entry, r0, r1, r2, r3, stackPointer, returnAddress, staticBase, timeout, name, r1Result);
}

void STLDR_MemoryInterface::init()
{
    if (call(initAddress, 0, 0, 0, 0, operationTimeout, "Init") == 0)
        throw HException("Init failed");
}

void STLDR_MemoryInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    writeBuffered(uint32_t(address), count, data);
}

bool STLDR_MemoryInterface::verify(uint64_t address, uint32_t count, const unsigned char *expected)
{
    flush();
    if (!readBackState) {
        init();
        readBackState = true;
    }
    return verifyPaged(uint32_t(address), count, expected);
}

void STLDR_MemoryInterface::erase(uint64_t address, uint32_t count, uint64_t *erasedStart, uint32_t *erasedCount)
{
    flush();
    if (eraseRangeByMassErase) {
        eraseAll();
        if (erasedStart)
            *erasedStart = deviceStartAddress();
        if (erasedCount)
            *erasedCount = deviceSize();
        return;
    }
    if (readBackState) {
        init();
        readBackState = false;
    }
    uint32_t first = 0, total = 0;
    if (count > 0) {
        const uint64_t last = address + count - 1;
        for (uint64_t at = address; at <= last;) {
            uint32_t start, size;
            if (!sectorOf(uint32_t(at), start, size))
                throw HException("erase bytes failed to compute sector address");
            if (total == 0)
                first = start;
            total += size;
            at = uint64_t(start) + size;
        }
        eraseSector(first, total);
    }
    if (erasedStart)
        *erasedStart = first;
    if (erasedCount)
        *erasedCount = total;
}

void STLDR_MemoryInterface::eraseAll()
{
    flush();
    if (call(massEraseAddress, 0, 0, 0, 0, eraseAllTimeout, "MassErase") == 0)
        throw HException("EraseChip failed");
}

void STLDR_MemoryInterface::startLoader(uint32_t, bool parameterGiven, uint32_t parameter, bool,
                                        uint32_t loaderRamTop)
{
    uint64_t top = loaderRamTop;
    if (top == 0) {
        for (const auto &segment : memorySegments())
            if (segment->access() == MemorySegment::ReadWrite && segment->contains(freeMemoryStart)) {
                top = segment->start() + segment->size();
                break;
            }
        if (top == 0 || top > 0x100000000ull)
            throw HException("startServer failed stackPointer not set");
    }
    if (top < freeMemoryStart || top - freeMemoryStart < stackSize)
        throw HException("startServer failed insufficient free memory for stack");
    const uint64_t room = top - freeMemoryStart - stackSize;
    uint32_t page = recordPageSize();
    if (room < page) {
        if (room < 256)
            throw HException("startServer failed insufficient free memory for page buffer");
        page = 256;
    }
    setupPageBuffer(uint32_t(top - stackSize - page), page, eraseValue());
    stackPointer = uint32_t(top);
    loaderParameter = parameterGiven ? parameter : 0;
    targetMemory().pokeWord(returnAddress, BreakpointWord);
    init();
    readBackState = false;
}

void STLDR_MemoryInterface::stopLoader() { flush(); }

void STLDR_MemoryInterface::deviceRange(uint32_t &start, uint32_t &size)
{
    start = deviceStartAddress();
    size = deviceSize();
}

void STLDR_MemoryInterface::programPage(uint32_t address, uint32_t size, uint32_t ramBuffer)
{
    if (call(programPageAddress, address, size, ramBuffer, loaderParameter, operationTimeout, "ProgramPage") == 0)
        failAt(QStringLiteral("Write failed"), address);
}

bool STLDR_MemoryInterface::sectorOf(uint32_t address, uint32_t &sectorStart, uint32_t &sectorSize)
{
    uint64_t start = deviceStartAddress();
    for (uint32_t i = 0; i < groupCount; ++i) {
        const uint32_t count = field(SectorsOffset + 8 * i), size = field(SectorsOffset + 8 * i + 4);
        const uint64_t end = start + uint64_t(count) * size;
        if (address >= start && address < end) {
            sectorStart = uint32_t(start + (address - start) / size * size);
            sectorSize = size;
            return true;
        }
        start = end;
    }
    return false;
}

void STLDR_MemoryInterface::eraseSector(uint32_t sectorStart, uint32_t sectorSize)
{
    if (call(eraseSectorAddress, sectorStart, sectorStart + sectorSize - 1, loaderParameter, 0, operationTimeout,
             "EraseSector") == 0)
        failAt(QStringLiteral("SectorErase failed"), sectorStart);
}

bool STLDR_MemoryInterface::hasOnTargetVerify() { return verifyAddress != 0; }

bool STLDR_MemoryInterface::verifyOnTarget(uint32_t address, uint32_t size, uint32_t ramBuffer)
{
    uint32_t high = 0;
    return call(verifyAddress, address, ramBuffer, size / 4, 0, operationTimeout, "Verify", &high) == 0;
}
