#pragma once
// What a board asks of the processor behind its debug port: to run for a number of clock cycles'
// worth of instructions, and to be held in reset by nRESET.
#include <cstdint>

class EmulatedCore
{
public:
    virtual ~EmulatedCore() = default;
    virtual void advance(uint64_t instructions) = 0;
    virtual void setResetHeld(bool held) = 0;
};
