#pragma once
// A Cortex-M core through an ST-LINK probe: opening the target (under reset or not), core status,
// run, halt, single step and reset by the debug registers, the kit's copies of the core and FPU
// registers, and hardware (FPB) and software (BKPT) breakpoints.
#include "CortexMDbgCmd.h"

#include <map>

class CortexMDbg : public CortexMDbgCmd
{
public:
    using CortexMDbgCmd::CortexMDbgCmd;
    enum BreakpointKind { HARDWARE_BREAKPOINT = 0, SOFTWARE_BREAKPOINT = 2 };
    enum CoreStatus { CORE_RUNNING = 0, CORE_HALTED = 1 };

    // The three trailing values are the kit's and are passed as given.
    int OpenTarget(bool swd, bool connectUnderReset, bool releaseFromReset, int ap, int, int, int);
    int CloseTarget(int ap);
    int GetCoreStatus(int ap, int *status);
    int ReadAllCoreRegisters(int ap);
    int ReadRegister(uint32_t id, uint32_t *value, int ap);
    int WriteRegister(uint32_t id, uint32_t value, int ap);
    int ReadFpuRegisters(int ap);
    int RunCore(int maskInterrupts, int ap);
    int HaltCore(int flag, int ap);
    int StepCore(int maskInterrupts, int ap);
    // Resets the core by AIRCR; with halt it stops at the reset vector.
    int Reset(int kind, int ap, bool halt);
    int InsertBreakpoint(uint32_t address, int count, int ap, int kind);
    int RemoveBreakpoint(uint32_t address, int count, int ap, int kind);

    // The copies the last reads left.
    uint32_t coreRegister(unsigned index) const { return index < coreRegisterCount ? core[index] : 0; }
    uint32_t fpuRegister(unsigned index) const { return index < fpuRegisterCount ? fpu[index] : 0; }

private:
    int waitForHalt(int ap);
    int setDhcsr(uint32_t controlBits, int ap);
    int hardwareBreakpoint(uint32_t address, int ap, bool insert);
    int softwareBreakpoint(uint32_t address, int ap, bool insert);

    uint32_t core[coreRegisterCount] = {};
    uint32_t fpu[fpuRegisterCount] = {};
    std::map<uint32_t, unsigned> comparators;        // breakpoint address -> FPB comparator
    std::map<uint32_t, uint16_t> replacedInstructions;  // software breakpoint address -> half-word
};
