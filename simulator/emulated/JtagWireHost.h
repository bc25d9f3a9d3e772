#pragma once
// The host end of a JTAG chain over the connector's pins: walks the TAP state machine it tracks
// and shifts instruction and data registers, for probe models and tests that work above TCK.
#include "EmulatedDebugConnector.h"
#include "JtagTapStates.h"

#include <cstdint>
#include <vector>

class JtagWireHost
{
public:
    using State = JtagTapStates::State;

    explicit JtagWireHost(EmulatedDebugConnector &connector) : connector(connector) {}

    // Five cycles with TMS high, then Run-Test/Idle: from any state to a known one.
    void reset();
    // The shortest TMS path from the tracked state to a stable one (Run-Test/Idle, Test-Logic-Reset,
    // Shift-DR/IR or Pause-DR/IR).
    void goTo(State target);
    // Clocks cycles in Run-Test/Idle.
    void idle(unsigned cycles);
    // From Run-Test/Idle through a whole scan back to Run-Test/Idle; the bits shifted out come back
    // least significant first, as TDI went in. Up to 64 bits; the vector forms take any length.
    // end: where the scan stops instead, e.g. Pause-DR so that it does not pass Run-Test/Idle.
    uint64_t shiftIR(uint64_t value, unsigned bits);
    uint64_t shiftDR(uint64_t value, unsigned bits, State end = JtagTapStates::RunTestIdle);
    std::vector<bool> shiftIR(const std::vector<bool> &bits, State end = JtagTapStates::RunTestIdle);
    std::vector<bool> shiftDR(const std::vector<bool> &bits);
    // One TCK cycle with the state tracked; answers TDO.
    bool clock(bool tms, bool tdi = false);

    State state() const { return current; }

private:
    std::vector<bool> scan(bool instruction, const std::vector<bool> &bits, State end = JtagTapStates::RunTestIdle);

    EmulatedDebugConnector &connector;
    State current = JtagTapStates::TestLogicReset;
};
