#pragma once
// The stepper's question about one instruction: may it change the flow, and where does execution
// go next. The full next-instruction calculator over the simulator core answers it in the end.
#include <cstdint>

class ARMRegisters;

struct ARMNextPC
{
    // The instruction may leave the straight line (a branch, a return, a followed call).
    bool transfers = false;
    bool nextKnown = false;
    uint32_t nextPC = 0;
    // 1 ARM, 2 Thumb: the instruction set at nextPC.
    int instructionSet = 2;
    // The halfword was the first half of a 32-bit Thumb instruction: ask again with both halves.
    bool secondHalf = false;
    // The stack pointer at the start of the step, for exception returns.
    uint32_t capturedSP = 0;
};

class ARMNextPCCalculator
{
public:
    virtual ~ARMNextPCCalculator();
    // `instruction` is a halfword or word, or both Thumb halves (first in the upper 16 bits) after
    // `secondHalf`. With `evaluate` the registers are those at `address` and conditions are judged.
    virtual void computeNextPC(ARMRegisters &registers, uint32_t address, uint32_t instruction, int instructionSet,
                               bool evaluate, bool followCalls, ARMNextPC &result) = 0;
};
