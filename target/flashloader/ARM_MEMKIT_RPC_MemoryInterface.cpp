#include "ARM_MEMKIT_RPC_MemoryInterface.h"

#include "ARM_MEMKIT_RPC_MemoryInterfaceV1.h"
#include "ARM_MEMKIT_RPC_MemoryInterfaceV2.h"

#include "base/core/Crc32.h"
#include "base/core/HException.h"
#include "base/loadfile/MemorySegmentList.h"
#include "elf/ElfFile.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/debug/ARMDIDebugInterface.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <cstring>

namespace {

constexpr int StatusRegister = 16, ControlRegisters = 19;
constexpr uint32_t VerifyPiece = 16384;
constexpr int MaxDrivers = 16;
// The instruction words an ARM7/ARM9 loader fetches where it wants the host: the start's
// breakpoint and the branch to itself that a loader without an exit function returns to.
constexpr uint32_t StartStopWord = 0xDFFFDFFF, SelfBranchWord = 0xEAFFFFFE;

} // namespace

ARM_MEMKIT_RPC_MemoryInterface *ARM_MEMKIT_RPC_MemoryInterface::create(const ElfFile &loader,
                                                                       ARMTargetInterface *target,
                                                                       uint32_t loaderTimeout,
                                                                       uint32_t eraseAllTimeout)
{
    const ElfSymbol *list = loader.findSymbol("memkit_drivers");
    const uint32_t drivers = list ? uint32_t(list->address()) : 0;
    if (drivers)
        return new ARM_MEMKIT_RPC_MemoryInterfaceV2(loader, target, loaderTimeout, eraseAllTimeout, drivers);
    return new ARM_MEMKIT_RPC_MemoryInterfaceV1(loader, target, loaderTimeout, eraseAllTimeout, 0);
}

ARM_MEMKIT_RPC_MemoryInterface::ARM_MEMKIT_RPC_MemoryInterface(const ElfFile &loader, ARMTargetInterface *target,
                                                               uint32_t loaderTimeout, uint32_t eraseAllTimeout,
                                                               uint32_t driversAddress)
    : ARMChannelMemoryInterface(target, loaderTimeout, eraseAllTimeout),
      memory(target ? &ownMemory(target) : nullptr), driversAddress(driversAddress)
{
    crc32Address = functionAddress(loader, "memkit_crc32");
    sectorSizeAddress = functionAddress(loader, "memkit_get_driver_sector_size");
    if (!functionAddress(loader, "memkit_rpc_loader_start") && !functionAddress(loader, "memkit_rpc_loader_start_ex"))
        throw HException("Loader does not have a memkit_rpc_loader_start or memkit_dcc_rpc_loader_start function");
    exitAddress = functionAddress(loader, "memkit_rpc_loader_exit");
    opAddress = functionAddress(loader, "memkit_rpc_loader_op");
}

ARM_MEMKIT_RPC_MemoryInterface::~ARM_MEMKIT_RPC_MemoryInterface() = default;

uint32_t ARM_MEMKIT_RPC_MemoryInterface::reg(int number) { return target->armRegisters()->registerValue(number); }

void ARM_MEMKIT_RPC_MemoryInterface::setReg(int number, uint32_t value)
{
    target->armRegisters()->setRegisterValue(number, value);
}

bool ARM_MEMKIT_RPC_MemoryInterface::runLoader(uint32_t timeout) { return target->runUntilStop(timeout); }

ARMDIDebugInterface *ARM_MEMKIT_RPC_MemoryInterface::embeddedICE(const ARMHardwareTargetInterface *hardware)
{
    return hardware ? dynamic_cast<ARMDIDebugInterface *>(hardware->debugInterface()) : nullptr;
}

void ARM_MEMKIT_RPC_MemoryInterface::haltOnFetchOf(ARMDIDebugInterface &ice, uint32_t instruction)
{
    ice.setWatchpointUnit(0, 0, 0xFFFFFFFF, instruction, 0, 0x100, 0xFFFFFFF7);
}

uint32_t ARM_MEMKIT_RPC_MemoryInterface::callLoaderFunction(uint32_t function, uint32_t a0, uint32_t a1, uint32_t a2,
                                                            uint32_t a3, uint32_t stackPointer, uint32_t timeout,
                                                            const char *label)
{
    return target->executeFunction(function, a0, a1, a2, a3, stackPointer, opAddress, timeout, nullptr, nullptr,
                                   label);
}

bool ARM_MEMKIT_RPC_MemoryInterface::canMemkitCrc32() { return crc32Address != 0; }

uint32_t ARM_MEMKIT_RPC_MemoryInterface::memkitCrc32(uint32_t start, uint32_t length, uint32_t initial)
{
    if (!crc32Address)
        throw HException("The function \"memkit_crc32\" has not been linked into the loader executable");
    return callLoaderFunction(crc32Address, start, length, initial, 0, loaderStackPointer, loaderTimeout,
                              "memkit_crc32");
}

void ARM_MEMKIT_RPC_MemoryInterface::startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                                                 uint32_t loaderRamTop)
{
    ARMChannelMemoryInterface::startLoader(entry, parameterGiven, parameter, option, loaderRamTop);
    running = false;
    setReg(0, (parameterGiven ? 1u : 0u) | (option ? 0x80000000u : 0u));
    setReg(1, parameterGiven ? parameter : 0);
    if (target->armRegisters()->isARProfile()) {
        setReg(StatusRegister, (entry & 1) ? 0xF3 : 0xD3);
    } else {
        setReg(ControlRegisters, 1);
        setReg(StatusRegister, 0x01000000);
    }
    setReg(15, entry);
    auto *hardware = dynamic_cast<ARMHardwareTargetInterface *>(target);
    if (ARMDIDebugInterface *ice = embeddedICE(hardware); ice && hardware->usesDISoftwareBreakpoints())
        haltOnFetchOf(*ice, StartStopWord);
    if (!runLoader(5000))
        throw HException("MEMKIT RPC loader has not initialized correctly.");
    if (reg(3) != ReadyTag)
        throw HException("Loader is not a MEMKIT RPC loader");
    const uint32_t flags = reg(2), state = flags & 0xFFFFFF;
    if (state == 1) {
        checkLoaderResult(int32_t(reg(0)), reg(1));
        throw HException("MEMKIT RPC loader has exited without starting server");
    }
    if (state != 0)
        throw HException("Unknown MEMKIT RPC loader tag");
    const uint32_t start = reg(0), end = reg(1);
    if (uint64_t(start) + 8 > end)
        throw HException("Loader communication buffer too small");
    commBuffer = start;
    commBufferSize = end - start + 1;
    loaderStackPointer = reg(13);
    loaderReturnAddress = reg(14);
    pageCache.reset();
    if (flags & 0x80000000u) {
        // Page bases come from masking an address, which only works for a power-of-two page.
        if (commBufferSize & (commBufferSize - 1))
            fail(QStringLiteral("Loader communication buffer of %1 bytes cannot serve as a page cache")
                     .arg(commBufferSize));
        pageCache.reset(new unsigned char[commBufferSize]);
        cachedPage = NoPage;
        pageMask = ~commBufferSize + 1;
    }
    if (flags & 0x40000000u)
        eraseBySector = true;
    readDrivers();
    running = true;
}

void ARM_MEMKIT_RPC_MemoryInterface::stopLoader()
{
    if (!running)
        return;
    running = false;
    flush();
    if (exitAddress) {
        setReg(15, loaderReturnAddress);
        setReg(0, uint32_t(lastStatus));
        if (!runLoader(loaderTimeout))
            throw HException("MEMKIT RPC loader exit timed out");
        if (reg(3) != ReadyTag || (reg(2) & 0xFFFFFF) != 1)
            throw HException("MEMKIT RPC loader exit failed");
        checkLoaderResult(int32_t(reg(0)), reg(1));
        return;
    }
    // Without an exit function only a probe's core is sent back: to the loader's return address,
    // where an ARM7/ARM9 core is caught on the branch to itself it finds there.
    auto *hardware = dynamic_cast<ARMHardwareTargetInterface *>(target);
    if (!hardware)
        return;
    ARMDIDebugInterface *ice = embeddedICE(hardware);
    if (ice)
        haltOnFetchOf(*ice, SelfBranchWord);
    setReg(15, loaderReturnAddress);
    if (!ice) {
        hardware->go();
        return;
    }
    if (!runLoader(loaderTimeout))
        throw HException("MEMKIT RPC exit timed out.");
}

void ARM_MEMKIT_RPC_MemoryInterface::readDrivers()
{
    drivers.clear();
    if (!driversAddress)
        return;
    uint32_t handle = memory->peekUint32(driversAddress);
    while (handle) {
        if (int(drivers.size()) == MaxDrivers)
            throw HException("invalid memkit driver data");
        auto record = std::make_unique<MemkitDriverRecord>();
        record->handleAddress = handle;
        uint32_t words[9];
        memory->peekMultUint32(handle, 9, words);
        record->next = words[0];
        record->driverFunctions = words[1];
        record->extensionFunctions = words[2];
        record->start = words[3];
        record->size = words[4];
        record->geometry = words[5];
        std::copy(words + 6, words + 9, record->reserved);
        if (record->driverFunctions) {
            uint32_t table[6];
            memory->peekMultUint32(record->driverFunctions, 6, table);
            record->write = table[0], record->fill = table[1], record->erase = table[2];
            record->lock = table[3], record->unlock = table[4], record->flush = table[5];
        }
        if (record->extensionFunctions) {
            uint32_t table[3];
            memory->peekMultUint32(record->extensionFunctions, 3, table);
            record->inrange = table[0], record->read = table[1], record->crc32 = table[2];
        }
        if (record->geometry) {
            int i = 0;
            for (; i < MemkitDriverRecord::GeometryEntries; ++i) {
                memory->peekMultUint32(record->geometry + 8 * i, 2, record->geometryEntries[i]);
                if (record->geometryEntries[i][1] == 0)
                    break;
            }
            if (i == MemkitDriverRecord::GeometryEntries) {
                record->geometryEntries[i - 1][1] = 0;
                throw HException("invalid memkit driver geometry data");
            }
        }
        handle = record->next;
        drivers.push_back(std::move(record));
    }
}

MemkitDriverRecord *ARM_MEMKIT_RPC_MemoryInterface::findDriver(uint32_t address)
{
    for (auto &driver : drivers) {
        if (driver->inrange) {
            if (callLoaderFunction(driver->inrange, driver->handleAddress, address, 0, 0, loaderStackPointer,
                                   loaderTimeout, "memkit_inrange"))
                return driver.get();
        } else if ((driver->start == 0 && driver->size == 0) || (driver->size && driver->contains(address))) {
            return driver.get();
        }
    }
    return nullptr;
}

void ARM_MEMKIT_RPC_MemoryInterface::forEachSector(const MemkitDriverRecord &driver,
                                                   const std::function<bool(uint32_t, uint32_t)> &visit)
{
    // The walk never leaves the driver's range nor the address space, whatever the counts say.
    const uint64_t end = driver.size ? uint64_t(driver.start) + driver.size : 0x100000000ull;
    uint64_t at = driver.start;
    for (const auto &entry : driver.geometryEntries) {
        if (entry[1] == 0)
            return;
        for (uint32_t i = 0; i < entry[0]; ++i, at += entry[1]) {
            if (at >= end || !visit(uint32_t(at), entry[1]))
                return;
        }
    }
}

bool ARM_MEMKIT_RPC_MemoryInterface::inReadWriteMemory(uint32_t first, uint32_t last)
{
    MemorySegmentList &segments = memorySegments();
    for (uint32_t address : {first, last}) {
        const MemorySegment *segment = segments.find(address);
        if (!segment || segment->access() != MemorySegment::ReadWrite)
            return false;
    }
    return true;
}

void ARM_MEMKIT_RPC_MemoryInterface::checkStatus(int32_t status, const char *message)
{
    if (status != 1)
        throwLoaderStatus(status, message);
}

void ARM_MEMKIT_RPC_MemoryInterface::loaderWrite(uint32_t address, uint32_t length, const unsigned char *data)
{
    if (pageCache) {
        while (length > 0) {
            const uint32_t page = address & pageMask;
            const uint32_t n = std::min(length, page + commBufferSize - address);
            if (page != cachedPage) {
                flush();
                // A new page holds what is written to it and the erased value elsewhere, never
                // bytes of the page before it.
                memset(pageCache.get(), ErasedValue, commBufferSize);
            }
            memcpy(pageCache.get() + (address - page), data, n);
            cachedPage = page;
            address += n;
            data += n;
            length -= n;
        }
        return;
    }
    while (length > 0) {
        const uint32_t n = std::min(length, commBufferSize);
        memory->writeBytes(commBuffer, n, data);
        const int32_t status = memkitWrite(address, commBuffer, n);
        if (status == -5 && inReadWriteMemory(address, address + length - 1)) {
            memory->writeBytes(address, length, data);
            return;
        }
        checkStatus(status, "Memory write operation failed");
        address += n;
        data += n;
        length -= n;
    }
}

void ARM_MEMKIT_RPC_MemoryInterface::flush()
{
    if (pageCache) {
        if (cachedPage == NoPage)
            return;
        memory->writeBytes(commBuffer, commBufferSize, pageCache.get());
        checkStatus(memkitWrite(cachedPage, commBuffer, commBufferSize), "Memory write operation failed");
        cachedPage = NoPage;
        return;
    }
    if (canMemkitFlush())
        checkStatus(memkitFlush(), "Memory flush operation failed");
}

bool ARM_MEMKIT_RPC_MemoryInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    // A read of the cached page would otherwise show the flash's old contents.
    if (pageCache && cachedPage != NoPage && count && address < uint64_t(cachedPage) + commBufferSize &&
        cachedPage < address + count)
        flush();
    return ARMChannelMemoryInterface::peekBytes(address, count, buffer);
}

void ARM_MEMKIT_RPC_MemoryInterface::loaderRead(uint32_t address, uint32_t length, unsigned char *data)
{
    if (!canMemkitRead(address, length)) {
        memory->readBytes(address, length, data);
        return;
    }
    while (length > 0) {
        const uint32_t n = std::min(length, commBufferSize);
        checkStatus(memkitRead(commBuffer, address, n), "Memory read operation failed");
        memory->readBytes(commBuffer, n, data);
        address += n;
        data += n;
        length -= n;
    }
}

void ARM_MEMKIT_RPC_MemoryInterface::loaderFill(uint32_t address, uint32_t length, uint8_t value)
{
    checkStatus(memkitFill(address, value, length), "Memory set operation failed");
}

int32_t ARM_MEMKIT_RPC_MemoryInterface::eraseWithUnlock(uint32_t start, uint32_t length, uint32_t &erasedStart,
                                                        uint32_t &erasedLength)
{
    int32_t status = memkitErase(start, length, commBuffer, commBuffer + 4);
    if (status == -2 && canMemkitUnlock(erasedStart, erasedLength) && memkitUnlock(erasedStart, erasedLength) == 1)
        status = memkitErase(start, length, commBuffer, commBuffer + 4);
    return status;
}

void ARM_MEMKIT_RPC_MemoryInterface::eraseSectorsOf(const MemkitDriverRecord &driver, uint64_t first, uint64_t last,
                                                    uint32_t *erasedStart, uint32_t *erasedLength)
{
    bool started = false;
    forEachSector(driver, [&](uint32_t start, uint32_t size) {
        const uint64_t end = uint64_t(start) + size - 1;
        if (end < first || start > last)
            return !started;
        uint32_t s = start, n = size;
        checkStatus(eraseWithUnlock(start, size, s, n), "Memory erase operation failed");
        if (!started && erasedStart)
            *erasedStart = start;
        started = true;
        if (erasedLength)
            *erasedLength += size;
        return true;
    });
}

void ARM_MEMKIT_RPC_MemoryInterface::loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart,
                                                 uint32_t *erasedLength)
{
    flush();
    uint32_t localStart, localLength;
    uint32_t &start = erasedStart ? *erasedStart : localStart;
    uint32_t &erased = erasedLength ? *erasedLength : localLength;
    if (eraseBySector) {
        erased = 0;
        if (length == 0)
            return;
        if (const MemkitDriverRecord *driver = findDriver(address))
            eraseSectorsOf(*driver, address, uint64_t(address) + length - 1, &start, &erased);
        return;
    }
    start = address;
    erased = length;
    const int32_t status = eraseWithUnlock(address, length, start, erased);
    if (status == 1) {
        start = memory->peekUint32(commBuffer);
        erased = memory->peekUint32(commBuffer + 4);
        return;
    }
    if (status == -5 && length && inReadWriteMemory(address, address + length - 1))
        return;
    throwLoaderStatus(status, "Memory erase operation failed");
}

void ARM_MEMKIT_RPC_MemoryInterface::eraseAll()
{
    flush();
    if (eraseBySector) {
        for (const auto &driver : drivers)
            eraseSectorsOf(*driver, 0, 0xFFFFFFFFu, nullptr, nullptr);
        return;
    }
    int32_t status = memkitEraseAll();
    if (status == -2 && canMemkitUnlockAll() && memkitUnlockAll() == 1)
        status = memkitEraseAll();
    checkStatus(status, "Memory erase all operation failed");
}

void ARM_MEMKIT_RPC_MemoryInterface::lock(uint64_t address, uint32_t count)
{
    checkStatus(memkitLock(uint32_t(address), count), "Memory lock operation failed");
}

void ARM_MEMKIT_RPC_MemoryInterface::lockAll() { checkStatus(memkitLockAll(), "Memory lock all operation failed"); }

void ARM_MEMKIT_RPC_MemoryInterface::unlock(uint64_t address, uint32_t count)
{
    checkStatus(memkitUnlock(uint32_t(address), count), "Memory unlock operation failed");
}

void ARM_MEMKIT_RPC_MemoryInterface::unlockAll()
{
    checkStatus(memkitUnlockAll(), "Memory unlock all operation failed");
}

bool ARM_MEMKIT_RPC_MemoryInterface::loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected)
{
    flush();
    if (canMemkitCrc32())
        return ~memkitCrc32(address, length, 0xFFFFFFFFu) == crc32(expected, length);
    return verifyByReading(address, length, expected);
}

bool ARM_MEMKIT_RPC_MemoryInterface::verifyByReading(uint32_t address, uint32_t length, const unsigned char *expected)
{
    if (!canMemkitRead(address, length))
        return memory->verify(address, length, expected);
    std::vector<unsigned char> piece;
    while (length > 0) {
        const uint32_t n = std::min(length, VerifyPiece);
        piece.resize(n);
        loaderRead(address, n, piece.data());
        if (memcmp(piece.data(), expected, n) != 0)
            return false;
        address += n;
        expected += n;
        length -= n;
    }
    return true;
}

void ARM_MEMKIT_RPC_MemoryInterface::sectorAt(uint32_t address, uint32_t length, uint32_t &start, uint32_t &size)
{
    size = sectorSize(address, length);
    start = address & (~size + 1);
}

bool ARM_MEMKIT_RPC_MemoryInterface::supportsDifferentialDownload() { return canMemkitCrc32(); }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::reservedSizeLimitA() { return 5120; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::maxWriteSize() { return writeRate ? writeRate : 4096; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::maxReadSize() { return 5120; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::reservedSizeLimitB() { return 5120; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::maxFillSize() { return 5120; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::maxEraseSize() { return eraseRate ? eraseRate : 20480; }
uint32_t ARM_MEMKIT_RPC_MemoryInterface::maxVerifySize() { return verifyRate ? verifyRate : 65536; }
