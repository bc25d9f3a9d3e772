// The ARM debugger's run control: continue, stop, source and instruction steps by one planted
// temporary breakpoint at a time, and step out to a frame's return address.
#include "debugger/arm/core/ARMDebugger.h"

#include "ARMNextPCCalculator.h"

#include "debugger/arm/callsites/ARMCallSiteFinder.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"
#include "elf/ElfSymbol.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <algorithm>

namespace {

constexpr uint16_t thumbMovLrPc = 0x46FE;
constexpr uint32_t armMovLrPc = 0xE1A0E00F;
// A line range longer than this is scanned in further steps, never read whole.
constexpr uint32_t maxScanBytes = 0x10000;

uint32_t fetch(const std::vector<uint8_t> &code, size_t offset, int size, Endian::EndianType byteOrder)
{
    return uint32_t(Endian::unpackNumber(code.data(), int(offset), size, byteOrder));
}

} // namespace

void ARMDebugger::continueExecution()
{
    stopRequested = false;
    resume(true);
}

bool ARMDebugger::enterInlinedCall()
{
    // As gdb steps into a call inlined at the pc: into its frame, without running.
    const uint32_t pc = registerFile().programCounter();
    if (inlineEntriesEntered >= inlinedEntriesAt(pc))
        return false;
    ++inlineEntriesEntered;
    inlineStepPending = true;
    return true;
}

void ARMDebugger::stop()
{
    stopRequested = true;
    stepMode = 0;
    armTarget->stop();
}

void ARMDebugger::stepInto(bool byInstruction)
{
    steppingInstruction = byInstruction;
    if (byInstruction && halvaneHelpers && halvaneHelpers->stepUsingHardwareStep()) {
        armTarget->stepInstruction();
        return;
    }
    startStep(byInstruction, true);
}

void ARMDebugger::stepOver(bool byInstruction)
{
    steppingInstruction = byInstruction;
    startStep(byInstruction, false);
}

void ARMDebugger::startStep(bool byInstruction, bool into)
{
    if (into && !byInstruction && enterInlinedCall())
        return;
    const uint32_t pc = registerFile().programCounter();
    uint32_t start = pc, end = pc;
    stepLine = 0;
    steppingPrologue = false;
    takeSteppedFrame(pc);
    stepStackPointer = registerFile().read(13);
    stepFrameAddress = frames.empty() ? 0 : static_cast<ARMFrame *>(frames[0].get())->frameAddress;
    leavingCodeWithoutLines = false;
    steppingCodeWithoutLines = false;
    bool isStatement = false;
    if (!byInstruction && stepRangeAt(pc, stepLineFile, stepLine, start, end, isStatement)) {
        // At an inlined call's entry that the frames have not entered, the stop shows the line of
        // the call: that is the line being stepped, as gdb steps it.
        if (inlinedEntriesAt(pc) > inlineEntriesEntered && !frames.empty() && frames[0]->programCounter() == pc &&
            frames[0]->line > 0) {
            stepLine = frames[0]->line;
            stepLineFile = frames[0]->sourceFile;
        }
    } else if (!byInstruction) {
        stepLine = 0;
        refreshFrames();
        uint32_t functionStart = 0, functionEnd = 0;
        if (functionBoundsAt(pc, functionStart, functionEnd) && (frames.size() < 2 || callsOtherFunctions(pc))) {
            steppingCodeWithoutLines = true;
            start = functionStart;
            end = functionEnd - 1;
        } else if (frames.size() > 1) {
            // A function that calls no other (a copy loop) ends the step where it returns,
            // as stepping through it would, in one run; so does code of no known function.
            bool isARM = false;
            const uint32_t ret = resumeAddress(frames[1].get(), isARM);
            stepMode = into ? 1 : 2;
            leavingCodeWithoutLines = true;
            stepRangeStart = stepRangeEnd = ret;
            stopRequested = false;
            try {
                plantStepBreakpoint(ret, isARM);
                armTarget->go();
            } catch (const HException &) {
                armTarget->clearTemporaryBreakpoints();
                stepMode = 0;
                throw;
            }
            return;
        }
    }
    stepRangeEnd = end;
    stepRangeStart = start;
    stepMode = into ? 1 : 2;
    try {
        continueExecution();
    } catch (const HException &) {
        stepMode = 0;
        throw;
    }
}

void ARMDebugger::stepOutOfInlinedCall(size_t callerIndex)
{
    // Stepped over until the pc has left the inlined calls above the caller's frame; there the
    // step ends at the next statement row, whatever its line.
    const uint32_t pc = registerFile().programCounter();
    takeSteppedFrame(pc);
    stepInlineDepth = std::max(0, stepInlineDepth - int(callerIndex));
    stepLine = -1;
    stepLineFile = Path();
    steppingPrologue = leavingCodeWithoutLines = steppingCodeWithoutLines = false;
    stepStackPointer = stepFrameAddress = 0;
    stepRangeStart = stepRangeEnd = pc;
    stepMode = 2;
    try {
        continueExecution();
    } catch (const HException &) {
        stepMode = 0;
        throw;
    }
}

void ARMDebugger::resume(bool planStep)
{
    if (planStep && stepMode != 0) {
        const uint32_t pc = registerFile().programCounter();
        const uint32_t length = std::min(stepRangeEnd >= pc ? stepRangeEnd - pc + 4 : 4, maxScanBytes);
        std::vector<uint8_t> code(length, 0);
        if (ElfDwarfFile *program = fileForAddress(pc))
            program->elf->peekBytes(pc, length, true, code.data(), 0, true);
        else
            armTarget->readBytes(pc, length, code.data());
        const Endian::EndianType byteOrder = isBE8 ? Endian::LittleEndian : endianness;
        try {
            planStepBreakpoint(pc, stepRangeStart, std::min(stepRangeEnd, pc + length - 4), code, byteOrder,
                               stepMode == 1);
        } catch (const DebuggerBreakpointFailure &) {
            armTarget->clearTemporaryBreakpoints();
            stepMode = 0;
            throw;
        }
    }
    armTarget->go();
}

void ARMDebugger::planStepBreakpoint(uint32_t pc, uint32_t, uint32_t rangeEnd, const std::vector<uint8_t> &code,
                                     Endian::EndianType byteOrder, bool into)
{
    ARMRegisters &registers = registerFile();
    const int set = registers.isThumbState() ? 2 : 1;
    const int unit = set == 2 ? 2 : 4;
    uint32_t address = pc;
    bool afterMovLrPc = false;
    ARMNextPC next;
    while (address <= rangeEnd && address >= pc) {
        const size_t offset = address - pc;
        if (offset + size_t(unit) > code.size())
            break;
        uint32_t instruction = fetch(code, offset, unit, byteOrder);
        int size = unit;
        nextPC->computeNextPC(registers, address, instruction, set, address == pc, into, next);
        if (next.secondHalf) {
            if (offset + 4 > code.size())
                break;
            instruction = instruction << 16 | fetch(code, offset + 2, 2, byteOrder);
            nextPC->computeNextPC(registers, address, instruction, set, address == pc, into, next);
            size = 4;
        }
        if (next.transfers && (!afterMovLrPc || into)) {
            if (next.nextKnown)
                plantStepBreakpoint(adjustMProfileTarget(next.nextPC, next.capturedSP), next.instructionSet == 1);
            else
                plantStepBreakpoint(address, set == 1);
            return;
        }
        afterMovLrPc = instruction == (set == 2 ? thumbMovLrPc : armMovLrPc);
        address += uint32_t(size);
    }
    plantStepBreakpoint(address, set == 1);
}

bool ARMDebugger::framesUndescribedAt(uint32_t address) const
{
    const ElfDwarfFile *program = fileForAddress(address);
    if (!program || !program->dwarf)
        return false;
    bool described = false;
    for (const DwarfFrameTable *table : {&program->dwarf->frameTable, &program->dwarf->ehFrameTable}) {
        for (const DwarfFrameTable::Fde &fde : table->fdes()) {
            if (address >= fde.start && address <= fde.end)
                return false;
            described = true;
        }
    }
    return described;
}

uint32_t ARMDebugger::adjustMProfileTarget(uint32_t target, uint32_t capturedSP)
{
    ARMRegisters &registers = registerFile();
    if (registers.isARProfile())
        return target;
    // As on the core: an exception return needs Handler mode (an exception number in the xPSR),
    // a secure function return the Security Extension; otherwise the branch goes to the address
    // itself, where the core faults.
    const bool handlerMode = registers.read(16) & 0x1FF;
    if (handlerMode && target >= 0xFF000000) {
        // Bit 2 of an exception return value selects the process stack, whatever bit 0 says.
        const uint32_t stack = target & 0x4 ? registers.read(18) : capturedSP;
        return uint32_t(armTarget->peekWord(stack + 24));
    }
    if ((target & ~1u) == 0xFEFFFFFE && armTarget->hasCMSE()) {
        // The Secure CONTROL.SPSEL (in the CONTROL byte of register 28) picks the Secure stack
        // the caller's return address was pushed on; that address keeps its Thumb bit.
        const bool processStack = (registers.read(28) >> 24) & 2;
        const uint32_t stack = processStack ? registers.read(23) : registers.read(22);
        return uint32_t(armTarget->peekWord(stack)) & ~1u;
    }
    if (target % 4 == 0 && armTarget->peekWord(target) == 0xE97FE97F)
        return target + 4;
    return target;
}

void ARMDebugger::plantStepBreakpoint(uint32_t address, bool isARM)
{
    armTarget->setStepBreakpoint(address, isARM, armTarget->needsHardwareBreakpoint(address));
}

ElfSymbol *ARMDebugger::sizedFunctionAt(uint32_t address) const
{
    const ElfDwarfFile *program = fileForAddress(address);
    ElfSymbol *symbol = program && program->elf ? program->elf->findSymbolByAddress(address, true, false) : nullptr;
    if (!symbol || symbol->st_size == 0)
        return nullptr;
    const uint64_t start = symbol->address() & ~1ull;
    return address >= start && address < start + symbol->st_size ? symbol : nullptr;
}

bool ARMDebugger::functionBoundsAt(uint32_t address, uint32_t &start, uint32_t &end) const
{
    const ElfSymbol *symbol = sizedFunctionAt(address);
    if (!symbol)
        return false;
    start = uint32_t(symbol->address()) & ~1u;
    end = uint32_t(start + symbol->st_size);
    return true;
}

bool ARMDebugger::callsOtherFunctions(uint32_t address)
{
    ElfSymbol *function = sizedFunctionAt(address);
    ElfDwarfFile *program = fileForAddress(address);
    if (!function || !program)
        return true;
    ARMCallSiteFinder finder(program, architecture);
    std::vector<CallSite> calls;
    finder.findCallSites(function, uint32_t(function->st_size), calls);
    return !calls.empty();
}

uint32_t ARMDebugger::resumeAddress(ElfDwarfFrame *frame, bool &isARM)
{
    // Nothing returns to a function that passed control on by a tail call: its caller goes on.
    auto listed = std::find_if(frames.begin(), frames.end(), [frame](const auto &f) { return f.get() == frame; });
    while (listed != frames.end() && static_cast<const ARMFrame *>(listed->get())->tailCall
           && listed + 1 != frames.end())
        frame = (++listed)->get();
    uint32_t ret = uint32_t(frame->programCounter());
    isARM = instructionSetAt(ret) == 1;
    // A real caller goes on after its call; the function around an inlined call where its code ends.
    const auto *armFrame = dynamic_cast<const ARMFrame *>(frame);
    if (!armFrame || !armFrame->inlinedCallEnd)
        ret += isARM ? 4 : (armTarget->peekUint16(ret) >> 11) >= 0x1D ? 4 : 2;
    return ret;
}

void ARMDebugger::stepOut(ElfDwarfFrame *frame)
{
    if (!frame)
        return;
    const auto caller = std::find_if(frames.begin(), frames.end(), [frame](const auto &f) { return f.get() == frame; });
    const auto *armFrame = dynamic_cast<const ARMFrame *>(frame);
    if (armFrame && armFrame->inlinedCallEnd && caller != frames.end()) {
        stepOutOfInlinedCall(size_t(caller - frames.begin()));
        return;
    }
    bool isARM = false;
    const uint32_t ret = resumeAddress(frame, isARM);
    try {
        plantStepBreakpoint(ret, isARM);
    } catch (const DebuggerBreakpointFailure &failure) {
        armTarget->clearTemporaryBreakpoints();
        throw DebuggerBreakpointFailure("Cannot stepout: " + failure.message);
    }
    stepOutAddress = ret;
    stepOutStackPointer = uint32_t(frame->stackPointer());
    stepOutIsARM = isARM;
    stopRequested = false;
    armTarget->go();
}
