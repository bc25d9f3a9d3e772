#pragma once
// The Cortex-M core-register commands of an ST-LINK probe: one register by its DCRSR selector,
// the whole core register file, and the floating-point registers.
#include "Stm32DbgCmd.h"

class CortexMDbgCmd : public Stm32DbgCmd
{
public:
    using Stm32DbgCmd::Stm32DbgCmd;
    // r0-r15, xPSR, MSP, PSP, then the CONTROL/FAULTMASK/BASEPRI/PRIMASK word.
    static constexpr unsigned coreRegisterCount = 20;
    // S0-S31, then FPSCR.
    static constexpr unsigned fpuRegisterCount = 33;

    int ReadCoreRegisterCmd(uint32_t selector, uint32_t *value, int ap);
    int WriteCoreRegisterCmd(uint32_t selector, uint32_t value, int ap);
    int ReadAllCoreRegistersCmd(uint32_t *values, int ap);
    int ReadFpuRegistersCmd(uint32_t *values, int ap);
};
