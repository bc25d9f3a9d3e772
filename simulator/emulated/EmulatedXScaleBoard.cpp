/*
 * Each TCK cycle clocks the whole TAP chain and earns the core some run time, which is paid out in
 * batches. While test reset is asserted the TAPs are not clocked, but the core still runs.
 */
#include "EmulatedXScaleBoard.h"

EmulatedXScaleBoard::EmulatedXScaleBoard(bool longIR, const std::vector<Tap> &before, unsigned instructionsPerClock)
    : debugTap(xscale, idcode, longIR), perClock(instructionsPerClock)
{
    for (const Tap &tap : before) {
        others.push_back(std::make_unique<JtagTap>(tap.irLength, tap.idcode, 1));
        taps.append(others.back().get());
    }
    taps.append(&debugTap);
}

EmulatedXScaleBoard::~EmulatedXScaleBoard() = default;

bool EmulatedXScaleBoard::clockJtag(bool tms, bool tdi)
{
    ++counted.tckCycles;
    // Sampled before the edge, since clocking the chain changes it.
    const bool out = tdo();
    if (!testResetAsserted && taps.clock(tms, tdi))
        ++counted.jtagScans;
    // With the default of 4 instructions per clock, every eighth cycle runs 32.
    if (++pendingClocks >= 8) {
        xscale.advance(uint64_t(pendingClocks) * perClock);
        pendingClocks = 0;
    }
    return out;
}

void EmulatedXScaleBoard::setTestReset(bool asserted)
{
    testResetAsserted = asserted;
    if (asserted)
        taps.testReset();
}

void EmulatedXScaleBoard::setSystemReset(bool asserted)
{
    resetAsserted = asserted;
    xscale.setResetHeld(asserted);
}
