#pragma once
// A hardware target's register file: the core registers of its debug interface, which a layer may
// load lazily and is told of every change.
#include "target/arm/ARMRegisters.h"

class ARMDebugInterface;

class ARMTargetInterfaceRegisters : public ARMRegisters
{
public:
    ARMTargetInterfaceRegisters(bool isARProfile, ARMDebugInterface *debugInterface);

    uint32_t registerValue(int number) override;
    void setRegisterValue(int number, uint32_t value) override;

private:
    ARMDebugInterface *debugInterface;
};
