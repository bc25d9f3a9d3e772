#pragma once
// A Cortex-A7 core through an ST-LINK probe: its memory-mapped debug registers on the debug-bus
// access port (halting debug, halt and restart requests, vector catch, breakpoint pairs), and the
// core's registers, coprocessor registers and memory by ARM instructions run through DBGITR and
// the DCC, with R0 and R1 as scratch that each operation restores.
#include "Stm32DbgCmd.h"

#include <map>

class CortexADbg : public Stm32DbgCmd
{
public:
    using Stm32DbgCmd::Stm32DbgCmd;
    enum BreakpointKind { HARDWARE_BREAKPOINT = 0, SOFTWARE_BREAKPOINT = 2 };
    enum CoreStatus { CORE_RUNNING = 0, CORE_HALTED = 1 };
    enum ResetKind { CORE_WARM_RST = 1 };
    // Break reasons (DBGDSCR method of entry).
    enum BreakReason { BREAK_HALT_REQUEST = 0, BREAK_BREAKPOINT = 1, BREAK_BKPT_INSTRUCTION = 3, BREAK_VECTOR_CATCH = 5,
                       BREAK_WATCHPOINT = 10 };
    // Register ids: r0-r15 0-15, CPSR 16; r8-r14 of FIQ 25-31; r13/r14 of IRQ 32/33, SVC 34/35,
    // ABT 36/37, UND 38/39; SPSR of FIQ, IRQ, SVC, ABT, UND 44-48.
    // ... and the VFP registers: D0-D31 from 51, FPSCR 83.
    enum : uint32_t { ARM_VFP_V3_D0 = 51, ARM_VFP_V3_FPSCR = 83 };
    static constexpr uint32_t debugBase = 0xE00D0000, coreStride = 0x2000, debugAccessPort = 1;

    // Connects to the debug port and switches halting debug on; under reset the core stops at
    // its reset vector. The two trailing values are the kit's.
    int EnterDbg(bool connectUnderReset, bool swd, bool releaseFromReset, int, int);
    int CloseTarget();
    void selectCore(unsigned index) { core = index; }

    int HaltCore(bool wait);
    int RunCore(bool step);
    // One instruction: a breakpoint pair set to mismatch the PC, the core run until it halts again.
    int StepCore(bool);
    int GetCoreDebugStatus(int *status);
    int GetStatusDebugState(int *status, int *breakReason, int *instructionState, int *coreMode);
    int ReadRegister(uint32_t id, uint32_t *value);
    int WriteRegister(uint32_t id, uint32_t value);
    // The VFP double registers D0-D31 (ARM_VFP_V3_D0 + n).
    int ReadRegister(uint32_t id, uint64_t *value);
    int WriteRegister(uint32_t id, uint64_t value);
    int ReadCoproRegister(uint32_t coprocessor, uint32_t opc1, uint32_t crn, uint32_t crm, uint32_t opc2,
                          uint32_t *value);
    int WriteCoproRegister(uint32_t coprocessor, uint32_t opc1, uint32_t crn, uint32_t crm, uint32_t opc2,
                           uint32_t value);
    // Memory through the core: length bytes in units of size (8, 16 or 32 bits).
    int ReadCpuMem(uint32_t address, unsigned char *buffer, uint32_t length, int size, bool);
    int WriteCpuMem(uint32_t address, const unsigned char *buffer, uint32_t length, int size, bool);
    // A warm reset by nRESET; with halt the core stops at its reset vector.
    int Reset(int kind, unsigned delayMs, bool, bool halt);
    int SetBreakpoint(uint32_t address, int kind, bool thumb);
    int ClearBreakpoint(uint32_t address, int kind);

private:
    uint32_t reg(uint32_t number) const { return debugBase + coreStride * core + 4 * number; }
    int readDebug(uint32_t number, uint32_t *value) { return ReadDebugRegister(reg(number), value, debugAccessPort); }
    int writeDebug(uint32_t number, uint32_t value) { return WriteDebugRegister(reg(number), value, debugAccessPort); }
    int waitForHalt();
    // One instruction through DBGITR, waiting (bounded) for its completion.
    int execute(uint32_t instruction);
    int readCore(unsigned n, uint32_t *value);
    int writeCore(unsigned n, uint32_t value);
    // Runs body with R0 and R1 saved and put back afterwards.
    template <class Body>
    int withScratch(Body body);
    // A banked register: the core switched to the mode, the register moved, the mode restored.
    int bankedRegister(uint32_t id, uint32_t *value, bool write);
    int clearStickyAbort(int error);
    // The buffer is only read when writing.
    int cpuMemory(uint32_t address, unsigned char *buffer, uint32_t length, int size, bool write);

    unsigned core = 0;
    std::map<uint32_t, unsigned> pairs;                 // breakpoint address -> pair
    std::map<uint32_t, uint32_t> replacedInstructions;  // software breakpoint address -> instruction
    std::map<uint32_t, bool> replacedThumb;
};
