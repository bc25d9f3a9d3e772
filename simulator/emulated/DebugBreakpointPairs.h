#pragma once
// The breakpoint and watchpoint register pairs of the v6 and v7 A/R debug units (DBGBVR/BCR at
// register numbers 64 and 80, DBGWVR/WCR at 96 and 112) and the engine breakpoints they stand for:
// unlinked address matches with their byte lanes, watchpoints by load/store kind, lanes or mask.
#include "ARMInstructionSetSimulatorWithRegisters.h"

#include <cstdint>
#include <vector>

class DebugBreakpointPairs
{
public:
    enum : uint32_t { BVR = 64, BCR = 80, WVR = 96, WCR = 112 };

    DebugBreakpointPairs(unsigned breakpoints, unsigned watchpoints)
        : bvr(breakpoints), bcr(breakpoints), wvr(watchpoints), wcr(watchpoints)
    {
    }

    // False when the number is none of the pairs' registers.
    bool read(uint32_t number, uint32_t &value) const;
    bool write(uint32_t number, uint32_t value);
    // Replaces the engine's breakpoints by the enabled pairs (none when debug is off).
    void apply(ARMInstructionSetSimulatorWithRegisters &engine, bool enabled) const;
    // An enabled unlinked address mismatch (the step of a debugger): the address it stays on.
    bool mismatch(uint32_t &address) const;

private:
    std::vector<uint32_t> *bank(uint32_t number, uint32_t &index);
    const std::vector<uint32_t> *bank(uint32_t number, uint32_t &index) const;

    std::vector<uint32_t> bvr, bcr, wvr, wcr;
};
