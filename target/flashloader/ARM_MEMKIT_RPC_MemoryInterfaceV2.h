#pragma once
// The memkit loader that reads the loader's list of drivers and calls each driver's own functions,
// choosing the driver by address.
#include "ARM_MEMKIT_RPC_MemoryInterface.h"

class ARM_MEMKIT_RPC_MemoryInterfaceV2 : public ARM_MEMKIT_RPC_MemoryInterface
{
public:
    using ARM_MEMKIT_RPC_MemoryInterface::ARM_MEMKIT_RPC_MemoryInterface;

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

    static constexpr int32_t NoDriver = -5, NotImplemented = -3;

private:
    // The driver function `function` of the driver of `address`, called with the handle first.
    int32_t callDriver(uint32_t address, uint32_t MemkitDriverRecord::*function, const char *label, uint32_t a1,
                       uint32_t a2, uint32_t a3);
    int32_t callDriver(const MemkitDriverRecord &driver, uint32_t function, const char *label, uint32_t a1,
                       uint32_t a2, uint32_t a3, uint32_t timeout);
    // The same function over every driver's whole range; the first status other than 1 ends it.
    int32_t everyDriver(uint32_t MemkitDriverRecord::*function, const char *label);
};
