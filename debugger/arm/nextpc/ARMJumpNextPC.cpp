#include "ARMJumpNextPC.h"

void ARMJumpNextPC::computeNextPC(ARMRegisters &registers, uint32_t address, uint32_t instruction, int instructionSet,
                                  bool evaluate, bool followCalls, ARMNextPC &result)
{
    const bool secondCall = result.secondHalf && instructionSet == 2;
    // A scan that stopped between the halves of an instruction leaves the decoder waiting for a
    // second half that never comes: every new instruction starts from a clean decoder.
    if (!secondCall)
        calculator.halfwordPending = false;
    bool secondHalf = secondCall;
    bool nextKnown = false;
    uint32_t next = 0;
    int set = instructionSet;
    const uint32_t word = instructionSet == 2 ? instruction & 0xFFFF : instruction;
    const bool transfers =
        calculator.computeNextPC(&registers, address, word, evaluate, followCalls, nextKnown, next, set, secondHalf);
    result.secondHalf = secondHalf;
    result.capturedSP = calculator.capturedSP;
    result.transfers = transfers && !secondHalf;
    if (secondHalf) {
        result.nextKnown = false;
        return;
    }
    if (transfers) {
        result.nextKnown = nextKnown;
        result.nextPC = next;
        result.instructionSet = set;
        return;
    }
    // Straight on, and so known: a call stepped over or a condition that fails included.
    result.nextKnown = true;
    result.nextPC = address + (instructionSet == 1 || secondCall ? 4 : 2);
    result.instructionSet = instructionSet;
}
