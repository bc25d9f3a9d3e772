/*
 * Assembles one emulated target and routes pin clocks to it. Each public constructor delegates to
 * the private one for the debug port and both wire protocols, then builds its core, its access
 * ports if it has a debug port, and the JTAG chain. Host clocks then arrive through clockJtag() or
 * swdCycle(), which apply the injected line faults, clock the interface that `current` selects,
 * feed the switching detector and finally credit the core with run time. `processor` is null until
 * the public constructor sets it, so no clock or reset may come earlier.
 */
#include "EmulatedBoard.h"

namespace {

constexpr uint32_t cswResetValue = 0x23000040u;  // word size, no increment, master type debug, enabled

EmulatedDebugPort::Identity debugPortIdentity(const EmulatedBoard::Wiring &wiring)
{
    EmulatedDebugPort::Identity identity = wiring.debugPort;
    // The version field, DPIDR bits 15:12, becomes 3 and the rest is kept: 0x2BA01477 turns into
    // 0x2BA03477.
    if (wiring.adiv6)
        identity.dpidr = (identity.dpidr & ~0xF000u) | 0x3000u;
    return identity;
}

} // namespace

EmulatedBoard::EmulatedBoard(const EmulatedCortexM::Model &model, const Wiring &wiring) : EmulatedBoard(wiring)
{
    buildChain(&jtagPort);
    cortexM = std::make_unique<EmulatedCortexM>(model, faults);
    processor = cortexM.get();
    addAccessPort(*cortexM, model.apIdr, EmulatedCortexM::ROM_TABLE | 3);
}

EmulatedBoard::EmulatedBoard(const EmulatedCortexAR::Model &model, const Wiring &wiring) : EmulatedBoard(wiring)
{
    buildChain(&jtagPort);
    cortexAR = std::make_unique<EmulatedCortexAR>(model);
    processor = cortexAR.get();
    // The AHB-AP has no ROM table behind it (BASE reads as the legacy "none" value).
    addAccessPort(cortexAR->systemBus(), 0x24770011, 0xFFFFFFFFu);
    if (model.stm32mp1DebugBus) {
        mp1DebugBus = std::make_unique<EmulatedStm32MP1DebugBus>(*cortexAR);
        addAccessPort(*mp1DebugBus, 0x44770002, 0xFFFFFFFFu);
    } else {
        addAccessPort(*cortexAR, 0x44770002, EmulatedCortexAR::romTableBase | 3);
    }
}

EmulatedBoard::EmulatedBoard(std::unique_ptr<EmulatedARMv8ADebugUnit> unit, const Wiring &wiring) : EmulatedBoard(wiring)
{
    buildChain(&jtagPort);
    armv8 = std::move(unit);
    processor = armv8.get();
    addAccessPort(armv8->systemBus(), 0x24770011, 0xFFFFFFFFu);
    addAccessPort(*armv8, 0x44770002, EmulatedARMv8ADebugUnit::romTableBase | 3);
}

EmulatedBoard::EmulatedBoard(const EmulatedArm11::Model &model, const Wiring &wiring) : EmulatedBoard(wiring)
{
    arm11 = std::make_unique<EmulatedArm11>(model);
    arm11Tap = std::make_unique<Arm11DebugTap>(*arm11);
    processor = arm11.get();
    // With SWD ruled out and the mode forced to Jtag, whatever wiring.jtag and startDormant say,
    // switchMode() refuses both ways out of JTAG, so the board stays in that mode.
    swdCapable = false;
    current = Jtag;
    buildChain(arm11Tap.get());
}

EmulatedBoard::EmulatedBoard(const Wiring &wiring, std::unique_ptr<EmulatedArm7> core) : EmulatedBoard(wiring)
{
    arm7 = std::move(core);
    arm7Tap = std::make_unique<Arm7DebugTap>(*arm7);
    processor = arm7.get();
    swdCapable = false;
    current = Jtag;
    buildChain(arm7Tap.get());
}

EmulatedBoard::EmulatedBoard(const Wiring &wiring, std::unique_ptr<EmulatedArm9> core) : EmulatedBoard(wiring)
{
    // The TAP has to be made before the move, which leaves `core` null and arm7 with only the base
    // type. The move passes ownership on without relocating the core.
    arm7Tap = std::make_unique<Arm9DebugTap>(*core);
    arm7 = std::move(core);
    processor = arm7.get();
    swdCapable = false;
    current = Jtag;
    buildChain(arm7Tap.get());
}

void EmulatedBoard::addAccessPort(EmulatedBus &bus, uint32_t idr, uint32_t base)
{
    const uint32_t block = wiring.apIncrementBlock ? wiring.apIncrementBlock : idr == 0x24770011 ? 0x1000 : 0x400;
    // The port joins `ports` before it is placed, since placeADIv6() derives its address from the
    // count. Others get a raw pointer or reference to it, which stays valid when the vector grows
    // because the object lives on the heap.
    ports.push_back(std::make_unique<MemAccessPort>(bus, idr, base, cswResetValue, block, counted, faults));
    if (wiring.adiv6)
        placeADIv6(*ports.back());
    else
        port.addAccessPort(ports.back().get());
}

void EmulatedBoard::placeADIv6(EmulatedAccessPort &accessPort)
{
    // The count already includes this port, so the first lands at 0x80001000 and the second at
    // 0x80002000.
    const uint32_t address = adiv6RootTable + 0x1000 * uint32_t(ports.size());
    if (apSpace) {
        apSpace->addAccessPort(adiv6RootTable, address, accessPort);
        return;
    }
    // Reached for the first port alone: it creates the space and goes into the nested table at
    // 0x7FFFF000, while later ports take the branch above into the root table.
    apSpace = std::make_unique<ADIv6AccessPortSpace>(adiv6RootTable);
    apSpace->addTable(adiv6RootTable, adiv6NestedTable);
    apSpace->addAccessPort(adiv6NestedTable, address, accessPort);
    port.setAccessPortSpace(apSpace.get(), apSpace->basePointer());
}

EmulatedBoard::EmulatedBoard(const Wiring &wiring)
    : wiring(wiring), port(debugPortIdentity(wiring), faults, counted), jtagPort(wiring.jtagIdcode, port),
      swdPort(port, faults, counted), current(wiring.startDormant ? Dormant : wiring.jtag ? Jtag : Swd)
{
}

// Appends in chain order: the `before` devices, the core's TAP, the ETB if there is one, the
// `after` devices. The chain gets raw pointers; `others` and etbTap own the objects.
void EmulatedBoard::buildChain(JtagTap *coreTap)
{
    for (const Tap &tap : wiring.before) {
        others.push_back(std::make_unique<JtagTap>(tap.irLength, tap.idcode, 1));
        taps.append(others.back().get());
    }
    taps.append(coreTap);
    if (wiring.etbDepth) {
        etbTap = std::make_unique<EtbTap>(wiring.etbDepth);
        taps.append(etbTap.get());
    }
    for (const Tap &tap : wiring.after) {
        others.push_back(std::make_unique<JtagTap>(tap.irLength, tap.idcode, 1));
        taps.append(others.back().get());
    }
}

EmulatedBoard::~EmulatedBoard() = default;

void EmulatedBoard::clocked()
{
    // Run time is handed over in batches of 64 instructions, not clock by clock. At 4 clocks per
    // instruction the core advances by 64 on every 256th clock and stands still in between.
    if (++pendingClocks >= 64 * wiring.clocksPerInstruction) {
        processor->advance(pendingClocks / wiring.clocksPerInstruction);
        pendingClocks = 0;
    }
}

// An event counts only in the mode it leaves from, and only if the wiring has the target
// interface; otherwise it is ignored. The interface being entered starts from its reset state.
void EmulatedBoard::switchMode(SwjSequenceDetector::Event event)
{
    switch (event) {
    case SwjSequenceDetector::JtagToSwd:
        if (current == Jtag && swdCapable) {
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
        if (current == Jtag && swdCapable)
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
    // Outside JTAG mode nothing drives the pin, so it reads high.
    return current == Jtag ? taps.tdo() : true;
}

bool EmulatedBoard::clockJtag(bool tms, bool tdi)
{
    ++counted.tckCycles;
    // Sampled before the clock, because the TAPs move on to their next bit below and the host must
    // get the one that was on the pin.
    const bool out = tdo();
    if (faults.disconnected)
        return out;
    // SWDIO and TMS share a pin, so a stuck SWDIO holds TMS too.
    if (faults.stuckLine == EmulatedFaults::SwdioLow || faults.stuckLine == EmulatedFaults::SwdioHigh)
        tms = faults.stuckLine == EmulatedFaults::SwdioHigh;
    if (current == Jtag && !testResetAsserted && taps.clock(tms, tdi))
        ++counted.jtagScans;
    if (current == Swd) {
        bool level;
        swdPort.clock(true, tms, level);
    }
    // The detector sees the bit after the interface has taken it, so the last bit of a switching
    // sequence still goes to the old mode.
    switchMode(detector.bit(tms, current == Dormant));
    clocked();
    return out;
}

bool EmulatedBoard::swdCycle(bool hostDrives, bool swdio, bool &level)
{
    // A line that the host leaves undriven reads high unless the port drives it below.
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
        // In JTAG mode an SWD cycle is still a clock on the shared pins: the line acts as TMS,
        // with TDI taken as high.
        if (taps.clock(seen, true))
            ++counted.jtagScans;
    }
    // Only bits the host drives, or a stuck line imposes, can form a switching sequence; any other
    // cycle breaks off the one in progress.
    if (hostDrives || stuck)
        switchMode(detector.bit(seen, current == Dormant));
    else
        detector.interrupt();
    // The fault wins over the level the port has just driven.
    if (stuck)
        level = stuckLevel;
    clocked();
    return drives || stuck;
}

bool EmulatedBoard::swdio() const
{
    if (faults.disconnected)
        return true;
    if (faults.stuckLine == EmulatedFaults::SwdioLow || faults.stuckLine == EmulatedFaults::SwdioHigh)
        return faults.stuckLine == EmulatedFaults::SwdioHigh;
    bool level = true;
    return current == Swd && swdPort.drivesNext(level) ? level : true;
}

bool EmulatedBoard::clockSwd(bool hostDrives, bool swdio)
{
    // Counted here and not in swdCycle(), so cycles clocked directly through that method leave
    // this counter alone.
    ++counted.swclkCycles;
    bool level;
    swdCycle(hostDrives, swdio, level);
    return level;
}

void EmulatedBoard::setTestReset(bool asserted)
{
    // While this is set, clockJtag() and swdCycle() withhold clocks from the TAPs, which keeps
    // them in reset. SWD mode is unaffected.
    testResetAsserted = asserted;
    if (asserted)
        taps.testReset();
}

void EmulatedBoard::setSystemReset(bool asserted)
{
    resetAsserted = asserted;
    processor->setResetHeld(asserted);
}
