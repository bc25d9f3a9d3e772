#include "EmulatedArm7.h"

#include "ARMArchitecture.h"
#include "ARMSimulatorBreakpoint.h"

namespace {

enum : uint32_t { DBGRQ = 2, INTDIS = 4, SingleStep = 8, MonitorModeEnable = 0x10, Enable = 0x100, DataAccess = 0x8, Write = 0x1, Range = 0x80 };
constexpr uint32_t armNop = 0xE1A00000;

int32_t signExtend(uint32_t value, unsigned bits) { return int32_t(value << (32 - bits)) >> (32 - bits); }

} // namespace

EmulatedArm7::EmulatedArm7() : EmulatedArm7(v4T, ARM7TDMI, false) {}

EmulatedArm7::EmulatedArm7(int architecture, uint32_t coreType, bool arm9)
    : EmulatedARCore(architecture, coreType, 0, 0x100000, 0), arm9(arm9)
{
    reset();
}

EmulatedArm7::~EmulatedArm7() = default;

uint32_t EmulatedArm7::readIceRegister(uint32_t number)
{
    EmulatedCortexAREngine &e = *simulator;
    switch (number) {
    case DebugControl:
        return control;
    case DebugStatus:
        // DBGACK with the system-speed access done (bit 3) in Debug state, DBGRQ, IFEN and TBIT.
        return (debugState ? 9u : 0u) | (control & DBGRQ) | (control & INTDIS ? 0u : 4u) | (debugState && thumb ? 0x10u : 0u);
    case VectorCatch:
        return vectorCatch;
    case DCCControl:
        // The EmbeddedICE version in the top bits: 1 on the ARM7TDMI, 2 on the ARM9TDMI.
        return iceVersion() << 28 | (e.hostToTargetFull ? 1u : 0u) | (e.targetToHostFull ? 2u : 0u);
    case DCCData:
        e.targetToHostFull = false;
        return e.targetToHostWord;
    default:
        if ((number >= 8 && number < 14) || (number >= 16 && number < 22))
            return units[number >> 4][number & 7];
        return 0;
    }
}

void EmulatedArm7::writeIceRegister(uint32_t number, uint32_t value)
{
    switch (number) {
    case DebugControl:
        control = value & 0x3F;
        if ((control & DBGRQ) && !debugState)
            enter(true);
        return;
    case VectorCatch:
        vectorCatch = value & 0xFF;
        return;
    case DCCData:
        simulator->hostToTargetWord = value;
        simulator->hostToTargetFull = true;
        return;
    default:
        if ((number >= 8 && number < 14) || (number >= 16 && number < 22)) {
            units[number >> 4][number & 7] = value;
            applyUnits();
        }
        return;
    }
}

void EmulatedArm7::applyUnits()
{
    EmulatedCortexAREngine &e = *simulator;
    e.breakpoints.deleteAll(false);
    bool anyFetch = false;
    rangeStep = false;
    for (const auto &unit : units) {
        const uint32_t address = unit[0], addressMask = unit[1], value = unit[4], mask = unit[5];
        if (!(value & Enable))
            continue;
        const bool data = !(mask & DataAccess) && (value & DataAccess);
        // Unit 0 on any fetch, compared with unit 1's match (its RANGE input): the stop of a step.
        if (&unit == &units[0] && !data && addressMask == 0xFFFFFFFF && !(mask & Range)) {
            rangeStep = true;
            rangeWanted = value & Range;
            continue;
        }
        // A mask of low bits covers a range; others compare the word.
        const uint32_t length = (addressMask & (addressMask + 1)) == 0 ? addressMask + 1 : 4;
        if (!data && addressMask == 0xFFFFFFFF) {
            anyFetch = true;
            continue;
        }
        uint32_t flags = ARMBreakpoint::Execute;
        if (data)
            flags = mask & Write ? ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite
                                 : value & Write ? ARMBreakpoint::DataWrite : ARMBreakpoint::DataRead;
        if (length)
            e.breakpoints.add(new ARMSimulatorBreakpoint(address & ~addressMask, length, 0, 0xFFFFFFFF, 0, flags));
    }
    e.collectBreakpoints();
    if (anyFetch && !debugState)
        unitMatched(false);
}

bool EmulatedArm7::unit1Matches(uint32_t address) const
{
    return ((address ^ units[1][0]) & ~units[1][1]) == 0;
}

void EmulatedArm7::advance(uint64_t instructions)
{
    // The ARM9's single-step control: one instruction after RESTART, then Debug state again.
    if (arm9 && (control & SingleStep)) {
        if (instructions && !halted()) {
            EmulatedARCore::advance(1);
            if (!halted())
                enter(false);
        }
        return;
    }
    if (!rangeStep) {
        EmulatedARCore::advance(instructions);
        return;
    }
    // Instruction by instruction until a fetch whose unit 1 match is the one unit 0 wants.
    for (uint64_t i = 0; i < instructions && !halted(); ++i) {
        EmulatedARCore::advance(1);
        if (!halted() && unit1Matches(registers().registerValue(15) & ~1u) == rangeWanted) {
            unitMatched(false);
            return;
        }
    }
}

void EmulatedArm7::enter(bool request)
{
    const uint32_t resume = registers().registerValue(15);
    entryAddress = resume;
    thumb = registers().registerValue(16) & 0x20;
    // The pipeline had fetched three instructions past the one the debugger is told of.
    const uint32_t reported = request && requestShowsLastInstruction() ? resume - width() : resume;
    fetchAddress = reported + 3 * width();
    pipeline.clear();
    transfer = None;
    cyclesLeft = 0;
    debugState = true;
}

void EmulatedArm7::enterDebugState(EmulatedCortexAREngine::Stop event)
{
    if (event == EmulatedCortexAREngine::AtVectorCatch)
        enter(false);
    else
        unitMatched(event == EmulatedCortexAREngine::AtWatchpoint);
}

void EmulatedArm7::unitMatched(bool watchpoint)
{
    if (!(control & MonitorModeEnable)) {
        enter(false);
        return;
    }
    // Monitor mode: the core stays out of Debug state and aborts into the monitor. A breakpoint
    // aborts the fetch, its instruction not run (link +4); a watchpoint's data abort comes after
    // the access completed, with a data abort's link on the instruction that made it (+8).
    ARMRegisters &r = registers();
    const uint32_t status = r.registerValue(16);
    const uint32_t at = watchpoint ? simulator->currentAddress : r.registerValue(15) & ~1u;
    // ARM state, IRQ masked, FIQ as it was.
    r.setRegisterValue(16, (status & ~0xBFu) | 0x80 | ARMRegisters::Abort);
    r.writeRegister(14, at + (watchpoint ? 8 : 4));
    r.writeSpecialRegister(ARMRegisters::Abort, status);
    r.setRegisterValue(15, simulator->vectorBase() + (watchpoint ? 0x10 : 0x0C));
}

void EmulatedArm7::leaveDebugStateForReset()
{
    debugState = false;
    pipeline.clear();
    applyUnits();
}

void EmulatedArm7::setBuses(uint32_t data, uint32_t instruction, bool breakpoint)
{
    dataIn = data;
    instructionIn = instruction;
    busBreakpoint = breakpoint;
}

uint32_t EmulatedArm7::instructionOf(const Fetched &f) const
{
    return thumb ? (f.address & 2 ? f.value >> 16 : f.value & 0xFFFF) : f.value;
}

void EmulatedArm7::branchTo(uint32_t address, bool toThumb)
{
    thumb = toThumb;
    fetchAddress = address & ~(toThumb ? 1u : 3u);
    pipeline.clear();
}

void EmulatedArm7::debugClock()
{
    if (!debugState)
        return;
    if (cyclesLeft > 0) {
        // Data and internal cycles of a load or store: the bus carries data, nothing is fetched.
        --cyclesLeft;
        if (transferred < transferRegisters.size()) {
            const int n = transferRegisters[transferred++];
            if (transfer == Store) {
                busOut = storedRegister(n);
            } else if (n == 15) {
                branchTo(dataIn, thumb);
            } else {
                registers().writeRegister(n, dataIn);
            }
            // ARM9: the instruction behind a load executes with its last word.
            if (arm9 && transfer == Load && transferred == transferRegisters.size() && n != 15 && !pipeline.empty()) {
                const Fetched next = pipeline.front();
                pipeline.pop_front();
                execute(next);
            }
        }
        return;
    }
    pipeline.push_back({instructionIn, fetchAddress, busBreakpoint});
    fetchAddress += width();
    if (pipeline.size() < 3)
        return;
    const Fetched f = pipeline.front();
    pipeline.pop_front();
    execute(f);
}

void EmulatedArm7::execute(const Fetched &f)
{
    const uint32_t instruction = instructionOf(f);
    transferRegisters.clear();
    transferred = 0;
    transfer = None;
    if (thumb) {
        if (instruction == 0x4678) {  // MOV r0, pc
            registers().writeRegister(0, f.address + thumbPCAhead());
        } else if (instruction == 0x6000) {  // STR r0, [r0]
            transfer = Store;
            transferRegisters = {0};
        } else if (instruction == 0x4800) {  // LDR r0, [pc]
            transfer = Load;
            transferRegisters = {0};
        } else if ((instruction & 0xFF87) == 0x4700) {  // BX Rm
            const int m = int(instruction >> 3 & 0xF);
            const uint32_t target = m == 15 ? f.address + thumbPCAhead() : registers().readRegister(m);
            branchTo(target, target & 1);
        }
    } else if (instruction == armNop || instruction >> 28 != 0xE) {
    } else if ((instruction & 0x0FFFFFF0) == 0x012FFF10) {  // BX Rm
        const uint32_t target = registers().readRegister(int(instruction & 0xF));
        branchTo(target, target & 1);
    } else if ((instruction & 0x0FF0FFF0) == 0x0120F000) {  // MSR CPSR_<fields>, Rm
        // Debug state changes mode from User mode too, as the debugger's mode walk needs.
        uint32_t fields = 0;
        for (unsigned f = 0; f < 4; ++f)
            if (instruction & (1u << (16 + f)))
                fields |= 0xFFu << (8 * f);
        fields &= ~0x20u;
        const uint32_t cpsr = registers().registerValue(16);
        registers().setRegisterValue(16, (cpsr & ~fields) | (registers().readRegister(int(instruction & 0xF)) & fields));
    } else if ((instruction & 0x0E000000) == 0x0A000000) {  // B
        branchTo(f.address + 8 + uint32_t(signExtend(instruction & 0xFFFFFF, 24) * 4), false);
    } else if ((instruction & 0x0C000000) == 0x04000000) {  // LDR, STR
        transfer = instruction & (1u << 20) ? Load : Store;
        transferRegisters = {int(instruction >> 12 & 0xF)};
    } else if ((instruction & 0x0E000000) == 0x08000000) {  // LDM, STM
        transfer = instruction & (1u << 20) ? Load : Store;
        for (int n = 0; n < 16; ++n)
            if (instruction & (1u << n))
                transferRegisters.push_back(n);
    } else {
        registers().setRegisterValue(15, f.address);
        simulator->executeInDebugState(instruction);
    }
    if (transfer == None || transferRegisters.empty())
        return;
    if (transfer == Load) {
        // The ARM7's internal cycle; an ARM9 has one only when it loads the PC.
        const bool loadsPC = transferRegisters.back() == 15;
        cyclesLeft = int(transferRegisters.size()) + (!arm9 || loadsPC ? 1 : 0);
        return;
    }
    // A store drives its first register for the next capture, then one per cycle.
    transferAddress = f.address;
    busOut = storedRegister(transferRegisters[transferred++]);
    cyclesLeft = int(transferRegisters.size());
}

uint32_t EmulatedArm7::storedRegister(int n)
{
    // A stored PC reads 12 ahead of the store.
    return n == 15 ? transferAddress + 12 : registers().readRegister(n);
}

void EmulatedArm7::restart()
{
    if (!debugState || pipeline.empty())
        return;
    // The instruction after the one scanned with BREAKPT (before it on ARM9), else the last one in.
    auto at = pipeline.end() - 1;
    for (auto i = pipeline.begin(); i != pipeline.end(); ++i) {
        if (!i->breakpoint)
            continue;
        if (!arm9 && i + 1 != pipeline.end())
            at = i + 1;
        else if (arm9 && i != pipeline.begin())
            at = i - 1;
        break;
    }
    const Fetched f = *at;
    const uint32_t instruction = instructionOf(f);
    pipeline.clear();
    transfer = None;
    cyclesLeft = 0;
    const bool branch = thumb ? (instruction & 0xF800) == 0xE000 : (instruction & 0x0E000000) == 0x0A000000;
    if (branch) {
        const uint32_t target = thumb ? f.address + thumbPCAhead() + uint32_t(signExtend(instruction & 0x7FF, 11) * 2)
                                      : f.address + 8 + uint32_t(signExtend(instruction & 0xFFFFFF, 24) * 4);
        const uint32_t cpsr = registers().registerValue(16);
        registers().setRegisterValue(16, thumb ? cpsr | 0x20 : cpsr & ~0x20u);
        registers().setRegisterValue(15, target);
        debugState = false;
        applyUnits();
        return;
    }
    ++systemSpeedAccesses;
    if (!thumb && !systemSpeedInstruction(instruction)) {
        registers().setRegisterValue(15, f.address);
        simulator->executeInDebugState(instruction);
    }
    fetchAddress = f.address + 3 * width();
}
