#include "EmulatedBoard.h"

namespace {

constexpr uint32_t cswResetValue = 0x23000040u;  // word size, no increment, master type debug, enabled

} // namespace

EmulatedBoard::EmulatedBoard(const EmulatedCortexM::Model &model, const Wiring &wiring)
    : wiring(wiring), cortex(model, faults), port(wiring.debugPort, faults, counted),
      ahb(cortex, model.apIdr, EmulatedCortexM::ROM_TABLE | 3, cswResetValue, counted, faults),
      jtagPort(wiring.jtagIdcode, port), swdPort(port, faults, counted),
      current(wiring.startDormant ? Dormant : wiring.jtag ? Jtag : Swd)
{
    port.addAccessPort(&ahb);
    for (const Tap &tap : wiring.before) {
        others.push_back(std::make_unique<JtagTap>(tap.irLength, tap.idcode, 1));
        taps.append(others.back().get());
    }
    taps.append(&jtagPort);
    for (const Tap &tap : wiring.after) {
        others.push_back(std::make_unique<JtagTap>(tap.irLength, tap.idcode, 1));
        taps.append(others.back().get());
    }
}

EmulatedBoard::~EmulatedBoard() = default;

void EmulatedBoard::clocked()
{
    if (++pendingClocks >= 64 * wiring.clocksPerInstruction) {
        cortex.advance(pendingClocks / wiring.clocksPerInstruction);
        pendingClocks = 0;
    }
}

void EmulatedBoard::switchMode(SwjSequenceDetector::Event event)
{
    switch (event) {
    case SwjSequenceDetector::JtagToSwd:
        if (current == Jtag) {
            current = Swd;
            swdPort.enterReset();
        }
        break;
    case SwjSequenceDetector::SwdToJtag:
        if (current == Swd && wiring.jtag) {
            current = Jtag;
            taps.testReset();
        }
        break;
    case SwjSequenceDetector::SwdToDormant:
        if (current == Swd)
            current = Dormant;
        break;
    case SwjSequenceDetector::JtagToDormant:
        if (current == Jtag)
            current = Dormant;
        break;
    case SwjSequenceDetector::ActivateSwd:
        if (current == Dormant) {
            current = Swd;
            swdPort.enterReset();
        }
        break;
    case SwjSequenceDetector::ActivateJtag:
        if (current == Dormant && wiring.jtag) {
            current = Jtag;
            taps.testReset();
        }
        break;
    default:
        break;
    }
}

bool EmulatedBoard::tdo() const
{
    if (faults.disconnected || faults.stuckLine == EmulatedFaults::TdoHigh)
        return true;
    if (faults.stuckLine == EmulatedFaults::TdoLow)
        return false;
    return current == Jtag ? taps.tdo() : true;
}

bool EmulatedBoard::clockJtag(bool tms, bool tdi)
{
    ++counted.tckCycles;
    const bool out = tdo();
    if (faults.disconnected)
        return out;
    if (faults.stuckLine == EmulatedFaults::SwdioLow || faults.stuckLine == EmulatedFaults::SwdioHigh)
        tms = faults.stuckLine == EmulatedFaults::SwdioHigh;
    if (current == Jtag && !testResetAsserted && taps.clock(tms, tdi))
        ++counted.jtagScans;
    if (current == Swd) {
        bool level;
        swdPort.clock(true, tms, level);
    }
    switchMode(detector.bit(tms, current == Dormant));
    clocked();
    return out;
}

bool EmulatedBoard::swdCycle(bool hostDrives, bool swdio, bool &level)
{
    level = hostDrives ? swdio : true;
    if (faults.disconnected)
        return false;
    const bool stuck = faults.stuckLine == EmulatedFaults::SwdioLow || faults.stuckLine == EmulatedFaults::SwdioHigh;
    const bool stuckLevel = faults.stuckLine == EmulatedFaults::SwdioHigh;
    const bool seen = stuck ? stuckLevel : level;
    bool drives = false;
    if (current == Swd) {
        bool driven = true;
        // A stuck line is what the port sees; the host's bit never reaches it.
        drives = swdPort.clock(hostDrives, seen, driven);
        if (drives)
            level = driven;
    } else if (current == Jtag && !testResetAsserted) {
        if (taps.clock(seen, true))
            ++counted.jtagScans;
    }
    if (hostDrives || stuck)
        switchMode(detector.bit(seen, current == Dormant));
    else
        detector.interrupt();
    if (stuck)
        level = stuckLevel;
    clocked();
    return drives || stuck;
}

bool EmulatedBoard::clockSwd(bool hostDrives, bool swdio)
{
    ++counted.swclkCycles;
    bool level;
    swdCycle(hostDrives, swdio, level);
    return level;
}

void EmulatedBoard::setTestReset(bool asserted)
{
    testResetAsserted = asserted;
    if (asserted)
        taps.testReset();
}

void EmulatedBoard::setSystemReset(bool asserted)
{
    resetAsserted = asserted;
    cortex.setResetHeld(asserted);
}
