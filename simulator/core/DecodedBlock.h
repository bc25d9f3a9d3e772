#pragma once
// A straight run of instructions decoded once from one address in one instruction-set state,
// so the run loop walks them in order without a lookup per instruction.
#include "DecodedInstructionCache.h"

#include <cstdint>
#include <vector>

struct DecodedBlock {
    uint32_t start = 0;
    // One past the last byte decoded.
    uint64_t end = 0;
    bool thumb = false;
    // Whether an IT instruction lies inside: outside one, and entered with no IT state, the
    // block's instructions all run unconditionally or on their own condition.
    bool holdsIfThen = false;
    // The breakpoint set this block was checked against, and whether one of them lies inside it.
    uint32_t breakpointStamp = 0;
    bool holdsBreakpoint = false;
    std::vector<DecodedInstruction> instructions;

    // The length of an instruction: execution goes on after it unless it branched.
    static uint32_t length(const DecodedInstruction &instruction)
    {
        return instruction.kind == DecodedInstruction::T16 ? 2 : 4;
    }
};
