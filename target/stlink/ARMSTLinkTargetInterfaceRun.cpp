// The ST-LINK target's registers, run control, vector catch, cycle counter and breakpoints.
#include "ARMSTLinkTargetInterface.h"

#include "MyCortexADbg.h"
#include "MyCortexMDbg.h"

#include "HException.h"

#include <QElapsedTimer>

namespace {
// These registers sit in the memory map of an M-profile core, so readWord and writeWord reach
// them. The Cortex-A7 paths below go through the debug registers of kitA instead.
constexpr uint32_t ICSR = 0xE000ED04, DSCSR = 0xE000EE08, DFSR = 0xE000ED30, DEMCR = 0xE000EDFC,
                   DWT_CTRL = 0xE0001000, DWT_CYCCNT = 0xE0001004;
// These ids are for writing one FPU register at a time. The bulk copy loaded by refreshFpuCopy is
// indexed differently: S0-S31 are entries 0-31 and FPSCR is entry 32.
constexpr uint32_t FPU_FPSCR = 33, FPU_S0 = 64;
}

// Asks the core whether it is halted and, if so, loads the current mode's registers, the CPSR and
// the banked registers into the register file. The status starts as running, so a query that
// leaves it unset counts as not halted.
bool ARMSTLinkTargetInterface::isStoppedCortexA()
{
    int status = CortexADbg::CORE_RUNNING;
    kitA->GetCoreDebugStatus(&status);
    if (probeGone())
        throw HException("The ST-Link probe is no longer attached");
    // Bit 2 of the status takes no part in the comparison.
    if ((status & ~4) != CortexADbg::CORE_HALTED)
        return false;
    auto read = [&](uint32_t id) {
        uint32_t value = 0;
        check(kitA->ReadRegister(id, &value), "m_CortexADbg->ReadRegister(i, &value)");
        return value;
    };
    auto copy = [&](uint32_t id, int slot) { registerFile.setRegisterValue(slot, read(id)); };
    // r8-r14 of the current mode go to that mode's own entries, so the CPSR comes first.
    copy(16, 16);
    for (uint32_t id = 0; id <= 15; ++id)
        registerFile.writeRegister(int(id), read(id));
    // Ids 25-31 are FIQ's own r8-r14 and land in slots 17-23: id 25 goes to slot 17 and id 31 to
    // slot 23.
    for (uint32_t id = 25; id <= 31; ++id)
        copy(id, int(id) - 8);
    // The banked SPSR, r13 and r14 of FIQ, SVC, ABT, IRQ and UND, by register-file slot.
    static const uint32_t banked[][2] = {{24, 44}, {25, 34}, {26, 35}, {27, 46}, {28, 36}, {29, 37}, {30, 47},
                                         {31, 32}, {32, 33}, {33, 45}, {34, 38}, {35, 39}, {36, 48}};
    // An entry holds the slot first and the register id second: {24, 44} reads id 44, the SPSR of
    // FIQ, into slot 24.
    for (const auto &entry : banked)
        copy(entry[1], int(entry[0]));
    // Set last, so a read that throws leaves the register file marked stale and the next query
    // loads it again.
    cacheValid = true;
    return true;
}

// Tells whether the core is halted and makes the register file match it. cacheValid means both
// "known to be halted" and "registers loaded", so a second call during the same halt costs no
// probe traffic. Whatever lets the core run or resets it must clear that flag.
bool ARMSTLinkTargetInterface::isStopped()
{
    if (cacheValid)
        return true;
    requireConnection();
    if (kitA)
        return isStoppedCortexA();
    int status = CortexMDbg::CORE_RUNNING;
    kit->GetCoreStatus(m_AHB, &status);
    if (probeGone())
        throw HException("The ST-Link probe is no longer attached");
    if (status != CortexMDbg::CORE_HALTED)
        return false;
    check(kit->ReadAllCoreRegisters(m_AHB), "m_CortexMDbg->ReadAllCoreRegisters(m_AHB)");
    for (int i = 0; i < 20; ++i)
        registerFile.setRegisterValue(i, kit->coreRegister(unsigned(i)));
    const bool v8 = isArmV8M();
    if (v8) {
        // A failed read is skipped here and leaves the slot as it was, unlike the core registers
        // above, whose failure goes through check.
        auto copy = [&](uint32_t id, int slot) {
            uint32_t value = 0;
            if (kit->ReadRegister(id, &value, m_AHB) == DEV_NO_ERR)
                registerFile.setRegisterValue(slot, value);
        };
        // With secure debug, ids 24-31 fill slots 20-27 and ids 34 and 35 fill slots 28 and 29.
        // Without it, just ids 30 and 31 are read, into the same slots 26 and 27.
        // writeRegistersBack must use the same mapping.
        if (secureDebug) {
            for (uint32_t id = 24; id <= 31; ++id)
                copy(id, int(id) - 4);
            copy(34, 28);
            copy(35, 29);
        } else {
            copy(30, 26);
            copy(31, 27);
        }
    }
    // The low nine bits of ICSR hold the active exception number, zero in Thread mode. Slot 32
    // thus gets 0 for Thread and 1 for Handler mode, plus 2 when a secure debugger finds the core
    // in the Non-secure state: a Non-secure handler gives 3.
    uint32_t mode = (readWord(ICSR) & 0x1FF) ? 1 : 0;
    bool secure = true;
    if (v8 && secureDebug) {
        secure = readWord(DSCSR) & (1u << 16);
        if (!secure)
            mode += 2;
    }
    registerFile.setRegisterValue(32, mode);
    registerFile.selectBankedStackLimits(secureDebug, secure, v8);
    // The FPU registers are not read at the halt. Clearing the flag makes the first FPU access of
    // this halt fetch them.
    fpuCached = false;
    cacheValid = true;
    return true;
}

// Sends the register file to the core before it steps or runs, so edits made during the halt take
// effect. On the Cortex-A7 that covers r0-r15 as the current mode sees them and the CPSR, while
// the other modes' banked entries stay unsent.
void ARMSTLinkTargetInterface::writeRegistersBack()
{
    if (kitA) {
        for (uint32_t i = 0; i <= 15; ++i)
            kitA->WriteRegister(i, registerFile.readRegister(int(i)));
        kitA->WriteRegister(16, registerFile.registerValue(16));
        return;
    }
    if (!kit)
        return;
    // Write-back failures are not reported: the run that follows shows them. The core's r13 is
    // its active banked stack pointer, so the banked copies go first and r13, when changed since
    // the halt, last: otherwise a stale MSP or PSP copy would undo a new stack pointer.
    for (uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 14u, 15u, 16u, 17u, 18u, 13u}) {
        uint32_t value = registerFile.registerValue(int(i));
        if (i == 13 && value == kit->coreRegister(13))
            continue;
        // Stack pointers are word aligned, so the low two bits are dropped: 0x20001003 is sent as
        // 0x20001000.
        if (i == 13 || i == 17 || i == 18)
            value &= ~3u;
        kit->WriteRegister(i, value, m_AHB);
    }
    // Slot 19 was filled from entry 19 of the bulk read, but a single write addresses that
    // register as id 20, so it can't join the loop above.
    kit->WriteRegister(20, registerFile.registerValue(19), m_AHB);
    if (isArmV8M()) {
        if (secureDebug) {
            for (uint32_t id = 24; id <= 31; ++id)
                kit->WriteRegister(id, registerFile.registerValue(int(id) - 4), m_AHB);
            kit->WriteRegister(34, registerFile.registerValue(28), m_AHB);
            kit->WriteRegister(35, registerFile.registerValue(29), m_AHB);
        } else {
            kit->WriteRegister(30, registerFile.registerValue(26), m_AHB);
            kit->WriteRegister(31, registerFile.registerValue(27), m_AHB);
        }
    }
}

// Reads a register by the fields of its coprocessor instruction. False means that this target
// doesn't handle the coprocessor, and value is then untouched. Coprocessor 15 is served on the
// Cortex-A7, and 10, the single-precision FPU view, on both kinds of core.
bool ARMSTLinkTargetInterface::readCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                       uint32_t &value)
{
    if (kitA && coprocessor == 15) {
        requireConnection();
        check(kitA->ReadCoproRegister(15, uint32_t(opc1), uint32_t(crn), uint32_t(crm), uint32_t(opc2), &value),
              "m_CortexADbg->ReadCoproRegister(CPnumber, opcode1, CRn, CRm, opcode2, &result)");
        return true;
    }
    if (kitA && coprocessor == 10) {
        requireConnection();
        if (opc1 == 7 && crn == 1) {
            check(kitA->ReadRegister(CortexADbg::ARM_VFP_V3_FPSCR, &value),
                  "m_CortexADbg->ReadRegister(ARM_VFP_V3_FPSCR, &result)");
        } else if (opc1 == 0) {
            // S(2 CRn + opc2 bit 2) is a half of D(CRn).
            uint64_t d = 0;
            check(kitA->ReadRegister(CortexADbg::ARM_VFP_V3_D0 + uint32_t(crn), &d),
                  "m_CortexADbg->ReadRegister(ARM_VFP_V3_D0 + d/2, value)");
            // Bit 2 of opc2 picks the half: CRn 2 with opc2 4 is S5, the upper word of D2.
            value = uint32_t(opc2 & 4 ? d >> 32 : d);
        }
        return true;
    }
    if (coprocessor != 10 || !kit)
        return false;
    requireConnection();
    // opc1 7 with CRn 1 is the VMRS encoding of FPSCR, while opc1 0 is a move from an S register.
    const bool fpscr = opc1 == 7 && crn == 1;
    // Other encodings name no register: they answer without touching the core.
    if (!fpscr && opc1 != 0)
        return true;
    refreshFpuCopy();
    // The same numbering as on the Cortex-A7, but the copy holds S registers directly: CRn 2 with
    // opc2 4 gives entry 5.
    value = kit->fpuRegister(fpscr ? 32 : unsigned(2 * crn + ((opc2 >> 2) & 1)));
    return true;
}

// Mirrors readCoprocessorRegister with the same field decoding and the same meaning of false. An
// FPU encoding that names no register is accepted and writes nothing.
bool ARMSTLinkTargetInterface::writeCoprocessorRegister(int coprocessor, int opc1, int opc2, int crn, int crm,
                                                        uint32_t value)
{
    if (kitA && coprocessor == 15) {
        requireConnection();
        check(kitA->WriteCoproRegister(15, uint32_t(opc1), uint32_t(crn), uint32_t(crm), uint32_t(opc2), value),
              "m_CortexADbg->WriteCoproRegister(CPnumber, opcode1, CRn, CRm, opcode2, &value)");
        return true;
    }
    if (kitA && coprocessor == 10) {
        requireConnection();
        if (opc1 == 7 && crn == 1) {
            check(kitA->WriteRegister(CortexADbg::ARM_VFP_V3_FPSCR, value),
                  "m_CortexADbg->WriteRegister(ARM_VFP_V3_FPSCR, &value)");
        } else if (opc1 == 0) {
            const uint32_t id = CortexADbg::ARM_VFP_V3_D0 + uint32_t(crn);
            uint64_t d = 0;
            // The Cortex-A7 access moves whole D registers, so the old value is read first to keep
            // the half that isn't written.
            check(kitA->ReadRegister(id, &d), "m_CortexADbg->ReadRegister(ARM_VFP_V3_D0 + d/2, value2)");
            // With D holding 0x1111111122222222 and value 0xAAAAAAAA, opc2 4 gives
            // 0xAAAAAAAA22222222 and opc2 0 gives 0x11111111AAAAAAAA.
            d = opc2 & 4 ? (d & 0xFFFFFFFFu) | uint64_t(value) << 32 : (d & ~uint64_t(0xFFFFFFFFu)) | value;
            check(kitA->WriteRegister(id, d), "m_CortexADbg->WriteRegister(ARM_VFP_V3_D0 + d / 2, value2)");
        }
        return true;
    }
    if (coprocessor != 10 || !kit)
        return false;
    requireConnection();
    if (opc1 == 7 && crn == 1)
        check(kit->WriteRegister(FPU_FPSCR, value, m_AHB), "m_CortexMDbg->WriteRegister(FPU_FPSCR, value, m_AHB)");
    else if (opc1 == 0)
        check(kit->WriteRegister(FPU_S0 + uint32_t(2 * crn + ((opc2 >> 2) & 1)), value, m_AHB),
              "m_CortexMDbg->WriteRegister(FPU_S0+d, value, m_AHB)");
    return true;
}

// Fetches the FPU registers in one go, at most once per halt, as isStopped clears the flag when it
// loads a new halt. The flag is set after the check, so a failed fetch is tried again.
void ARMSTLinkTargetInterface::refreshFpuCopy()
{
    if (fpuCached)
        return;
    check(kit->ReadFpuRegisters(m_AHB), "m_CortexMDbg->ReadFpuRegisters(m_AHB)");
    fpuCached = true;
}

bool ARMSTLinkTargetInterface::readCoprocessorRegister64(int coprocessor, int, int crm, uint64_t &value)
{
    if (kitA && coprocessor == 11) {
        requireConnection();
        check(kitA->ReadRegister(CortexADbg::ARM_VFP_V3_D0 + uint32_t(crm), &value),
              "m_CortexADbg->ReadRegister(ARM_VFP_V3_D0 + CRm, value)");
        return true;
    }
    if (coprocessor != 11 || !kit)
        return false;
    requireConnection();
    refreshFpuCopy();
    // D(n) is made of S(2n) as the low word and S(2n+1) as the high word: D3 comes from S6 and S7.
    value = kit->fpuRegister(unsigned(2 * crm)) | uint64_t(kit->fpuRegister(unsigned(2 * crm + 1))) << 32;
    return true;
}

bool ARMSTLinkTargetInterface::writeCoprocessorRegister64(int coprocessor, int, int crm, uint64_t value)
{
    if (kitA && coprocessor == 11) {
        requireConnection();
        check(kitA->WriteRegister(CortexADbg::ARM_VFP_V3_D0 + uint32_t(crm), value),
              "m_CortexADbg->WriteRegister(ARM_VFP_V3_D0 + CRm, value2)");
        return true;
    }
    if (coprocessor != 11 || !kit)
        return false;
    requireConnection();
    // The two halves are separate writes, low word first. If the second one fails, the first has
    // already reached the core.
    check(kit->WriteRegister(FPU_S0 + uint32_t(crm * 2), uint32_t(value), m_AHB),
          "m_CortexMDbg->WriteRegister(FPU_S0 + (CRm*2), lower, m_AHB)");
    check(kit->WriteRegister(FPU_S0 + uint32_t(crm * 2) + 1, uint32_t(value >> 32), m_AHB),
          "m_CortexMDbg->WriteRegister(FPU_S0 + (CRm * 2)+1, upper, m_AHB)");
    return true;
}

// Requests a halt and loads the registers through isStopped. A core that doesn't halt raises no
// error here, so a caller that depends on the halt must ask isStopped itself, as resetTarget does.
void ARMSTLinkTargetInterface::stop()
{
    requireConnection();
    if (kitA)
        kitA->HaltCore(true);
    else
        kit->HaltCore(1, m_AHB);
    isStopped();
}

// Executes one instruction with the breakpoint at the PC lifted, as it would otherwise stop the
// core before that instruction ran. The PC comes from the register file, so the file must be
// loaded and already written back.
bool ARMSTLinkTargetInterface::stepOverBreakpoint()
{
    ARMRangedBreakpoint *at = breakpoints.find(registerFile.registerValue(15));
    if (at)
        at->removeFromTarget();
    const int result = kit ? kit->StepCore(1, m_AHB) : kitA->StepCore(true);
    if (at)
        at->insertIntoTarget();
    cacheValid = false;
    return result == DEV_NO_ERR;
}

bool ARMSTLinkTargetInterface::step()
{
    requireConnection();
    writeRegistersBack();
    const bool stepped = stepOverBreakpoint();
    probeGone();
    return stepped;
}

// Resumes the core. A breakpoint at the PC is stepped over first, because inserting it and running
// would halt at the same address again. Registers go out before the step, since it executes with
// them, and the trace is set up before the core starts.
void ARMSTLinkTargetInterface::go()
{
    requireConnection();
    writeRegistersBack();
    if (breakpoints.find(registerFile.registerValue(15)))
        stepOverBreakpoint();
    prepareSWO();
    breakpoints.insertAllIntoTarget();
    if (kitA)
        kitA->RunCore(false);
    else
        kit->RunCore(0, m_AHB);
    cacheValid = false;
    probeGone();
}

// Runs the core and polls until it halts or the timeout, in milliseconds, has passed. On false the
// core is still running and the register file is stale. Unlike go, it neither steps over a
// breakpoint at the PC nor inserts the listed ones.
bool ARMSTLinkTargetInterface::runAndWait(uint32_t timeout)
{
    requireConnection();
    writeRegistersBack();
    if (kitA)
        check(kitA->RunCore(false), "m_CortexADbg->RunCore(false)");
    else
        check(kit->RunCore(0, m_AHB), "m_CortexMDbg->RunCore(0, m_AHB)");
    cacheValid = false;
    QElapsedTimer clock;
    for (;;) {
        if (isStopped())
            return true;
        // The clock starts after the first poll that finds the core running, so even a timeout of
        // zero gives at least two polls.
        if (!clock.isValid())
            clock.start();
        else if (clock.elapsed() > qint64(timeout))
            return false;
    }
}

// Runs to an address with a hardware breakpoint that lives just for this call. It never joins the
// breakpoint list, so deleteBreakpoint and the hit lists know nothing of it, and both ways out
// must take it off the target.
bool ARMSTLinkTargetInterface::runTo(uint32_t address, uint32_t timeout)
{
    requireConnection();
    ARMSTLinkBreakpoint temporary(this, address, 1, 0, 0xFFFFFFFF, 0, 4, true, m_AHB);
    temporary.insertIntoTarget();
    bool halted = false;
    try {
        halted = runAndWait(timeout);
    } catch (...) {
        // If the exception came from losing the probe, there is no device left to remove it from.
        if (device)
            temporary.removeFromTarget();
        throw;
    }
    temporary.removeFromTarget();
    return halted;
}

// Calls a function on the target by loading its arguments, stack and return address into the
// register file and running until it returns. On a timeout the register file hasn't been reloaded,
// so result is simply the r0 passed in; use it only when the call returns true.
bool ARMSTLinkTargetInterface::callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                            uint32_t sp, uint32_t lr, uint32_t timeout, uint32_t &result,
                                            uint32_t *r1Result, const uint32_t *r9Value)
{
    requireConnection();
    // Bit 0 of the address selects Thumb state and isn't part of the PC: 0x08000101 runs Thumb
    // code at 0x08000100.
    registerFile.setThumbState(address & 1);
    registerFile.setRegisterValue(15, address & ~1u);
    for (int i = 0; i < 4; ++i)
        registerFile.setRegisterValue(i, (uint32_t[]){r0, r1, r2, r3}[i]);
    if (r9Value)
        registerFile.setRegisterValue(9, *r9Value);
    // On the A7 slots 13 and 14 are User mode's: the call runs on the current mode's stack pointer and
    // link register, which it puts back itself, as the caller restores only those slots.
    const bool banked = kitA != nullptr;
    const uint32_t callerSp = registerFile.readRegister(13), callerLr = registerFile.readRegister(14);
    // An M-profile core's r13 is its active MSP or PSP, which the write-back sends.
    registerFile.writeRegister(13, sp);
    registerFile.writeRegister(14, lr | (address & 1));
    const uint32_t returnAddress = lr & ~1u;
    bool halted;
    // A halfword 0xBE00-0xBEFF is a Thumb BKPT instruction. If one already sits at the return
    // address, it halts the core by itself and no breakpoint is spent.
    if ((peekUint16(returnAddress) >> 8) == 0xBE) {
        halted = runAndWait(timeout);
    } else {
        // Going through setBreakpoint shares a breakpoint that already covers the return address.
        // deleteBreakpoint then gives back this use and leaves the other user's in place.
        ARMBreakpoint *breakpoint = setBreakpoint(returnAddress, 1, 0, 0xFFFFFFFF, 0, 4, true);
        try {
            halted = runAndWait(timeout);
        } catch (...) {
            if (device)
                deleteBreakpoint(breakpoint);
            throw;
        }
        deleteBreakpoint(breakpoint);
    }
    result = registerFile.registerValue(0);
    if (r1Result)
        *r1Result = registerFile.registerValue(1);
    // This changes the register file alone; the next write-back carries the values to the core.
    if (banked) {
        registerFile.writeRegister(13, callerSp);
        registerFile.writeRegister(14, callerLr);
    }
    return halted;
}

// Checks for a halt and decides whether it counts. A halt that matches just breakpoints still
// being ignored resumes the core unseen. One that matches no breakpoint, such as a vector catch or
// a requested halt, is reported.
void ARMSTLinkTargetInterface::poll(bool &stopped)
{
    stopped = false;
    const bool halted = isStopped();
    if (halted) {
        bool ignoredHit = false;
        const bool hit = breakpoints.collectHits(registerFile.registerValue(15), ignoredHit);
        if (hit || !ignoredHit)
            stopped = true;
        else
            go();
    }
    // This comes after the decision above because fetchSWO ends the capture when cacheValid is
    // set; after go the flag is clear and the capture carries on.
    if (swoActive)
        fetchSWO();
}

bool ARMSTLinkTargetInterface::pollStopped(bool &stopped)
{
    poll(stopped);
    return stopped;
}

// Returns 2 for a vector catch and 0 for any other halt. The vector base is read from CP15 c12,
// since the exception is told from the vector table the core is using.
int ARMSTLinkTargetInterface::stopReasonCortexA()
{
    int status = 0, reason = 0, state = 0, mode = 0;
    check(kitA->GetStatusDebugState(&status, &reason, &state, &mode),
          "m_CortexADbg->GetStatusDebugState(&pStatus, &pBreakReason, &pInstrState, &pCoreMode)");
    if (reason != CortexADbg::BREAK_VECTOR_CATCH)
        return 0;
    uint32_t vbar = 0;
    check(kitA->ReadCoproRegister(15, 0, 12, 0, 0, &vbar),
          "m_CortexADbg->ReadCoproRegister(CPnumber, opcode1, CRn, CRm, opcode2, &result)");
    catchReason = ARMTargetInterface::vectorCatchReason(vbar);
    return 2;
}

// Returns 2 for a vector catch, 1 for a watchpoint and 0 otherwise. DFSR bits are sticky and
// cleared by writing one, and a call clears just the bit it acted on: with 0xA it returns 2 and
// clears bit 3, leaving bit 1 for the next call.
int ARMSTLinkTargetInterface::stopReason()
{
    requireConnection();
    catchReason = 0;
    if (kitA)
        return stopReasonCortexA();
    const uint32_t dfsr = readWord(DFSR);
    if (dfsr & 8) {
        writeWord(DFSR, 8);
        catchReason = cortexMVectorCatchReason();
        return 2;
    }
    if (dfsr & 4) {
        writeWord(DFSR, 4);
        return 1;
    }
    if (dfsr & 2)
        writeWord(DFSR, 2);
    else if (dfsr & 1)
        writeWord(DFSR, 1);
    return 0;
}

// Resets the target, optionally halts it, and on an M-profile core restarts the cycle counter from
// zero. If the halt fails, the exception leaves downloadMode as it was.
void ARMSTLinkTargetInterface::resetTarget(bool stop, bool forDownload)
{
    requireConnection();
    ARMTargetInterface::reset(forDownload);
    cacheValid = false;
    // A core that ignores the halt is never written to as if it had stopped (a download follows).
    if (stop) {
        // The parameter hides the method of the same name, hence the explicit this.
        this->stop();
        if (!isStopped())
            throw HException("Cannot stop processor");
    }
    // While this is set, setBreakpoint records breakpoints without inserting them.
    downloadMode = forDownload;
    if (kit)
        enableCycleCount(true, true);
}

bool ARMSTLinkTargetInterface::attach()
{
    requireConnection();
    if (hasCycleCounterCore())
        enableCycleCount(true, true);
    clearTraceAndSamples();
    prepareSWO();
    return TargetInterface::attach();
}

// Starts from an optional new PC. With writeOnly the registers reach the core but it stays halted.
void ARMSTLinkTargetInterface::startExecution(bool setPC, uint32_t pc, bool writeOnly)
{
    clearTraceAndSamples();
    if (setPC)
        registerFile.setRegisterValue(15, pc);
    if (writeOnly) {
        requireConnection();
        writeRegistersBack();
    } else {
        go();
    }
}

void ARMSTLinkTargetInterface::invalidateTargetState()
{
    clearTraceAndSamples();
    if (device)
        breakpoints.removeAllFromTarget(false);
    downloadMode = false;
    cacheValid = false;
}

void ARMSTLinkTargetInterface::invalidateCaches(bool resume)
{
    // The base forgets the memory segments and asks invalidateTargetState for the rest.
    ARMTargetInterface::invalidateCaches(resume);
    // With cacheValid cleared, isStopped asks the core and reloads the registers. That matters
    // because go writes the register file back before running.
    if (resume && device && isStopped())
        go();
}

// Remembers the mask even without a connection. On an M-profile core, bits 0 and 4-11 of DEMCR are
// replaced and the rest kept, trace enable bit 24 among them: DEMCR 0x01000001 with mask 0x400
// becomes 0x01000400.
void ARMSTLinkTargetInterface::setVectorCatchMask(uint32_t mask)
{
    catchMask = mask;
    // DBGVCR has separate Secure and Non-secure catch bits, so bit n above 0 is copied to bit n +
    // 24: mask 0x2 is written as 0x02000002. Bit 0, the reset catch, has no second copy.
    if (kitA)
        kitA->WriteDebugRegister(CortexADbg::debugBase + 0x1C + CortexADbg::coreStride * coreIndex,
                                 mask | (mask >> 1) << 25, m_APB);
    else if (kit)
        writeWord(DEMCR, (readWord(DEMCR) & 0xFFFFF00E) | (mask & 0xFF1));
}

// Turns the DWT cycle counter on or off. Bit 24 of DEMCR powers the DWT and must be set before its
// registers are used. Turning the counter off leaves that bit alone, as the trace needs it too.
void ARMSTLinkTargetInterface::enableCycleCount(bool enable, bool clear)
{
    requireConnection();
    if (enable) {
        const uint32_t demcr = readWord(DEMCR);
        if (!(demcr & (1u << 24)))
            writeWord(DEMCR, demcr | (1u << 24));
        const uint32_t control = readWord(DWT_CTRL);
        if (!(control & 1))
            writeWord(DWT_CTRL, control | 1);
        if (clear)
            writeWord(DWT_CYCCNT, 0);
    } else {
        writeWord(DWT_CTRL, readWord(DWT_CTRL) & ~1u);
    }
    cycleCounting = enable;
}

// The hardware counter has 32 bits and wraps to zero after 0xFFFFFFFF; the wider result doesn't
// extend it.
uint64_t ARMSTLinkTargetInterface::cycleCount()
{
    return readWord(DWT_CYCCNT);
}

// Returns a breakpoint that already covers the address, with its use count raised and the new
// size, value and flags disregarded, or makes a new one. A caller must pair a successful call with
// one deleteBreakpoint.
ARMBreakpoint *ARMSTLinkTargetInterface::setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask,
                                                       uint32_t ignoreCount, uint32_t flags, bool hardware)
{
    if (auto *existing = dynamic_cast<ARMSTLinkBreakpoint *>(breakpoints.findContaining(uint32_t(address), true))) {
        ++existing->useCount;
        return existing;
    }
    auto *breakpoint = new ARMSTLinkBreakpoint(this, uint32_t(address), size, value, mask, int(ignoreCount), flags,
                                               hardware, m_AHB);
    breakpoints.add(breakpoint);
    // While downloading or without a device, the breakpoint just joins the list; go inserts the
    // whole list before it runs the core.
    if (!downloadMode && device)
        breakpoints.insertAllIntoTarget();
    return breakpoint;
}

// Gives back one use and destroys the breakpoint with the last one. It leaves the list before it
// is taken off the target and deleted, so the list never holds a dead pointer. One that isn't in
// the list is not deleted.
void ARMSTLinkTargetInterface::deleteBreakpoint(ARMBreakpoint *breakpoint)
{
    auto *own = dynamic_cast<ARMSTLinkBreakpoint *>(breakpoint);
    if (own && --own->useCount > 0)
        return;
    auto *ranged = dynamic_cast<ARMRangedBreakpoint *>(breakpoint);
    if (!ranged || !breakpoints.remove(ranged))
        return;
    if (device)
        ranged->removeFromTarget();
    delete ranged;
}

std::vector<ARMBreakpoint *> ARMSTLinkTargetInterface::hitBreakpoints()
{
    return std::vector<ARMBreakpoint *>(breakpoints.hitList().begin(), breakpoints.hitList().end());
}

ARMBreakpoint *ARMSTLinkTargetInterface::findBreakpoint(uint64_t address, bool anyKind)
{
    return breakpoints.findContaining(uint32_t(address), anyKind);
}
