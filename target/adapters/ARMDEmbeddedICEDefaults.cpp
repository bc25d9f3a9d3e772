/*
 * Debugs a halted ARM7 or ARM9 core by feeding it instructions through scan chain 1, reaches the
 * EmbeddedICE registers through chain 2, and XScale cores through JTAG instructions of their own.
 * Core registers move by loads and stores whose data the scans supply or catch. Memory access
 * builds on that: address and data go into registers, one instruction runs at system speed, and
 * the debug status is polled. Those steps overwrite core registers, so saveContext comes first and
 * restoreContext, which also restarts the core, last. Instruction scans need chain 1 and INTEST
 * selected beforehand, as beginMemory does.
 */
#include "ARMDEmbeddedICEDefaults.h"

#include "ARMDContextBank.h"
#include "ARMDPinSteps.h"
#include "SystemServices.h"

#include <algorithm>
#include <vector>

namespace ARMDEmbeddedICEDefaults {
namespace {

using R = ARMDRecord;
using namespace ARMDPins;

enum : unsigned { SCAN_N = 2, RESTART = 4, INTEST = 12, BYPASS = 15 };
enum : unsigned { ICE_STATUS = 1, DCC_CONTROL = 4, DCC_DATA = 5 };
constexpr unsigned dccAttempts = 10;
constexpr uint64_t dbgackTimeoutMs = 10;

bool arm9(const R *r) { return r->configFlags & ARMDConfigARM9; }

// The end of a scan-chain scan: the last bit with the padding, Update-DR and Run-Test/Idle.
void endScan(R *r, int lastBit)
{
    tdi(r, lastBit);
    cycle(r, r->drPost);
    toIdle(r);
}

// bits 31 down to 1 of value with a clock each, then bit 0 with the ending.
void sendMostSignificantFirst(R *r, uint32_t value)
{
    for (int b = 31; b >= 1; --b) {
        tdi(r, (value >> b) & 1);
        clk(r);
    }
    endScan(r, value & 1);
}

// Scan chain 1 in, ARM7 and the ARM9 instruction-only form: the BREAKPT bit, then the word.
void scanInstruction(R *r, uint32_t instruction, int breakpoint)
{
    toShiftDR(r);
    tdi(r, breakpoint != 0);
    clk(r);
    sendMostSignificantFirst(r, instruction);
}

// ARM7's chain has one bus for instructions and data, so a word goes in as an instruction would.
// ARM9's has 67 bits: 32 of data, lowest first, 3 between, then 32 of instruction, highest first.
void writeData(R *r, uint32_t data, uint32_t nop)
{
    if (!arm9(r)) {
        scanInstruction(r, data, 0);
        return;
    }
    toShiftDR(r);
    sendTDI(r, data, 32);
    tdi(r, 0);
    cycle(r, 3);
    sendMostSignificantFirst(r, nop);
}

uint32_t readData(R *r, uint32_t nop)
{
    toShiftDR(r);
    cycle(r, r->drPre);
    uint32_t value = 0;
    if (arm9(r)) {
        // The data field comes out least significant first while the NOP goes in.
        tdi(r, 0);
        clk(r);
        value = uint32_t(sample(r));
        for (int b = 31; b >= 1; --b) {
            tdi(r, (nop >> b) & 1);
            clk(r);
            value |= uint32_t(sample(r)) << (32 - b);
        }
        endScan(r, nop & 1);
        return value;
    }
    tdi(r, 0);
    clk(r);
    for (int b = 31; b >= 1; --b) {
        clk(r);
        value |= uint32_t(sample(r)) << b;
    }
    tms(r, 1);
    clk(r);
    value |= uint32_t(sample(r));
    clk(r);
    tms(r, 0);
    clk(r);
    return value;
}

constexpr auto writeDataARM = ARMDStateDataScans::writeDataARM<writeData>;
constexpr auto writeDataThumb = ARMDStateDataScans::writeDataThumb<writeData>;
constexpr auto readDataARM = ARMDStateDataScans::readDataARM<readData>;
constexpr auto readDataThumb = ARMDStateDataScans::readDataThumb<readData>;

void scanChain1Data(R *r, uint32_t data, uint32_t instruction)
{
    toShiftDR(r);
    sendTDI(r, data, 32);
    tdi(r, 0);
    cycle(r, 3);
    sendTDI(r, instruction, 31);
    endScan(r, instruction >> 31);
}

void scanChain1Word(R *r, uint32_t value)
{
    toShiftDR(r);
    // The shifts come to 35 for any drPost up to 3: drPost 1 gives 2 leading zeros, 32 bits and 1
    // trailing zero. That carries the word scanned before from the 32-bit instruction field across
    // the 3 bits into the data field.
    if (r->drPost <= 2) {
        tdi(r, 0);
        cycle(r, 3 - r->drPost);
    }
    sendTDI(r, value, 31);
    tdi(r, value >> 31);
    if (r->drPost) {
        clk(r);
        tdi(r, 0);
        cycle(r, r->drPost - 1);
    }
    toIdle(r);
}

void executeSystemSpeed(R *r, uint32_t instruction, int thumb)
{
    const uint32_t nop = thumb ? thumbNops : armNop;
    if (arm9(r)) {
        // ARM9 takes the instruction first and then a NOP with the BREAKPT bit; ARM7 wants the
        // marked NOP in front. The mark makes the core leave debug speed for the instruction.
        r->ARMD_scanInstruction(r, instruction, 0);
        r->ARMD_scanInstruction(r, nop, 1);
        // On these cores the flag is a request from restoreContext for BYPASS ahead of RESTART,
        // and it is used up here.
        if (r->portState & ARMDPortAPSelected) {
            r->portState &= ~ARMDPortAPSelected;
            r->ARMD_setIR(r, BYPASS);
        }
    } else {
        r->ARMD_scanInstruction(r, nop, 1);
        r->ARMD_scanInstruction(r, instruction, 0);
    }
    r->ARMD_setIR(r, RESTART);
    tms(r, 0);
    clk(r);
}

// --- Scan chain 2 ----------------------------------------------------------------------------

void selectChain(R *r, unsigned chain)
{
    r->ARMD_selectScanChain(r, chain);
    r->ARMD_setIR(r, INTEST);
    // TMS stays high because the addressed scans start with a clock into Select-DR without setting
    // it, and each also ends with TMS high for the next.
    tms(r, 1);
}

void writeAddressed(R *r, unsigned addr, unsigned addrBits, uint32_t value)
{
    clk(r);
    tms(r, 0);
    clk(r);
    clk(r);
    sendTDI(r, value, 32);
    sendTDI(r, addr, addrBits);
    tdi(r, 1);
    cycle(r, r->drPost);
    toUpdate(r);
}

// The short scan that selects a register for reading, ending in Select-DR.
void selectForRead(R *r, unsigned addr, unsigned addrBits)
{
    clk(r);
    tms(r, 0);
    clk(r);
    clk(r);
    sendTDI(r, addr, addrBits);
    tdi(r, 0);
    cycle(r, r->drPost);
    tms(r, 1);
    clk(r);
    clk(r);
    clk(r);
}

uint32_t readAddressed(R *r, unsigned addr, unsigned addrBits)
{
    selectForRead(r, addr, addrBits);
    tms(r, 0);
    clk(r);
    clk(r);
    cycle(r, r->drPre);
    uint32_t value = 0;
    for (unsigned i = 0; i < 32; ++i) {
        clk(r);
        value |= uint32_t(sample(r)) << i;
    }
    tdi(r, 0);
    cycle(r, addrBits);
    cycle(r, r->drPost);
    tms(r, 1);
    clk(r);
    clk(r);
    return value;
}

void writeScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, const uint32_t *values, unsigned n)
{
    selectChain(r, chain);
    for (unsigned i = 0; i < n; ++i)
        writeAddressed(r, addr, addrBits, values[i]);
}

void readScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, uint32_t *values, unsigned n)
{
    selectChain(r, chain);
    for (unsigned i = 0; i < n; ++i)
        values[i] = readAddressed(r, addr, addrBits);
}

void writeICERegister(R *r, unsigned reg, uint32_t value) { r->ARMD_writeScanChain(r, reg, 5, 2, &value, 1); }

uint32_t readICERegister(R *r, unsigned reg)
{
    uint32_t value = 0;
    r->ARMD_readScanChain(r, reg, 5, 2, &value, 1);
    return value;
}

// --- Debug comms channel ---------------------------------------------------------------------

unsigned writeDCC(R *r, unsigned count, const uint32_t *values)
{
    selectChain(r, 2);
    for (unsigned i = 0; i < count; ++i) {
        bool written = false;
        for (unsigned attempt = 0; attempt < dccAttempts && !written; ++attempt) {
            selectForRead(r, DCC_CONTROL, 5);
            tms(r, 0);
            clk(r);
            clk(r);
            cycle(r, r->drPre);
            // The first bit out is R; while it is clear the same scan writes the word.
            tdi(r, values[i] & 1);
            clk(r);
            written = !sample(r);
            if (written) {
                sendTDI(r, values[i] >> 1, 31);
                sendTDI(r, DCC_DATA, 5);
                tdi(r, 1);
            } else {
                // A busy channel gets zeros to the end of the scan, so the write bit is 0 and the
                // word is not sent.
                tdi(r, 0);
                cycle(r, 31 + 5);
            }
            cycle(r, r->drPost);
            tms(r, 1);
            clk(r);
            clk(r);
        }
        if (!written)
            return i;
    }
    return count;
}

unsigned writeDCCNoWait(R *r, unsigned count, const uint32_t *values)
{
    r->ARMD_writeScanChain(r, DCC_DATA, 5, 2, values, count);
    return count;
}

unsigned readDCC(R *r, unsigned count, uint32_t *values)
{
    for (unsigned i = 0; i < count; ++i) {
        unsigned attempt = 0;
        while (attempt < dccAttempts && !(r->ARMD_readICERegister(r, DCC_CONTROL) & 2))
            ++attempt;
        if (attempt == dccAttempts)
            return i;
        values[i] = r->ARMD_readICERegister(r, DCC_DATA);
    }
    return count;
}

unsigned getDCCStatus(R *r) { return r->ARMD_readICERegister(r, DCC_CONTROL) & 2; }

// --- Core registers --------------------------------------------------------------------------

void scan(R *r, uint32_t instruction) { r->ARMD_scanInstruction(r, instruction, 0); }
void idle(R *r) { r->ARMD_idleClock(r); }

void writeCoreRegister(R *r, unsigned reg, uint32_t value)
{
    // LDR reg, [PC]: for r1 the word is 0xE59F1000. The data do not come from memory; the scan
    // after the idle clock puts value on the bus in the cycle the load reads it.
    scan(r, 0xE59F0000 + (reg << 12));
    scan(r, armNop);
    idle(r);
    r->ARMD_writeDataARM(r, value);
    idle(r);
    scan(r, armNop);
}

uint32_t readCoreRegister(R *r, unsigned reg)
{
    scan(r, 0xE58F0000 + (reg << 12));
    scan(r, armNop);
    idle(r);
    const uint32_t value = r->ARMD_readDataARM(r);
    scan(r, armNop);
    return value;
}

void readCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, uint32_t *values)
{
    // STMDA of the mask's registers, lowest number first, so values follows that order; count has
    // to equal the number of bits set in mask.
    scan(r, 0xE8000000 + (base << 16) + mask);
    scan(r, armNop);
    idle(r);
    for (unsigned i = 0; i < count; ++i)
        values[i] = r->ARMD_readDataARM(r);
    scan(r, armNop);
}

void writeCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, const uint32_t *values)
{
    scan(r, 0xE8900000 + (base << 16) + mask);
    scan(r, 0xEAFFFFFF);
    idle(r);
    if (!count)
        return;
    const bool wide = arm9(r) && !(r->configFlags & ARMDConfigARM9RestartNops);
    // A word enters through the instruction field and the next scan shifts it 35 places into the
    // data field, so it is used one scan after it goes in; only the first scan fills both fields.
    // With drPost above 3 the shift would be longer and misplace the word.
    if (wide && count > 1 && r->drPost <= 3) {
        r->ARMD_scanChain1Data(r, values[0], values[1]);
        for (unsigned i = 2; i < count; ++i) {
            // Three equal words in a row leave both fields as they should be, so a clock without a
            // scan is enough.
            if (values[i] == values[i - 1] && values[i] == values[i - 2])
                idle(r);
            else
                r->ARMD_scanChain1Word(r, values[i]);
        }
        // The last word is still in the instruction field; one more scan brings it into the data
        // field.
        r->ARMD_scanChain1Word(r, 0x785);
        return;
    }
    r->ARMD_writeDataARM(r, values[0]);
    for (unsigned i = 1; i < count; ++i) {
        if (values[i] == values[i - 1])
            idle(r);
        else
            r->ARMD_writeDataARM(r, values[i]);
    }
    scan(r, armNop);
    idle(r);
}

// --- Memory ----------------------------------------------------------------------------------

void beginMemory(R *r)
{
    r->ARMD_selectScanChain(r, 1);
    r->ARMD_setIR(r, INTEST);
}

// r0 carries the address and r1 the value, so the core's own r0 and r1 are lost. The address is
// written again for each element, because the store does not advance it; count is in elements, not
// bytes.
template <typename T>
void writeElements(R *r, uint32_t addr, unsigned count, const T *data, uint32_t store)
{
    beginMemory(r);
    for (unsigned i = 0; i < count; ++i) {
        r->ARMD_writeCoreRegister(r, 0, addr + i * sizeof(T));
        r->ARMD_writeCoreRegister(r, 1, data[i]);
        ARMD_systemSpeedAccess(r, store);
    }
}

// The load instructions put their result in r0, over the address, so r0 is both the input and the
// output and is loaded anew on each turn.
template <typename T>
void readElements(R *r, uint32_t addr, unsigned count, T *data, uint32_t load)
{
    beginMemory(r);
    for (unsigned i = 0; i < count; ++i) {
        r->ARMD_writeCoreRegister(r, 0, addr + i * sizeof(T));
        ARMD_systemSpeedAccess(r, load);
        data[i] = T(r->ARMD_readCoreRegister(r, 0));
    }
}

void writeBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { writeElements(r, a, n, d, 0xE5C01000); }
void writeHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { writeElements(r, a, n, d, 0xE1C010B0); }
void writeWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { writeElements(r, a, n, d, 0xE5801000); }

uint32_t wordAt(const uint8_t *p, bool bigEndian)
{
    return bigEndian ? uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                     : uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

void putWord(uint8_t *p, uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// r0 holds the running address and r15 is the PC, which leaves r1 to r14.
constexpr unsigned blockRegisters = 14;
unsigned blockMask(unsigned n) { return (1u << (n + 1)) - 2; }  // r1 to rn

void writeBlock(R *r, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian)
{
    beginMemory(r);
    r->ARMD_writeCoreRegister(r, 0, addr);
    // Whole words only: a remainder of 1 to 3 bytes is left out. 64 bytes go as 14 words and then
    // 2, and STMIA r0! moves the address on, so r0 is set only once.
    for (unsigned words = bytes / 4; words;) {
        const unsigned n = std::min(words, blockRegisters);
        uint32_t values[blockRegisters];
        for (unsigned i = 0; i < n; ++i)
            values[i] = wordAt(data + 4 * i, bigEndian);
        r->ARMD_writeCoreRegisters(r, 0, blockMask(n), n, values);
        ARMD_systemSpeedAccess(r, 0xE8A00000 + blockMask(n));
        data += 4 * n;
        words -= n;
    }
}

int verifyBlock(R *r, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian)
{
    constexpr unsigned piece = 16384;
    std::vector<uint8_t> buffer(std::min(bytes, piece));
    for (unsigned done = 0; done < bytes;) {
        const unsigned n = std::min(bytes - done, piece);
        r->ARMD_readBlock(r, addr + done, n, buffer.data(), bigEndian);
        if (!std::equal(buffer.begin(), buffer.begin() + n, data + done))
            return 0;
        done += n;
    }
    return 1;
}

// --- Register context ------------------------------------------------------------------------

void threeIdle(R *r)
{
    idle(r);
    idle(r);
    idle(r);
}

// The status register through r0: MRS, NOP, idle clocks, then r0.
uint32_t readStatus(R *r, uint32_t mrs)
{
    scan(r, mrs);
    scan(r, armNop);
    idle(r);
    return r->ARMD_readCoreRegister(r, 0);
}

void enterMode(R *r, uint32_t cpsr, uint32_t msr)
{
    r->ARMD_writeCoreRegister(r, 0, cpsr);
    scan(r, msr);
    scan(r, armNop);
    threeIdle(r);
}

void restoreContext(R *r, ARMDCoreContext *context, int mode);

} // namespace

// mode 0 detects the state and saves every bank; 2 takes a core with a Thumb state to be in it; a
// value other than 0 stops after r0 to r7, PC and CPSR. The core is left in ARM state, with its r0
// used for carrying status words.
int saveContext(R *r, ARMDCoreContext *context, int mode)
{
    uint32_t *w = context->words;
    // A core without a Thumb state is read in ARM state whatever the caller says.
    bool thumb = false;
    // This check has to precede beginMemory, because reading the debug status moves to scan chain
    // 2. Bit 4 of the status is the Thumb bit.
    if (r->configFlags & ARMDConfigThumb)
        thumb = mode == 2 || (mode == 0 && (r->ARMD_readICERegister(r, ICE_STATUS) & 0x10));
    beginMemory(r);
    uint32_t cpsr;
    if (thumb) {
        scan(r, 0x60006000);
        scan(r, thumbNops);
        idle(r);
        w[0] = r->ARMD_readDataThumb(r);
        for (uint32_t instruction : {0x46784678u, thumbNops, 0x60006000u, thumbNops})
            scan(r, instruction);
        idle(r);
        const uint32_t v = r->ARMD_readDataThumb(r);
        // BX PC has to stand at a word-aligned address; bit 1 of the PC tells whether one more NOP
        // is needed for that.
        if (!(v & 2))
            scan(r, thumbNops);
        // The PC has run ahead by the instructions scanned in: on ARM7 a value of 0x8010 means a
        // stop at 0x8000, on ARM9 0x8012 does.
        w[ARMDCoreContext::PC] = v - (arm9(r) ? 18 : 16);
        scan(r, 0x47784778);
        scan(r, armNop);
        idle(r);
        r->ARMD_readCoreRegisters(r, 14, 0xFE, 7, w + 1);
        cpsr = readStatus(r, 0xE10F0000);
        // The core is in ARM state by now, so the Thumb bit is added to the saved word; cpsr stays
        // without it for the visits below.
        w[ARMDCoreContext::CPSR] = cpsr | 0x20;
    } else {
        uint32_t nine[9];
        r->ARMD_readCoreRegisters(r, 14, 0x80FF, 9, nine);
        std::copy(nine, nine + 8, w);
        w[ARMDCoreContext::PC] = nine[8] - 24;
        cpsr = readStatus(r, 0xE10F0000);
        w[ARMDCoreContext::CPSR] = cpsr;
    }
    if (mode != 0)
        return 1;
    const int current = ARMDContextBank::modeIndex(cpsr);
    if (current < 0)
        return 0;
    // Stopped in Supervisor mode, the visits are FIQ, IRQ, Abort, Undefined, User and Supervisor.
    // Ending there puts the stopped mode back without a separate step. The shared r8 to r12 come
    // from the User visit; FIQ has its own.
    for (int k = 1; k <= ARMDContextBank::modeCount; ++k) {
        enterMode(r, ARMDContextBank::visitStatus(cpsr, current, k), 0xE121F000);
        const ARMDContextBank b = ARMDContextBank::of(ARMDContextBank::modeAfter(current, k));
        r->ARMD_readCoreRegisters(r, 0, b.mask, b.count, w + b.first);
        if (b.spsr)
            w[b.spsr] = readStatus(r, 0xE14F0000);
    }
    return 1;
}

namespace {

void restoreContext(R *r, ARMDCoreContext *context, int mode)
{
    uint32_t *w = context->words;
    const bool thumb = w[ARMDCoreContext::CPSR] & 0x20;
    // The Thumb bit is taken out of the caller's context too, since the core has to stay in ARM
    // state until the BX below.
    w[ARMDCoreContext::CPSR] &= ~0x20u;
    const uint32_t cpsr = w[ARMDCoreContext::CPSR];
    beginMemory(r);
    const int current = ARMDContextBank::modeIndex(cpsr);
    // A mode other than 0 makes only the last visit, to the stopped mode itself; an unknown mode
    // in the CPSR skips the banks entirely.
    const int first = mode == 0 && current >= 0 ? 1 : ARMDContextBank::modeCount;
    for (int k = first; current >= 0 && k <= ARMDContextBank::modeCount; ++k) {
        enterMode(r, ARMDContextBank::visitStatus(cpsr, current, k), 0xE12FF000);
        const ARMDContextBank b = ARMDContextBank::of(ARMDContextBank::modeAfter(current, k));
        r->ARMD_writeCoreRegisters(r, 0, b.mask, b.count, w + b.first);
        if (b.spsr) {
            r->ARMD_writeCoreRegister(r, 0, w[b.spsr]);
            scan(r, 0xE16FF000);
        }
    }
    // r0 to r7 come after the banks because enterMode and the SPSR writes go through r0.
    r->ARMD_writeCoreRegisters(r, 0, 0xFF, 8, w);
    const uint32_t pc = w[ARMDCoreContext::PC];
    if (thumb) {
        // Bit 0 makes BX enter Thumb state. The target lies back by the halfwords the PC passes
        // before the restart: on ARM7, 0x8000 becomes 0x7FF3.
        r->ARMD_writeCoreRegister(r, 0, (pc - (arm9(r) ? 16 : 14)) | 1);
        scan(r, 0xE12FFF10);
        scan(r, thumbNops);
        idle(r);
        scan(r, 0x48004800);
        scan(r, thumbNops);
        idle(r);
        r->ARMD_writeDataThumb(r, w[0]);
        idle(r);
        scan(r, thumbNops);
        r->ARMD_executeSystemSpeed(r, 0xE000E000, 1);
        return;
    }
    // Fetching starts again at pc, and the closing branch has to undo the words since. On ARM7 two
    // NOPs put the branch at pc + 8, where the PC reads pc + 16, and four words back is pc; on
    // ARM9 one NOP puts it at pc + 4, where the PC reads pc + 12, and three words back is pc.
    r->ARMD_writeCoreRegister(r, 15, pc);
    if (!arm9(r)) {
        r->ARMD_executeSystemSpeed(r, 0xEAFFFFFC, 0);
    } else if (!(r->configFlags & ARMDConfigARM9RestartNops)) {
        r->ARMD_executeSystemSpeed(r, 0xEAFFFFFD, 0);
    } else {
        scan(r, armNop);
        scan(r, armNop);
        scan(r, armNop);
        r->portState |= ARMDPortAPSelected;
        // The branch is fetched four words past the PC (the NOP after the PC load and the three
        // here): back six words lands on the PC itself, as a Feroceon's own debuggers restart it.
        r->ARMD_executeSystemSpeed(r, 0xEAFFFFFA, 0);
    }
}

int restoreContextSlot(R *r, ARMDCoreContext *context, int mode)
{
    restoreContext(r, context, mode);
    return 1;
}

// --- XScale ----------------------------------------------------------------------------------

enum : unsigned { SELDCSR = 9, LDIC = 7, DBGTX = 16, DBGRX = 2 };

void xscaleWriteDCSR(R *r, int holdReset, int externalBreak, uint32_t dcsr)
{
    r->ARMD_setIRLong(r, SELDCSR);
    toShiftDR(r);
    tdi(r, 0);
    clk(r);
    tdi(r, holdReset != 0);
    clk(r);
    tdi(r, externalBreak != 0);
    clk(r);
    sendTDI(r, dcsr, 32);
    endScan(r, 0);
}

// A scan of count bits of value, least significant first, ending in Update-DR.
void updateScan(R *r, uint64_t value, unsigned count)
{
    toShiftDR(r);
    for (unsigned i = 0; i + 1 < count; ++i) {
        tdi(r, (value >> i) & 1);
        clk(r);
    }
    tdi(r, (value >> (count - 1)) & 1);
    cycle(r, r->drPost);
    toUpdate(r);
}

void cacheLines(R *r, uint32_t addr, unsigned count, uint64_t command, const uint32_t *lines)
{
    r->ARMD_setIRLong(r, LDIC);
    for (unsigned line = 0; line < count; ++line) {
        // Address 0x20 with command 3 gives 0x43. The line number is widened before the shift
        // because its top bit lands on bit 32.
        updateScan(r, command | uint64_t((addr + 32 * line) >> 5) << 6, 33);
        for (unsigned w = 0; lines && w < 8; ++w) {
            const uint32_t word = lines[8 * line + w];
            updateScan(r, word | uint64_t(__builtin_parity(word)) << 32, 33);
        }
    }
}

void xscaleLoadICache(R *r, uint32_t addr, const uint32_t *lines, unsigned count) { cacheLines(r, addr, count, 0x3, lines); }
void xscaleInvalidateICacheLines(R *r, uint32_t addr, unsigned count) { cacheLines(r, addr, count, 0, nullptr); }

unsigned xscaleReadTX(R *r, unsigned count, uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGTX);
    for (unsigned i = 0; i < count; ++i) {
        toShiftDR(r);
        cycle(r, r->drPre);
        clk(r);
        // The first bit out is the valid flag. When it is 0 the rest of the scan is clocked away
        // and the count so far is returned, without a retry, so waiting is up to the caller.
        if (!sample(r)) {
            cycle(r, 32);
            toIdle(r);
            return i;
        }
        cycle(r, 2);
        uint32_t word = 0;
        for (unsigned b = 0; b < 32; ++b) {
            clk(r);
            word |= uint32_t(sample(r)) << b;
        }
        toIdle(r);
        values[i] = word;
    }
    return count;
}

// The word of a DBGRX scan and its valid bit, then Update-DR.
void sendRXWord(R *r, uint32_t value)
{
    sendTDI(r, value, 32);
    tdi(r, 1);
    cycle(r, r->drPost);
    toUpdate(r);
}

unsigned xscaleWriteRX(R *r, unsigned count, const uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGRX);
    for (unsigned i = 0; i < count; ++i) {
        toShiftDR(r);
        cycle(r, r->drPre);
        tdi(r, 0);
        clk(r);
        // A 1 means the core has not taken the word before. TDI stays 0 to the end, so the valid
        // bit is 0 and nothing is handed over.
        if (sample(r)) {
            cycle(r, 34);
            toUpdate(r);
            tms(r, 0);
            clk(r);
            return i;
        }
        clk(r);
        sendRXWord(r, values[i]);
    }
    tms(r, 0);
    clk(r);
    return count;
}

void xscaleWriteRXStream(R *r, unsigned count, const uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGRX);
    for (unsigned i = 0; i < count; ++i) {
        toShiftDR(r);
        tdi(r, 0);
        clk(r);
        // This bit is 1 on every word but the last: three words send 1, 1, 0. Nothing coming out
        // is sampled, so the core has to keep up.
        tdi(r, i + 1 < count);
        clk(r);
        sendRXWord(r, values[i]);
    }
    tms(r, 0);
    clk(r);
}

} // namespace

void readBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { readElements(r, a, n, d, 0xE5D00000); }
void readHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { readElements(r, a, n, d, 0xE1D000B0); }
void readWords(R *r, uint32_t a, unsigned n, uint32_t *d) { readElements(r, a, n, d, 0xE5900000); }

void readBlock(R *r, uint32_t addr, unsigned bytes, uint8_t *data, int bigEndian)
{
    beginMemory(r);
    r->ARMD_writeCoreRegister(r, 0, addr);
    for (unsigned words = bytes / 4; words;) {
        const unsigned n = std::min(words, blockRegisters);
        ARMD_systemSpeedAccess(r, 0xE8B00000 + blockMask(n));
        uint32_t values[blockRegisters];
        r->ARMD_readCoreRegisters(r, 0, blockMask(n), n, values);
        for (unsigned i = 0; i < n; ++i)
            putWord(data + 4 * i, values[i], bigEndian);
        data += 4 * n;
        words -= n;
    }
}

void install(R *r)
{
    // ARMD_selectScanChain, ARMD_setIR, ARMD_setIRLong and ARMD_idleClock are used above but not
    // set here; they have to be in place before a core or memory access.
    r->ARMD_scanInstruction = scanInstruction;
    r->ARMD_executeSystemSpeed = executeSystemSpeed;
    r->ARMD_writeICERegister = writeICERegister;
    r->ARMD_readICERegister = readICERegister;
    r->ARMD_readDataARM = readDataARM;
    r->ARMD_writeDataARM = writeDataARM;
    r->ARMD_writeCoreRegister = writeCoreRegister;
    r->ARMD_readCoreRegister = readCoreRegister;
    r->ARMD_writeCoreRegisters = writeCoreRegisters;
    r->ARMD_readCoreRegisters = readCoreRegisters;
    r->ARMD_writeBytes = writeBytes;
    r->ARMD_readBytes = readBytes;
    r->ARMD_writeHalfWords = writeHalfWords;
    r->ARMD_readHalfWords = readHalfWords;
    r->ARMD_writeWords = writeWords;
    r->ARMD_readWords = readWords;
    r->ARMD_writeBlock = writeBlock;
    r->ARMD_readBlock = readBlock;
    r->ARMD_verifyBlock = verifyBlock;
    r->ARMD_writeDCC = writeDCC;
    r->ARMD_writeDCCNoWait = writeDCCNoWait;
    r->ARMD_readDCC = readDCC;
    r->ARMD_xscaleReadTX = xscaleReadTX;
    r->ARMD_xscaleWriteRX = xscaleWriteRX;
    r->ARMD_xscaleWriteRXStream = xscaleWriteRXStream;
    r->ARMD_xscaleWriteDCSR = xscaleWriteDCSR;
    r->ARMD_xscaleLoadICache = xscaleLoadICache;
    r->ARMD_readDataThumb = readDataThumb;
    r->ARMD_writeDataThumb = writeDataThumb;
    r->ARMD_writeScanChain = writeScanChain;
    r->ARMD_readScanChain = readScanChain;
    r->ARMD_saveContext = saveContext;
    r->ARMD_getDCCStatus = getDCCStatus;
    r->ARMD_xscaleInvalidateICacheLines = xscaleInvalidateICacheLines;
    r->ARMD_scanChain1Data = scanChain1Data;
    r->ARMD_scanChain1Word = scanChain1Word;
    r->ARMD_restoreContext = restoreContextSlot;
}

} // namespace ARMDEmbeddedICEDefaults

int ARMD_systemSpeedAccess(ARMDRecord *r, uint32_t instruction)
{
    const uint64_t start = QTx::currentTimeMilliseconds();
    r->ARMD_executeSystemSpeed(r, instruction, 0);
    int result = 1;
    if (!(r->configFlags & ARMDConfigFastMemory)) {
        // Bit 0 says the core is back in debug state and bit 3 that the memory access is complete;
        // both are needed. The limit of 10 ms runs from before the restart, and
        // ARMDConfigFastMemory skips the wait and reports 1.
        while ((r->ARMD_readICERegister(r, 1) & 9) != 9) {
            if (uint32_t(QTx::currentTimeMilliseconds() - start) > 10) {
                result = 0;
                break;
            }
        }
    }
    // The instruction register holds RESTART, or the poll has moved to chain 2, so chain 1 and
    // INTEST are selected again, after a timeout as well, for the caller's next instruction scan.
    r->ARMD_selectScanChain(r, 1);
    r->ARMD_setIR(r, 12);
    return result;
}
