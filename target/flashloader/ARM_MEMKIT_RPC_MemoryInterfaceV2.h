#pragma once
// The memkit loader that reads the loader's list of drivers and calls each driver's own functions,
// choosing the driver by address.
#include "ARM_MEMKIT_RPC_MemoryInterface.h"

class ARM_MEMKIT_RPC_MemoryInterfaceV2 : public ARM_MEMKIT_RPC_MemoryInterface
{
public:
    using ARM_MEMKIT_RPC_MemoryInterface::ARM_MEMKIT_RPC_MemoryInterface;

    ARM_MEMKIT_RPC_OVERRIDES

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
