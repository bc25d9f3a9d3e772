#pragma once
// The integer registers of a processor as the stack walk follows them and the report prints them:
// their names in the printout's order, which of them hold the stack, frame and instruction pointers,
// which a callee keeps for its caller, and how wide they and the stack's words are.
#include <cstdint>

struct CpuArchitecture
{
    enum { MaximumRegisters = 17 };

    const char *family; // the printout's name of the CPU
    unsigned wordSize;  // bytes
    int count;
    const char *names[MaximumRegisters];
    int stackPointer, framePointer, instructionPointer;
    uint32_t calleeSaved; // one bit per register

    // In the call-frame numbering, which the symbol files' rules of x86-64 code use too.
    static const CpuArchitecture &amd64();
    static const CpuArchitecture &x86();

    const char *name(int index) const { return index >= 0 && index < count ? names[index] : ""; }
    uint32_t allRegisters() const { return (1u << count) - 1; }
};
