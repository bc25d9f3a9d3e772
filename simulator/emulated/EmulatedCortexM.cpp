/*
 * Presents a simulated Cortex-M core to a debugger through its memory bus. An access in 0xE0000000
 * to 0xE00FFFFF is offered first to the debug register models, and whatever they decline goes on
 * to the simulator's memory. Run control, vector catch and comparator writes are kept here as
 * register values and translated into the engine's catch mask and breakpoint list, so a change to
 * those values has to be followed by that translation. The core executes only when advance is
 * called, directly or by a debugger's single step; examineStop then turns the engine's stop state
 * into a halt with its DFSR reason, or into lockup.
 */
#include "EmulatedCortexM.h"

#include "ARMArchitecture.h"
#include "ARMSimulatorBreakpoint.h"

#include <stdexcept>
#include <utility>

namespace {

// Both registers take a write only when its upper half carries the key. 0xA05F0003 written to
// DHCSR enables debug and requests a halt, while plain 0x00000003 changes nothing.
constexpr uint32_t debugKey = 0xA05F0000u, aircrKey = 0x05FA0000u;
// SPSEL is bit 1 of CONTROL, and the engine's register 19 packs CONTROL into its top byte, which
// gives bit 25.
constexpr uint32_t controlSpsel = 1u << 25;
constexpr uint32_t ITM_BASE = 0xE0000000, DWT_BASE = 0xE0001000, FPB_BASE = 0xE0002000, SCS_BASE = 0xE000E000;

// Depends on the order of the architecture enumeration: every value from v8M_Baseline upwards
// counts as Armv8-M.
bool isV8(int architecture) { return architecture >= int(v8M_Baseline); }

} // namespace

const std::vector<EmulatedCortexM::Model> &EmulatedCortexM::models()
{
    // Built on the first call and kept for the life of the program, so references handed out by
    // model() stay valid. Fields an entry does not set keep their defaults from Model.
    static const std::vector<Model> table = [] {
        std::vector<Model> m;
        Model m0{"cortex-m0+", v6M, Cortex_M0plus};
        m0.fpbCode = 4, m0.fpbLiteral = 0, m0.dwtComparators = 2, m0.trace = false;
        m0.romPart = 0x4C0, m0.scsPart = 0x008, m0.dwtPart = 0x00A, m0.fpbPart = 0x00B, m0.apIdr = 0x04770031;
        m.push_back(m0);
        m.push_back(Model{"cortex-m3", v7M, Cortex_M3});
        Model m4{"cortex-m4f", v7EM, Cortex_M4, true, true};
        m4.romPart = 0x4C4, m4.scsPart = 0x00C, m4.tpiuPart = 0x9A1, m4.etmPart = 0x925;
        m.push_back(m4);
        Model m7{"cortex-m7", v7EM, Cortex_M7, true, false};
        m7.fpbVersion = 2, m7.fpbCode = 8, m7.fpbLiteral = 0, m7.romPart = 0x4C7, m7.scsPart = 0x00C,
        m7.fpbPart = 0x00E, m7.tpiuPart = 0x9A9, m7.etmPart = 0x975, m7.apIdr = 0x74770001;
        m.push_back(m7);
        Model m33{"cortex-m33", v8M_Mainline, Cortex_M33, true, true, true, 0x10000000, 0x400000, 0x38000000};
        m33.fpbVersion = 2, m33.fpbCode = 8, m33.fpbLiteral = 0, m33.romPart = 0x4C9, m33.scsPart = 0xD21,
        m33.dwtPart = 0xD21, m33.fpbPart = 0xD21, m33.tpiuPart = 0xD21, m33.etmPart = 0xD21, m33.apIdr = 0x04770021;
        m.push_back(m33);
        Model m55{"cortex-m55", v8_1M_Mainline, Cortex_M55, true, false};
        m55.fpbVersion = 2, m55.fpbCode = 8, m55.fpbLiteral = 0, m55.romPart = 0x4CA, m55.scsPart = 0xD22,
        m55.dwtPart = 0xD22, m55.fpbPart = 0xD22, m55.tpiuPart = 0xD22, m55.etmPart = 0xD22, m55.apIdr = 0x04770041;
        m.push_back(m55);
        return m;
    }();
    return table;
}

const EmulatedCortexM::Model &EmulatedCortexM::model(const std::string &name)
{
    // Names must match exactly; an unknown one throws instead of falling back to some default
    // core.
    for (const Model &m : models())
        if (name == m.name)
            return m;
    throw std::invalid_argument("no emulated core " + name);
}

EmulatedCortexM::EmulatedCortexM(const Model &model, EmulatedFaults &faults)
    : core(model), faults(faults), romTable(ROM_TABLE, model.romPart), fpComparators(model.fpbCode + model.fpbLiteral),
      dwt(model.dwtComparators)
{
    // The construction order matters: the engine is given the address of regions, the memory bus
    // is built on the engine, and the closing systemReset already uses the engine and the model's
    // memory layout.
    regions.addRegion(model.codeBase, model.codeSize);
    regions.addRegion(model.ramBase, model.ramSize);
    simulator = std::make_unique<EmulatedCortexMEngine>(&regions, model.architecture, false, false, model.fpu, true,
                                                        model.singlePrecisionOnly, model.securityExtension);
    simulator->coreType = model.coreType;
    simulator->traceSink = this;
    memoryBus = std::make_unique<SimulatorMemoryBus<EmulatedCortexMEngine>>(*simulator);

    const bool v8 = isV8(model.architecture);
    // Records the identity under the component's 4 KB base and lists the same base in the ROM
    // table, so what a debugger discovers there is also what debugRead can identify.
    auto component = [&](uint32_t base, uint16_t part, uint8_t componentClass, uint32_t devarch) {
        CoreSightIdentity identity;
        identity.part = part;
        identity.componentClass = componentClass;
        identity.devarch = v8 ? devarch : 0;
        identities[base] = identity;
        romTable.addComponent(base);
    };
    // Armv8-M cores present their SCS, ITM, DWT and FPB as CoreSight components with the core's
    // part number and an architecture register; the earlier cores as generic IP.
    const uint8_t coreClass = v8 ? CoreSightIdentity::CoreSightComponent : CoreSightIdentity::GenericIP;
    component(SCS_BASE, model.scsPart, coreClass, 0x47702A04);
    if (model.trace)
        component(ITM_BASE, v8 ? model.scsPart : 0x001, coreClass, 0x47701A01);
    component(DWT_BASE, model.dwtPart, coreClass, 0x47701A02);
    component(FPB_BASE, model.fpbPart, coreClass, 0x47701A03);
    if (model.trace) {
        component(TPIU_BASE, model.tpiuPart, CoreSightIdentity::CoreSightComponent, 0);
        component(ETM_BASE, model.etmPart, CoreSightIdentity::CoreSightComponent, 0);
    }
    systemReset();
    // systemReset has just set this flag. Clearing it keeps the first DHCSR read from reporting a
    // reset the debugger did not cause.
    resetSinceRead = false;
}

EmulatedCortexM::~EmulatedCortexM()
{
    // The list still holds the breakpoints that refreshBreakpoints allocated, so it is emptied
    // while the engine exists.
    simulator->breakpoints.deleteAll(false);
}

// ---- The bus ----

bool EmulatedCortexM::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    if (address >= 0xE0000000u && address < 0xE0100000u) {
        // Debug registers are words; a narrower access sees its lanes of the word.
        uint32_t word = 0;
        if (!debugRead(address & ~3u, word))
            return memoryBus->busRead(address, size, value);
        // A byte read at 0xE000EDF1 shifts the DHCSR word right by 8 and masks with 0xFF, giving
        // bits 15:8. Size 4 has its own mask because shifting a 32-bit one by 32 is undefined. A
        // narrow read has the same side effects as a word read, such as clearing sticky bits.
        value = (word >> (8 * (address & 3))) & (size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1);
        return true;
    }
    return memoryBus->busRead(address, size, value);
}

bool EmulatedCortexM::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    // Only word writes reach the debug registers; narrower ones go on to the memory bus.
    if (address >= 0xE0000000u && address < 0xE0100000u && size == 4 && debugWrite(address, value))
        return true;
    // The unsigned subtraction checks both ends at once: an address below flashStart wraps to a
    // large number and fails. A write inside the range reports success but changes nothing, so
    // flash contents cannot be altered by a plain store over this bus.
    if (address - flashStart < flashSize)
        return true;
    // The rest of the private bus has nothing there unless a test maps device registers into it
    // (a vendor's debug MCU block), which the memory bus then serves.
    return memoryBus->busWrite(address, size, value);
}

bool EmulatedCortexM::debugRead(uint32_t address, uint32_t &value)
{
    // A false result means that no model claims the address, and busRead then asks the memory bus.
    // Some reads here change state, namely those of DHCSR and of a DWT comparator's function
    // register.
    if (romTable.contains(address))
        return romTable.read(address, value);
    // The identity answers only for its own offsets in the page; for others the search continues
    // with the functional registers.
    auto identity = identities.find(address & ~0xFFFu);
    if (identity != identities.end() && identity->second.read(address & 0xFFF, value))
        return true;
    switch (address) {
    case DHCSR:
        // Only the control bits in 0x2F are stored. The status bits are put together at each read
        // from the flags that run control maintains.
        value = (dhcsr & 0x2F) | (regReady ? S_REGRDY : 0) | (isHalted ? S_HALT : 0) | (isLockedUp ? S_LOCKUP : 0)
                | (retiredSinceRead ? S_RETIRE_ST : 0) | (resetSinceRead ? S_RESET_ST : 0);
        // S_RETIRE_ST and S_RESET_ST are sticky until read: a second read shows them clear unless
        // the core has run or been reset in between.
        retiredSinceRead = resetSinceRead = false;
        return true;
    case DCRSR: value = 0; return true;
    case DCRDR: value = dcrdr; return true;
    case DEMCR: value = demcr; return true;
    case DFSR: value = dfsr; return true;
    // Reads return 0xFA05 in the upper half, not the write key, with PRIGROUP (bits 10:8) taken
    // from the engine.
    case AIRCR: value = 0xFA050000u | (simulator->systemWord(AIRCR) & 0x700); return true;
    case DAUTHSTATUS:
        if (!isV8(core.architecture))
            break;
        // Non-secure debug allowed; Secure debug implemented and allowed with the Security Extension.
        value = core.securityExtension ? 0xFF : 0x0F;
        return true;
    default: break;
    }
    if ((address & ~0xFFFu) == FPB_BASE)
        return fpbAccess(address & 0xFFF, false, value);
    // dwtAccess declines the counters, so a CYCCNT read ends up at the memory bus and gets the
    // engine's value.
    if ((address & ~0xFFFu) == DWT_BASE && dwtAccess(address & 0xFFF, false, value))
        return true;
    if ((address & ~0xFFFu) == TPIU_BASE || (address & ~0xFFFu) == ETM_BASE) {
        if (!core.trace)
            return false;
        // These registers have no behaviour: a read gives the last word written, or zero if there
        // was none.
        const auto found = plainRegisters.find(address);
        value = found == plainRegisters.end() ? 0 : found->second;
        if (address == TPIU_BASE)
            value = 0xF;  // SSPSR: port widths 1 to 4
        return true;
    }
    return false;
}

bool EmulatedCortexM::debugWrite(uint32_t address, uint32_t value)
{
    // True means that the write was consumed, even when it had no effect, as with a wrong key.
    // False lets busWrite pass it to the memory bus.
    switch (address) {
    case DHCSR: writeDhcsr(value); return true;
    case DCRSR: transferRegister(value); return true;
    case DCRDR: dcrdr = value; return true;
    case DEMCR:
        // The engine works from its own catch mask, so it must be updated at once. Bit 0, the
        // reset catch, is not part of that mask; systemReset tests it directly.
        demcr = value & 0x010F07F1u;
        applyVectorCatch();
        return true;
    // Writing one clears a bit: with DFSR at 0x9, writing 0x1 leaves 0x8.
    case DFSR: dfsr &= ~value; return true;
    case AIRCR:
        if ((value & 0xFFFF0000u) != aircrKey)
            return true;
        // Only PRIGROUP is stored; the reset request bits are acted on below and never read back
        // as set.
        simulator->setSystemWord(AIRCR, 0xFA050000u | (value & 0x700));
        // SYSRESETREQ, or VECTRESET where the architecture has it.
        if ((value & 4) || ((value & 1) && (core.architecture == v7M || core.architecture == v7EM)))
            systemReset();
        return true;
    default: break;
    }
    if ((address & ~0xFFFu) == FPB_BASE)
        return fpbAccess(address & 0xFFF, true, value);
    if ((address & ~0xFFFu) == DWT_BASE && dwtAccess(address & 0xFFF, true, value))
        return true;
    if ((address & ~0xFFFu) == TPIU_BASE || (address & ~0xFFFu) == ETM_BASE) {
        if (!core.trace)
            return false;
        plainRegisters[address] = value;
        return true;
    }
    return false;
}

// ---- Run control ----

void EmulatedCortexM::writeDhcsr(uint32_t value)
{
    if ((value & 0xFFFF0000u) != debugKey)
        return;
    // The previous value is needed further down to notice debug being switched on, because dhcsr
    // is replaced as a whole.
    const uint32_t previous = dhcsr;
    dhcsr = value & 0x2F;
    if (!(dhcsr & C_DEBUGEN)) {
        // Dropping C_DEBUGEN drops the other control bits with it and releases a halted core.
        // Vector catch goes off too, since its mask depends on C_DEBUGEN.
        dhcsr = 0;
        isHalted = false;
        applyVectorCatch();
        return;
    }
    // DEMCR may have been written while debug was off, when the engine's mask was held at zero;
    // its catch bits take effect now.
    if (!(previous & C_DEBUGEN))
        applyVectorCatch();
    // Repeating C_HALT on a halted core does not set DFSR_HALTED again. With the noHalt fault the
    // request bit stays set but S_HALT does not follow. C_STEP is ignored while C_HALT is set.
    if (dhcsr & C_HALT) {
        if (!isHalted && !faults.noHalt)
            halt(DFSR_HALTED);
        return;
    }
    if (!isHalted)
        return;
    isHalted = false;
    // No breakpoints are built while debug is disabled, so comparators programmed in that time are
    // picked up here before the core moves.
    refreshBreakpoints();
    if (dhcsr & C_STEP) {
        // If the step itself ends in a breakpoint or a vector catch, examineStop has already
        // halted the core with that reason, and DFSR_HALTED is not added.
        advance(1);
        if (!isHalted)
            halt(DFSR_HALTED);
    }
}

void EmulatedCortexM::halt(uint32_t reason)
{
    // C_HALT is set for every kind of halt, so DHCSR shows it after a breakpoint as well. Reasons
    // accumulate in DFSR until the debugger writes ones to clear them.
    isHalted = true;
    isLockedUp = false;
    dhcsr |= C_HALT;
    dfsr |= reason;
}

void EmulatedCortexM::applyVectorCatch()
{
    // Without debug enabled the engine stops for nothing: the program handles its faults.
    simulator->vectorCatchMask = (dhcsr & C_DEBUGEN) ? (demcr & 0x7F0) : 0;
}

// Runs at most the given number of instructions and leaves the core running if nothing stopped it.
// A count of zero must return early, since otherwise a breakpoint at the PC would halt a core that
// was not asked to run.
void EmulatedCortexM::advance(uint64_t instructions)
{
    if (isHalted || isLockedUp || resetHeld || !instructions)
        return;
    EmulatedCortexMEngine &e = *simulator;
    // Stop information left from an earlier run would be taken by examineStop for a new event, so
    // it is cleared first.
    e.breakpointExecuted = false;
    e.stopReason = 0;
    e.message[0] = 0;
    // A breakpoint matches before its instruction runs, the first one after a resume or a step
    // included: a debugger steps over one by taking it out first.
    const uint32_t pc = e.registerFile.registerValue(15) & ~1u;
    // This halt happens with no instruction run, so neither the retired total nor S_RETIRE_ST
    // changes.
    if (e.breakpointListed(pc) && e.isBreakpointAddress(pc)) {
        examineStop();
        return;
    }
    e.running = true;
    // The engine may stop early, so the total grows by what it reports as run, not by what was
    // asked for.
    const uint64_t ran = e.run(instructions);
    retiredTotal += ran;
    if (ran)
        retiredSinceRead = true;
    // With C_MASKINTS set this poll is skipped, so a debugger's step does not end up in an
    // interrupt handler because of it.
    if (!(dhcsr & C_MASKINTS))
        e.pollInterrupt();
    if (!e.running || e.breakpointExecuted || !e.breakpoints.hitList().empty())
        examineStop();
}

void EmulatedCortexM::examineStop()
{
    EmulatedCortexMEngine &e = *simulator;
    const auto &hits = e.breakpoints.hitList();
    // The order sets the priority: a BKPT instruction, then comparator hits, then vector catch,
    // and lockup only when none of these explains the stop.
    if (e.breakpointExecuted) {
        halt(DFSR_BKPT);
    } else if (!hits.empty()) {
        uint32_t reason = 0;
        // A hit found in watchpoints belongs to the DWT, even for an instruction address match;
        // any other comes from the FPB. When both units match together, DFSR receives both
        // reasons.
        for (ARMRangedBreakpoint *hit : hits) {
            bool watch = false;
            for (const auto &[breakpoint, index] : watchpoints)
                if (breakpoint == hit) {
                    dwt[index].function |= 1u << 24;  // MATCHED
                    watch = true;
                }
            reason |= watch ? DFSR_DWTTRAP : DFSR_BKPT;
        }
        // Hits left in the list would make the next advance halt again.
        e.breakpoints.clearHits();
        halt(reason);
    } else if (e.stopReason) {
        halt(DFSR_VCATCH);
    } else if (e.message[0]) {
        // The engine could not go on (a fault it cannot take): the core is locked up.
        isLockedUp = true;
    }
}

void EmulatedCortexM::setResetHeld(bool held)
{
    // The reset takes place on release, and only if the line was held, so releasing it twice
    // resets once. While it is held, advance does nothing.
    if (resetHeld && !held) {
        resetHeld = false;
        systemReset();
    }
    resetHeld = held;
}

void EmulatedCortexM::systemReset()
{
    // DEMCR, C_DEBUGEN and the comparators are left alone, so a debugger's setup survives the
    // reset and is applied again to the engine below.
    simulator->reset();
    if (core.codeBase) {
        // The vector table lies at the code base, where VTOR points after reset.
        uint32_t sp = 0, pc = 0;
        simulator->readMemoryWord(core.codeBase, sp);
        simulator->readMemoryWord(core.codeBase + 4, pc);
        // Bit 0 of the reset vector marks Thumb state and is not part of the address: a vector of
        // 0x10000201 starts the core at 0x10000200. The stack pointer is forced to word alignment.
        simulator->setSystemWord(CM3Simulator::VTOR, core.codeBase);
        simulator->registerFile.writeRegister(13, sp & ~3u);
        simulator->registerFile.setRegisterValue(15, pc & ~1u);
    }
    applyVectorCatch();
    refreshBreakpoints();
    isLockedUp = false;
    isHalted = false;
    resetSinceRead = true;
    // DEMCR bit 0 halts the core before its first instruction. This comes after isHalted is
    // cleared, or the halt would be lost. Without the catch, an earlier C_HALT is dropped and the
    // core is free to run.
    if ((dhcsr & C_DEBUGEN) && (demcr & 1))
        halt(DFSR_VCATCH);
    else
        dhcsr &= ~C_HALT;
}

// ---- Core registers ----

int EmulatedCortexM::stackSlot(uint32_t selector, bool &active)
{
    // Maps a DCRSR stack pointer selector to the engine register that banks it, and reports
    // through active whether that pointer is the one in use. The one in use lives in R13, so
    // callers must go there and not rely on the bank.
    EmulatedCortexMEngine &e = *simulator;
    // Handler mode uses the main stack whatever SPSEL says.
    const bool processActive = !e.handlerMode && (e.registerFile.registerValue(19) & controlSpsel);
    int slot;
    bool secureBank = !e.nonSecure;
    switch (selector) {
    case 17: slot = 17; break;
    case 18: slot = 18; break;
    case 0x18: slot = 20; secureBank = false; break;
    case 0x19: slot = 21; secureBank = false; break;
    case 0x1A: slot = 22; secureBank = true; break;
    // Callers filter the selectors, so only 0x1B, the Secure process stack, arrives here.
    default: slot = 23; secureBank = true; break;
    }
    const bool process = slot == 18 || slot == 21 || slot == 23;
    // Slots 17 and 18 belong to the current security state by definition; the others must match
    // it. In Secure thread mode with SPSEL set, selector 0x1B gives slot 23 and is active, while
    // 0x19 gives slot 21 and is not.
    const bool currentState = slot <= 18 || !core.securityExtension || secureBank == !e.nonSecure;
    active = currentState && process == processActive;
    return slot;
}

uint32_t EmulatedCortexM::readCoreRegister(uint32_t selector)
{
    ARMRegisters &r = simulator->registerFile;
    // Selectors 0 to 15 are the core registers and 16 is xPSR. A selector the model does not have
    // reads as zero.
    if (selector <= 16)
        return r.registerValue(int(selector));
    if (selector == 17 || selector == 18 || (core.securityExtension && selector >= 0x18 && selector <= 0x1B)) {
        bool active;
        const int slot = stackSlot(selector, active);
        return active ? r.registerValue(13) : r.registerValue(slot);
    }
    // One word holds CONTROL, FAULTMASK, BASEPRI and PRIMASK; the Secure and Non-secure copies
    // follow under 0x22 and 0x23.
    if (selector == 20)
        return r.registerValue(19);
    if (core.securityExtension && (selector == 0x22 || selector == 0x23))
        return r.registerValue(selector == 0x22 ? 28 : 29);
    if (core.fpu && selector == 33)
        return simulator->fpscr;
    // Selectors 64 to 95 are S0 to S31, so 69 reads S5.
    if (core.fpu && selector >= 64 && selector < 96)
        return simulator->fpRegisters[selector - 64];
    return 0;
}

void EmulatedCortexM::writeCoreRegister(uint32_t selector, uint32_t value)
{
    ARMRegisters &r = simulator->registerFile;
    if (selector == 13) {
        r.writeRegister(13, value & ~3u);
        r.setRegisterValue(13, value & ~3u);
    } else if (selector == 15) {
        // Instructions are halfword aligned, so bit 0 is dropped: writing 0x201 sets the PC to
        // 0x200.
        r.setRegisterValue(15, value & ~1u);
    } else if (selector <= 16) {
        r.setRegisterValue(int(selector), value);
    } else if (selector == 17 || selector == 18 || (core.securityExtension && selector >= 0x18 && selector <= 0x1B)) {
        bool active;
        const int slot = stackSlot(selector, active);
        // The bank is always written, and R13 as well when this pointer is in use; otherwise
        // readCoreRegister, which takes an active pointer from R13, would still return the old
        // value.
        r.setRegisterValue(slot, value & ~3u);
        if (active)
            r.setRegisterValue(13, value & ~3u);
    } else if (selector == 20) {
        r.setRegisterValue(19, value);
    } else if (core.securityExtension && (selector == 0x22 || selector == 0x23)) {
        r.setRegisterValue(selector == 0x22 ? 28 : 29, value);
    } else if (core.fpu && selector == 33) {
        simulator->fpscr = value;
    } else if (core.fpu && selector >= 64 && selector < 96) {
        simulator->fpRegisters[selector - 64] = value;
    }
}

void EmulatedCortexM::transferRegister(uint32_t request)
{
    // Transfers happen only in Debug state; the handshake bit says when one is done.
    if (!isHalted) {
        // DCRDR stays as it was, and S_REGRDY reads clear, which tells the debugger that nothing
        // was transferred.
        regReady = false;
        return;
    }
    // Bit 16 selects a write: 0x00010003 copies DCRDR into R3, so DCRDR has to be written first.
    // The transfer completes immediately, so the ready flag is set before the debugger can poll
    // it.
    const uint32_t selector = request & 0x7F;
    if (request & (1u << 16))
        writeCoreRegister(selector, dcrdr);
    else
        dcrdr = readCoreRegister(selector);
    regReady = true;
}

// ---- Breakpoint and watchpoint units ----

bool EmulatedCortexM::fpbAccess(uint32_t offset, bool write, uint32_t &value)
{
    const unsigned code = core.fpbCode, literal = core.fpbLiteral;
    if (offset == 0x000) {
        if (write) {
            // Without the KEY bit the enable stays unchanged.
            if (value & 2)  // KEY
                fpCtrl = value & 1;
            refreshBreakpoints();
        } else {
            // The number of code comparators is split, its low four bits at 7:4 and the rest from
            // bit 12. The Cortex-M7 entry, with 8 code comparators, no literal ones and version 2,
            // reads 0x10000081 when enabled.
            value = fpCtrl | ((code & 0xF) << 4) | (literal << 8) | ((code >> 4) << 12)
                    | ((core.fpbVersion == 2 ? 1u : 0u) << 28);
        }
        return true;
    }
    if (offset == 0x004) {
        if (!write)
            value = 0;  // FP_REMAP: no remapping
        return true;
    }
    // Offset 0x00C gives index 1. An offset below 8 would wrap in the unsigned subtraction, hence
    // the test on offset itself. Literal comparators can be stored and read back, but
    // refreshBreakpoints uses only the code ones.
    const uint32_t index = (offset - 8) / 4;
    if (offset >= 8 && index < fpComparators.size()) {
        if (write) {
            fpComparators[index] = value;
            refreshBreakpoints();
        } else {
            value = fpComparators[index];
        }
        return true;
    }
    if (!write)
        value = 0;
    return true;
}

bool EmulatedCortexM::dwtAccess(uint32_t offset, bool write, uint32_t &value)
{
    if (offset == 0x000) {
        if (write) {
            simulator->setSystemWord(DWT_CTRL, value & 0x0FFFFFFFu);
        } else {
            // The comparator count in bits 31:28 is read-only: writes have it masked off and reads
            // insert it from the model.
            value = (uint32_t(dwt.size()) << 28) | (simulator->systemWord(DWT_CTRL) & 0x0FFFFFFFu);
        }
        return true;
    }
    if (offset < 0x020)
        return false;  // CYCCNT and the profiling counters: the engine's own
    // Each comparator takes 16 bytes. Offset 0x038 gives index 1 and field 8, the function
    // register of the second one.
    const uint32_t index = (offset - 0x20) / 16, field = (offset - 0x20) % 16;
    // Comparators that the model lacks read as zero and ignore writes, so a debugger can probe for
    // them.
    if (index >= dwt.size()) {
        value = write ? value : 0;
        return offset < 0xFB0;
    }
    DwtComparator &c = dwt[index];
    const bool v2 = isV8(core.architecture);
    // A write leaves MATCHED as it was and keeps only the function bits of the architecture in
    // use. The mask register exists only before Armv8-M, where sizes are encoded in the function
    // register.
    if (write) {
        if (field == 0)
            c.comp = value;
        else if (field == 4 && !v2)
            c.mask = value & 0x1F;
        else if (field == 8)
            c.function = (c.function & (1u << 24)) | (value & (v2 ? 0x00000C3Fu : 0x000F0FFFu));
        refreshBreakpoints();
    } else {
        if (field == 0)
            value = c.comp;
        else if (field == 4)
            value = v2 ? 0 : c.mask;
        else if (field == 8) {
            // MATCHED clears when read; v2 comparators say they can match addresses and values.
            value = c.function | (v2 ? 0x58000000u : 0);
            c.function &= ~(1u << 24);
        } else
            value = 0;
    }
    return true;
}

void EmulatedCortexM::refreshBreakpoints()
{
    EmulatedCortexMEngine &e = *simulator;
    // The whole list is rebuilt from the comparators. Entries in watchpoints point at breakpoints
    // in that list, so the two must be emptied together or examineStop would compare dangling
    // pointers.
    e.breakpoints.deleteAll(false);
    watchpoints.clear();
    if (dhcsr & C_DEBUGEN) {
        auto add = [&](uint32_t address, uint32_t length, uint32_t flags) {
            auto *breakpoint = new ARMSimulatorBreakpoint(address, length, 0, 0xFFFFFFFFu, 0, flags);
            e.breakpoints.add(breakpoint);
            return breakpoint;
        };
        if (fpCtrl & 1) {
            for (unsigned i = 0; i < core.fpbCode && i < fpComparators.size(); ++i) {
                const uint32_t comp = fpComparators[i];
                if (!(comp & 1))
                    continue;
                if (core.fpbVersion == 2) {
                    // In version 2 the comparator is the halfword address with the enable in bit
                    // 0, so 0x10000101 breaks at 0x10000100.
                    add(comp & ~1u, 2, ARMBreakpoint::Execute);
                    continue;
                }
                // Version 1 holds a word address below 0x20000000 and picks halfwords with bits
                // 31:30. 0x80000101 gives word 0x100 and replace 2, hence a breakpoint at 0x102; a
                // value of 3 sets both halfwords and 0 sets none.
                const uint32_t word = comp & 0x1FFFFFFCu, replace = comp >> 30;
                if (replace & 1)
                    add(word, 2, ARMBreakpoint::Execute);
                if (replace & 2)
                    add(word + 2, 2, ARMBreakpoint::Execute);
            }
        }
        const bool v2 = isV8(core.architecture);
        const uint32_t execute = ARMBreakpoint::Execute, read = ARMBreakpoint::DataRead, written = ARMBreakpoint::DataWrite;
        for (unsigned i = 0; i < dwt.size(); ++i) {
            const DwtComparator &c = dwt[i];
            uint32_t flags = 0, length;
            const uint32_t match = c.function & 0xF;
            if (v2) {
                if (((c.function >> 4) & 3) != 1)
                    continue;  // only the debug-event action halts
                // A function value of 0x815 has match 5, action 1 and size code 2: a watchpoint on
                // writes to 4 bytes.
                length = 1u << ((c.function >> 10) & 3);
                flags = match == 2 ? execute : match == 4 ? read | written : match == 5 ? written : match == 6 ? read : 0;
            } else {
                // The mask counts ignored low address bits, so a mask of 3 watches 8 bytes.
                length = 1u << c.mask;
                flags = match == 4 ? execute : match == 5 ? read : match == 6 ? written : match == 7 ? read | written : 0;
            }
            if (!flags)
                continue;
            // The length is a power of two, so this aligns the start down: 0x20000006 with length
            // 4 watches from 0x20000004.
            const uint32_t start = c.comp & ~(length - 1);
            // The index lets examineStop mark the comparator that matched.
            watchpoints.emplace_back(add(start, length, flags), i);
        }
    }
    // Also runs when nothing was added, so that an emptied list reaches the engine too.
    e.collectBreakpoints();
}

// ---- Trace ----

void EmulatedCortexM::traceData(uint32_t port, const uint8_t *bytes, uint32_t count)
{
    // Output is dropped unless trace is enabled both in DEMCR (bit 24) and in the ITM (bit 0 of
    // its control register). One byte 0x41 on port 0 becomes 0x01 0x41; four bytes on port 1 start
    // with 0x0B.
    if (!core.trace || !(demcr & (1u << 24)) || !(simulator->systemWord(ITM_TCR) & 1) || count == 0 || count > 4)
        return;
    // An instrumentation packet: the port number, the size code (1, 2 or 4 bytes), the payload.
    swo.push_back(uint8_t((port << 3) | (count == 4 ? 3 : count)));
    swo.insert(swo.end(), bytes, bytes + count);
}
