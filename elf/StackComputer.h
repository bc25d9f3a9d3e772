#pragma once
// The stack-usage computer that the processor layer supplies for a program file: it works out
// the stack a function needs from its code when no table gives it.
#include <cstdint>

class ElfSymbol;

class StackComputer
{
public:
    virtual ~StackComputer();
    // Stack bytes that the code of the given length at the symbol's address claims.
    virtual unsigned computeStackUsage(ElfSymbol *function, uint32_t length) = 0;
};
