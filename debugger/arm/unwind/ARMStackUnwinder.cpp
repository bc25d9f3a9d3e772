/*
 * Builds an ARM call stack, innermost frame first, by working out from each frame the registers
 * its caller had. DWARF call-frame rules are tried first, then a scan of the function's code up to
 * the pc, and last, for code an exception interrupted, the link register alone. Each physical step
 * may also add frames that exist only in the debug information: inlined calls before the
 * unwinding, tail calls after it. Exceptions are crossed through the stacked words on M-profile
 * and through banked registers on A/R cores. The walk ends at an implausible caller or at the
 * environment's limit.
 */
#include "ARMStackUnwinder.h"

#include "ARMStackComputer.h"
#include "ARMTailCallChain.h"
#include "ARMUnwindEnvironment.h"
#include "ElfDwarfFile.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "base/link/NumberText.h"
#include "elf/dwarf/DwarfFile.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfRegisterRule.h"

namespace {

// Register-file slots of the M-profile stack pointers.
enum StackSlot { MSP = 17, PSP = 18, MSP_NS = 20, PSP_NS = 21, MSP_S = 22, PSP_S = 23 };
// The IRQ mode's banked r13, r14 and SPSR.
enum IRQSlot { irqStackSlot = 31, irqLinkSlot = 32, irqStatusSlot = 33 };

// The value LR holds in a Non-secure function called from Secure code; the real return address
// lies on the Secure stack.
constexpr uint32_t secureFunctionReturn = 0xFEFFFFFF;
// A Cortex-M's LR out of reset: no return address and, with bit 1 set, no exception return either,
// so the call chain ends there.
constexpr uint32_t resetLinkRegister = 0xFFFFFFFF;
constexpr uint32_t DW_TAG_inlined_subroutine = 0x1D, DW_AT_call_file = 0x58, DW_AT_call_line = 0x59;

// One A/R exception mode: its vectors and the slots of its banked r14 and SPSR.
struct ExceptionMode {
    int mode;
    // Both offsets are equal where a mode has a single vector; Abort has two, for prefetch and
    // data aborts.
    uint32_t offsets[2];
    int linkSlot;
    int spsrSlot;
    // Subtracted from the banked r14 to get the interrupted pc: for IRQ, 0x8104 becomes 0x8100.
    uint32_t returnAdjust;
};

const ExceptionMode exceptionModes[] = {
    {ARMRegisters::Undef, {0x04, 0x04}, 35, 36, 0},
    {ARMRegisters::SVC, {0x08, 0x08}, 26, 27, 0},
    {ARMRegisters::Abort, {0x0C, 0x10}, 29, 30, 4},
    {ARMRegisters::IRQ, {0x18, 0x18}, irqLinkSlot, irqStatusSlot, 4},
    {ARMRegisters::FIQ, {0x1C, 0x1C}, 23, 24, 4},
};

} // namespace

ARMStackUnwinder::ARMStackUnwinder(ARMUnwindEnvironment *environment, bool isMProfile, uint32_t vectorBase)
    : environment(environment), isMProfile(isMProfile), vectorBase(vectorBase)
{
}

void ARMStackUnwinder::buildCallStack(const ARMRegisters &current, FrameList &frames, int inlineEntriesEntered)
{
    // Kept for unwindByCodeAnalysis, which takes the banked IRQ registers from the stop itself and
    // not from a frame the walk has changed.
    liveRegisters = current;
    auto innermost = std::make_unique<ARMFrame>(current);
    innermost->inlineEntriesEntered = inlineEntriesEntered;
    const uint32_t pc = uint32_t(innermost->programCounter());
    innermost->program = environment->programAt(pc);
    describeFrame(pc, innermost->programFileName, innermost->sourceFile, innermost->functionName, innermost->line);
    nameActiveException(*innermost);
    // Read before the move below empties innermost. A pc outside the loaded programs still gets
    // its one frame, but nothing to unwind it with.
    const bool unwinds = innermost->program != nullptr;
    frames.push_back(std::move(innermost));
    const int limit = environment->maxBacktraceCalls();
    if (!unwinds || limit <= 0)
        return;
    // Points at the frame itself, which the list holds by unique_ptr, so it stays valid while
    // push_back grows the list.
    ARMFrame *frame = frames.back().get();
    for (int i = 0; i < limit; ++i) {
        // Marks where this frame's inlined callers begin, because their frameAddress is known only
        // after the unwinding below has set the physical frame's.
        const size_t inlined = frames.size();
        addInlinedFrames(*frame, frames);
        std::unique_ptr<ARMFrame> caller = unwindByCallFrameInfo(*frame);
        if (!caller)
            caller = unwindByCodeAnalysis(*frame);
        // The functions that calls were inlined into share the physical frame's canonical frame address.
        for (size_t k = inlined; k < frames.size(); ++k)
            frames[k]->frameAddress = frame->frameAddress;
        if (!caller) {
            // Set only for code interrupted by an exception, whose stacked LR is the one it was
            // really running with and may still lead to its caller. In other frames LR may be
            // stale by now, so the walk ends.
            if (!frame->linkRegisterUsable)
                return;
            caller = frame->callerCopy();
            unwindByLinkRegister(*caller);
        }
        const uint32_t callerPC = caller->readRegister(15);
        if (callerPC == 0 || callerPC == 0xFFFFFFFF || environment->isInaccessible(callerPC, 2))
            return;
        // An interrupted frame is kept even with this LR, since its pc came from the stacked words
        // and not from LR.
        if (!caller->linkRegisterUsable && caller->readRegister(14) == resetLinkRegister)
            return;
        if (isImpossibleCaller(*frame, *caller, frames))
            return;
        describeFrame(callerPC, caller->programFileName, caller->sourceFile, caller->functionName, caller->line);
        // Replaces the program copied from the callee, and has to come before addTailCallFrames,
        // which searches caller.program.
        caller->program = environment->programAt(callerPC);
        // Only a caller left by a call has a call record; an interrupted one has none.
        if (caller->blockAddress)
            addTailCallFrames(*frame, *caller, frames);
        // Added after the tail-call frames, which belong between callee and caller.
        frames.push_back(std::move(caller));
        frame = frames.back().get();
    }
}

bool ARMStackUnwinder::isImpossibleCaller(const ARMFrame &callee, const ARMFrame &caller, const FrameList &frames)
{
    // The same pc alone is ordinary recursion. With the same sp as well, nothing was popped
    // between the two frames and the walk would go round in a circle.
    const uint64_t pc = caller.programCounter(), sp = caller.stackPointer();
    for (const auto &earlier : frames)
        if (earlier->programCounter() == pc && earlier->stackPointer() == sp)
            return true;
    // An exception frame or a mode change may move to another stack; a plain call never
    // moves the stack pointer down.
    const bool sameStack = !caller.linkRegisterUsable
                           && callee.registers->processorMode() == caller.registers->processorMode();
    // An equal sp is accepted, as a function that pushes nothing leaves it alone; a callee at
    // 0x20000100 with a caller at 0x200000F0 is refused.
    return sameStack && sp < callee.stackPointer();
}

// Shows a bare address as a stack of one frame. Only the pc is set in its registers and its
// program stays null; when no source line is found for the address, the list is left empty.
void ARMStackUnwinder::setSingleFrame(uint32_t address, FrameList &frames)
{
    frames.clear();
    QString programFileName, functionName;
    Path sourceFile;
    int line = -1;
    if (!describeFrame(address, programFileName, sourceFile, functionName, line))
        return;
    ARMRegisters registers(!isMProfile);
    registers.setRegisterValue(15, address);
    auto frame = std::make_unique<ARMFrame>(registers);
    frame->functionName = functionName;
    frame->sourceFile = sourceFile;
    frame->line = line;
    frames.push_back(std::move(frame));
}

// The result says only whether a source line was found. A pc known just by an ELF symbol gives
// false with functionName filled, which buildCallStack shows all the same while setSingleFrame
// drops it.
bool ARMStackUnwinder::describeFrame(uint32_t pc, QString &programFileName, Path &sourceFile, QString &functionName,
                                     int &line)
{
    // lineRangeAt may leave the name untouched, and an old one would then keep the symbol lookup
    // below from running.
    functionName.clear();
    ElfDwarfFile *program = nullptr;
    QString resultType;
    const bool found = environment->lineRangeAt(pc, program, functionName, resultType, sourceFile, line);
    if (program)
        programFileName = program->path.fileName();
    if (functionName.isEmpty()) {
        if (program && program->elf)
            if (ElfSymbol *symbol = program->elf->findSymbolByAddress(pc, true, true))
                functionName = symbol->name;
    } else if (!resultType.isEmpty()) {
        functionName = resultType + QLatin1Char(' ') + functionName;
    }
    return found;
}

void ARMStackUnwinder::nameActiveException(ARMFrame &frame)
{
    // The low nine bits of xPSR are the number of the active exception; 0 means thread mode.
    const uint32_t exception = frame.readRegister(16) & 0x1FF;
    if (!isMProfile || exception == 0 || !frame.program || !frame.program->elf)
        return;
    ElfFile *elf = frame.program->elf.get();
    ElfSymbol *function = elf->findSymbolByAddress(frame.programCounter(), true, true);
    std::vector<ElfSymbol *> names;
    // A handler with a symbol of its own is already named rightly; only an address shared by two
    // or more symbols needs the exception number to choose.
    if (!function || !elf->symbolsAt(function->address(), nullptr, names) || names.size() < 2)
        return;
    // One handler behind several vectors: the exception the core is in names it, not the first
    // of its symbols.
    static const char *const systemExceptions[16] = {nullptr, nullptr, "NMI", "HardFault", "MemManage", "BusFault",
                                                     "UsageFault", "SecureFault", nullptr, nullptr, nullptr, "SVC",
                                                     "DebugMon", nullptr, "PendSV", "SysTick"};
    const QString wanted = exception < 16 && systemExceptions[exception]
                               ? QLatin1String(systemExceptions[exception])
                               : QStringLiteral("IRQ %1").arg(exception - 16);
    // The underscore makes the whole word match: exception 3 looks for a symbol such as
    // HardFault_Handler. The name found replaces the old text together with any result type.
    for (ElfSymbol *symbol : names)
        if (symbol->name.startsWith(wanted + QLatin1Char('_'))) {
            frame.functionName = symbol->name;
            return;
        }
    // With no matching symbol the exception is appended: number 38 turns "Default_Handler" into
    // "Default_Handler (IRQ 22)".
    frame.functionName += QStringLiteral(" (") + wanted + QLatin1Char(')');
}

// Splits one physical frame into the inlined calls active at its pc. The physical frame takes the
// name of the innermost call, and each frame pushed after it stands for the function around that
// call, ending with the real one.
void ARMStackUnwinder::addInlinedFrames(ARMFrame &frame, FrameList &frames)
{
    DwarfFile *dwarf = frame.program ? frame.program->dwarf.get() : nullptr;
    const uint64_t pc = frame.programCounter();
    // A caller's scopes are those at its call's last byte, as its variables' are: the call may be
    // the first instruction of a call inlined into it, which it then stands in.
    const uint64_t at = frame.variablesAddress();
    DwarfDebuggingInformationEntry *function = dwarf ? dwarf->entryAtAddress(at) : nullptr;
    if (!function)
        return;
    // The scopes are compared with addresses as linked, so the load offset comes off here and is
    // added back when a caller's pc is set below.
    const uint64_t address = at - dwarf->loadOffset;
    const std::vector<DwarfDebuggingInformationEntry *> scopes = function->scopeChain(address, frame.inlineEntriesEntered);
    // At an inlined call's entry the stop is still the caller's, as gdb shows it: on the line of the call.
    for (DwarfDebuggingInformationEntry *e = scopes.back()->firstChild; e; e = e->nextSibling) {
        DwarfAttributeValue value;
        if (e->tag != DW_TAG_inlined_subroutine || !e->startsAt(address) || !e->scopeContains(address) ||
            !e->ownAttribute(DW_AT_call_line, &value))
            continue;
        frame.line = int(value.value);
        if (e->ownAttribute(DW_AT_call_file, &value))
            frame.sourceFile = e->unit->filePath(uint32_t(value.value));
        break;
    }
    // Each inlined call, innermost first, is a frame whose caller is the scope around it; the
    // caller's pc is the end of the call's code, where the caller goes on.
    ARMFrame *callee = &frame;
    // Runs from the innermost scope down to index 1; scopes[0] is the function itself and has no
    // caller here. With main, a block, f and g as scopes, index 3 names the frame g and pushes f,
    // index 2 renames nothing new and pushes main, and the block at index 1 is skipped.
    for (size_t i = scopes.size(); i-- > 1;) {
        DwarfDebuggingInformationEntry *call = scopes[i];
        if (call->tag != DW_TAG_inlined_subroutine)
            continue;
        // Steps over lexical blocks to the function or inlined call that gives the caller its
        // name.
        size_t outer = i - 1;
        while (outer > 0 && scopes[outer]->tag != DW_TAG_inlined_subroutine)
            --outer;
        uint64_t start = 0, end = 0;
        call->scopeContains(address, &start, &end);
        auto inlining = frame.callerCopy();
        DwarfAttributeValue value;
        if (call->ownAttribute(DW_AT_call_file, &value))
            inlining->sourceFile = call->unit->filePath(uint32_t(value.value));
        inlining->line = call->ownAttribute(DW_AT_call_line, &value) ? int(value.value) : -1;
        inlining->functionName = scopes[outer]->functionName();
        inlining->programFileName = frame.programFileName;
        inlining->program = frame.program;
        inlining->inlinedCallEnd = true;
        // The scope directly around the call, which may be a block, unlike outer, which is the
        // function used for the name.
        inlining->inlinedCallScope = scopes[i - 1];
        inlining->blockAddress = uint32_t(frame.variablesAddress());
        // Several nested calls may end at the same address, so these frames can share a pc as well
        // as their sp.
        inlining->registers->setProgramCounter(uint32_t(end + dwarf->loadOffset));
        callee->functionName = call->functionName();
        // Where the call's first line begins with the line that calls it, the line table keeps the
        // caller's line; the call's frame shows its own.
        const int32_t own = dwarf->sourceAddressMap.otherLineAt(pc);
        if (callee == &frame && callee->line == inlining->line && own > 0)
            callee->line = own;
        frames.push_back(std::move(inlining));
        callee = frames.back().get();
    }
}

// A function that left by a tail call is not on the stack: the return address leads to its caller,
// while the pc is already in the function it branched to. The chain of such branches is looked up
// between that call and the callee's entry.
void ARMStackUnwinder::addTailCallFrames(const ARMFrame &callee, const ARMFrame &caller, FrameList &frames)
{
    ElfDwarfFile *program = caller.program;
    if (!program || !program->dwarf)
        return;
    const uint32_t pc = uint32_t(callee.programCounter());
    uint64_t calleeEntry = 0;
    if (DwarfDebuggingInformationEntry *function = program->dwarf->entryAtAddress(pc))
        calleeEntry = function->lowAddress() + program->dwarf->loadOffset;
    else if (ElfSymbol *symbol = program->elf ? program->elf->findSymbolByAddress(pc, true, true) : nullptr)
        calleeEntry = symbol->address() & ~uint64_t(1);
    // Without the callee's entry there is no end point to search for, and the stack simply lacks
    // these frames.
    if (calleeEntry == 0)
        return;
    ARMTailCallChain chain(program->dwarf.get(), program->elf.get());
    // blockAddress is the call's last byte, so one more is the return address: 0x8003 gives
    // 0x8004.
    const std::vector<ARMTailCallChain::Link> links = chain.between(caller.blockAddress + 1, calleeEntry);
    // The stack lists the innermost first: the function whose tail call entered the callee.
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        // The address just past the branch. For 0x8010 the pc becomes 0x800C with a four-byte
        // branch and 0x800E with a two-byte one.
        const uint32_t end = uint32_t(link->tailCallEnd);
        uint32_t first = 0, second = 0;
        // A Thumb tail call is a B or a B.W; an ARM one a word.
        const bool wide = !caller.registers->isThumbState()
                          || (readHalfword(end - 4, first) && readHalfword(end - 2, second)
                              && (first & 0xF800) == 0xF000 && (second & 0xC000) == 0x8000);
        auto frame = caller.callerCopy();
        frame->tailCall = true;
        frame->registers->setProgramCounter(end - (wide ? 4 : 2));
        // The branch's last byte, as the address after it may already belong to the next function.
        frame->blockAddress = end - 1;
        frame->frameAddress = caller.frameAddress;
        describeFrame(uint32_t(frame->programCounter()), frame->programFileName, frame->sourceFile,
                      frame->functionName, frame->line);
        frames.push_back(std::move(frame));
    }
}

// Applies the DWARF rules for the pc to a copy of the frame. Null sends buildCallStack on to the
// code scan; without any rules, the frame may still be an exception that can be crossed directly.
std::unique_ptr<ARMFrame> ARMStackUnwinder::unwindByCallFrameInfo(ARMFrame &frame)
{
    const uint32_t pc = uint32_t(frame.programCounter());
    if (!frame.program || !frame.program->dwarf || !frame.program->dwarf->frameTable.findRules(pc))
        return unwindException(frame);
    // Filled by the findRules call above, so the two have to stay together.
    const DwarfFrameTable::RuleTable &rules = frame.program->dwarf->frameTable.rules();
    auto caller = frame.callerCopy();
    frame.restoredRegisters = std::make_unique<ARMRegisters>(!isMProfile);
    const auto cfaRule = rules.find(-1);
    // Comes before the loop because saved registers are located from the CFA: with a CFA of
    // 0x20000100 and an offset of -4, the word is at 0x200000FC. The CFA's own rule is stored
    // under -1.
    const uint32_t cfa = cfaRule == rules.end() ? 0 : evaluateCfiRule(frame, cfaRule->second, -1, 0);
    for (const auto &[number, rule] : rules) {
        // Only the core registers live in the register file; DWARF's 16 up are no status register.
        if (number < 0 || number > 15)
            continue;
        if (rule.kind == DwarfRegisterRule::Offset && environment->isInaccessible(cfa + uint32_t(rule.offset), 4)) {
            // No caller came from the rules: entry values read the frame's own registers again.
            frame.restoredRegisters.reset();
            return nullptr;
        }
        // Evaluated against the callee's frame, never the caller's, which is half rewritten at
        // this point and would make the result depend on the order of the rules.
        const uint32_t value = evaluateCfiRule(frame, rule, number, cfa);
        caller->writeRegister(number, value);
        frame.restoredRegisters->writeRegister(number, value);
        // A register the rules leave undefined is lost in the caller; one copied from another
        // register is as known as that one is in the callee.
        if (rule.kind == DwarfRegisterRule::Undefined)
            caller->setRegisterAvailable(number, false);
        else if (rule.kind == DwarfRegisterRule::Register || rule.kind == DwarfRegisterRule::RegisterOffset)
            caller->setRegisterAvailable(number, frame.isRegisterAvailable(rule.reg));
        else if (rule.kind != DwarfRegisterRule::SameValue)
            caller->setRegisterAvailable(number, true);
    }
    // The CFA is the stack pointer as it was before the call, so it overrides whatever the loop
    // left in r13.
    caller->writeRegister(13, cfa);
    caller->setRegisterAvailable(13, true);
    frame.frameAddress = cfa;
    // Has to be tried before unwindByLinkRegister: a handler's restored LR may be an exception
    // return such as 0xFFFFFFF9, which would be taken for a code address there.
    if (auto interrupted = unwindException(*caller))
        return interrupted;
    unwindByLinkRegister(*caller);
    return caller;
}

// Recovers the caller without debug information by letting the stack computer follow the
// function's code from its symbol up to the pc. Null means that this frame gives no believable
// caller this way.
std::unique_ptr<ARMFrame> ARMStackUnwinder::unwindByCodeAnalysis(ARMFrame &frame)
{
    const uint32_t pc = frame.readRegister(15);
    ElfDwarfFile *program = environment->programAt(pc);
    if (!program || !program->elf)
        return nullptr;
    ElfSymbol *symbol = program->elf->findSymbolByAddress(pc, true, false);
    if (!symbol || symbol->address() == 0 || symbol->address() > pc)
        return nullptr;
    const uint32_t start = uint32_t(symbol->address());
    uint32_t code = 0;
    // The value read is not used; the loop only makes sure that the whole stretch can be read
    // before it is scanned.
    for (uint32_t a = start; a < pc; a += 2)
        if (!environment->readProgramCode(a, 2, code))
            return nullptr;
    std::unique_ptr<ARMStackComputer> computer = environment->stackComputer();
    if (!computer)
        return nullptr;
    // A copy, so that the scan cannot change the registers the frame shows.
    ARMRegisters scanned(*frame.registers);
    computer->scan(&scanned, start, pc);
    const int d = computer->stackOffset();
    // The offset counts from the sp at entry and falls with each push, so a positive one would put
    // the function above its own start.
    if (d > 0)
        return nullptr;
    auto caller = frame.callerCopy();
    // An IRQ handler that changed mode pushed what the scan found on the IRQ stack.
    if (!isMProfile && liveRegisters && computer->hasStopped() && isVectorHandler(0x18, start)) {
        caller->registers->setProcessorMode(ARMRegisters::IRQ);
        for (const int slot : {irqStackSlot, irqLinkSlot, irqStatusSlot})
            caller->registers->setRegisterValue(slot, liveRegisters->registerValue(slot));
    }
    if (d != 0) {
        // Back to the sp at entry: an sp of 0x20000100 with an offset of -16 gives 0x20000110. The
        // saved offsets count from there, so -4 is the word at 0x2000010C.
        const uint32_t sp = caller->readRegister(13) - uint32_t(d);
        frame.frameAddress = sp;
        caller->writeRegister(13, sp);
        const auto restore = [&](int number, int offset) {
            const uint32_t a = sp + uint32_t(offset);
            if (environment->isInaccessible(a, 4))
                return false;
            caller->writeRegister(number, environment->peekWord(a));
            return true;
        };
        // An offset of 0 stands for a register that was not saved, since pushes land below the
        // entry sp. Those keep the value they have in this frame.
        for (int r = 0; r <= 12; ++r)
            if (computer->savedRegisterOffset(r) && !restore(r, computer->savedRegisterOffset(r)))
                return nullptr;
        if (computer->linkRegisterOffset() && !restore(14, computer->linkRegisterOffset()))
            return nullptr;
    }
    // Left as it is, the walk recognises the end of the chain.
    if (caller->readRegister(14) == resetLinkRegister)
        return caller;
    // LR is believed only if a call instruction really stands before the address it names. For a
    // function that did not save it, this is the LR of the frame as it is.
    const uint32_t call = callSiteOf(caller->readRegister(14));
    if (call) {
        // The copy's pc is still the callee's, so a call found there would make the frame its own
        // caller.
        if (call == caller->readRegister(15))
            return nullptr;
        unwindByLinkRegister(*caller);
        return caller;
    }
    // No call before LR, so it may be an exception return, or on A/R cores the frame may stand at
    // a vector's handler.
    return unwindException(*caller);
}

std::unique_ptr<ARMFrame> ARMStackUnwinder::unwindException(ARMFrame &frame)
{
    return frame.registers->isARProfile() ? unwindExceptionVector(frame) : unwindExceptionFrame(frame);
}

uint32_t ARMStackUnwinder::evaluateCfiRule(ARMFrame &frame, const DwarfRegisterRule &rule, int registerNumber,
                                           uint32_t cfa)
{
    switch (rule.kind) {
    case DwarfRegisterRule::SameValue:
        // The CFA, numbered -1, is no register whose value could be carried over.
        return registerNumber < 0 ? 0 : frame.readRegister(registerNumber);
    case DwarfRegisterRule::Offset:
        return environment->peekWord(cfa + uint32_t(rule.offset));
    case DwarfRegisterRule::Register:
        return frame.readRegister(rule.reg);
    case DwarfRegisterRule::RegisterOffset:
        // The usual form of a CFA rule: r13 at 0x200000F0 plus 16 gives 0x20000100.
        return frame.readRegister(rule.reg) + uint32_t(rule.offset);
    default:
        // A filler for a value nobody kept; for an Undefined rule unwindByCallFrameInfo also marks
        // the register as lost.
        return undefinedValue;
    }
}

bool ARMStackUnwinder::readHalfword(uint32_t address, uint32_t &value)
{
    return environment->readProgramCode(address, 2, value);
}

// Moves the pc of a caller frame to the call that LR returns from. Unlike callSiteOf it does not
// check that a call is there, so exception returns have to be dealt with first.
void ARMStackUnwinder::unwindByLinkRegister(ARMFrame &frame)
{
    ARMRegisters &registers = *frame.registers;
    uint32_t lr = registers.readRegister(14);
    if (!registers.isARProfile() && lr == secureFunctionReturn) {
        // The call into Non-secure code pushed two words on the Secure stack, the return address
        // first, so sp goes up by 8 past them.
        const uint32_t secureStack = registers.registerValue(MSP_S);
        registers.writeRegister(13, secureStack + 8);
        lr = environment->peekWord(secureStack);
    }
    uint32_t pc;
    if (!(lr & 1)) {
        registers.setThumbState(false);
        pc = lr - 4;
    } else {
        // A Thumb call is two or four bytes long, and the halfword before the return address
        // decides. For LR 0x8005 that is the one at 0x8002: from 0xC000 up it is the second half
        // of a BL and the pc becomes 0x8000, otherwise it stays 0x8002. If the halfword can't be
        // read, two bytes are assumed.
        uint32_t a = lr - 2, half = 0;
        if (readHalfword((a) & ~1u, half) && half >= 0xC000)
            a = lr - 4;
        registers.setThumbState(true);
        pc = a & ~1u;
    }
    registers.writeRegister(15, pc);
    // For LR 0x8005 this is 0x8003, the call's last byte, which still lies in the caller's scope
    // when the return address is already past it.
    frame.blockAddress = (lr & ~1u) - 1;
}

// Gives the address of the call just before a return address, or 0 if the code there is no call or
// can't be read. Bit 0 of the address selects Thumb.
uint32_t ARMStackUnwinder::callSiteOf(uint32_t returnAddress)
{
    if (returnAddress & 1) {
        const uint32_t a = (returnAddress & ~1u) - 2;
        uint32_t h = 0, first = 0;
        if (!readHalfword(a, h))
            return 0;
        // 0x47 in the high byte is BX or BLX with a register, two bytes long.
        if ((h >> 8) == 0x47)
            return a;
        // The second half of a BL or BLX has both top bits set and the first half begins with
        // 11110, so the call starts two bytes earlier.
        if ((h & 0xC000) == 0xC000 && readHalfword(a - 2, first) && (first & 0xF800) == 0xF000)
            return a - 2;
        return 0;
    }
    uint32_t w = 0;
    if (!environment->readProgramCode(returnAddress - 4, 4, w))
        return 0;
    // BL under any condition, as in 0xEB000001, then BLX with an immediate, BLX with a register
    // and BX with a register.
    const bool call = ((w >> 24) & 0xF) == 0xB || (w >= 0xFA000000 && w <= 0xFBFFFFFF)
                      || (w & 0x0FF000F0) == 0x01200030 || (w & 0x0FFFFFF0) == 0x012FFF10;
    return call ? returnAddress - 4 : 0;
}

std::unique_ptr<ARMFrame> ARMStackUnwinder::unwindExceptionFrame(ARMFrame &frame)
{
    const uint32_t lr = frame.readRegister(14);
    // An exception return has 0xFF on top and bit 1 clear. 0xFFFFFFF9 passes, while the reset
    // value 0xFFFFFFFF fails on bit 1.
    if ((lr >> 24) != 0xFF || (lr & 2))
        return nullptr;
    // Bit 2 names the stack the words were pushed on: 0xFFFFFFFD means the process stack,
    // 0xFFFFFFF9 the main one. With the security extension, bit 6 also chooses between the Secure
    // and Non-secure pair.
    const bool process = lr & 0x4;
    int slot;
    if (environment->hasCMSE())
        slot = (lr & 0x40) ? (process ? PSP_S : MSP_S) : (process ? PSP_NS : MSP_NS);
    else
        slot = process ? PSP : MSP;
    const uint32_t sp = frame.registers->registerValue(slot);
    uint32_t words[8];
    if (environment->isInaccessible(sp, 32) || !environment->peekWords(sp, 8, words))
        return nullptr;
    auto caller = frame.callerCopy();
    for (int r = 0; r < 4; ++r)
        caller->writeRegister(r, words[r]);
    // The core stacks r0 to r3, r12, lr, pc and xPSR in this order. r4 to r11 are not among them
    // and keep the values the handler's frame had.
    caller->writeRegister(12, words[4]);
    caller->writeRegister(14, words[5]);
    caller->writeRegister(15, words[6] & ~1u);
    caller->writeRegister(16, words[7]);
    // A clear bit 4 means that the floating-point state was stacked too: 18 more words, 0x20 +
    // 0x48 = 0x68.
    const uint32_t frameSize = (lr & 0x10) ? 0x20 : 0x68;
    // Bit 9 of the stacked xPSR records a padding word that aligned the stack. A basic frame at
    // 0x20000F00 with padding leads back to 0x20000F24.
    caller->writeRegister(13, sp + frameSize + ((words[7] & 0x200) ? 4 : 0));
    // The stacked r0-r3, r12, lr and pc and the stack pointer past them are known again.
    for (const int r : {0, 1, 2, 3, 12, 13, 14, 15})
        caller->setRegisterAvailable(r, true);
    caller->linkRegisterUsable = true;
    return caller;
}

std::unique_ptr<ARMFrame> ARMStackUnwinder::unwindExceptionVector(ARMFrame &frame)
{
    const int mode = frame.registers->processorMode();
    const uint32_t pc = frame.readRegister(15);
    for (const ExceptionMode &row : exceptionModes) {
        // Matches only while the pc is at the vector or at the first instruction of its handler;
        // further in, the banked r14 is not used here.
        if (row.mode != mode || !(isVectorHandler(row.offsets[0], pc)
                                  || (row.offsets[1] != row.offsets[0] && isVectorHandler(row.offsets[1], pc))))
            continue;
        auto caller = frame.callerCopy();
        caller->registers->setRegisterValue(15, frame.registers->registerValue(row.linkSlot) - row.returnAdjust);
        // The SPSR holds the status from before the exception, and with it the processor mode the
        // interrupted code ran in.
        caller->registers->setRegisterValue(16, frame.registers->registerValue(row.spsrSlot));
        return caller;
    }
    return nullptr;
}

// Tells whether the pc is where the vector leads, following a direct branch, a load of the pc from
// a literal, or a branch to such a load.
bool ARMStackUnwinder::isVectorHandler(uint32_t vectorOffset, uint32_t pc)
{
    uint32_t a = vectorBase + vectorOffset;
    if (a == pc)
        return true;
    if (environment->isInaccessible(a, 4))
        return false;
    uint32_t w = environment->peekWord(a);
    // The mask leaves out bit 23, the sign of the offset, so 0xE59FF018 and 0xE51FF018 both count
    // as a load of the pc.
    const auto isLoadPC = [](uint32_t word) { return (word & 0xFF7FF000) == 0xE51FF000; };
    if ((w & 0xFF000000) == 0xEA000000) {
        // The offset counts words from the branch's address plus 8: 0xEA000010 at 0x18 leads to
        // 0x18 + 8 + 0x40 = 0x60.
        a = a + 8 + (uint32_t(signExtend(23, w & 0xFFFFFF)) << 2);
        if (environment->isInaccessible(a, 4))
            return false;
        w = environment->peekWord(a);
        if (!isLoadPC(w))
            return a == pc;
    }
    if (!isLoadPC(w))
        return false;
    const uint32_t imm12 = w & 0xFFF;
    // From here on, a is the address of the load itself. 0xE59FF018 at 0x18 reads its literal at
    // 0x18 + 8 + 0x18 = 0x38.
    const uint32_t literal = (w & 0x00800000) ? a + 8 + imm12 : a + 8 - imm12;
    if (environment->isInaccessible(literal, 4))
        return false;
    // Bit 0 of the literal only selects Thumb state and is no part of the handler's address.
    return (environment->peekWord(literal) & ~1u) == pc;
}
