#pragma once
// The pin-level steps the default operations are written in: TMS x, TDI x, clk, sample and
// cycle(n) through the record's pin slots, and the TAP walks every scan shares.
#include "ARMDRecord.h"

namespace ARMDPins {

inline void clk(ARMDRecord *r) { r->ARMD_clockTCK(r); }
inline void tms(ARMDRecord *r, int level) { r->ARMD_setTMS(r, level); }
inline void tdi(ARMDRecord *r, int level) { r->ARMD_setTDI(r, level); }
inline int sample(ARMDRecord *r) { return r->ARMD_getTDO(r) != 0; }
// cycle(0) is no call at all.
inline void cycle(ARMDRecord *r, unsigned n)
{
    if (n)
        r->ARMD_cycleTCK(r, n);
}

// From Run-Test/Idle or Update-xR: TMS 1, clk; TMS 0, clk, clk.
inline void toShiftDR(ARMDRecord *r)
{
    tms(r, 1);
    clk(r);
    tms(r, 0);
    clk(r);
    clk(r);
}
// TMS 1, clk, clk: the last bit, then Update-xR.
inline void toUpdate(ARMDRecord *r)
{
    tms(r, 1);
    clk(r);
    clk(r);
}
// TMS 1, clk, clk; TMS 0, clk: the last bit, Update-xR, then Run-Test/Idle.
inline void toIdle(ARMDRecord *r)
{
    toUpdate(r);
    tms(r, 0);
    clk(r);
}

// count bits of value, least significant first, on TDI with a clock each.
inline void sendTDI(ARMDRecord *r, uint32_t value, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        tdi(r, (value >> i) & 1);
        clk(r);
    }
}

// TMS at a level for n clocks.
inline void tmsRun(ARMDRecord *r, int level, unsigned n)
{
    tms(r, level);
    cycle(r, n);
}

} // namespace ARMDPins
