/*
 * Models the memory-mapped debug unit of an ARMv7-A/R core, with a small PMU and a ROM table, over
 * the simulator engine. Bus accesses are decoded by address window, then by register number in
 * readRegister() and writeRegister(). DBGDSCR ties the parts together: its halted flag decides
 * whether instructions written to DBGITR may run, its mode bits when they run, and its sticky bits
 * report how they ended. Stops in the engine come in through enterDebugState(), debugger requests
 * through DBGDRCR, and both end in halt().
 */
#include "EmulatedCortexAR.h"

#include "ARMArchitecture.h"

#include <stdexcept>

namespace {

constexpr uint32_t unlockKey = 0xC5ACCE55u;

} // namespace

const std::vector<EmulatedCortexAR::Model> &EmulatedCortexAR::models()
{
    // WRPs 1 (two pairs), BRPs 5 (six), one context comparator, debug architecture v7 without the
    // extended CP14 interface, Security Extensions implemented; the Cortex-A7 with four watchpoint
    // pairs and debug architecture v7.1, its RAM where an STM32MP1 has its SYSRAM.
    static const std::vector<Model> table{{"cortex-a9", v7A, Cortex_A9, 0x15141032, 0xC09},
                                          {"cortex-r5", v7R, Cortex_R5, 0x77040013, 0xC15},
                                          {"stm32mp15-a7", v7A, Cortex_A7, 0x3515F005, 0xC07, 0x2FFC0000, 0x40000, true, true}};
    return table;
}

// Returns a reference into the static table, valid for the life of the program; an unknown name
// throws std::invalid_argument.
const EmulatedCortexAR::Model &EmulatedCortexAR::model(const std::string &name)
{
    for (const Model &m : models())
        if (name == m.name)
            return m;
    throw std::invalid_argument("no emulated core " + name);
}

EmulatedCortexAR::EmulatedCortexAR(const Model &model)
    : EmulatedARCore(model.architecture, model.coreType, model.memoryBase, model.memorySize, model.didr, model.vfp),
      core(model),
      romTable(romTableBase, 0x4A9)
{
    memoryBus = std::make_unique<SimulatorMemoryBus<EmulatedCortexAREngine>>(*simulator);
    identity.part = model.debugPart;
    identity.componentClass = CoreSightIdentity::CoreSightComponent;
    identity.devtype = 0x15;  // debug logic of a processor
    romTable.addComponent(debugBase);
    pmuIdentity.part = 0x9A0;
    pmuIdentity.componentClass = CoreSightIdentity::CoreSightComponent;
    pmuIdentity.devtype = 0x16;
    romTable.addComponent(pmuBase);
    reset();
}

EmulatedCortexAR::~EmulatedCortexAR() = default;

// ---- The debug APB ----

bool EmulatedCortexAR::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    // Registers are reachable as whole words only; any other size is a bus error.
    if (size != 4)
        return false;
    if (romTable.contains(address))
        return romTable.read(address, value);
    // The subtraction is unsigned, so an address below the base wraps to a huge offset and this
    // one comparison checks both ends of the window.
    if (address - pmuBase < 0x1000) {
        if (pmuIdentity.read(address - pmuBase, value))
            return true;
        const uint32_t number = (address - pmuBase) / 4;
        // PMU registers that are not modelled read as zero instead of failing.
        value = number == PMCR ? pmcr : number == PMCNTENSET ? pmcntenset : number == PMCCNTR ? uint32_t(cycles) : 0;
        return true;
    }
    if (address - debugBase >= 0x1000)
        return false;
    if (identity.read(address - debugBase, value))
        return true;
    return readRegister((address - debugBase) / 4, value);
}

bool EmulatedCortexAR::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    if (size == 4 && address - pmuBase < 0x1000) {
        const uint32_t number = (address - pmuBase) / 4;
        if (number == PMCR) {
            // Bit 2 is a command, not state: writing 5 zeroes the cycle count and stores 1.
            if (value & 4)
                cycles = 0;
            pmcr = value & ~4u;
        } else if (number == PMCNTENSET) {
            // A set register: ones enable, zeros leave the counters as they were.
            pmcntenset |= value;
        }
        return true;
    }
    if (size != 4 || address - debugBase >= 0x1000)
        return false;
    const uint32_t number = (address - debugBase) / 4;
    // Locked, only the lock access register takes writes; but an STM32MP1's debug bus reaches the
    // unit as an external debugger, which the software lock does not hold back.
    if (softwareLocked && number != DBGLAR && !core.stm32mp1DebugBus)
        return true;
    writeRegister(number, value);
    return true;
}

bool EmulatedCortexAR::readRegister(uint32_t number, uint32_t &value)
{
    EmulatedCortexAREngine &e = *simulator;
    switch (number) {
    case DBGDIDR: value = core.didr; return true;
    case DBGVCR: value = vcr; return true;
    case DBGDSCR:
        // The channel's full flags live in the engine, where the running program changes them too,
        // so they are merged in on each read and never stored in dscr.
        value = dscr | (e.targetToHostFull ? TXfull | TXfull_l : 0) | (e.hostToTargetFull ? RXfull | RXfull_l : 0);
        return true;
    case DBGDTRTX:
        value = e.targetToHostWord;
        // Cleared before the instruction below runs, since that instruction may fill the channel
        // again for the next read.
        e.targetToHostFull = false;
        // In fast mode each read runs the instruction in DBGITR again.
        if (fastMode() && halted())
            execute(lastInstruction);
        return true;
    case DBGPCSR: value = halted() ? 0xFFFFFFFFu : e.registerFile.registerValue(15) + 8; return true;
    case DBGOSLSR: value = osLocked ? 2 : 0; return true;
    case DBGPRCR: value = prcr; return true;
    case DBGPRSR: value = 1 | (halted() ? 0x10 : 0); return true;
    case DBGLSR: value = softwareLocked ? 3 : 1; return true;
    case DBGAUTHSTATUS: value = 0xFF; return true;
    default: break;
    }
    if (pairs.read(number, value))
        return true;
    // Unmodelled registers read as zero with success, so a debugger probing the unit gets no bus
    // error.
    value = 0;
    return true;
}

void EmulatedCortexAR::writeRegister(uint32_t number, uint32_t value)
{
    EmulatedCortexAREngine &e = *simulator;
    switch (number) {
    // The two locks use the key in opposite ways: here it unlocks and any other value locks, while
    // in DBGOSLAR below the key locks and any other value unlocks.
    case DBGLAR: softwareLocked = value != unlockKey; return;
    case DBGOSLAR: osLocked = value == unlockKey; return;
    case DBGPRCR: prcr = value & 7; return;
    case DBGVCR:
        vcr = value & 0xFF;
        applyDebugEvents();
        return;
    case DBGDSCR:
        // Halting debug, instruction execution and the DCC modes are the debugger's to set.
        dscr = (dscr & ~0x0030F000u) | (value & 0x0030F000u);
        applyDebugEvents();
        return;
    case DBGDTRRX:
        e.hostToTargetWord = value;
        // Marked full first, so that the instruction run in fast mode finds the word and can take
        // it.
        e.hostToTargetFull = true;
        if (fastMode() && halted() && (dscr & ITRen))
            execute(lastInstruction);
        return;
    case DBGITR:
        // Dropped without a trace in the status when the core is running or instruction execution
        // is disabled.
        if (!halted() || !(dscr & ITRen))
            return;
        lastInstruction = value;
        // In fast mode the instruction waits for the channel access that runs it.
        if (!fastMode())
            execute(value);
        return;
    case DBGDRCR:
        if (value & 4)
            dscr &= ~(SDABORT_l | (1u << 7) | UND_l);  // clear the sticky exceptions
        // Bit 0 acts on a running core and bit 1 on a halted one. Writing 3 therefore halts a
        // running core that has halting debug enabled, and restarts a halted one.
        if ((value & 1) && !halted() && (dscr & HDBGen))
            halt(HaltRequest);
        else if ((value & 2) && halted())
            restart();
        return;
    default: break;
    }
    // A changed breakpoint or watchpoint pair has to be passed on to the engine before it takes
    // effect.
    if (pairs.write(number, value))
        applyDebugEvents();
}

// Runs one instruction for the debugger. Failures only set sticky bits, which stay through later
// successful instructions until DBGDRCR bit 2 clears them.
void EmulatedCortexAR::execute(uint32_t instruction)
{
    dscr &= ~InstrCompl_l;
    // Returning with InstrCompl_l clear is how the debugger sees an instruction that never
    // finishes.
    if (instructionsStall)
        return;
    // Transfers between the channel and memory are served here; everything else goes to the
    // engine.
    if (!transferDTR(instruction)) {
        switch (simulator->executeInDebugState(instruction)) {
        case EmulatedCortexAREngine::Undefined: dscr |= UND_l; break;
        case EmulatedCortexAREngine::Aborted: dscr |= SDABORT_l; break;
        default: break;
        }
    }
    dscr |= InstrCompl_l;
}

// Returns whether the instruction was such a transfer, even if it aborted. For example 0xECB05E01
// with r0 at 0x1000 is a post-indexed load: the word at 0x1000 goes to the host side of the
// channel and r0 becomes 0x1004.
bool EmulatedCortexAR::transferDTR(uint32_t instruction)
{
    // LDC/STC p14, c5, [Rn], with any indexing.
    if ((instruction & 0x0E00FF00u) != 0x0C005E00u)
        return false;
    EmulatedCortexAREngine &e = *simulator;
    const int rn = int(instruction >> 16 & 0xF);
    const bool pre = instruction & (1u << 24), up = instruction & (1u << 23), writeBack = instruction & (1u << 21);
    const uint32_t offset = (instruction & 0xFF) * 4, base = e.registerFile.readRegister(rn);
    const uint32_t indexed = up ? base + offset : base - offset;
    const uint32_t address = pre ? indexed : base;
    if (instruction & (1u << 20)) {
        uint32_t word = 0;
        // An abort returns before the full flags and the base register change, so the same
        // transfer can be repeated.
        if (!memoryBus->busRead(address, 4, word)) {
            dscr |= SDABORT_l;
            return true;
        }
        e.targetToHostWord = word;
        e.targetToHostFull = true;
    } else {
        if (!memoryBus->busWrite(address, 4, e.hostToTargetWord)) {
            dscr |= SDABORT_l;
            return true;
        }
        e.hostToTargetFull = false;
    }
    // Post-indexed forms write the base back whatever the write-back bit says.
    if (writeBack || !pre)
        e.registerFile.writeRegister(rn, indexed);
    return true;
}

void EmulatedCortexAR::advance(uint64_t instructions)
{
    // Needs the core running, PMCR's enable bit and the cycle counter's bit 31. It is settled
    // before the run, because a breakpoint may halt the core during it.
    const bool counting = !halted() && (pmcr & 1) && (pmcntenset & 0x80000000u);
    const uint32_t before = simulator->instructionCount;
    EmulatedARCore::advance(instructions);
    // One cycle per instruction actually run, so an early stop adds less than was asked for. The
    // 32-bit difference survives a wrap: from 0xFFFFFFFE to 2 gives 4.
    if (counting)
        cycles += uint32_t(simulator->instructionCount - before);
}

// ---- Run control ----

void EmulatedCortexAR::halt(Entry entry)
{
    // RESTARTED stays: it says the last restart request has been carried out.
    dscr = (dscr & ~(0xFu << 2)) | HALTED | (uint32_t(entry) << 2) | InstrCompl_l;
}

// Leaves the entry reason in DBGDSCR; halt() replaces it at the next stop.
void EmulatedCortexAR::restart()
{
    dscr = (dscr & ~HALTED) | RESTARTED;
    applyDebugEvents();
}

// Translates the engine's stop into the entry reason the debugger reads. Stops without a case of
// their own are reported as a vector catch; halt requests don't pass through here, as DBGDRCR
// calls halt() itself.
void EmulatedCortexAR::enterDebugState(EmulatedCortexAREngine::Stop event)
{
    switch (event) {
    case EmulatedCortexAREngine::AtBreakpoint: halt(Breakpoint); break;
    case EmulatedCortexAREngine::AtWatchpoint: halt(Watchpoint); break;
    case EmulatedCortexAREngine::AtBreakpointInstruction: halt(BreakpointInstruction); break;
    default: halt(VectorCatch); break;
    }
}
