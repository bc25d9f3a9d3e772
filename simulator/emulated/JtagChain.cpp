#include "JtagChain.h"

#include <cstddef>

using std::size_t;

bool JtagChain::clock(bool tms, bool tdi)
{
    // Every TAP takes its TDI as its neighbour drove it before this edge.
    bool in = tdi;
    std::vector<bool> inputs(taps.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        inputs[i] = in;
        in = taps[i]->tdo();
    }
    for (size_t i = 0; i < taps.size(); ++i)
        taps[i]->clock(tms, inputs[i]);
    return !taps.empty() && taps.front()->state() == JtagTapStates::UpdateDR;
}

void JtagChain::testReset()
{
    for (JtagTap *tap : taps)
        tap->testReset();
}
