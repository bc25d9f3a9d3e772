#pragma once
// A simulator engine as an emulated core runs it: host accesses with their sizes for the bus
// masters other than the core, and a note of each BKPT so a halt can say why it stopped.
#include <cstdint>

template <typename Simulator>
class EmulatedEngine : public Simulator
{
public:
    using Simulator::Simulator;
    using Simulator::hostRead;
    using Simulator::hostWrite;

    void breakpointInstruction(uint32_t immediate) override
    {
        Simulator::breakpointInstruction(immediate);
        breakpointExecuted = true;
    }

    bool breakpointExecuted = false;
};
