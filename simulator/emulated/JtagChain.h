#pragma once
// The TAPs of a board wired in series, TDI into the first, its TDO into the next, the last one's
// TDO on the connector; all share TCK, TMS and TRST.
#include "JtagTap.h"

#include <cstdint>
#include <vector>

class JtagChain
{
public:
    // TAPs in the order the bits pass through them from TDI; the chain does not own them.
    void append(JtagTap *tap) { taps.push_back(tap); }
    bool tdo() const { return taps.empty() ? true : taps.back()->tdo(); }
    // One TCK cycle; answers true when it ended a DR scan (Update-DR).
    bool clock(bool tms, bool tdi);
    void testReset();
    const std::vector<JtagTap *> &all() const { return taps; }

private:
    std::vector<JtagTap *> taps;
};
