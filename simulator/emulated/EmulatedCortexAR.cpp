#include "EmulatedCortexAR.h"

#include "ARMArchitecture.h"

#include <stdexcept>

namespace {

constexpr uint32_t unlockKey = 0xC5ACCE55u;

} // namespace

const std::vector<EmulatedCortexAR::Model> &EmulatedCortexAR::models()
{
    // WRPs 1 (two pairs), BRPs 5 (six), one context comparator, debug architecture v7 without the
    // extended CP14 interface, Security Extensions implemented.
    static const std::vector<Model> table{{"cortex-a9", v7A, Cortex_A9, 0x15141032, 0xC09},
                                          {"cortex-r5", v7R, Cortex_R5, 0x77040013, 0xC15}};
    return table;
}

const EmulatedCortexAR::Model &EmulatedCortexAR::model(const std::string &name)
{
    for (const Model &m : models())
        if (name == m.name)
            return m;
    throw std::invalid_argument("no emulated core " + name);
}

EmulatedCortexAR::EmulatedCortexAR(const Model &model)
    : EmulatedARCore(model.architecture, model.coreType, model.memoryBase, model.memorySize, model.didr), core(model),
      romTable(romTableBase, 0x4A9)
{
    memoryBus = std::make_unique<SimulatorMemoryBus<EmulatedCortexAREngine>>(*simulator);
    identity.part = model.debugPart;
    identity.componentClass = CoreSightIdentity::CoreSightComponent;
    identity.devtype = 0x15;  // debug logic of a processor
    romTable.addComponent(debugBase);
    reset();
}

EmulatedCortexAR::~EmulatedCortexAR() = default;

// ---- The debug APB ----

bool EmulatedCortexAR::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    if (size != 4)
        return false;
    if (romTable.contains(address))
        return romTable.read(address, value);
    if (address - debugBase >= 0x1000)
        return false;
    if (identity.read(address - debugBase, value))
        return true;
    return readRegister((address - debugBase) / 4, value);
}

bool EmulatedCortexAR::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    if (size != 4 || address - debugBase >= 0x1000)
        return false;
    const uint32_t number = (address - debugBase) / 4;
    // Locked, only the lock access register takes writes.
    if (softwareLocked && number != DBGLAR)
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
        value = dscr | (e.targetToHostFull ? TXfull | TXfull_l : 0) | (e.hostToTargetFull ? RXfull | RXfull_l : 0);
        return true;
    case DBGDTRTX:
        value = e.targetToHostWord;
        e.targetToHostFull = false;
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
    value = 0;
    return true;
}

void EmulatedCortexAR::writeRegister(uint32_t number, uint32_t value)
{
    EmulatedCortexAREngine &e = *simulator;
    switch (number) {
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
        e.hostToTargetFull = true;
        return;
    case DBGITR:
        if (!halted() || !(dscr & ITRen))
            return;
        dscr &= ~InstrCompl_l;
        switch (e.executeInDebugState(value)) {
        case EmulatedCortexAREngine::Undefined: dscr |= UND_l; break;
        case EmulatedCortexAREngine::Aborted: dscr |= SDABORT_l; break;
        default: break;
        }
        dscr |= InstrCompl_l;
        return;
    case DBGDRCR:
        if (value & 4)
            dscr &= ~(SDABORT_l | (1u << 7) | UND_l);  // clear the sticky exceptions
        if ((value & 1) && !halted() && (dscr & HDBGen))
            halt(HaltRequest);
        else if ((value & 2) && halted())
            restart();
        return;
    default: break;
    }
    if (pairs.write(number, value))
        applyDebugEvents();
}

// ---- Run control ----

void EmulatedCortexAR::halt(Entry entry)
{
    // RESTARTED stays: it says the last restart request has been carried out.
    dscr = (dscr & ~(0xFu << 2)) | HALTED | (uint32_t(entry) << 2) | InstrCompl_l;
}

void EmulatedCortexAR::restart()
{
    dscr = (dscr & ~HALTED) | RESTARTED;
    applyDebugEvents();
}

void EmulatedCortexAR::enterDebugState(EmulatedCortexAREngine::Stop event)
{
    switch (event) {
    case EmulatedCortexAREngine::AtBreakpoint: halt(Breakpoint); break;
    case EmulatedCortexAREngine::AtWatchpoint: halt(Watchpoint); break;
    case EmulatedCortexAREngine::AtBreakpointInstruction: halt(BreakpointInstruction); break;
    default: halt(VectorCatch); break;
    }
}
