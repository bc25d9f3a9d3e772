/*
 * Debugs an ARMv7-A core through its external debug registers. A halted core is worked by feeding
 * it instructions: execute places one in DBGITR, readCore and writeCore pass words through the
 * transfer registers, and withScratch keeps the program's r0 and r1 intact around longer
 * sequences. Register, coprocessor and memory access are built on these. That path needs the core
 * halted with ITRen set, which HaltCore and GetCoreDebugStatus arrange and RunCore undoes. The
 * breakpoint maps record what was changed on the target, so that CloseTarget can put it back.
 */
#include "CortexADbg.h"

#include <vector>

namespace {

// These count 32-bit words, not bytes: DBGVCR, number 7, lies at byte offset 0x1C.
enum : uint32_t { DBGDIDR = 0, DBGVCR = 7, DBGDTRRX = 32, DBGITR = 33, DBGDSCR = 34, DBGDTRTX = 35, DBGDRCR = 36,
                  DBGBVR = 64, DBGBCR = 80, DBGOSLAR = 192, DBGLAR = 1004 };
// STICKY covers bits 6-8 of DBGDSCR, the flags for synchronous aborts, asynchronous aborts and
// undefined instructions. They stay set until cleared through DBGDRCR.
constexpr uint32_t HALTED = 1u << 0, STICKY = 0x1C0u, ITRen = 1u << 13, HDBGen = 1u << 14, InstrCompl = 1u << 24;
constexpr uint32_t unlockKey = 0xC5ACCE55;
// A number of register reads, not a time: how long a wait lasts depends on the speed of the probe.
constexpr int polls = 100;

// ARM instructions with R0 (and R1) as the transfer registers.
enum : uint32_t {
    ToDTRTX = 0xEE000E15, FromDTRRX = 0xEE100E15, MovR0PC = 0xE1A0000F, MovPCR0 = 0xE1A0F000, MrsR0CPSR = 0xE10F0000,
    MsrCPSRR0 = 0xE12FF000, MrsR0SPSR = 0xE14F0000, MsrSPSRR0 = 0xE16FF000, MsrCPSRcImmediate = 0xE3210000,
    ISB = 0xF57FF06F, MRC = 0xEE100010, MCR = 0xEE000010, VmrsR0FPSCR = 0xEEF10A10, VmsrFPSCRR0 = 0xEEE10A10,
    VmovR0R1D = 0xEC510B10, VmovDR0R1 = 0xEC410B10
};

// A D register number is split in the instruction: its low four bits go to bits 0-3 and its top
// bit to bit 5. D17 adds 0x21.
uint32_t doubleRegister(uint32_t base, uint32_t n)
{
    return base | (n & 0xF) | (n >> 4 & 1) << 5;
}

// Encodes LDRB, LDRH or LDR of R1 from [R0], adding the unit's size to R0 afterwards. Any other
// size would fall through to the word form, so cpuMemory checks it first.
uint32_t loadPostIncrement(int size)
{
    return size == DBG_SIZE_8BIT ? 0xE4D01001 : size == DBG_SIZE_16BIT ? 0xE0D010B2 : 0xE4901004;
}

uint32_t storePostIncrement(int size)
{
    return size == DBG_SIZE_8BIT ? 0xE4C01001 : size == DBG_SIZE_16BIT ? 0xE0C010B2 : 0xE4801004;
}

// The register field, bits 12-15, stays zero, so the transfer uses R0. Reading CP15 c12, c0 with
// both opcodes 0 makes 0xEE1C0F10 out of MRC.
uint32_t coprocessorTransfer(uint32_t base, uint32_t coprocessor, uint32_t opc1, uint32_t crn, uint32_t crm,
                             uint32_t opc2)
{
    return base | opc1 << 21 | crn << 16 | coprocessor << 8 | opc2 << 5 | crm;
}

// The mode and register (8-14, or 17 for the SPSR) of a banked register id; false for others.
bool bankedId(uint32_t id, uint32_t &mode, unsigned &n)
{
    // These are FIQ's own r8-r14: id 25 gives r8 and id 31 gives r14.
    if (id >= 25 && id <= 31) {
        mode = 0x11, n = id - 17;
        return true;
    }
    static const uint32_t modes[] = {0x12, 0x13, 0x17, 0x1B};  // IRQ, SVC, ABT, UND
    // Ids go in pairs of r13 and r14 per mode: id 36 has index (36 - 32) / 2 = 2, so ABT, and an
    // even offset, so r13.
    if (id >= 32 && id <= 39) {
        mode = modes[(id - 32) / 2], n = 13 + (id - 32) % 2;
        return true;
    }
    static const uint32_t spsrModes[] = {0x11, 0x12, 0x13, 0x17, 0x1B};
    if (id >= 44 && id <= 48) {
        mode = spsrModes[id - 44], n = 17;
        return true;
    }
    return false;
}

} // namespace

// Reads the status until the core is halted, giving up after a fixed number of reads. It doesn't
// set ITRen, so callers that go on to execute instructions must do that themselves.
int CortexADbg::waitForHalt()
{
    for (int i = 0; i < polls; ++i) {
        uint32_t dscr = 0;
        if (const int error = readDebug(DBGDSCR, &dscr))
            return error;
        if (dscr & HALTED)
            return DEV_NO_ERR;
    }
    return DEV_TARGET_NOT_HALTED;
}

// Clears the sticky flags and hands back the error it was given. The outcome of the write is
// dropped so that the first failure is the one reported.
int CortexADbg::clearStickyAbort(int error)
{
    writeDebug(DBGDRCR, 4);
    return error;
}

// Runs one instruction on the halted core and waits for it to complete. The core must have ITRen
// set.
int CortexADbg::execute(uint32_t instruction)
{
    if (const int error = writeDebug(DBGITR, instruction))
        return error;
    for (int i = 0; i < polls; ++i) {
        uint32_t dscr = 0;
        if (const int error = readDebug(DBGDSCR, &dscr))
            return error;
        // A completed instruction may still have aborted, which shows just in the sticky flags.
        // Left set, they would make the next instructions look failed too.
        if (dscr & InstrCompl)
            return dscr & STICKY ? clearStickyAbort(DEV_TARGET_CMD_ERR) : DEV_NO_ERR;
    }
    return DEV_TARGET_CMD_ERR;
}

// Moves a register out by having the core store it to the transfer register, from where the
// debugger reads it. The register number goes to bits 12-15: r1 runs 0xEE001E15. Suitable for
// r0-r14 alone, as the PC needs the detour in ReadRegister.
int CortexADbg::readCore(unsigned n, uint32_t *value)
{
    if (const int error = execute(ToDTRTX | n << 12))
        return error;
    return readDebug(DBGDTRTX, value);
}

// The word has to be in the transfer register before the core runs the instruction that picks it
// up.
int CortexADbg::writeCore(unsigned n, uint32_t value)
{
    if (const int error = writeDebug(DBGDTRRX, value))
        return error;
    return execute(FromDTRRX | n << 12);
}

// Runs body with r0 and r1 free for use, then restores both even when body failed. If saving them
// fails, body isn't run at all. The body's own error takes precedence over one from the restore.
// Results must be read out inside body, before the registers are put back.
template <class Body>
int CortexADbg::withScratch(Body body)
{
    uint32_t r0 = 0, r1 = 0;
    if (const int error = readCore(0, &r0))
        return error;
    if (const int error = readCore(1, &r1))
        return error;
    const int error = body();
    const int restored = writeCore(0, r0);
    const int restored1 = writeCore(1, r1);
    return error ? error : restored ? restored : restored1;
}

// Connects to the core and enables halting debug. The steps run while no error has occurred, and
// their order matters: the lock registers are opened before DBGDSCR is changed. Without
// connectUnderReset the core is not halted here.
int CortexADbg::EnterDbg(bool connectUnderReset, bool swd, bool, int, int)
{
    if (connectUnderReset)
        TargetHardReset(0);
    int error = EnterDebugMode(swd);
    if (!error)
        error = InitDbgAp(int(debugAccessPort), AP_NO_CORE);
    if (!error)
        error = writeDebug(DBGLAR, unlockKey);
    // Writing any value but the key releases the OS lock.
    if (!error)
        error = writeDebug(DBGOSLAR, 0);
    uint32_t dscr = 0, vcr = 0;
    if (!error)
        error = readDebug(DBGDSCR, &dscr);
    if (!error)
        error = writeDebug(DBGDSCR, dscr | HDBGen);
    // If connecting under reset failed, the reset line is released here, otherwise the target
    // would be left held in reset.
    if (error || !connectUnderReset) {
        if (connectUnderReset)
            TargetHardReset(1);
        return error;
    }
    // Under reset: catch the reset vector, then let the core out of reset into a halt.
    error = readDebug(DBGVCR, &vcr);
    if (!error)
        error = writeDebug(DBGVCR, vcr | 1);
    TargetHardReset(1);
    if (!error)
        error = waitForHalt();
    // The program's own catch settings come back now that the halt has happened.
    if (!error)
        error = writeDebug(DBGVCR, vcr);
    if (!error)
        error = writeDebug(DBGDSCR, dscr | HDBGen | ITRen);
    return error ? DEV_TARGET_RESET_ERR : DEV_NO_ERR;
}

// Puts the target back before leaving it. Breakpoints go first, since restoring a replaced
// instruction runs code on the core and needs the ITRen bit cleared below.
int CortexADbg::CloseTarget()
{
    // ClearBreakpoint drops its map entry before writing to the target, so both loops end even if
    // the target no longer answers.
    while (!pairs.empty())
        ClearBreakpoint(pairs.begin()->first, HARDWARE_BREAKPOINT);
    while (!replacedInstructions.empty())
        ClearBreakpoint(replacedInstructions.begin()->first, SOFTWARE_BREAKPOINT);
    uint32_t dscr = 0;
    if (readDebug(DBGDSCR, &dscr) == DEV_NO_ERR)
        writeDebug(DBGDSCR, dscr & ~(HDBGen | ITRen));
    return ExitDebugMode();
}

// Requests a halt and enables instruction execution. Without wait the core may still be running at
// the check below; ITRen is then left for GetCoreDebugStatus to set.
int CortexADbg::HaltCore(bool wait)
{
    if (const int error = writeDebug(DBGDRCR, 1))
        return error;
    if (wait)
        if (const int error = waitForHalt())
            return error;
    uint32_t dscr = 0;
    if (const int error = readDebug(DBGDSCR, &dscr))
        return error;
    return dscr & HALTED ? writeDebug(DBGDSCR, dscr | ITRen) : DEV_NO_ERR;
}

// The architecture wants ITRen cleared before the core leaves debug state, so this comes before
// the restart request.
int CortexADbg::RunCore(bool)
{
    uint32_t dscr = 0;
    if (const int error = readDebug(DBGDSCR, &dscr))
        return error;
    if (const int error = writeDebug(DBGDSCR, dscr & ~ITRen))
        return error;
    return writeDebug(DBGDRCR, 2);
}

// Steps by programming a breakpoint that matches every address except the current one, then
// running until the core halts. The core must be halted with ITRen set, as the PC and CPSR are
// read first.
int CortexADbg::StepCore(bool)
{
    uint32_t pc = 0, cpsr = 0, didr = 0;
    int error = ReadRegister(15, &pc);
    if (!error)
        error = ReadRegister(16, &cpsr);
    if (!error)
        error = readDebug(DBGDIDR, &didr);
    if (error)
        return error;
    // The last pair, unless a breakpoint holds it.
    const unsigned n = didr >> 24 & 0xF;
    // DBGDIDR gives the number of pairs minus one, which is also the index of the last pair.
    // SetBreakpoint hands pairs out from 0 upwards, so this one is taken last, but once it is,
    // stepping is refused.
    for (const auto &entry : pairs)
        if (entry.second == n)
            return DEV_NO_MORE_HW_BKPT;
    // In Thumb state just the current halfword is excluded: PC 0x1002 gives select 0xC with the
    // address 0x1000, and the control value below becomes 0x400187. Type 4 in bits 20-23 is the
    // address mismatch.
    const uint32_t select = cpsr & 0x20 ? 3u << (pc & 2) : 0xFu;
    error = writeDebug(DBGBVR + n, pc & ~3u);
    if (!error)
        error = writeDebug(DBGBCR + n, 4u << 20 | select << 5 | 7);
    if (!error)
        error = RunCore(false);
    if (!error)
        error = waitForHalt();
    // Done even when the step failed, as a mismatch left enabled would halt the next run almost at
    // once.
    const int cleared = writeDebug(DBGBCR + n, 0);
    int status = 0;
    // RunCore cleared ITRen and waitForHalt doesn't set it. This call does, so registers can be
    // read after the step.
    if (!error)
        error = cleared ? cleared : GetCoreDebugStatus(&status);
    return error;
}

int CortexADbg::GetCoreDebugStatus(int *status)
{
    uint32_t dscr = 0;
    int error = readDebug(DBGDSCR, &dscr);
    // A core that halted by itself takes instructions once the debugger sees it halted.
    if (!error && (dscr & HALTED) && !(dscr & ITRen))
        error = writeDebug(DBGDSCR, dscr | ITRen);
    // An error is reported as running, so a caller that looks at the status alone never takes an
    // unreachable core for a halted one.
    if (status)
        *status = !error && (dscr & HALTED) ? CORE_HALTED : CORE_RUNNING;
    return error;
}

// Any of the pointers may be null. The CPSR can be read on a halted core alone, so a running one
// gives 0 for both instruction state and mode. The break reason is the method-of-entry field, bits
// 2-5 of DBGDSCR.
int CortexADbg::GetStatusDebugState(int *status, int *breakReason, int *instructionState, int *coreMode)
{
    uint32_t dscr = 0, cpsr = 0;
    if (const int error = readDebug(DBGDSCR, &dscr))
        return error;
    const bool halted = dscr & HALTED;
    if (halted)
        if (const int error = ReadRegister(16, &cpsr))
            return error;
    if (status)
        *status = halted ? CORE_HALTED : CORE_RUNNING;
    if (breakReason)
        *breakReason = int(dscr >> 2 & 0xF);
    if (instructionState)
        *instructionState = cpsr & 0x20 ? 1 : 0;
    if (coreMode)
        *coreMode = int(cpsr & 0x1F);
    return DEV_NO_ERR;
}

// Reaches another mode's register by switching the core into that mode, moving the register and
// switching back. An id that bankedId doesn't know gives DEV_PARAM_ERR before the core is touched.
int CortexADbg::bankedRegister(uint32_t id, uint32_t *value, bool write)
{
    uint32_t mode = 0;
    unsigned n = 0;
    if (!bankedId(id, mode, n))
        return DEV_PARAM_ERR;
    return withScratch([&] {
        uint32_t cpsr = 0;
        int error = execute(MrsR0CPSR);
        if (!error)
            error = readCore(0, &cpsr);
        // This overwrites the whole control byte of the CPSR, interrupt masks included, so the
        // full old value is saved first and restored at the end.
        if (!error)
            error = execute(MsrCPSRcImmediate | mode);
        // An SPSR has no number of its own in the transfer instructions, so it passes through R0.
        if (!error && n == 17 && write) {
            error = writeCore(0, *value);
            if (!error)
                error = execute(MsrSPSRR0);
        } else if (!error && n == 17) {
            error = execute(MrsR0SPSR);
            if (!error)
                error = readCore(0, value);
        } else if (!error) {
            error = write ? writeCore(n, *value) : readCore(n, value);
        }
        // Back to the mode the core halted in, whatever happened in between.
        int restored = writeCore(0, cpsr);
        if (!restored)
            restored = execute(MsrCPSRR0);
        return error ? error : restored;
    });
}

// r0-r14 are read directly; the PC, CPSR and FPSCR are first copied into R0 by an instruction, and
// the remaining ids are left to bankedRegister.
int CortexADbg::ReadRegister(uint32_t id, uint32_t *value)
{
    if (!value)
        return DEV_PARAM_ERR;
    if (id < 15)
        return readCore(id, value);
    if (id == 15)
        return withScratch([&] {
            uint32_t cpsr = 0;
            // Halted at 0x8000 in Thumb state, R0 receives 0x8004, so the CPSR is needed to know
            // how much to take off.
            int error = execute(MovR0PC);
            if (!error)
                error = readCore(0, value);
            if (!error)
                error = execute(MrsR0CPSR);
            if (!error)
                error = readCore(0, &cpsr);
            // The PC reads ahead by the pipeline: 8 in ARM state, 4 in Thumb state.
            *value -= cpsr & 0x20 ? 4 : 8;
            return error;
        });
    if (id == 16)
        return withScratch([&] { return execute(MrsR0CPSR) ? DEV_TARGET_CMD_ERR : readCore(0, value); });
    if (id == ARM_VFP_V3_FPSCR)
        return withScratch([&] { return execute(VmrsR0FPSCR) ? DEV_TARGET_CMD_ERR : readCore(0, value); });
    return bankedRegister(id, value, false);
}

// The width of the argument picks the overload: this one takes the ids of D0-D31 and rejects all
// others.
int CortexADbg::ReadRegister(uint32_t id, uint64_t *value)
{
    if (!value || id < ARM_VFP_V3_D0 || id >= ARM_VFP_V3_D0 + 32)
        return DEV_PARAM_ERR;
    return withScratch([&] {
        uint32_t low = 0, high = 0;
        // One VMOV splits the D register, with the low word in R0 and the high word in R1.
        int error = execute(doubleRegister(VmovR0R1D, id - ARM_VFP_V3_D0));
        if (!error)
            error = readCore(0, &low);
        if (!error)
            error = readCore(1, &high);
        *value = uint64_t(high) << 32 | low;
        return error;
    });
}

int CortexADbg::WriteRegister(uint32_t id, uint64_t value)
{
    if (id < ARM_VFP_V3_D0 || id >= ARM_VFP_V3_D0 + 32)
        return DEV_PARAM_ERR;
    return withScratch([&] {
        int error = writeCore(0, uint32_t(value));
        if (!error)
            error = writeCore(1, uint32_t(value >> 32));
        return error ? error : execute(doubleRegister(VmovDR0R1, id - ARM_VFP_V3_D0));
    });
}

int CortexADbg::WriteRegister(uint32_t id, uint32_t value)
{
    if (id < 15)
        return writeCore(id, value);
    if (id == 15)
        return withScratch([&] { return writeCore(0, value) ? DEV_TARGET_CMD_ERR : execute(MovPCR0); });
    if (id == 16)
        return withScratch([&] {
            if (writeCore(0, value) || execute(MsrCPSRR0))
                return int(DEV_TARGET_CMD_ERR);
            // The barrier makes the new CPSR take effect before the instructions that restore r0
            // and r1.
            return execute(ISB);
        });
    if (id == ARM_VFP_V3_FPSCR)
        return withScratch([&] { return writeCore(0, value) ? DEV_TARGET_CMD_ERR : execute(VmsrFPSCRR0); });
    return bankedRegister(id, &value, true);
}

int CortexADbg::ReadCoproRegister(uint32_t coprocessor, uint32_t opc1, uint32_t crn, uint32_t crm, uint32_t opc2,
                                  uint32_t *value)
{
    return withScratch([&] {
        const int error = execute(coprocessorTransfer(MRC, coprocessor, opc1, crn, crm, opc2));
        return error ? error : readCore(0, value);
    });
}

int CortexADbg::WriteCoproRegister(uint32_t coprocessor, uint32_t opc1, uint32_t crn, uint32_t crm, uint32_t opc2,
                                   uint32_t value)
{
    return withScratch([&] {
        const int error = writeCore(0, value);
        return error ? error : execute(coprocessorTransfer(MCR, coprocessor, opc1, crn, crm, opc2));
    });
}

// Copies memory by running loads or stores on the core, so it sees memory as the program does. The
// length is in bytes and just whole units are moved: 7 bytes in units of 4 transfer one word.
// After an error, the units before it have already been transferred.
int CortexADbg::cpuMemory(uint32_t address, unsigned char *buffer, uint32_t length, int size, bool write)
{
    if (!buffer || (size != DBG_SIZE_8BIT && size != DBG_SIZE_16BIT && size != DBG_SIZE_32BIT))
        return DEV_PARAM_ERR;
    return withScratch([&] {
        if (const int error = writeCore(0, address))
            return error;
        // R0 walks the memory by post-increment; R1 carries each unit.
        for (uint32_t done = 0; done + uint32_t(size) <= length; done += uint32_t(size)) {
            unsigned char *bytes = buffer + done;
            uint32_t unit = 0;
            // Bytes are packed in little-endian order: 0x11, 0x22 become the halfword 0x2211.
            for (int i = 0; write && i < size; ++i)
                unit |= uint32_t(bytes[i]) << (8 * i);
            int error = write ? writeCore(1, unit) : execute(loadPostIncrement(size));
            if (!error)
                error = write ? execute(storePostIncrement(size)) : readCore(1, &unit);
            if (error)
                return error;
            for (int i = 0; !write && i < size; ++i)
                bytes[i] = uint8_t(unit >> (8 * i));
        }
        return int(DEV_NO_ERR);
    });
}

int CortexADbg::ReadCpuMem(uint32_t address, unsigned char *buffer, uint32_t length, int size, bool)
{
    return cpuMemory(address, buffer, length, size, false);
}

int CortexADbg::WriteCpuMem(uint32_t address, const unsigned char *buffer, uint32_t length, int size, bool)
{
    // The cast is sound because cpuMemory stores into the buffer only when reading.
    return cpuMemory(address, const_cast<unsigned char *>(buffer), length, size, true);
}

// Pulses the reset line. With halt, the reset vector is caught so that the core stops before
// running the program. Any failure is returned as DEV_TARGET_RESET_ERR.
int CortexADbg::Reset(int, unsigned, bool, bool halt)
{
    uint32_t vcr = 0, dscr = 0;
    int error = readDebug(DBGVCR, &vcr);
    if (!error && halt)
        error = writeDebug(DBGVCR, vcr | 1);
    TargetHardReset(0);
    TargetHardReset(1);
    if (!error && halt) {
        error = waitForHalt();
        // The catch settings are put back even if the core didn't halt, or later resets would be
        // caught too.
        const int restored = writeDebug(DBGVCR, vcr);
        if (!error)
            error = restored;
        if (!error)
            error = readDebug(DBGDSCR, &dscr);
        if (!error)
            error = writeDebug(DBGDSCR, dscr | ITRen);
    }
    return error ? DEV_TARGET_RESET_ERR : DEV_NO_ERR;
}

int CortexADbg::SetBreakpoint(uint32_t address, int kind, bool thumb)
{
    if (kind == SOFTWARE_BREAKPOINT) {
        address &= thumb ? ~1u : ~3u;
        // Setting it twice must not read the memory again, as the BKPT would then be saved as the
        // original instruction.
        if (replacedInstructions.count(address))
            return DEV_NO_ERR;
        const int size = thumb ? DBG_SIZE_16BIT : DBG_SIZE_32BIT;
        unsigned char original[4] = {};
        if (const int error = ReadCpuMem(address, original, uint32_t(size), size, false))
            return error;
        // The BKPT encodings of the two instruction sets; Thumb uses just the low two bytes.
        const uint32_t bkpt = thumb ? 0xBE00 : 0xE1200070;
        const unsigned char bytes[4] = {uint8_t(bkpt), uint8_t(bkpt >> 8), uint8_t(bkpt >> 16), uint8_t(bkpt >> 24)};
        if (const int error = WriteCpuMem(address, bytes, uint32_t(size), size, false))
            return error;
        // Recorded after the write has succeeded, so that ClearBreakpoint never restores an
        // instruction that wasn't replaced.
        replacedInstructions[address] =
            uint32_t(original[0] | original[1] << 8 | original[2] << 16 | uint32_t(original[3]) << 24);
        replacedThumb[address] = thumb;
        return DEV_NO_ERR;
    }
    if (pairs.count(address))
        return DEV_NO_ERR;
    uint32_t didr = 0;
    if (const int error = readDebug(DBGDIDR, &didr))
        return error;
    const unsigned count = (didr >> 24 & 0xF) + 1;
    std::vector<bool> used(count, false);
    for (const auto &entry : pairs)
        used[entry.second] = true;
    for (unsigned n = 0; n < count; ++n)
        if (!used[n]) {
            // Byte-address select: the halfword of a Thumb instruction, or the whole ARM word.
            const uint32_t select = thumb ? 3u << (address & 2) : 0xFu;
            // The address is in place before the control write enables the pair. Thumb address
            // 0x8002 gives the value 0x8000, select 0xC and control 0x187.
            int error = writeDebug(DBGBVR + n, address & ~3u);
            if (!error)
                error = writeDebug(DBGBCR + n, select << 5 | 7);
            if (!error)
                pairs[address] = n;
            return error;
        }
    return DEV_NO_MORE_HW_BKPT;
}

int CortexADbg::ClearBreakpoint(uint32_t address, int kind)
{
    if (kind == SOFTWARE_BREAKPOINT) {
        auto found = replacedInstructions.find(address & ~1u);
        // The caller doesn't say which instruction set was used, so the halfword address is tried
        // first and then the word: 0x8002 finds an ARM breakpoint set at 0x8000.
        if (found == replacedInstructions.end())
            found = replacedInstructions.find(address & ~3u);
        if (found == replacedInstructions.end())
            return DEV_BAD_BKPT_ADDRESS;
        const uint32_t at = found->first, original = found->second;
        // The size is taken before the entries are erased, since it decides whether two or four
        // bytes are restored.
        const int size = replacedThumb[at] ? DBG_SIZE_16BIT : DBG_SIZE_32BIT;
        replacedInstructions.erase(found);
        replacedThumb.erase(at);
        const unsigned char bytes[4] = {uint8_t(original), uint8_t(original >> 8), uint8_t(original >> 16),
                                        uint8_t(original >> 24)};
        return WriteCpuMem(at, bytes, uint32_t(size), size, false);
    }
    const auto found = pairs.find(address);
    if (found == pairs.end())
        return DEV_BAD_BKPT_ADDRESS;
    const unsigned n = found->second;
    pairs.erase(found);
    // Clearing the control register disables the pair; the address left in its value register then
    // has no effect.
    return writeDebug(DBGBCR + n, 0);
}

