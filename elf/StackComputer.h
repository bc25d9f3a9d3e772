#pragma once
// The stack-usage computer that the processor layer supplies for a program file: it works out
// the stack a function needs from its code when no table gives it.
#include <cstdint>

class ElfSymbol;

class StackComputer
{
public:
    virtual ~StackComputer();
    // Stack bytes of the function of that size at the symbol's address; 0xFFFFFFFF when unknown.
    virtual uint32_t stackUsage(ElfSymbol *function, uint32_t size) = 0;
};
