#include "CM3Simulator.h"

#include "ARMArchitecture.h"
#include "ARMRegisters.h"
#include "DecodedDirectHandlers.h"
#include "ExceptionRaised.h"

#include <cstring>

namespace {

constexpr uint32_t controlShift = CM3Simulator::controlByteShift, faultmaskShift = 16, basepriShift = 8, primaskShift = 0;
constexpr uint32_t SPSEL = 2, FPCA = CM3Simulator::controlFPCA;

uint32_t cpuidOf(uint32_t coreType)
{
    switch (coreType) {
    case Cortex_M0: return 0x54FFC200;
    case Cortex_M0plus: return 0x54FFC600;
    case Cortex_M1: return 0x54FFC210;
    case Cortex_M23: return 0x54FFD200;
    case Cortex_M3: return 0x54FFC230;
    case Cortex_M33: return 0x54FFD210;
    case Cortex_M4: return 0x54FFC240;
    case Cortex_M55: return 0x54FFD220;
    case Cortex_M7: return 0x54FFC270;
    case Cortex_M85: return 0x54FFD230;
    default: return 0x54FF0000;
    }
}

} // namespace

CM3Simulator::CM3Simulator(ARMRegisters *registers, int architecture, bool bigEndian, bool fpuPresent, bool d16,
                           bool singlePrecisionOnly, bool securityExtension)
    : ARMInstructionSetSimulatorWithRegisters(registers, architecture, 0xFF0FFDFFu),
      VFPSimulator(bigEndian, fpuPresent, d16, singlePrecisionOnly), securityExtension(securityExtension),
      hasStackLimits(securityExtension || architecture == v8M_Mainline || architecture == v8_1M_Mainline)
{
    // The M profile's FPSCR has no QC bit.
    fpscrWritable = 0xF7C0009Fu;
    useExecutorsOf<CM3Simulator>();
    blockCache.useFinisher(&DecodedDirectHandlers<CM3Simulator>::choose);
}

uint8_t CM3Simulator::specialByte(int shift) const { return uint8_t(registers->registerValue(19) >> shift); }

void CM3Simulator::setSpecialByte(int shift, uint8_t value)
{
    const uint32_t word = (registers->registerValue(19) & ~(0xFFu << shift)) | (uint32_t(value) << shift);
    registers->setRegisterValue(19, word);
    if (securityExtension)
        registers->setRegisterValue(nonSecure ? 29 : 28, word);
}

// ---------------------------------------------------------------------------------------
// Reset and step

void CM3Simulator::reset()
{
    systemSpace.fill(0);
    handlerMode = 0;
    nonSecure = 0;
    pendingException = 0;
    activeExceptions = 0;
    activeDepth = 0;
    nvicChanged = false;
    resetRunState();
    switch (architecture) {
    case v6M: case v8M_Baseline: vectorCatchMask = 0x400; break;
    case v7M: case v7EM: vectorCatchMask = 0x7F0; break;
    default: vectorCatchMask = 0xFF0; break;
    }
    running = false;
    stopReason = 0;
    for (uint32_t k = 0; k < 256; ++k)
        systemSpace[4 * k] = 1;
    std::memset(&systemSpace[0xE00], 0xFF, 32);
    setSystemWord(CPUID, cpuidOf(coreType));

    for (int i = 0; i <= 12; ++i)
        registers->setRegisterValue(i, marker);
    uint32_t sp = 0, pc = 0;
    if (!readMemoryWord(0, sp) || !readMemoryWord(4, pc))
        sp = pc = 0;
    for (int i : {13, 17, 22})
        registers->setRegisterValue(i, sp & ~3u);
    registers->setRegisterValue(14, 0xFFFFFFFFu);
    registers->setRegisterValue(15, pc & ~1u);
    for (int i : {18, 20, 21, 23})
        registers->setRegisterValue(i, 0xFFFFFFFCu);
    for (int i : {19, 24, 25, 26, 27, 28, 29, 30, 31, 32})
        registers->setRegisterValue(i, 0);
    registers->setRegisterValue(33, marker);
    registers->setRegisterValue(16, 0x01000000u);
    if (fpuPresent)
        setSystemWord(FPCCR, 0xC0000000u);
    resetFloatingPoint(marker);
    // Baseline cores trap every unaligned access: their UNALIGN_TRP reads as one.
    setSystemWord(CCR, architecture == v6M || architecture == v8M_Baseline ? 0x208 : 0x200);
}

void CM3Simulator::step()
{
    currentAddress = registers->registerValue(15) & ~1u;
    message[0] = 0;
    try {
        uint32_t halfword;
        if (!fetchHalfWord(currentAddress, halfword))
            throw MemoryError{MemoryError::Fetch, currentAddress, 2};
        fetchedInstruction = halfword;
        registers->setRegisterValue(15, currentAddress + 2);
        if (preExecute(true, halfword)) {
            running = false;
        } else {
            executeInstruction(halfword);
            publishState();
        }
    } catch (const MemoryError &error) {
        // The access the stop-on-error options watch for, or a failed fetch: the BusFault is
        // taken and the run stops there.
        halfwordPending = false;
        busFault(error);
        running = false;
    } catch (const ExceptionRaised &) {
    }
    try {
        selectPendingException();
    } catch (const MemoryError &) {
    }
}

template <bool Plain, bool Checked, bool Trace>
bool CM3Simulator::runInstructions(const DecodedBlock &block, uint32_t budget, uint32_t &ran)
{
    uint32_t *const slots = registerSlots;
    const DecodedInstruction *const first = block.instructions.data();
    const uint32_t size = uint32_t(block.instructions.size());
    uint32_t done = ran;
    // A loop that branches back to the start of its own block goes round here, with the checks
    // that come between blocks.
    for (bool again = true; again;) {
        again = false;
        // The direct handlers leave out flags only a cut-short pass could leave behind.
        const bool direct = Plain && !Checked && budget - done >= size;
        const DecodedInstruction *const last = first + std::min(budget - done, size);
        for (const DecodedInstruction *instruction = first; instruction != last; ++instruction) {
            const uint32_t address = instruction->address, next = address + DecodedBlock::length(*instruction);
            // Whether to stop at it is for the caller to decide; the first instruction of the run
            // was decided already.
            if (Checked && breakpointBefore(address, done)) {
                ran = done;
                return true;
            }
            currentAddress = address;
            slots[15] = next;
            // The member follows the count before each instruction, for a settlement it may ask for.
            retired = done;
            if (direct && instruction->direct) {
                condition = 14;
                instructionPassed = 1;
                instruction->direct(*this, instruction->fields);
            } else if (!Plain) {
                executeDecoded(*instruction);
            } else {
                runPlainInstruction(*instruction);
            }
            ++done;
            if (Trace)
                recordExecution(address + 1, instructionPassed);
            // An instruction that ends its block is looked at by the run after the block, once
            // a pending exception has been taken.
            if (leaveBlock || (Checked && hostMustLook())) {
                ran = done;
                return true;
            }
            if (slots[15] != next) {
                // A loop that may yet become host code goes back to the run, which counts its
                // passes: else it would count one for each batch, however long.
                again = slots[15] == block.start && done < budget && running && nothingPending()
                        && (traceEnabled || block.translated || block.untranslatable || translationThreshold < 0);
                break;
            }
        }
    }
    ran = done;
    return false;
}

template <bool AskingIT>
uint32_t CM3Simulator::translatedFallback(void *engine, const DecodedInstruction *instruction, uint32_t done)
{
    auto &self = *static_cast<CM3Simulator *>(engine);
    const uint32_t next = instruction->address + DecodedBlock::length(*instruction);
    self.currentAddress = instruction->address;
    self.registerSlots[15] = next;
    self.retired = done;
    const uint32_t stack = self.registerSlots[13];
    ++self.calledOutInstructions;
    // Nothing may unwind through host code: the run rethrows once it has returned.
    try {
        if (AskingIT)
            self.executeDecoded(*instruction);
        else
            self.runPlainInstruction(*instruction);
    } catch (...) {
        self.translatedFault = std::current_exception();
        return 2;
    }
    if (self.countingExecutions && self.instructionPassed)
        ++*self.translatedCountSlot(instruction->address + 1);
    // Under watched stack bounds the run looks after every instruction, as the checked loop does:
    // only those that call out can move the stack pointer or use the debug channel, and the
    // stack was inside its bounds when the block began, so only a move can have taken it out.
    // What the run looks at between blocks is looked at here too, so the code after a call
    // may go on to linked blocks as the run would.
    if (self.leaveBlock || !self.running || !self.nothingPending()
        || (self.stackWatched
            && ((self.debugChannel && !self.channelAtStart) || (self.registerSlots[13] != stack && self.stackPointerOutside()))))
        return 2;
    return self.registerSlots[15] != next ? 1 : 0;
}

bool CM3Simulator::runTranslated(DecodedBlock &block, uint32_t budget, uint32_t &ran, bool &leave)
{
    // Translated code records no trace: those runs stay interpreted. Its accesses call out while
    // a watchpoint is set.
    if (translationThreshold < 0 || !translationPages || block.untranslatable
        || budget - ran < block.instructions.size())
        return false;
    if (!block.translated) {
        if (block.runs++ < uint32_t(translationThreshold))
            return false;
        TranslationTarget target;
        target.engine = this;
        target.registerFile = registerSlots;
        target.currentAddress = &currentAddress;
        target.condition = &condition;
        target.instructionPassed = &instructionPassed;
        target.passingConditions = passingConditions;
        target.pages = translationPages;
        target.codeGranules = blockCache.granuleMap();
        target.granuleShift = DecodedBlockCache::granuleShift;
        target.codeRegions = blockCache.regionMap();
        target.regionShift = DecodedBlockCache::regionShift;
        target.fallback = &CM3Simulator::translatedFallback<false>;
        target.fallbackAskingIT = &CM3Simulator::translatedFallback<true>;
        target.insideITBlock = &insideITBlock;
        target.executors = &DecodedExecutorTable::of<CM3Simulator>();
        target.dsp = hasDSP();
        if (fpuPresent && !fpuBigEndian) {
            target.fpRegisters = fpRegisters;
            target.fpscr = &fpscr;
            target.fpDoubleRegisters = doubleRegisterCount();
            target.cpacr = reinterpret_cast<const uint32_t *>(&systemSpace[CPACR - systemSpaceBase]);
            target.fpccr = reinterpret_cast<const uint32_t *>(&systemSpace[FPCCR - systemSpaceBase]);
        }
        target.chaining = &chaining;
        target.generation = blockCache.generation();
        target.exitTaken = &translatedExit;
        target.jumps = jumpCache.data();
        target.jumpSlots = uint32_t(jumpCache.size());
        target.watchpointCount = &dataWatchpointCount;
        target.stackWatched = &stackWatched;
        target.stackLower = &stackLower;
        target.stackUpper = &stackUpper;
        if (countingExecutions)
            target.countSlot = [](void *engine, uint32_t address) {
                return static_cast<CM3Simulator *>(engine)->translatedCountSlot(address);
            };
        if (!BlockTranslator::translate(block, target)) {
            block.untranslatable = true;
            return false;
        }
    }
    // A store into the block drops it while it runs; dropped blocks and their code live on
    // until the next lookup.
    // The count stays clear of the leave bit.
    translatedExit = nullptr;
    const uint32_t answer = block.translated(ran, budget - ran > 0x40000000u ? ran + 0x40000000u : budget, ran);
    const uint32_t count = answer & ~BlockTranslator::leaveBit;
    ran += count;
    translatedInstructions += count;
    if (translatedFault)
        std::rethrow_exception(std::exchange(translatedFault, nullptr));
    leave = answer & BlockTranslator::leaveBit;
    return true;
}

uint32_t CM3Simulator::runBlocks(uint32_t budget)
{
    // With an exception pending, a change of priority may let it in after any instruction:
    // single steps look after each one.
    if (!nothingPending())
        return 0;
    DecodedBlock *block = blockAt(registerSlots[15] & ~1u, true);
    if (!block || blockNeedsSteps(*block))
        return 0;
    // The stages of step for each instruction, without fetching what is known. The counters
    // advance once at the end: SysTick cannot reach zero before the budget runs out, and
    // whatever reads or writes them meanwhile settles them first. Inside a block only what
    // raises leaveBlock can stop it or pend an exception (SVC and BKPT end their blocks);
    // between blocks the run looks at everything.
    budget = std::min(budget, ticksUntilSysTick());
    const uint32_t *const slots = registerSlots;
    message[0] = 0;
    leaveBlock = false;
    retired = settled = 0;
    uint32_t faulted = 0;
    // The interpreter records each instruction for the trace or the counts; translated code
    // counts for itself, but traces nothing.
    const bool trace = recordsExecutions();
    // Links never lead into a block that holds a breakpoint, and a new breakpoint set voids them.
    chaining = !traceEnabled;
    translatedExit = nullptr;
    uint32_t ran = 0;
    try {
        for (bool leave = false; !leave && ran < budget;) {
            const bool checked = blockNeedsChecks(*block);
            // Without IT state at the start and no IT inside, no instruction consults it.
            const bool plain = !block->holdsIfThen && !(slots[16] & 0x0600FC00u);
            if (plain)
                insideITBlock = 0;
            // One loop for each combination of what the host set and the block needs, so each
            // asks per instruction only what it must.
            using Loop = bool (CM3Simulator::*)(const DecodedBlock &, uint32_t, uint32_t &);
            static constexpr Loop loops[8] = {
                &CM3Simulator::runInstructions<false, false, false>, &CM3Simulator::runInstructions<false, false, true>,
                &CM3Simulator::runInstructions<false, true, false>,  &CM3Simulator::runInstructions<false, true, true>,
                &CM3Simulator::runInstructions<true, false, false>,  &CM3Simulator::runInstructions<true, false, true>,
                &CM3Simulator::runInstructions<true, true, false>,   &CM3Simulator::runInstructions<true, true, true>};
            // A block checked only for the stack bounds runs translated while they hold at its start.
            const bool translatable = !(slots[16] & 0x0600FC00u) && !traceEnabled
                                      && (!checked || (!blockHoldsBreakpoint(*block) && !hostMustLook()));
            if (!translatable || !runTranslated(*block, budget, ran, leave)) {
                const Loop run = loops[4 * plain + 2 * checked + trace];
                leave = (this->*run)(*block, budget, ran);
            }
            if (leave || ran >= budget || !running || !nothingPending())
                break;
            // Loops come back to their own block; anywhere else is looked up.
            const uint32_t pc = slots[15] & ~1u;
            const uint32_t generation = *blockCache.generation();
            if (pc != block->start) {
                block = blockCache.find(pc, true);
                if ((!block && !(block = blockAt(pc, true))) || blockNeedsSteps(*block))
                    break;
            }
            // The exit that led here goes straight on next time, while no block is dropped.
            if (TranslatedExit *exit = std::exchange(translatedExit, nullptr);
                exit && block->translated && !block->holdsBranchToSelf && generation == *blockCache.generation()
                && !blockHoldsBreakpoint(*block))
                *exit = {block->linkedEntry, generation, uint32_t(block->instructions.size()),
                         uint8_t(!block->holdsIfThen), block->keptEntryOffset};
        }
    } catch (const MemoryError &error) {
        // The instructions before the faulting one have run: they count.
        ran = retired;
        halfwordPending = false;
        faulted = 1;
        busFault(error);
        running = false;
    } catch (const ExceptionRaised &) {
        ran = retired;
        halfwordPending = false;
        faulted = 1;
    }
    retired = ran;
    settleCounters();
    // The state word changes only where a block ends (exception entry and return, security
    // branches; SG ends its block too).
    if (ran && !faulted)
        publishState();
    if (!nothingPending()) {
        try {
            selectPendingException();
        } catch (const MemoryError &) {
        }
    }
    return ran + faulted;
}

const char *CM3Simulator::securityStateText()
{
    if (!securityExtension || running)
        return "";
    return nonSecure ? "Non-Secure State" : "Secure State";
}

void CM3Simulator::postExecute(uint32_t cycles) { advanceCounters(cycles); }

void CM3Simulator::advanceCounters(uint32_t cycles)
{
    if (countingEnabled)
        instructionCount += cycles;
    setSystemWord(DWT_CYCCNT, systemWord(DWT_CYCCNT) + cycles);
    uint32_t csr = systemWord(SYST_CSR);
    if (!(csr & 1))
        return;
    // The counter runs RVR down to 0 and reloads on the tick after, one period being RVR + 1.
    const uint32_t reload = systemWord(SYST_RVR) & 0xFFFFFF;
    uint32_t cvr = systemWord(SYST_CVR);
    while (cycles) {
        if (cvr == 0) {
            cvr = reload;
            --cycles;
            if (!reload)
                break;
        } else if (cycles < cvr) {
            cvr -= cycles;
            break;
        } else {
            cycles -= cvr;
            cvr = 0;
            csr |= 0x10000;
            if (csr & 2)
                pendingException = 15;
        }
    }
    setSystemWord(SYST_CVR, cvr);
    setSystemWord(SYST_CSR, csr);
}

uint32_t CM3Simulator::ticksUntilSysTick() const
{
    const uint32_t none = 0xFFFFFFFFu;
    if (!(systemWord(SYST_CSR) & 1))
        return none;
    if (const uint32_t cvr = systemWord(SYST_CVR))
        return cvr;
    const uint32_t reload = systemWord(SYST_RVR) & 0xFFFFFF;
    return reload ? reload + 1 : none;
}

// ---------------------------------------------------------------------------------------
// Registers

void CM3Simulator::writeRegister(int number, uint32_t value, bool modeAware)
{
    if (registerSlots && number < 13) {
        registerSlots[number] = value;
        return;
    }
    if (number == 15) {
        // Only Handler mode returns through EXC_RETURN, and only a core with the Security
        // Extension through FNC_RETURN: elsewhere these are addresses like any other, in the
        // execute-never top of the map, whose fetch faults (a reset LR, a pointer in erased flash).
        if (handlerMode && (value >> 24) == 0xFF) {
            returnFromException(value | 1);
            return;
        }
        if (securityExtension && (value & ~1u) == 0xFEFFFFFEu) {
            returnFromFunction();
            return;
        }
    }
    ARMInstructionSetSimulatorWithRegisters::writeRegister(number, value, modeAware);
}

void CM3Simulator::setThumbState(bool thumb)
{
    if (!thumb)
        usageFault(UNDEFINSTR);
}

void CM3Simulator::thumbBranchExchange(bool link, uint32_t Rm, bool nonSecureForm)
{
    if (nonSecureForm) {
        secureBranch(link, Rm);
        return;
    }
    const uint32_t target = readRegister(int(Rm));
    if (!(target & 1))
        usageFault(INVSTATE);
    if (link)
        writeRegister(14, nextInstructionAddress() | 1);
    writeRegister(15, target & ~1u);
}

void CM3Simulator::secureBranch(bool link, uint32_t Rm)
{
    if (!securityExtension) {
        undefinedInstruction();
        return;
    }
    const uint32_t target = readRegister(int(Rm));
    if (link) {
        const uint32_t sp = readRegister(13);
        engineWriteWord(sp - 8, nextInstructionAddress() | 1);
        engineWriteWord(sp - 4, readStatusRegister() & 0x1F);
        writeRegister(13, sp - 8);
        writeRegister(14, 0xFEFFFFFFu);
    }
    enterNonSecureState();
    writeRegister(15, target & ~1u);
}

void CM3Simulator::secureGateway()
{
    if (securityExtension && nonSecure) {
        enterSecureState();
        // The next instruction sees the Secure stack limits, published when the block ends.
        leaveBlock = true;
    }
}

void CM3Simulator::enterSecureState()
{
    registers->setRegisterValue(19, registers->registerValue(28));
    registers->setRegisterValue(18, registers->registerValue(23));
    registers->setRegisterValue(17, registers->registerValue(22));
    nonSecure = 0;
    registers->setRegisterValue(32, handlerMode);
    const bool psp = (registers->registerValue(19) >> controlShift) & SPSEL;
    ARMInstructionSetSimulatorWithRegisters::writeRegister(13, registers->registerValue(psp ? 23 : 22));
    ARMInstructionSetSimulatorWithRegisters::writeRegister(14, registers->registerValue(14) & ~1u, false);
}

void CM3Simulator::enterNonSecureState()
{
    registers->setRegisterValue(19, registers->registerValue(29));
    registers->setRegisterValue(18, registers->registerValue(21));
    registers->setRegisterValue(17, registers->registerValue(20));
    nonSecure = 1;
    registers->setRegisterValue(32, 2 + handlerMode);
    const bool psp = (registers->registerValue(19) >> controlShift) & SPSEL;
    ARMInstructionSetSimulatorWithRegisters::writeRegister(13, registers->registerValue(psp ? 21 : 20));
}

void CM3Simulator::changeProcessorState(uint32_t imod, bool, bool, bool I, bool F, uint32_t)
{
    if (unprivilegedThread() || imod < 2)
        return;
    if (I)
        setSpecialByte(primaskShift, imod == 3);
    if (F)
        setSpecialByte(faultmaskShift, imod == 3);
}

void CM3Simulator::thumb2MoveFromStatus(bool, uint32_t Rd, uint32_t, uint32_t SYSm)
{
    uint32_t value = 0;
    const uint32_t psr = readStatusRegister();
    if (SYSm < 8) {
        if (!(SYSm & 4))
            value |= psr & 0xF80F0000u;
        if (SYSm & 1)
            value |= psr & 0x1FF;
    } else if (!unprivilegedThread() || SYSm == 20) {
        // Unprivileged code sees only CONTROL; the stack pointers and masks read as zero.
        switch (SYSm) {
        case 8: value = registers->registerValue(17); break;
        case 9: value = registers->registerValue(18); break;
        case 10: value = registers->registerValue(30); break;
        case 11: value = registers->registerValue(31); break;
        case 16: value = specialByte(primaskShift) & 1; break;
        case 17: case 18: value = specialByte(basepriShift); break;
        case 19: value = specialByte(faultmaskShift) & 1; break;
        case 20: value = specialByte(controlShift); break;
        default: break;
        }
    }
    ARMInstructionSetSimulatorWithRegisters::writeRegister(int(Rd), value);
}

void CM3Simulator::thumb2MoveToStatus(bool, uint32_t Rn, uint32_t mask, uint32_t SYSm)
{
    const uint32_t value = readRegister(int(Rn));
    if (SYSm < 8) {
        if (SYSm & 4)
            return;
        uint32_t bits = 0;
        if (mask & 8)
            bits |= 0xF8000000u;
        if ((mask & 4) && hasDSP())
            bits |= 0x000F0000u;
        writeStatusRegister((readStatusRegister() & ~bits) | (value & bits));
        return;
    }
    if (unprivilegedThread())
        return;
    const bool processStack = !handlerMode && (specialByte(controlShift) & SPSEL);
    switch (SYSm) {
    case 8: case 9: {
        // The current view and the current security state's bank, whichever stack is in use.
        const bool process = SYSm == 9;
        registers->setRegisterValue(process ? 18 : 17, value & ~3u);
        if (securityExtension)
            registers->setRegisterValue((nonSecure ? 20 : 22) + int(process), value & ~3u);
        if (process == processStack)
            ARMInstructionSetSimulatorWithRegisters::writeRegister(13, value & ~3u);
        break;
    }
    case 10: registers->setRegisterValue(nonSecure || !securityExtension ? 26 : 24, value & ~7u); break;
    case 11: registers->setRegisterValue(nonSecure || !securityExtension ? 27 : 25, value & ~7u); break;
    case 16: setSpecialByte(primaskShift, value & 1); break;
    case 17: setSpecialByte(basepriShift, value & 0xFF); break;
    case 18:
        if ((value & 0xFF) && (!specialByte(basepriShift) || (value & 0xFF) < specialByte(basepriShift)))
            setSpecialByte(basepriShift, value & 0xFF);
        break;
    case 19:
        // A set FAULTMASK raises the execution priority to -1, where MSR cannot change it.
        if (!(specialByte(faultmaskShift) & 1))
            setSpecialByte(faultmaskShift, value & 1);
        break;
    case 0x88: case 0x89: case 0x8A: case 0x8B: {
        // The Non-secure stack pointers and limits, reachable from the Secure state only.
        if (!securityExtension || nonSecure)
            break;
        static const int slots[4] = {20, 21, 26, 27};
        registers->setRegisterValue(slots[SYSm - 0x88], value & (SYSm < 0x8A ? ~3u : ~7u));
        break;
    }
    case 20: {
        uint32_t control = (specialByte(controlShift) & ~(1u | SPSEL | FPCA)) | (value & 1);
        if (fpuPresent)
            control |= value & FPCA;
        if (handlerMode)
            control |= specialByte(controlShift) & SPSEL;
        else
            control |= value & SPSEL;
        setSpecialByte(controlShift, uint8_t(control));
        if (!handlerMode)
            registers->setRegisterValue(13, registers->registerValue((control & SPSEL) ? 18 : 17));
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------------------------------
// Faults and interrupts

void CM3Simulator::usageFault(int bit)
{
    const uint32_t cfsr = systemWord(CFSR);
    setSystemWord(CFSR, cfsr | (1u << (16 + bit)));
    pendingException = 6;
    throw ExceptionRaised{};
}

void CM3Simulator::divideByZero()
{
    if (systemWord(CCR) & 0x10)
        usageFault(DIVBYZERO);
}

void CM3Simulator::busFault(const MemoryError &error)
{
    if (error.kind == MemoryError::Load || error.kind == MemoryError::Store)
        systemSpace[CFSR + 1 - systemSpaceBase] = 0x82;
    else if (error.kind == MemoryError::Fetch)
        systemSpace[CFSR + 1 - systemSpaceBase] = 0x01;
    setSystemWord(BFAR, error.address);
    pendingException = 5;
}

void CM3Simulator::pollInterrupt()
{
    const uint32_t number = pollMemoryInterrupt();
    // Exception numbers have nine bits; the memory model's answer is not trusted beyond them.
    if (number == 0 || number >= 512)
        return;
    const uint32_t n = number - 16;
    if (number < 16 || ((systemWord(NVIC_ISER + 4 * (n / 32)) >> (n % 32)) & 1))
        pendingException = number;
    else
        pendingException = 0;
}

int CM3Simulator::exceptionPriority(uint32_t number)
{
    switch (number) {
    case 1: return -3;
    case 2: return -2;
    case 3: return -1;
    case 4: return systemSpace[SHPR1 - systemSpaceBase];
    case 5: return systemSpace[SHPR1 + 1 - systemSpaceBase];
    case 6: return systemSpace[SHPR1 + 2 - systemSpaceBase];
    case 11: return systemSpace[SHPR2 + 3 - systemSpaceBase];
    case 12: return systemSpace[SHPR3 - systemSpaceBase];
    case 14: return systemSpace[SHPR3 + 2 - systemSpaceBase];
    case 15: return systemSpace[SHPR3 + 3 - systemSpaceBase];
    default:
        if (number < 16)
            return 4;
        return systemSpace[NVIC_IPR + (number - 16) - systemSpaceBase];
    }
}

int CM3Simulator::executionPriority()
{
    int priority = 256;
    if (specialByte(faultmaskShift) & 1)
        priority = -1;
    else if (specialByte(primaskShift) & 1)
        priority = 0;
    else if (specialByte(basepriShift))
        priority = specialByte(basepriShift);
    // An active handler is preempted only by a more urgent exception, never by itself.
    for (uint32_t i = 0; i < activeDepth; ++i)
        priority = std::min(priority, exceptionPriority(activeStack[i]));
    return priority;
}

void CM3Simulator::selectPendingException()
{
    if (nothingPending())
        return;
    uint32_t icsr = systemWord(ICSR), shcsr = systemWord(SHCSR);
    // What the engine raised becomes architectural before anything is chosen: pending is one
    // bit, so a SysTick that expired twice while masked runs once, and an exception pended
    // earlier never holds a new one back in the engine.
    uint32_t k = std::exchange(pendingException, 0);
    // Set where the number only marks its pended bit, to be chosen from what is pended below.
    bool pended = false;
    switch (k) {
    case 4: case 5: case 6: {
        // A fault is taken at its instruction or not at all: a disabled one, or one its priority
        // keeps out, escalates to HardFault, which says so in HFSR.FORCED.
        const uint32_t enable = k == 4 ? 16 : k == 5 ? 17 : 18, pending = k == 4 ? 13 : k == 5 ? 14 : 12;
        if ((shcsr & (1u << enable)) && exceptionPriority(k) < executionPriority()) {
            shcsr |= 1u << pending;
        } else {
            setSystemWord(HFSR, systemWord(HFSR) | (1u << 30));
            k = 3;
        }
        break;
    }
    case 11: shcsr |= 1u << 15; pended = true; break;
    case 14: icsr |= 1u << 28; pended = true; break;
    case 15: icsr |= 1u << 26; pended = true; break;
    case 2: icsr |= 1u << 31; pended = true; break;
    default:
        if (k >= 16) {
            const uint32_t n = k - 16;
            const uint32_t ispr = NVIC_ISPR + 4 * (n / 32);
            setSystemWord(ispr, systemWord(ispr) | (1u << (n % 32)));
            icsr |= 1u << 22;
            // The NVIC scan finds it again once VECTPENDING names another exception.
            nvicChanged = true;
            pended = true;
        }
        break;
    }
    if (k) {
        icsr = (icsr & ~(0x1FFu << 12)) | (k << 12);
        setSystemWord(ICSR, icsr);
        setSystemWord(SHCSR, shcsr);
    }
    // A fault, or a number without a pended bit, is taken at once.
    if (pended)
        k = 0;
    if (!k) {
        if (shcsr & (1u << 15)) k = 11;
        else if (shcsr & (1u << 14)) k = 5;
        else if (shcsr & (1u << 13)) k = 4;
        else if (shcsr & (1u << 12)) k = 6;
        else if (icsr & (1u << 31)) k = 2;
        else if (icsr & (1u << 28)) k = 14;
        else if (icsr & (1u << 26)) k = 15;
        else if ((icsr & (1u << 22)) && ((icsr >> 12) & 0x1FF)) k = (icsr >> 12) & 0x1FF;
    }
    if (!k && nvicChanged) {
        // Interrupts that the program pended or enabled through the NVIC words.
        nvicChanged = false;
        int best = 257;
        for (uint32_t word = 0; word < 16; ++word) {
            const uint32_t ready = systemWord(NVIC_ISPR + 4 * word) & systemWord(NVIC_ISER + 4 * word)
                                   & ~systemWord(NVIC_IABR + 4 * word);
            for (uint32_t bit = 0; ready >> bit; ++bit)
                if ((ready >> bit) & 1) {
                    const uint32_t number = 16 + word * 32 + bit;
                    if (exceptionPriority(number) < best) {
                        best = exceptionPriority(number);
                        k = number;
                    }
                }
        }
        if (!k)
            return;
        nvicChanged = true;
        icsr = (icsr & ~(0x1FFu << 12)) | (k << 12) | (1u << 22);
        setSystemWord(ICSR, icsr);
    }
    if (!k)
        return;
    if (exceptionPriority(k) < executionPriority())
        enterException(k);
    else if (k == 3)
        pendingException = 3;
}

// ---------------------------------------------------------------------------------------
// Exception entry and return

void CM3Simulator::enterException(uint32_t k)
{
    clearExclusive();
    if (traceEnabled)
        recordTrace(5, 0xFFFFFFFFu, 0, k);
    if (k == 1) {
        reset();
        return;
    }
    const bool fromHandler = handlerMode;
    const bool synchronousFault = k == 3 || k == 4 || k == 5 || k == 6 || k == 12;
    const uint32_t returnAddress = synchronousFault ? currentAddress : registers->registerValue(15);
    entryReturnAddress = returnAddress;
    uint32_t shcsr = systemWord(SHCSR), icsr = systemWord(ICSR);
    switch (k) {
    case 4: shcsr = (shcsr | 1u) & ~(1u << 13); break;
    case 5: shcsr = (shcsr | 2u) & ~(1u << 14); break;
    case 6: shcsr = (shcsr | 8u) & ~(1u << 12); break;
    case 11: shcsr = (shcsr | (1u << 7)) & ~(1u << 15); break;
    case 12: shcsr |= 1u << 8; break;
    case 14: icsr &= ~(1u << 28); shcsr |= 1u << 10; break;
    case 15: icsr &= ~(1u << 26); shcsr |= 1u << 11; break;
    case 2: icsr &= ~(1u << 31); break;
    default:
        if (k >= 16) {
            const uint32_t n = k - 16, offset = 4 * (n / 32), bit = 1u << (n % 32);
            setSystemWord(NVIC_IABR + offset, systemWord(NVIC_IABR + offset) | bit);
            // The interrupt stops being pending once it is active.
            setSystemWord(NVIC_ISPR + offset, systemWord(NVIC_ISPR + offset) & ~bit);
            icsr &= ~(1u << 22);
            nvicChanged = true;
        }
        break;
    }
    setSystemWord(SHCSR, shcsr);
    setSystemWord(ICSR, icsr);

    const uint32_t control = securityExtension && !nonSecure ? registers->registerValue(28) >> controlShift
                                                              : specialByte(controlShift);
    const bool floatingFrame = fpuPresent && (control & FPCA);
    const bool onProcessStack = !fromHandler && (specialByte(controlShift) & SPSEL);
    const uint32_t frameSize = floatingFrame ? 104 : 32;
    const bool align8 = floatingFrame || (systemWord(CCR) & 0x200);
    const int stackRegister = onProcessStack ? 18 : 17;
    const uint32_t oldSP = registers->registerValue(13);
    const uint32_t newSP = (oldSP - frameSize) & ~(align8 ? 7u : 3u);
    const bool realign = align8 && (oldSP & 4);
    registers->setRegisterValue(13, newSP);
    registers->setRegisterValue(stackRegister, newSP);
    if (securityExtension)
        registers->setRegisterValue(20 + 2 * (nonSecure ? 0 : 1) + (onProcessStack ? 1 : 0), newSP);
    try {
        const uint32_t frame[8] = {registers->registerValue(0), registers->registerValue(1),
                                   registers->registerValue(2), registers->registerValue(3),
                                   registers->registerValue(12), registers->registerValue(14), returnAddress,
                                   (registers->registerValue(16) & ~0x200u) | (realign ? 0x200u : 0)};
        for (uint32_t i = 0; i < 8; ++i)
            engineWriteWord(newSP + 4 * i, frame[i]);
        if (floatingFrame)
            stackFloatingPoint(newSP, !fromHandler);
    } catch (const MemoryError &) {
        k = 3;
    }
    for (int i : {0, 1, 2, 3, 12})
        registers->setRegisterValue(i, marker);
    uint32_t excReturn = fromHandler ? 0xFFFFFFF1u : onProcessStack ? 0xFFFFFFFDu : 0xFFFFFFF9u;
    if (floatingFrame)
        excReturn &= ~0x10u;
    if (securityExtension && nonSecure)
        excReturn &= ~0x40u;
    // The handler runs Secure, on the main stack and without a floating-point context of its own
    // (the frame holds the thread's). The Non-secure CONTROL keeps the interrupted code's stack
    // choice for the return; the Secure copy follows the handler's, as it decides the frames of
    // nested exceptions.
    if (securityExtension && nonSecure) {
        nonSecure = 0;
        registers->setRegisterValue(19, registers->registerValue(28));
    }
    setSpecialByte(controlShift, specialByte(controlShift) & ~(SPSEL | (fpuPresent ? FPCA : 0)));
    if (securityExtension) {
        registers->setRegisterValue(13, registers->registerValue(22));
        registers->setRegisterValue(18, registers->registerValue(23));
        registers->setRegisterValue(17, registers->registerValue(22));
    } else {
        registers->setRegisterValue(13, registers->registerValue(17));
    }
    registers->setRegisterValue(14, excReturn);
    uint32_t vector = 0;
    const bool fetched = readMemoryWord((systemWord(VTOR) & ~0x7Fu) + 4 * k, vector);
    if (!fetched) {
        // The vector fetch faults, and so would HardFault's: the core locks up in HardFault with
        // its vector-table bit set, and the stop reports it as any other fault.
        setSystemWord(HFSR, systemWord(HFSR) | 2);
        k = 3;
        vector = 0xFFFFFFFEu;
    }
    registers->setRegisterValue(15, vector & ~1u);
    registers->setRegisterValue(16, k | 0x01000000u);
    const bool retToBase = activeDepth == 0 && architecture != v6M && architecture != v8M_Baseline;
    setSystemWord(ICSR, (systemWord(ICSR) & 0xFFE00600u) | k | (retToBase ? 0x800u : 0));
    handlerMode = 1;
    registers->setRegisterValue(32, nonSecure * 2 + 1);
    activeExceptions |= 1u << (k & 31);
    if (activeDepth < activeStack.size())
        activeStack[activeDepth++] = uint16_t(k);
    if (!fetched) {
        running = false;
        stopReason = 0x200;
        return;
    }
    static const struct { uint32_t number, bit; } catches[] = {{3, 0x400}, {4, 0x10}, {5, 0x100}, {6, 0x40}};
    for (const auto &c : catches)
        if (c.number == k && (vectorCatchMask & c.bit)) {
            running = false;
            stopReason = c.bit;
        }
}

void CM3Simulator::returnFromException(uint32_t excReturn)
{
    clearExclusive();
    const uint32_t k = registers->registerValue(16) & 0x1FF;
    uint32_t shcsr = systemWord(SHCSR);
    switch (k) {
    case 4: shcsr &= ~1u; break;
    case 5: shcsr &= ~2u; break;
    case 6: shcsr &= ~8u; break;
    case 11: shcsr &= ~(1u << 7); break;
    case 12: shcsr &= ~(1u << 8); break;
    case 14: shcsr &= ~(1u << 10); break;
    case 15: shcsr &= ~(1u << 11); break;
    default:
        if (k >= 16) {
            const uint32_t n = k - 16, offset = 4 * (n / 32);
            setSystemWord(NVIC_IABR + offset, systemWord(NVIC_IABR + offset) & ~(1u << (n % 32)));
            nvicChanged = true;
        }
        break;
    }
    setSystemWord(SHCSR, shcsr);
    setSystemWord(ICSR, systemWord(ICSR) & ~0x1FFu);
    const bool toThread = excReturn & 8;
    handlerMode = !toThread;
    const bool processStack = excReturn & 4;
    // The CONTROL of the state returned to: a return to Non-secure state changes the Non-secure
    // copy, which becomes the current one below, and leaves the Secure code's own stack choice.
    const bool toNonSecure = securityExtension && !(excReturn & 0x40);
    const auto changeControl = [&](uint8_t bits, bool set) {
        if (toNonSecure) {
            const uint32_t word = registers->registerValue(29), mask = uint32_t(bits) << controlShift;
            registers->setRegisterValue(29, set ? word | mask : word & ~mask);
        } else {
            const uint8_t control = specialByte(controlShift);
            setSpecialByte(controlShift, set ? control | bits : control & ~bits);
        }
    };
    if (processStack)
        changeControl(SPSEL, true);
    int frameRegister;
    if (!securityExtension) {
        frameRegister = processStack ? 18 : 17;
    } else if (excReturn & 0x40) {
        frameRegister = (registers->registerValue(28) >> controlShift & SPSEL) && toThread ? 23 : 22;
    } else {
        frameRegister = (registers->registerValue(29) >> controlShift & SPSEL) && toThread ? 21 : 20;
    }
    const uint32_t frame = registers->registerValue(frameRegister);
    activeExceptions &= ~(1u << (k & 31));
    for (uint32_t i = activeDepth; i-- > 0;)
        if (activeStack[i] == k) {
            for (uint32_t j = i; j + 1 < activeDepth; ++j)
                activeStack[j] = activeStack[j + 1];
            --activeDepth;
            break;
        }
    if (k != 2)
        setSpecialByte(faultmaskShift, 0);
    const bool floatingFrame = fpuPresent && !(excReturn & 0x10);
    const uint32_t frameSize = floatingFrame ? 104 : 32;
    uint32_t values[8];
    for (uint32_t i = 0; i < 8; ++i)
        values[i] = engineReadWord(frame + 4 * i);
    for (int i = 0; i < 4; ++i)
        registers->setRegisterValue(i, values[i]);
    registers->setRegisterValue(12, values[4]);
    registers->setRegisterValue(14, values[5]);
    registers->setRegisterValue(15, values[6] & ~1u);
    if (floatingFrame)
        unstackFloatingPoint(frame);
    if (fpuPresent)
        changeControl(FPCA, floatingFrame);
    const bool align8 = floatingFrame || (systemWord(CCR) & 0x200);
    const uint32_t newSP = frame + frameSize + ((values[7] & 0x200) && align8 ? 4 : 0);
    registers->setRegisterValue(frameRegister, newSP);
    if (toNonSecure) {
        nonSecure = 1;
        registers->setRegisterValue(19, registers->registerValue(29));
    }
    if (securityExtension) {
        // The current stack pointers are those of the state returned to.
        const int bank = nonSecure ? 20 : 22;
        registers->setRegisterValue(17, registers->registerValue(bank));
        registers->setRegisterValue(18, registers->registerValue(bank + 1));
    } else {
        registers->setRegisterValue(processStack ? 18 : 17, newSP);
    }
    registers->setRegisterValue(13, newSP);
    registers->setRegisterValue(16, values[7] & ~0x200u);
    registers->setRegisterValue(32, nonSecure * 2 + handlerMode);
    if (traceEnabled)
        recordTrace(6, 0xFFFFFFFFu, 0, k);
}

void CM3Simulator::returnFromFunction()
{
    enterSecureState();
    const uint32_t sp = readRegister(13);
    const uint32_t pc = engineReadWord(sp), psr = engineReadWord(sp + 4);
    ARMInstructionSetSimulatorWithRegisters::writeRegister(15, pc & ~1u);
    writeStatusRegister((readStatusRegister() & ~0x1Fu) | (psr & 0x1F));
    ARMInstructionSetSimulatorWithRegisters::writeRegister(13, sp + 8);
}
