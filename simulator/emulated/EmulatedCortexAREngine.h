#pragma once
// The A/R-profile simulator as the emulated core runs it, with one ARM instruction run in Debug
// state at the halted PC (PC reads as that address plus 8, or plus 4 in Thumb state; a PC the
// instruction does not write stays).
#include "ARMBaseSimulator.h"
#include "ARMBreakpoint.h"
#include "EmulatedEngine.h"
#include "ExceptionRaised.h"
#include "MemoryError.h"

class EmulatedCortexAREngine : public EmulatedEngine<ARMBaseSimulator>
{
public:
    using EmulatedEngine<ARMBaseSimulator>::EmulatedEngine;
    enum Outcome { Completed, Undefined, Aborted };
    // In Debug state an exception is not taken: the registers stay as they were before it.
    Outcome executeInDebugState(uint32_t instruction)
    {
        const ARMRegisters before = registerFile;
        const uint32_t pc = registerFile.registerValue(15), statusBefore = registerFile.registerValue(16);
        currentAddress = pc;
        registerFile.setRegisterValue(15, pc + 4);
        Outcome outcome = Completed;
        try {
            executeARMInstruction(instruction);
        } catch (const MemoryError &) {
            outcome = Aborted;
        } catch (const ExceptionRaised &) {
            // The exception it would have taken says which: Undefined mode or Abort mode.
            outcome = (registerFile.registerValue(16) & 0x1F) == ARMRegisters::Undef ? Undefined : Aborted;
        }
        if (outcome != Completed)
            registerFile = before;
        else if (registerFile.registerValue(15) == pc + 4)
            registerFile.setRegisterValue(15, pc);
        // In Debug state MRS of the CPSR reads the execution-state bits as they are, and MSR to the
        // CPSR writes them (a debugger sets Thumb state that way).
        const uint32_t stateBits = 0x0700FC20u;  // IT[1:0], J, IT[7:2], T
        if (outcome == Completed && (instruction & 0x0FFF0FFFu) == 0x010F0000u) {
            const int rd = int(instruction >> 12 & 0xF);
            registerFile.writeRegister(rd, (registerFile.readRegister(rd) & ~stateBits) |
                                               (statusBefore & stateBits));
        }
        if (outcome == Completed && (instruction & 0x0FF0FFF0u) == 0x0120F000u) {
            uint32_t fields = 0;
            for (int field = 0; field < 4; ++field)
                if (instruction >> (16 + field) & 1)
                    fields |= 0xFFu << (8 * field);
            const uint32_t written = stateBits & fields, source = registerFile.readRegister(int(instruction & 0xF));
            registerFile.setRegisterValue(16, (registerFile.registerValue(16) & ~written) | (source & written));
        }
        return outcome;
    }

    // Why a run ended, as a debug unit reports it.
    enum Stop { StillRunning, AtBreakpoint, AtWatchpoint, AtBreakpointInstruction, AtVectorCatch };
    // Runs up to instructions from the PC; a breakpoint there matches before its instruction runs.
    Stop runUntilDebugEvent(uint64_t instructions)
    {
        breakpointExecuted = false;
        stopReason = 0;
        const uint32_t pc = registerFile.registerValue(15) & ~1u;
        if (!(breakpointListed(pc) && isBreakpointAddress(pc))) {
            running = true;
            run(instructions);
            // The interrupt poll clears the stop reason, which would lose a vector caught by the
            // exception (SVC, undefined instruction, abort) that ended the run.
            const uint32_t caught = stopReason;
            pollInterrupt();
            if (!stopReason)
                stopReason = caught;
        }
        if (breakpointExecuted)
            return AtBreakpointInstruction;
        if (!breakpoints.hitList().empty()) {
            bool watch = false;
            for (ARMRangedBreakpoint *hit : breakpoints.hitList())
                watch = watch || !(hit->flags & ARMBreakpoint::Execute);
            breakpoints.clearHits();
            return watch ? AtWatchpoint : AtBreakpoint;
        }
        return stopReason ? AtVectorCatch : StillRunning;
    }
};
