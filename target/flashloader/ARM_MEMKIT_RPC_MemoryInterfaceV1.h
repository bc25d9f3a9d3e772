#pragma once
// The memkit loader that calls the memkit API functions of the loader program directly.
#include "ARM_MEMKIT_RPC_MemoryInterface.h"

class ARM_MEMKIT_RPC_MemoryInterfaceV1 : public ARM_MEMKIT_RPC_MemoryInterface
{
public:
    ARM_MEMKIT_RPC_MemoryInterfaceV1(const ElfFile &loader, ARMTargetInterface *target, uint32_t loaderTimeout,
                                     uint32_t eraseAllTimeout, uint32_t driversAddress);

    ARM_MEMKIT_RPC_OVERRIDES

private:
    int32_t call(uint32_t function, const char *label, uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0,
                 uint32_t a3 = 0, bool eraseAll = false);

    uint32_t eraseAddress, eraseAllAddress, writeAddress, readAddress, fillAddress, lockAddress, lockAllAddress,
        unlockAddress, unlockAllAddress, flushAddress;
};
