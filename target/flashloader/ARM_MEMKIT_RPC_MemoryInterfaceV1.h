/*
 * Declares the memkit loader variant that needs no driver list: one set of entry points, found
 * once at construction, serves the whole address range. This is why the address and length given
 * to the can methods and the length given to the sector size query make no difference here.
 */
#pragma once
// The memkit loader that calls the memkit API functions of the loader program directly.
#include "ARM_MEMKIT_RPC_MemoryInterface.h"

class ARM_MEMKIT_RPC_MemoryInterfaceV1 : public ARM_MEMKIT_RPC_MemoryInterface
{
public:
    ARM_MEMKIT_RPC_MemoryInterfaceV1(const ElfFile &loader, ARMTargetInterface *target, uint32_t loaderTimeout,
                                     uint32_t eraseAllTimeout, uint32_t driversAddress);

    int32_t memkitWrite(uint32_t destination, uint32_t source, uint32_t length) override;
    int32_t memkitFill(uint32_t destination, uint32_t value, uint32_t length) override;
    bool canMemkitRead(uint32_t address, uint32_t length) override;
    int32_t memkitRead(uint32_t destination, uint32_t source, uint32_t length) override;
    int32_t memkitErase(uint32_t start, uint32_t length, uint32_t erasedStartAddress,
                        uint32_t erasedLengthAddress) override;
    int32_t memkitEraseAll() override;
    int32_t memkitLock(uint32_t start, uint32_t length) override;
    int32_t memkitLockAll() override;
    bool canMemkitUnlock(uint32_t address, uint32_t length) override;
    int32_t memkitUnlock(uint32_t start, uint32_t length) override;
    bool canMemkitUnlockAll() override;
    int32_t memkitUnlockAll() override;
    bool canMemkitFlush() override;
    int32_t memkitFlush() override;
    uint32_t sectorSize(uint32_t address, uint32_t length) override;

private:
    // Throws when `function` is 0; `label` is the name shown in that message. Arguments left out
    // are passed as 0.
    int32_t call(uint32_t function, const char *label, uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0,
                 uint32_t a3 = 0, bool eraseAll = false);

    // Target addresses of the loader's functions, where 0 means not linked in.
    uint32_t eraseAddress, eraseAllAddress, writeAddress, readAddress, fillAddress, lockAddress, lockAllAddress,
        unlockAddress, unlockAllAddress, flushAddress;
};
