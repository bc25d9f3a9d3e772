#pragma once
// The M-profile simulator as the emulated core runs it: the host accesses of the System Control
// Space with their sizes, and a note of each BKPT so a halt can say why it stopped.
#include "CM3BaseSimulator.h"

class EmulatedCortexMEngine : public CM3BaseSimulator
{
public:
    using CM3BaseSimulator::CM3BaseSimulator;
    using CM3BaseSimulator::hostRead;
    using CM3BaseSimulator::hostWrite;

    void breakpointInstruction(uint32_t immediate) override
    {
        CM3BaseSimulator::breakpointInstruction(immediate);
        breakpointExecuted = true;
    }

    bool breakpointExecuted = false;
};
