/*
 * Carries out memkit operations through the drivers that the loader lists, each with its own
 * function addresses and address range. Operations on a range look up one driver by address and
 * call its function with the driver's handle as first argument; whole-device operations walk the
 * driver list in order and stop at the first status other than 1. A missing driver or function
 * becomes a negative status, not an exception, so callers must check what comes back. The list
 * must have been read before any of this finds a driver.
 */
#include "ARM_MEMKIT_RPC_MemoryInterfaceV2.h"

#include "target/arm/ARMTargetInterface.h"

// The handle takes the first of four argument places, which leaves three for the operation itself.
// A function needing more must pass the rest on the stack, as memkitErase does.
int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::callDriver(const MemkitDriverRecord &driver, uint32_t function,
                                                     const char *label, uint32_t a1, uint32_t a2, uint32_t a3,
                                                     uint32_t timeout)
{
    if (!function)
        return NotImplemented;
    return int32_t(callLoaderFunction(function, driver.handleAddress, a1, a2, a3, loaderStackPointer, timeout, label));
}

// The member pointer names which function to take, and it is applied only once the driver is
// known. The two failures stay distinct: NoDriver when nothing serves the address, NotImplemented
// when the driver's function address is 0.
int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::callDriver(uint32_t address, uint32_t MemkitDriverRecord::*function,
                                                     const char *label, uint32_t a1, uint32_t a2, uint32_t a3)
{
    const MemkitDriverRecord *driver = findDriver(address);
    if (!driver)
        return NoDriver;
    return callDriver(*driver, driver->*function, label, a1, a2, a3, loaderTimeout);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitWrite(uint32_t destination, uint32_t source, uint32_t length)
{
    return callDriver(destination, &MemkitDriverRecord::write, "memkit_write", destination, source, length);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitFill(uint32_t destination, uint32_t value, uint32_t length)
{
    return callDriver(destination, &MemkitDriverRecord::fill, "memkit_fill", destination, value, length);
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV2::canMemkitRead(uint32_t address, uint32_t)
{
    const MemkitDriverRecord *driver = findDriver(address);
    return driver && driver->read;
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitRead(uint32_t destination, uint32_t source, uint32_t length)
{
    // The driver is chosen by source, since here the flash is being read; the destination is where
    // the loader puts the data.
    return callDriver(source, &MemkitDriverRecord::read, "memkit_read", destination, source, length);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitErase(uint32_t start, uint32_t length, uint32_t erasedStartAddress,
                                                      uint32_t erasedLengthAddress)
{
    const MemkitDriverRecord *driver = findDriver(start);
    if (!driver)
        return NoDriver;
    if (!driver->erase)
        return NotImplemented;
    // The fifth argument travels on the stack, below the loader's own stack pointer.
    memory->pokeUint32(loaderStackPointer - 8, erasedLengthAddress);
    // The call must start with the same lowered stack pointer that the word was written to,
    // because the callee looks for its fifth argument right at its stack pointer. With a loader
    // stack pointer of 0x20001000, both are 0x20000FF8. Lowering by 8, not 4, keeps the 8-byte
    // stack alignment of the ARM calling convention.
    return int32_t(callLoaderFunction(driver->erase, driver->handleAddress, start, length, erasedStartAddress,
                                      loaderStackPointer - 8, loaderTimeout, "memkit_erase"));
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitEraseAll()
{
    for (const auto &driver : drivers) {
        // Drivers before this one have already been erased when a missing function ends the loop.
        if (!driver->erase)
            return NotImplemented;
        // Written anew for each driver, since a called function may change its own stack
        // arguments. Zero here and in the last register argument means that no erased range is
        // asked for.
        memory->pokeUint32(loaderStackPointer - 8, 0);
        const int32_t status = int32_t(callLoaderFunction(driver->erase, driver->handleAddress, driver->start,
                                                          driver->size, 0, loaderStackPointer - 8, eraseAllTimeout,
                                                          "memkit_erase_all"));
        if (status != 1)
            return status;
    }
    return 1;
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitLock(uint32_t start, uint32_t length)
{
    return callDriver(start, &MemkitDriverRecord::lock, "memkit_lock", start, length, 0);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::everyDriver(uint32_t MemkitDriverRecord::*function, const char *label)
{
    // A driver without the function ends the walk with NotImplemented, and earlier drivers keep
    // the change already made. An empty list counts as success.
    for (const auto &driver : drivers) {
        const int32_t status = callDriver(*driver, (*driver).*function, label, driver->start, driver->size, 0,
                                          loaderTimeout);
        if (status != 1)
            return status;
    }
    return 1;
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitLockAll()
{
    return everyDriver(&MemkitDriverRecord::lock, "memkit_lock_all");
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV2::canMemkitUnlock(uint32_t address, uint32_t)
{
    const MemkitDriverRecord *driver = findDriver(address);
    return driver && driver->unlock;
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitUnlock(uint32_t start, uint32_t length)
{
    return callDriver(start, &MemkitDriverRecord::unlock, "memkit_unlock", start, length, 0);
}

// Says yes without looking at the drivers; one that has no unlock function shows up as
// NotImplemented from memkitUnlockAll.
bool ARM_MEMKIT_RPC_MemoryInterfaceV2::canMemkitUnlockAll() { return true; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitUnlockAll()
{
    return everyDriver(&MemkitDriverRecord::unlock, "memkit_unlock_all");
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV2::canMemkitFlush() { return true; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::memkitFlush()
{
    for (const auto &driver : drivers) {
        // A driver without a flush function is passed over, whereas a missing erase, lock or
        // unlock function ends those walks.
        if (!driver->flush)
            continue;
        const int32_t status = callDriver(*driver, driver->flush, "memkit_flush", 0, 0, 0, loaderTimeout);
        if (status != 1)
            return status;
    }
    return 1;
}

uint32_t ARM_MEMKIT_RPC_MemoryInterfaceV2::sectorSize(uint32_t address, uint32_t)
{
    const MemkitDriverRecord *driver = findDriver(address);
    uint32_t size = 0;
    if (driver)
        forEachSector(*driver, [&](uint32_t start, uint32_t sector) {
            // Subtracting first avoids the overflow that start + sector could have at the top of
            // the address space. For 0x4000-byte sectors from 0x08000000, address 0x08004010 fails
            // in the first (0x4010 is too far) and matches in the second (0x10).
            if (address >= start && address - start < sector)
                size = sector;
            // Going on only while nothing is found ends the walk at the match. The size stays 0
            // when no driver or sector holds the address.
            return size == 0;
        });
    return size;
}
