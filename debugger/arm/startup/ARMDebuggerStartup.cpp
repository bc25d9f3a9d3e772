// The ARM debugger's program start: which debug I/O mechanism the loaded program was built with,
// switching the hook-up on at start-up completion, and the registers a run starts from.
#include "debugger/arm/core/ARMDebugger.h"

#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerHelpers.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/rtt/TargetRTTImplementation.h"

namespace {

// Accepts a null file and answers null, so callers need to check the symbol alone.
const ElfSymbol *symbolNamed(const ElfFile *elf, const char *name)
{
    return elf ? elf->findSymbol(QLatin1String(name)) : nullptr;
}

// Tells whether two names label the same address, which shows the routine that a general name was
// bound to. A missing symbol counts as no match.
bool sameAddress(const ElfFile *elf, const char *name, uint64_t address)
{
    const ElfSymbol *symbol = symbolNamed(elf, name);
    return symbol && symbol->address() == address;
}

// "0x..." as hexadecimal; false for any other text.
bool hexText(const QString &text, uint32_t &value)
{
    if (!text.startsWith(QLatin1String("0x")))
        return false;
    bool ok = false;
    // value means something only when the answer is true: digits that do not parse set it to 0,
    // while text without the prefix leaves it untouched.
    value = text.mid(2).toUInt(&ok, 16);
    return ok;
}

void message(ARMTargetInterface *target, const QString &text)
{
    // Without a helper the text is dropped.
    if (TargetInterfaceHelperFunctions *helper = target->helper())
        helper->message(text, 0);
}

} // namespace

void ARMDebugger::setUpDebugIO(ElfFile *program)
{
    ElfDwarfFile *first = firstProgramFile();
    // The I/O routine and its words are looked up in the given program, but the enabled flag, the
    // RTT block and the ITM buffer in the first program file, or in the given one when there is no
    // first.
    const ElfFile *firstElf = first ? first->elf.get() : program;
    if (const ElfSymbol *operation = symbolNamed(program, "__dbgio_operation")) {
        const uint64_t a = operation->address();
        const ElfSymbol *control = symbolNamed(program, "dbgioControlWord_mempoll");
        const ElfSymbol *comm = symbolNamed(program, "dbgioCommWord");
        debugIOKind = 0;
        // The kinds are 1 for a breakpoint, 2 for polled memory words and 3 for the debug
        // communications channel. The routine's address decides first; polling also needs both of
        // its words.
        if (sameAddress(program, "__dbgio_operation_dcc", a)) {
            debugIOKind = 3;
        } else if (sameAddress(program, "__dbgio_operation_bkpt", a)) {
            debugIOKind = 1;
        } else if (sameAddress(program, "__dbgio_operation_mempoll", a) && control && comm) {
            debugIOKind = 2;
            debugIOControlWord = uint32_t(control->address());
            debugIOCommWord = uint32_t(comm->address());
        } else if (control) {
            // The address matched no usable variant, so the symbols present decide: a control word
            // with a comm word means polling, a control word alone means the breakpoint.
            debugIOControlWord = uint32_t(control->address());
            debugIOKind = comm ? 2 : 1;
            if (comm)
                debugIOCommWord = uint32_t(comm->address());
        } else {
            debugIOKind = symbolNamed(program, "libarm_run_dcc_port_server") ||
                                  symbolNamed(program, "__ARMLIB_runCommPortServer")
                              ? 3
                              : 1;
        }
        // Kinds 2 and 3 pass 0, as they have no routine to break on.
        armTarget->setDebugIORoutine(debugIOKind == 1 ? uint32_t(a) : 0);
        if (const ElfSymbol *enabled = symbolNamed(firstElf, "__dbgEnabled"))
            debugIOEnabledAddress = uint32_t(enabled->address());
    }
    if (projectHelpers) {
        int32_t channel = -1;
        // The call may also fill in channel, which otherwise stays -1.
        const QString block = projectHelpers->rttSettings(channel);
        rttPollArgument = channel;
        uint32_t address;
        // The setting is either an address such as 0x20000000 or a symbol name. An empty or
        // unknown one leaves rttControlBlock as it was.
        if (hexText(block, address))
            rttControlBlock = address;
        else if (const ElfSymbol *symbol = block.isEmpty() || !firstElf ? nullptr : firstElf->findSymbol(block))
            rttControlBlock = int64_t(symbol->address());
    }
    if (const ElfSymbol *itm = symbolNamed(firstElf, "ITM_RxBuffer"))
        itmReceiveBufferAddress = int64_t(itm->address());
}

void ARMDebugger::enableDebugIO(bool enable)
{
    // The breakpoint comes first because it can fail: on failure the method returns before it
    // writes the enabled flag or touches RTT, so the target is not told that debug I/O is on.
    if (debugIOKind == 1) {
        try {
            armTarget->setDebugIOBreakpoint(enable);
        } catch (const DebuggerBreakpointFailure &) {
            if (halvaneHelpers)
                halvaneHelpers->displayError(QStringLiteral("Failed to set debugIO hardware breakpoint"));
            return;
        }
    }
    // An address of 0 means that the program has no enabled flag.
    if (debugIOEnabledAddress != 0)
        armTarget->pokeWord(debugIOEnabledAddress, enable ? 1 : 0);
    // Here -1 marks that no control block is known.
    if (rttControlBlock != -1)
        if (TargetRTTImplementation *service = rtt())
            service->enableRTT(enable, uint32_t(rttControlBlock));
    ElfDwarfFile *file = nullptr;
    if (enable)
        if (const ElfSymbol *halt = findSymbol(QString(), QStringLiteral("BRANNOC_SEMIHOST_DebugHalt"), file)) {
            otherSemihostHaltAddress = uint32_t(halt->address());
            setTargetBreakpoint(false, 0, otherSemihostHaltAddress, 1, 0, 0xFFFFFFFF, false, 0, false, QString());
        }
}

TargetRTTImplementation *ARMDebugger::rtt() const
{
    // The cast is unchecked, so the target's RTT interface must be of this type. A null interface
    // stays null, which is why callers test the result.
    return static_cast<TargetRTTImplementation *>(armTarget->rttInterface());
}

void ARMDebugger::startupCompleted()
{
    // The start-up breakpoint is forgotten and the software breakpoints restored before debug I/O
    // sets breakpoints of its own.
    startupCompletionBreakpoint = nullptr;
    armTarget->restoreSoftwareBreakpoints();
    enableDebugIO(true);
}

void ARMDebugger::attach()
{
    // An attached program counts as already started, so completion follows at once, after the
    // debug state has been refreshed.
    armTarget->refreshDebugState();
    startupCompleted();
}

void ARMDebugger::stopDebugging(bool leaveTargetRunning)
{
    // The halt has to come before debugEnd, while the session is still there to carry it out.
    if (!leaveTargetRunning && !armTarget->isStopped())
        stop();
    if (armTarget->debugSessionIsActive())
        armTarget->debugEnd();
}

void ARMDebugger::startDebugging(const QString &entryText, bool stayStopped)
{
    clearFrames();
    stepMode = 0;
    ElfDwarfFile *program = firstProgramFile();
    ARMRegisters &registers = registerFile();
    // With an empty entry text no register is written and the target runs from where it stands.
    if (!entryText.isEmpty()) {
        // All ones means not determined; a register is written below only if its value has changed
        // from that.
        uint32_t pc = 0xFFFFFFFF, sp = 0xFFFFFFFF;
        bool fromVectors = false;
        if (!hexText(entryText, pc)) {
            const ElfSymbol *entry = program ? program->elf->findSymbol(entryText) : nullptr;
            if (entry) {
                const auto *arm = dynamic_cast<const ARMElfSymbol *>(entry);
                // Bit 0 carries the instruction set until the registers are written: a Thumb
                // symbol at 0x8000 gives 0x8001.
                pc = uint32_t(entry->address()) | (arm && arm->instructionSet == 1 ? 1 : 0);
            } else {
                if (program)
                    message(armTarget, "Failed to find entry point symbol " + entryText);
                fromVectors = true;
            }
        }
        // Must run before vectorBase is read in either branch below.
        updateVectorBase();
        if (fromVectors || pc == 0xFFFFFFFF) {
            // On A and R profiles the vector table holds instructions, so execution starts at its
            // base. On M profile it holds addresses: the initial stack pointer in the first word
            // and the reset handler in the second.
            if (registers.isARProfile()) {
                pc = vectorBase;
            } else {
                sp = uint32_t(armTarget->peekWord(vectorBase));
                pc = uint32_t(armTarget->peekWord(vectorBase + 4));
            }
        } else {
            const QString spText = projectHelpers ? projectHelpers->stackPointerStart() : QString();
            // With an explicit entry the project's setting comes first, then the first vector word
            // on M profile. On A and R profiles without a setting r13 keeps its value.
            if (spText.isEmpty()) {
                if (!registers.isARProfile())
                    sp = uint32_t(armTarget->peekWord(vectorBase));
            } else if (!hexText(spText, sp)) {
                const ElfSymbol *symbol = program ? program->elf->findSymbol(spText) : nullptr;
                if (symbol)
                    sp = uint32_t(symbol->address());
                else if (program)
                    message(armTarget, "Failed to find stack pointer start symbol " + spText);
            }
        }
        if (pc != 0xFFFFFFFF) {
            // 0x8001 selects Thumb state and writes 0x8000 to r15.
            registers.setThumbState(pc & 1);
            registers.writeRegister(15, pc & ~1u);
        }
        if (sp != 0xFFFFFFFF)
            registers.writeRegister(13, sp);
    }
    // RTT stays off until start-up completes.
    if (TargetRTTImplementation *service = rtt())
        service->enableRTT(false, 0);
    // Looked up after r15 is written, so that a breakpoint on the new entry point holds the target
    // there.
    const bool stay = stayStopped || armTarget->findBreakpoint(registers.programCounter(), true) != nullptr;
    armTarget->runFrom(false, 0, stay);
}
