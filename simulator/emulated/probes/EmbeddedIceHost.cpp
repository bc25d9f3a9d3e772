/*
 * Runs a stopped ARM7 or ARM9 core by scanning instructions and data into its pipeline through two
 * callbacks, one for shifting bits and one for an idle clock. Core registers move by loads and
 * stores whose data words are scanned in or out on chain 1. Memory accesses prepare registers that
 * way, run one instruction at system speed, and poll the debug status on chain 2 before returning
 * to chain 1. saveContext() and restoreContext() visit the processor modes in the same order, with
 * r0 as scratch, so the order of their steps decides which values survive.
 */
#include "EmbeddedIceHost.h"

#include "ARMDContextBank.h"

#include <algorithm>

namespace {

enum : uint32_t { SCAN_N = 2, RESTART = 4, INTEST = 12, BYPASS = 15 };
constexpr unsigned instructionBits = 4;
// The Thumb word holds the same halfword NOP twice, so it serves whichever half the core fetches.
constexpr uint32_t armNop = 0xE1A00000, thumbNops = 0x46C046C0;
// The status bits of a finished system-speed access: DBGACK and the memory access done.
constexpr uint32_t accessDone = 9;
constexpr unsigned statusPolls = 100, channelPolls = 10;
// r1 to r14: r0 holds the address and r15 is the PC, so neither can carry block data.
constexpr size_t blockRegisters = 14;

// Three words give (1 << 4) - 2 = 0xE, which is r1, r2 and r3.
unsigned blockMask(size_t n) { return (1u << (n + 1)) - 2; }  // r1 to rn

constexpr unsigned contextWords = 37, PC = 15, CPSR = 16;

std::vector<bool> bitsOf(uint64_t value, unsigned count)
{
    std::vector<bool> bits(count);
    for (unsigned i = 0; i < count; ++i)
        bits[i] = (value >> i) & 1;
    return bits;
}

// Scan chain 1 takes BREAKPT first, then the word from bit 31 down.
std::vector<bool> chain1(uint32_t word, bool breakpoint)
{
    std::vector<bool> bits{breakpoint};
    for (int b = 31; b >= 0; --b)
        bits.push_back((word >> b) & 1);
    return bits;
}

} // namespace

EmbeddedIceHost::EmbeddedIceHost(Scan scan, Idle idle) : scan(std::move(scan)), idle(std::move(idle)) {}

void EmbeddedIceHost::configure(uint32_t configFlags)
{
    arm9 = configFlags & ARM9;
    restartNops = configFlags & ARM9RestartNops;
}

void EmbeddedIceHost::setInstruction(uint32_t instruction) { scan(bitsOf(instruction, instructionBits), true); }

// Ends in INTEST, so the data scans that follow go to the chosen chain until another instruction
// is loaded.
void EmbeddedIceHost::selectChain(unsigned chain)
{
    setInstruction(SCAN_N);
    scan(bitsOf(chain, arm9 ? 5 : 4), false);
    setInstruction(INTEST);
}

void EmbeddedIceHost::scanInstruction(uint32_t instruction, bool breakpoint) { scan(chain1(instruction, breakpoint), false); }

void EmbeddedIceHost::writeData(uint32_t value, bool thumb)
{
    // On ARM7 data and instructions share one field, so a data word is scanned like an instruction
    // with BREAKPT clear.
    if (!arm9) {
        scanInstruction(value, false);
        return;
    }
    // Data least significant bit first, the control bits clear, then the NOP for the fetch.
    std::vector<bool> bits = bitsOf(value, 32);
    bits.resize(35, false);
    const std::vector<bool> nop = chain1(thumb ? thumbNops : armNop, false);
    // The NOP's leading BREAKPT bit is skipped because the three control bits are already there:
    // 32 + 3 + 32 = 67 bits.
    bits.insert(bits.end(), nop.begin() + 1, nop.end());
    scan(bits, false);
}

uint32_t EmbeddedIceHost::readData()
{
    if (arm9) {
        // 33 bits load the NOP while the data field comes out first, least significant bit first.
        const std::vector<bool> out = scan(chain1(armNop, false), false);
        uint32_t value = 0;
        for (unsigned k = 0; k < 32; ++k)
            value |= uint32_t(out[k]) << k;
        return value;
    }
    const std::vector<bool> out = scan(chain1(0, false), false);
    uint32_t value = 0;
    // Bit 0 of the answer sits in the BREAKPT position, so the word begins at k = 1 with bit 31
    // and ends at k = 32 with bit 0.
    for (unsigned k = 1; k <= 32; ++k)
        value |= uint32_t(out[k]) << (32 - k);
    return value;
}

// The set breakpoint bit marks the switch to system speed. ARM7 wants it on the NOP before the
// instruction, ARM9 on the NOP after it. RESTART then takes effect in the idle clock, and the core
// runs on its own.
void EmbeddedIceHost::executeSystemSpeed(uint32_t instruction, bool thumb)
{
    const uint32_t nop = thumb ? thumbNops : armNop;
    if (arm9) {
        // The ARM9 runs the instruction before the marked one.
        scanInstruction(instruction, false);
        scanInstruction(nop, true);
        // Used once: restoreContext() sets the flag and it is cleared here, so later memory
        // accesses restart without the detour through BYPASS.
        if (bypassAtRestart) {
            bypassAtRestart = false;
            setInstruction(BYPASS);
        }
    } else {
        scanInstruction(nop, true);
        scanInstruction(instruction, false);
    }
    setInstruction(RESTART);
    idle();
}

// The value goes first, then the address, then a set bit for write; five address bits make a
// 38-bit scan. The chain stays selected, so chain 1 has to be selected again before core-register
// steps.
void EmbeddedIceHost::writeRegister(unsigned chain, uint32_t address, unsigned addressBits, uint32_t value)
{
    selectChain(chain);
    std::vector<bool> bits = bitsOf(value, 32);
    const std::vector<bool> addressed = bitsOf(address, addressBits);
    bits.insert(bits.end(), addressed.begin(), addressed.end());
    bits.push_back(true);
    scan(bits, false);
}

uint32_t EmbeddedIceHost::readRegister(unsigned chain, uint32_t address, unsigned addressBits)
{
    selectChain(chain);
    // The first scan names the register, the second captures it.
    std::vector<bool> bits(32, false);
    const std::vector<bool> addressed = bitsOf(address, addressBits);
    bits.insert(bits.end(), addressed.begin(), addressed.end());
    bits.push_back(false);
    scan(bits, false);
    const std::vector<bool> out = scan(bits, false);
    uint32_t value = 0;
    for (unsigned i = 0; i < 32; ++i)
        value |= uint32_t(out[i]) << i;
    return value;
}

// The word comes from the scan chain rather than memory, so the PC-relative address has no effect.
// The NOP and the idle clock move the load to the stage where it takes its data; without them the
// core would miss the value. For r1 the instruction is 0xE59F1000.
void EmbeddedIceHost::writeCoreRegister(unsigned reg, uint32_t value)
{
    scanInstruction(0xE59F0000 + (reg << 12), false);  // LDR rn, [pc]
    scanInstruction(armNop, false);
    idle();
    writeData(value, false);
    idle();
    scanInstruction(armNop, false);
}

// Mirrors writeCoreRegister(): the store puts the register on the data bus, where the scan
// captures it before any memory is involved.
uint32_t EmbeddedIceHost::readCoreRegister(unsigned reg)
{
    scanInstruction(0xE58F0000 + (reg << 12), false);  // STR rn, [pc]
    scanInstruction(armNop, false);
    idle();
    const uint32_t value = readData();
    scanInstruction(armNop, false);
    return value;
}

// values must hold one word for each bit in mask, lowest register first, as the load takes them in
// that order. There is no write-back, so a base outside the mask keeps its value.
void EmbeddedIceHost::writeCoreRegisters(unsigned base, unsigned mask, const std::vector<uint32_t> &values)
{
    scanInstruction(0xE8900000 + (base << 16) + mask, false);  // LDMIA base, {mask}
    scanInstruction(0xEAFFFFFF, false);
    idle();
    for (uint32_t value : values)
        writeData(value, false);
    scanInstruction(armNop, false);
    idle();
}

// count has to equal the number of bits set in mask, since one word is scanned out for each
// register stored.
std::vector<uint32_t> EmbeddedIceHost::readCoreRegisters(unsigned base, unsigned mask, unsigned count)
{
    scanInstruction(0xE8800000 + (base << 16) + mask, false);  // STMIA base, {mask}
    scanInstruction(armNop, false);
    idle();
    std::vector<uint32_t> values;
    for (unsigned i = 0; i < count; ++i)
        values.push_back(readData());
    scanInstruction(armNop, false);
    return values;
}

bool EmbeddedIceHost::systemSpeedAccess(uint32_t instruction)
{
    executeSystemSpeed(instruction, false);
    bool done = false;
    // Both bits must be set in the same reading; after 100 readings without that the access counts
    // as failed.
    for (unsigned poll = 0; poll < statusPolls && !done; ++poll)
        done = (readRegister(2, DebugStatus, 5) & accessDone) == accessDone;
    // The polling left chain 2 selected, so chain 1 is restored on failure as well as success for
    // the callers' next register steps.
    selectChain(1);
    return done;
}

bool EmbeddedIceHost::writeMemory(uint32_t address, unsigned size, const std::vector<uint32_t> &values)
{
    // Indexed by size - 1, so sizes 1, 2 and 4 use entries 0, 1 and 3.
    static const uint32_t stores[] = {0xE5C01000, 0xE1C010B0, 0, 0xE5801000};  // STRB, STRH, STR r1, [r0]
    selectChain(1);
    for (size_t i = 0; i < values.size(); ++i) {
        // These stores do not advance r0, so each element loads its own address: the third
        // halfword from 0x100 goes to 0x104. A failure returns at once, with the earlier elements
        // already written.
        writeCoreRegister(0, address + uint32_t(i * size));
        writeCoreRegister(1, values[i]);
        if (!systemSpeedAccess(stores[size - 1]))
            return false;
    }
    return true;
}

// The size of values on entry sets how many elements are read; after a failure the rest keep their
// old contents.
bool EmbeddedIceHost::readMemory(uint32_t address, unsigned size, std::vector<uint32_t> &values)
{
    static const uint32_t loads[] = {0xE5D00000, 0xE1D000B0, 0, 0xE5900000};  // LDRB, LDRH, LDR r0, [r0]
    selectChain(1);
    for (size_t i = 0; i < values.size(); ++i) {
        // r0 is both address and destination, so the last load destroyed the address and it must
        // be written again.
        writeCoreRegister(0, address + uint32_t(i * size));
        if (!systemSpeedAccess(loads[size - 1]))
            return false;
        values[i] = readCoreRegister(0);
    }
    return true;
}

// r0 is loaded once and STMIA r0! advances it, so consecutive groups continue where the last
// ended. Twenty words go as 14 with mask 0x7FFE and 6 with mask 0x7E. This overwrites r0 and the
// registers in the masks, which the caller must have saved.
bool EmbeddedIceHost::writeBlock(uint32_t address, const std::vector<uint32_t> &words)
{
    selectChain(1);
    writeCoreRegister(0, address);
    for (size_t at = 0; at < words.size();) {
        const size_t n = std::min(words.size() - at, blockRegisters);
        writeCoreRegisters(0, blockMask(n), std::vector<uint32_t>(words.begin() + long(at), words.begin() + long(at + n)));
        if (!systemSpeedAccess(0xE8A00000 + blockMask(n)))
            return false;
        at += n;
    }
    return true;
}

bool EmbeddedIceHost::readBlock(uint32_t address, std::vector<uint32_t> &words)
{
    selectChain(1);
    writeCoreRegister(0, address);
    for (size_t at = 0; at < words.size();) {
        const size_t n = std::min(words.size() - at, blockRegisters);
        // Here the system-speed load comes first and fills the registers from memory; they are
        // then scanned out at debug speed. r0 is not in the mask, so its advanced address survives
        // for the next group.
        if (!systemSpeedAccess(0xE8B00000 + blockMask(n)))
            return false;
        const std::vector<uint32_t> values = readCoreRegisters(0, blockMask(n), unsigned(n));
        std::copy(values.begin(), values.end(), words.begin() + long(at));
        at += n;
    }
    return true;
}

// The mrs instruction must name r0 as its destination; r0 is lost, so it has to be saved
// beforehand.
uint32_t EmbeddedIceHost::readStatus(uint32_t mrs)
{
    scanInstruction(mrs, false);
    scanInstruction(armNop, false);
    idle();
    return readCoreRegister(0);
}

// Passes the new status through r0, which is lost. The idle clocks let the mode change finish
// before banked registers are touched.
void EmbeddedIceHost::enterMode(uint32_t cpsr, uint32_t msr)
{
    writeCoreRegister(0, cpsr);
    scanInstruction(msr, false);
    scanInstruction(armNop, false);
    for (int i = 0; i < 3; ++i)
        idle();
}

std::vector<uint32_t> EmbeddedIceHost::saveContext()
{
    std::vector<uint32_t> w(contextWords, 0);
    const bool thumb = readRegister(2, DebugStatus, 5) & 0x10;
    selectChain(1);
    uint32_t cpsr;
    if (thumb) {
        // r0 by STR r0, [r0]; the PC by MOV r0, PC; then BX PC into ARM state.
        scanInstruction(0x60006000, false);
        scanInstruction(thumbNops, false);
        idle();
        w[0] = readData();
        for (uint32_t instruction : {0x46784678u, thumbNops, 0x60006000u, thumbNops})
            scanInstruction(instruction, false);
        idle();
        const uint32_t pc = readData();
        // BX PC must sit at a word-aligned address to land properly in ARM state, so one more NOP
        // is scanned when bit 1 of the PC reading is clear.
        if (!(pc & 2))
            scanInstruction(thumbNops, false);
        // The reading runs ahead of the stop point by the pipeline and the instructions scanned:
        // on ARM7, 0x1014 gives 0x1004.
        w[PC] = pc - (arm9 ? 18 : 16);
        scanInstruction(0x47784778, false);
        scanInstruction(armNop, false);
        idle();
        // r0 is already saved and has since held the PC, so only r1 to r7 are taken here.
        const std::vector<uint32_t> low = readCoreRegisters(14, 0xFE, 7);
        std::copy(low.begin(), low.end(), w.begin() + 1);
        cpsr = readStatus(0xE10F0000);
        // The core is in ARM state by now, so the T bit it was stopped with is put back by hand.
        w[CPSR] = cpsr | 0x20;
    } else {
        // Mask 0x80FF is r0 to r7 and the PC; the PC has the highest number and so comes last, as
        // nine[8]. A reading of 0x8018 is saved as 0x8000.
        const std::vector<uint32_t> nine = readCoreRegisters(14, 0x80FF, 9);
        std::copy(nine.begin(), nine.begin() + 8, w.begin());
        w[PC] = nine[8] - 24;
        cpsr = readStatus(0xE10F0000);
        w[CPSR] = cpsr;
    }
    // A negative index skips the loop and leaves the banked words zero.
    const int current = ARMDContextBank::modeIndex(cpsr);
    // Every other mode in turn, then back to the stopped one.
    for (int k = 1; current >= 0 && k <= ARMDContextBank::modeCount; ++k) {
        enterMode(ARMDContextBank::visitStatus(cpsr, current, k), 0xE121F000);  // MSR CPSR_c, r0
        const ARMDContextBank b = ARMDContextBank::of(ARMDContextBank::modeAfter(current, k));
        const std::vector<uint32_t> banked = readCoreRegisters(0, b.mask, b.count);
        std::copy(banked.begin(), banked.end(), w.begin() + b.first);
        // spsr is a position in w; zero means that the mode has none, as word 0 belongs to r0.
        if (b.spsr)
            w[b.spsr] = readStatus(0xE14F0000);
    }
    return w;
}

void EmbeddedIceHost::restoreContext(std::vector<uint32_t> w)
{
    // A short context is filled up with zeros, so the fixed positions below can be read.
    w.resize(contextWords, 0);
    const bool thumb = w[CPSR] & 0x20;
    // Thumb state is entered by BX further down, not by writing T through MSR, so T is kept out of
    // each status written.
    const uint32_t cpsr = w[CPSR] & ~0x20u;
    selectChain(1);
    const int current = ARMDContextBank::modeIndex(cpsr);
    for (int k = 1; current >= 0 && k <= ARMDContextBank::modeCount; ++k) {
        enterMode(ARMDContextBank::visitStatus(cpsr, current, k), 0xE12FF000);  // MSR CPSR_fsxc, r0
        const ARMDContextBank b = ARMDContextBank::of(ARMDContextBank::modeAfter(current, k));
        writeCoreRegisters(0, b.mask, std::vector<uint32_t>(w.begin() + b.first, w.begin() + b.first + b.count));
        if (b.spsr) {
            writeCoreRegister(0, w[b.spsr]);
            scanInstruction(0xE16FF000, false);  // MSR SPSR_fsxc, r0
        }
    }
    // Must follow the loop, which uses r0 for each status value and would overwrite a value
    // restored earlier.
    writeCoreRegisters(0, 0xFF, std::vector<uint32_t>(w.begin(), w.begin() + 8));
    if (thumb) {
        // BX into Thumb state, r0 by LDR r0, [pc], then a branch back at system speed.
        writeCoreRegister(0, (w[PC] - (arm9 ? 16 : 14)) | 1);
        // BX r0 enters Thumb state because bit 0 of r0 is set: on ARM7 a PC of 0x1004 puts 0xFF7
        // there. That costs r0 its value, hence the separate load of w[0] below.
        scanInstruction(0xE12FFF10, false);
        scanInstruction(thumbNops, false);
        idle();
        scanInstruction(0x48004800, false);
        scanInstruction(thumbNops, false);
        idle();
        writeData(w[0], true);
        idle();
        scanInstruction(thumbNops, false);
        executeSystemSpeed(0xE000E000, true);
        return;
    }
    // Comes last because instructions scanned afterwards advance the PC, and the branch offsets
    // below count on exactly how many there are.
    writeCoreRegister(15, w[PC]);
    // B back to the PC, at system speed
    if (!arm9) {
        executeSystemSpeed(0xEAFFFFFC, false);
    } else if (restartNops) {
        // Each NOP moves the fetch on by a word, so the branch goes back three words further than
        // in the case without them: six instead of three.
        for (int i = 0; i < 3; ++i)
            scanInstruction(armNop, false);
        // Has to be set before executeSystemSpeed(), which reads the flag during that same call.
        bypassAtRestart = true;
        // Fetched four words past the PC: back six words lands on it.
        executeSystemSpeed(0xEAFFFFFA, false);
    } else {
        executeSystemSpeed(0xEAFFFFFD, false);
    }
}

unsigned EmbeddedIceHost::writeChannel(const std::vector<uint32_t> &words, bool wait)
{
    unsigned written = 0;
    for (uint32_t word : words) {
        // R, bit 0 of the control register: the target has not read the last word yet.
        bool free = !wait;
        // Without wait the loop is skipped and the word is written at once. With it, ten readings
        // that find the last word untaken end the transfer, and the count returned is below
        // words.size().
        for (unsigned poll = 0; poll < channelPolls && !free; ++poll)
            free = !(readRegister(2, DCCControl, 5) & 1);
        if (!free)
            break;
        writeRegister(2, DCCData, 5, word);
        ++written;
    }
    return written;
}

std::vector<uint32_t> EmbeddedIceHost::readChannel(unsigned count)
{
    std::vector<uint32_t> words;
    while (words.size() < count) {
        // W, bit 1: the target has written a word.
        bool ready = false;
        // Ten empty readings end the wait for each word, so the answer may be shorter than count,
        // or empty.
        for (unsigned poll = 0; poll < channelPolls && !ready; ++poll)
            ready = readRegister(2, DCCControl, 5) & 2;
        if (!ready)
            break;
        words.push_back(readRegister(2, DCCData, 5));
    }
    return words;
}
