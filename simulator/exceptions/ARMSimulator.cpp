/*
 * Runs ARM and Thumb code for the A and R profiles, one instruction at a time through step or in
 * predecoded runs through runBlocks, and models how the core enters an exception. Both paths
 * advance r15 before executing, so a branch simply overwrites it. An instruction that faults
 * architecturally first has its exception entry completed, then throws ExceptionRaised to abandon
 * what is left of it; both paths catch that and execution can go on at the vector. A MemoryError
 * instead leaves a message and clears running.
 */
#include "ARMSimulator.h"

#include "ARMArchitecture.h"
#include "ARMRegisters.h"
#include "ExceptionRaised.h"

#include <algorithm>

ARMSimulator::ARMSimulator(ARMRegisters *registers, int architecture, bool bigEndian, bool fpuPresent, bool d16,
                           bool singlePrecisionOnly)
    : ARMInstructionSetSimulatorWithRegisters(registers, architecture, 0xFF0FFFFFu),
      VFPSimulator(bigEndian, fpuPresent, d16, singlePrecisionOnly), cp15(16384, 0)
{
    setHaltInstruction(0xDFFF, 0xDFFFDFFF, 0xFFFFFFFF);
    useExecutorsOf<ARMSimulator>();
}

void ARMSimulator::reset()
{
    resetRunState();
    // 0x1A sets bits 1, 3 and 4, so undefined instructions and both aborts are caught but SVC (bit
    // 2) is not. Bit 0 is clear, so the takeException(0) below records no stop reason.
    vectorCatchMask = 0x1A;
    running = false;
    stopReason = 0;
    auxiliary = false;
    irqPending = false;
    fiqPending = false;
    for (int i = 0; i < ARMRegisters::slotCount; ++i)
        registers->setRegisterValue(i, 0xCDCDCDCDu);
    // Must follow the fill, which would leave mode bits 0x0D, not an ARM mode, for takeException
    // to read. 0xD3 is SVC mode in ARM state with IRQ and FIQ masked.
    registers->setRegisterValue(16, 0xD3);
    resetFloatingPoint(0);
    takeException(0);
}

void ARMSimulator::step()
{
    currentAddress = registers->registerValue(15) & ~1u;
    message[0] = 0;
    try {
        uint32_t instruction;
        if (registers->isThumbState()) {
            registers->setRegisterValue(15, currentAddress + 2);
            if (!fetchHalfWord(currentAddress, instruction))
                throw MemoryError{MemoryError::Fetch, currentAddress, 2};
            fetchedInstruction = instruction;
            // True means stop before this instruction: it is not executed.
            if (preExecute(true, instruction)) {
                running = false;
                return;
            }
            executeInstruction(instruction);
        } else {
            registers->setRegisterValue(15, currentAddress + 4);
            if (!fetchWord(currentAddress, instruction))
                throw MemoryError{MemoryError::Fetch, currentAddress, 4};
            fetchedInstruction = instruction;
            if (preExecute(false, instruction)) {
                running = false;
                return;
            }
            executeARMInstruction(instruction);
        }
    } catch (const MemoryError &error) {
        // Drops a half-read 32-bit Thumb instruction, so the next fetch is not taken for its
        // second halfword.
        halfwordPending = false;
        formatMemoryError(error);
        running = false;
    } catch (const ExceptionRaised &) {
    }
}

// Returns how many instructions were consumed, at most budget; 0 means none could run here and the
// caller has to use step.
uint32_t ARMSimulator::runBlocks(uint32_t budget)
{
    // A halt pattern is matched at each fetch: the step path serves it.
    if (haltMask)
        return 0;
    uint32_t *const slots = registerSlots;
    uint32_t state = slots[16] & 0x20;
    DecodedBlock *block = blockAt(slots[15] & ~1u, state);
    if (!block || blockNeedsSteps(*block))
        return 0;
    message[0] = 0;
    leaveBlock = false;
    const bool trace = recordsExecutions();
    uint32_t ran = 0, faulted = 0;
    try {
        for (bool leave = false; !leave && ran < budget;) {
            const bool checked = blockNeedsChecks(*block);
            const DecodedInstruction *const first = block->instructions.data();
            // Clips the block to what is left of the budget: with budget 10 and 8 already run, a
            // block of 5 stops after 2.
            const DecodedInstruction *const last = first + std::min<size_t>(budget - ran, block->instructions.size());
            for (const DecodedInstruction *instruction = first; instruction != last; ++instruction) {
                const uint32_t address = instruction->address, next = address + DecodedBlock::length(*instruction);
                // Tested before execution, so the instruction at the breakpoint is neither run nor
                // counted.
                if (checked && breakpointBefore(address, ran)) {
                    leave = true;
                    break;
                }
                currentAddress = address;
                slots[15] = next;
                executeDecoded(*instruction);
                // Counted only after it completes; an instruction that throws skips this and is
                // added through faulted instead.
                ++ran;
                if (trace)
                    recordExecution(address + (state ? 1 : 0), instructionPassed);
                if (leaveBlock || (checked && hostMustLook())) {
                    leave = true;
                    break;
                }
                // A branch, or an exchange of instruction set that lands on the next address.
                if (slots[15] != next || (slots[16] & 0x20) != state)
                    break;
            }
            if (leave || ran >= budget || !running)
                break;
            state = slots[16] & 0x20;
            const uint32_t pc = slots[15] & ~1u;
            // A loop that branches back to its own block's start in the same instruction set
            // reuses the block without a lookup.
            if (pc != block->start || state != block->thumb * 0x20u) {
                block = blockCache.find(pc, state);
                if ((!block && !(block = blockAt(pc, state))) || blockNeedsSteps(*block))
                    break;
            }
        }
    } catch (const MemoryError &error) {
        halfwordPending = false;
        faulted = 1;
        formatMemoryError(error);
        running = false;
    } catch (const ExceptionRaised &) {
        halfwordPending = false;
        faulted = 1;
    }
    // Nothing in the A/R engine reads the count while a block runs.
    postExecute(ran);
    // The faulting instruction uses budget although it did not complete: three instructions and
    // then an SVC return 4, while postExecute was given 3.
    return ran + faulted;
}

bool ARMSimulator::preExecute(bool thumb, uint32_t instruction)
{
    if (haltMask) {
        const bool halts = thumb ? ((instruction & haltMask) & 0xFFFF) == haltThumbPattern
                                 : (instruction & haltMask) == haltArmPattern;
        // The second halfword of a 32-bit Thumb instruction may equal the pattern by chance, so it
        // is not matched.
        if (halts && !(thumb && halfwordPending)) {
            // step has already moved r15 on; putting it back leaves the core stopped on the halt
            // instruction itself.
            writeRegister(15, currentAddress);
            running = false;
            return true;
        }
    }
    return ARMInstructionSetSimulatorWithRegisters::preExecute(thumb, instruction);
}

// SCTLR bit 13 (V) selects the high vectors; otherwise the base is the CP15 c12 vector base
// register.
uint32_t ARMSimulator::vectorBase()
{
    if (sctlr() & (1u << 13))
        return 0xFFFF0000u;
    return cp15[cp15Index(12, 0, 0, 0)];
}

// Enters the exception whose vector lies at offset: banks the return address and old status, notes
// a vector catch, then sets r15 and the new status. It does not throw, so callers inside an
// instruction must do so themselves.
void ARMSimulator::takeException(uint32_t offset)
{
    const uint32_t status = readStatusRegister();
    const bool F = status & 0x40;
    const uint32_t next = nextInstructionAddress();
    uint32_t mode, newStatus;
    switch (offset) {
    // The new status masks IRQ, clears the Thumb bit and keeps F: Undefined mode, 0x1B, gives 0x9B
    // with F clear and 0xDB with F set.
    case 0x04: mode = ARMRegisters::Undef; newStatus = F ? 0xDB : 0x9B; break;
    case 0x08: mode = ARMRegisters::SVC; newStatus = F ? 0xD3 : 0x93; break;
    case 0x10: mode = ARMRegisters::Abort; newStatus = F ? 0xD7 : 0x97; break;
    case 0x18: mode = ARMRegisters::IRQ; newStatus = F ? 0xD2 : 0x92; break;
    case 0x1C:
        // A masked FIQ returns before any register or stop state changes.
        if (F)
            return;
        mode = ARMRegisters::FIQ;
        newStatus = 0xD1;
        break;
    default: mode = 0; newStatus = 0xD3; break;
    }
    if (mode) {
        // The link follows the architecture's return offsets: a data abort at 0x1000 stores
        // 0x1008, so returning to LR - 8 retries the access. For IRQ and FIQ, a next instruction
        // at 0x1004 also gives 0x1008, to be returned from with LR - 4.
        const uint32_t link = offset == 0x10 ? currentAddress + 8 : offset >= 0x18 ? next + 4 : next;
        // The mode changes first, so that the write to r14 below reaches the new mode's banked
        // register and not the interrupted one's.
        registers->setRegisterValue(16, (status & ~0x1Fu) | mode);
        registers->writeRegister(14, link);
        registers->writeSpecialRegister(int(mode), status);
    }
    static const struct { uint32_t offset, bit; } catches[] = {{0x04, 1}, {0x08, 2}, {0x0C, 3}, {0x10, 4}, {0x18, 6}, {0x1C, 7}};
    uint32_t catchBit = 1;
    for (const auto &c : catches)
        if (c.offset == offset)
            catchBit = 1u << c.bit;
    // A catch does not cancel the entry: the code below still runs, so the core stops with r15 at
    // the vector.
    if (vectorCatchMask & catchBit) {
        running = false;
        stopReason = catchBit;
    }
    writeRegister(15, vectorBase() + offset);
    writeStatusRegister(newStatus);
}

void ARMSimulator::undefinedInstruction()
{
    takeException(0x04);
    throw ExceptionRaised{};
}

void ARMSimulator::supervisorCall()
{
    takeException(0x08);
    throw ExceptionRaised{};
}

// Enters Monitor mode without takeException, so vectorCatchMask is not consulted, and returns
// normally instead of throwing.
void ARMSimulator::secureMonitorCall()
{
    const uint32_t status = readStatusRegister();
    registers->setRegisterValue(16, (status & ~0x1Fu) | ARMRegisters::Monitor);
    registers->writeRegister(14, nextInstructionAddress());
    registers->writeSpecialRegister(ARMRegisters::Monitor, status);
    writeRegister(15, vectorBase() + 8);
    writeStatusRegister(0x96 | (status & 0x40));
}

// Latches a request only while its mask bit is clear, then enters at most one exception, FIQ
// before IRQ. Nothing is thrown, as no instruction is being abandoned.
void ARMSimulator::pollInterrupt()
{
    const unsigned request = pollMemoryInterrupt();
    const uint32_t status = readStatusRegister();
    if (request == 1 && !(status & 0x80))
        irqPending = true;
    if (request == 2 && !(status & 0x40))
        fiqPending = true;
    // Cleared before takeException, which may set it again for a caught vector.
    stopReason = 0;
    if (fiqPending) {
        fiqPending = false;
        takeException(0x1C);
    } else if (irqPending) {
        irqPending = false;
        takeException(0x18);
    }
}

// Returns false when the access may proceed, and otherwise does not return. SCTLR bit 1 (A) makes
// even single accesses abort; with it clear, only forms other than single ones do.
bool ARMSimulator::alignmentFaults()
{
    if (!(sctlr() & 2) && singleAccessForm)
        return false;
    // The abort abandons the instruction, so it never writes into the abort mode's registers.
    takeException(0x10);
    throw ExceptionRaised{};
}

bool ARMSimulator::unalignedSupported() const
{
    switch (architecture) {
    // Bit 22 is SCTLR.U, which enables unaligned accesses; architectures not listed here report no
    // support whatever SCTLR holds.
    case v6: case v7R: case v7A: case v8A: case v8R: return sctlr() & (1u << 22);
    default: return false;
    }
}

