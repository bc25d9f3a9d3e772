/*
 * Runs the memkit API functions of a flash loader on the target, one call at a time. The
 * constructor looks up the entry points by symbol name in the loader's ELF file, and the memkit
 * methods pass the matching address and their arguments to one helper, which picks the timeout and
 * makes the call. The can methods answer from the stored addresses alone, without running the
 * target, so a caller can ask before it calls. Statuses go back unchanged for the caller to judge.
 */
#include "ARM_MEMKIT_RPC_MemoryInterfaceV1.h"

#include "base/core/HException.h"

// A function that the loader was not linked with is no error here: its address stays 0, and an
// exception follows only when something calls it.
ARM_MEMKIT_RPC_MemoryInterfaceV1::ARM_MEMKIT_RPC_MemoryInterfaceV1(const ElfFile &loader, ARMTargetInterface *target,
                                                                   uint32_t loaderTimeout, uint32_t eraseAllTimeout,
                                                                   uint32_t driversAddress)
    : ARM_MEMKIT_RPC_MemoryInterface(loader, target, loaderTimeout, eraseAllTimeout, driversAddress),
      eraseAddress(functionAddress(loader, "memkit_erase")),
      eraseAllAddress(functionAddress(loader, "memkit_erase_all")),
      writeAddress(functionAddress(loader, "memkit_write")), readAddress(functionAddress(loader, "memkit_read")),
      fillAddress(functionAddress(loader, "memkit_fill")), lockAddress(functionAddress(loader, "memkit_lock")),
      lockAllAddress(functionAddress(loader, "memkit_lock_all")),
      unlockAddress(functionAddress(loader, "memkit_unlock")),
      unlockAllAddress(functionAddress(loader, "memkit_unlock_all")),
      flushAddress(functionAddress(loader, "memkit_flush"))
{
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::call(uint32_t function, const char *label, uint32_t a0, uint32_t a1,
                                               uint32_t a2, uint32_t a3, bool eraseAll)
{
    // Address 0 marks a function that is not there. Running it would start the core at whatever
    // lies at 0, so this throws before the target is touched.
    if (!function)
        throw HException(std::string("The function \"") + label + "\" has not been linked into the loader executable");
    return int32_t(callLoaderFunction(function, a0, a1, a2, a3, loaderStackPointer,
                                      eraseAll ? eraseAllTimeout : loaderTimeout, label));
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitWrite(uint32_t destination, uint32_t source, uint32_t length)
{
    return call(writeAddress, "memkit_write", destination, source, length);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitFill(uint32_t destination, uint32_t value, uint32_t length)
{
    return call(fillAddress, "memkit_fill", destination, value, length);
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV1::canMemkitRead(uint32_t, uint32_t) { return readAddress != 0; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitRead(uint32_t destination, uint32_t source, uint32_t length)
{
    return call(readAddress, "memkit_read", destination, source, length);
}

// The last two arguments are target addresses, not host pointers: the loader stores the erased
// range there, and the host has to read it back after the call.
int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitErase(uint32_t start, uint32_t length, uint32_t erasedStartAddress,
                                                      uint32_t erasedLengthAddress)
{
    return call(eraseAddress, "memkit_erase_address", start, length, erasedStartAddress, erasedLengthAddress);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitEraseAll()
{
    // The zeros only fill the argument places, so that the last parameter can select the
    // longer-running operation's own timeout, eraseAllTimeout.
    return call(eraseAllAddress, "memkit_erase_all", 0, 0, 0, 0, true);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitLock(uint32_t start, uint32_t length)
{
    return call(lockAddress, "memkit_lock", start, length);
}

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitLockAll() { return call(lockAllAddress, "memkit_lock_all"); }

bool ARM_MEMKIT_RPC_MemoryInterfaceV1::canMemkitUnlock(uint32_t, uint32_t) { return unlockAddress != 0; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitUnlock(uint32_t start, uint32_t length)
{
    return call(unlockAddress, "memkit_unlock_address", start, length);
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV1::canMemkitUnlockAll() { return unlockAllAddress != 0; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitUnlockAll()
{
    return call(unlockAllAddress, "memkit_unlock_all_address");
}

bool ARM_MEMKIT_RPC_MemoryInterfaceV1::canMemkitFlush() { return flushAddress != 0; }

int32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::memkitFlush() { return call(flushAddress, "memkit_flush_address"); }

uint32_t ARM_MEMKIT_RPC_MemoryInterfaceV1::sectorSize(uint32_t address, uint32_t)
{
    // Unlike the operations above, a missing size function does not throw: 0 tells the caller that
    // the sector size is not known.
    if (!sectorSizeAddress)
        return 0;
    // The helper returns a signed status, and the cast back keeps all 32 bits of the size.
    return uint32_t(call(sectorSizeAddress, "memkit_get_driver_sector_size", address));
}
