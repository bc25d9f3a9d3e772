/*
 * Controls an ARM11 core through its JTAG TAP, where an instruction picks a scan chain and data
 * scans then reach the debug registers, the ETM or the core. On a halt the core's registers are
 * saved in the owner's register set, and they are written back just before the restart. The data
 * transfer register (DTR) serves both the communications channel and register traffic in debug
 * state, so channel words are set aside in commQueue and heldChannelWord. Memory access runs
 * through the stopped core and is bracketed by a begin and an end, or by an abandon on failure.
 */
#include "TaviskARM11DebugInterface.h"

#include "HException.h"
#include "target/adapters/ARMDAdapterDefaults.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/StoppedAccess.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <algorithm>
#include <vector>

namespace {

// A DTR item is 32 data bits plus two more, of which bit 33 tells whether the word really passed.
// The 40-bit items hold 32 data bits, a seven-bit register number and one write flag.
constexpr unsigned DTRBits = 34, RegisterBits = 40;
constexpr unsigned TransferredBit = 33;

} // namespace

TaviskARM11DebugInterface::TaviskARM11DebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : ARMv6DebugInterface(owner), TaviskARMDebugInterface(adapter)
{
}

TaviskARM11DebugInterface::~TaviskARM11DebugInterface() = default;

// ---- The TAP ----

void TaviskARM11DebugInterface::setARM11Instruction(uint32_t value)
{
    // Bit positions are first and last inclusive, so 0 to 4 covers the five-bit instruction.
    uint8_t buf[1] = {};
    ARMD_setBits(buf, value, 0, 4);
    adapter->ARMD_shiftInOut2(adapter, 5, 1, buf, nullptr, ARMDAdapterDefaults::ShiftIR);
}

// Items are packed without padding: item k starts at bit k times bits, also where that is in the
// middle of a byte.
void TaviskARM11DebugInterface::scan(unsigned bits, unsigned count, const uint8_t *in, uint8_t *out)
{
    adapter->ARMD_shiftInOut2(adapter, bits, count, in, out, 0);
}

// Leaves SCAN_N as the current instruction, so a caller that scans data itself must load INTEST or
// EXTEST first.
void TaviskARM11DebugInterface::selectARM11ScanChain(uint32_t n)
{
    setARM11Instruction(SCAN_N);
    uint8_t buf[1] = {};
    ARMD_setBits(buf, n, 0, 4);
    scan(5, 1, buf, nullptr);
}

void TaviskARM11DebugInterface::enterRunTestIdle() { idleClock(); }

// Without an owner the answer is false, which puts the channel on the path that checks each word.
bool TaviskARM11DebugInterface::fastMemoryAccesses() const { return owner && owner->fastMemoryAccesses(); }

void TaviskARM11DebugInterface::connect(bool identify, bool holdInReset, bool)
{
    adapter->ARMD_setSRST(adapter, holdInReset ? 0 : 1);
    adapter->ARMD_driveTRST(adapter, 1);
    uint32_t code = 0;
    if (identify) {
        // Code starts at 0, so the loop is entered, and it repeats while the answer is all zeros
        // or all ones. Without identify nothing is scanned and the base class gets 0.
        for (int attempt = 0; attempt < identifyAttempts && (code == 0 || code == 0xFFFFFFFF); ++attempt) {
            resetDebugInterface();
            code = idcode();
        }
        adapter->ARMD_resetTAP(adapter);
        enterRunTestIdle();
    }
    ARMv6DebugInterface::identify(identify, code);
}

uint32_t TaviskARM11DebugInterface::idcode()
{
    setARM11Instruction(IDCODE);
    uint8_t out[4] = {};
    scan(32, 1, nullptr, out);
    return ARMD_getBits(out, 0, 31);
}

void TaviskARM11DebugInterface::resetDebugInterfaceHardware()
{
    adapter->ARMD_resetTAP(adapter);
    enterRunTestIdle();
    // Words taken from the core before the reset are dropped, so a later read does not take them
    // for new ones.
    commQueue.clear();
}

// This only asks for the halt; enterDebugState tells whether the core has stopped.
void TaviskARM11DebugInterface::requestHalt()
{
    setARM11Instruction(HALT);
    enterRunTestIdle();
}

// ---- Debug and ETM registers ----

bool TaviskARM11DebugInterface::readDebugRegisterRaw(uint32_t number, uint32_t &value)
{
    uint8_t buf[10] = {};
    // These two registers have scan chains of their own with the same numbers, so the register
    // number serves as the chain number too.
    if (number == DSCR || number == 5) {
        selectARM11ScanChain(number);
        setARM11Instruction(INTEST);
        scan(number == DSCR ? 32 : DTRBits, 1, nullptr, buf);
        value = ARMD_getBits(buf, 0, 31);
        return true;
    }
    if (number == DBGDIDR) {
        selectARM11ScanChain(0);
        setARM11Instruction(INTEST);
        scan(RegisterBits, 1, nullptr, buf);
        value = ARMD_getBits(buf, 0, 31);
        return true;
    }
    // The request, then a no-operation scan that brings the register out.
    selectARM11ScanChain(7);
    setARM11Instruction(EXTEST);
    uint8_t in[10] = {};
    ARMD_setBits(in, number, 33, 39);
    scan(RegisterBits, 2, in, buf);
    // Two 40-bit items were scanned. The answer is in the second, which starts at bit 40, and its
    // data begins one bit in, so the value lies in bits 41 to 72.
    value = ARMD_getBits(buf, RegisterBits + 1, RegisterBits + 32);
    return true;
}

bool TaviskARM11DebugInterface::writeDebugRegisterRaw(uint32_t number, uint32_t value)
{
    uint8_t in[10] = {};
    if (number == DSCR || number == 5) {
        selectARM11ScanChain(number);
        setARM11Instruction(EXTEST);
        ARMD_setBits(in, value, 0, 31);
        scan(number == DSCR ? 32 : DTRBits, 1, in, nullptr);
        return true;
    }
    selectARM11ScanChain(7);
    setARM11Instruction(EXTEST);
    // Bit 0 marks a write; the read path leaves it clear. The value therefore starts at bit 1 and
    // the register number at bit 33.
    ARMD_putBit(in, 0, true);
    ARMD_setBits(in, value, 1, 32);
    ARMD_setBits(in, number, 33, 39);
    ARMD_putBit(in, RegisterBits, true);
    scan(RegisterBits, 2, in, nullptr);
    return true;
}

bool TaviskARM11DebugInterface::readETMRegisterRaw(uint32_t address, uint32_t &value)
{
    selectARM11ScanChain(6);
    setARM11Instruction(INTEST);
    uint8_t in[5] = {}, out[5] = {};
    // Bit 39 stays clear, which makes this a read request. The register comes out only with the
    // next scan, hence the two scans here against one for a write.
    ARMD_setBits(in, address, 32, 38);
    scan(RegisterBits, 1, in, nullptr);
    scan(RegisterBits, 1, nullptr, out);
    value = ARMD_getBits(out, 0, 31);
    return true;
}

void TaviskARM11DebugInterface::writeETMRegisterRaw(uint32_t address, uint32_t value)
{
    selectARM11ScanChain(6);
    setARM11Instruction(EXTEST);
    uint8_t in[5] = {};
    ARMD_setBits(in, value, 0, 31);
    ARMD_setBits(in, address, 32, 38);
    ARMD_putBit(in, 39, true);
    scan(RegisterBits, 1, in, nullptr);
}

// ---- Halt and resume ----

bool TaviskARM11DebugInterface::enterDebugState()
{
    // The core's outgoing word is taken before anything else, even when the core turns out to be
    // running, because reading registers in debug state sends their values through the same DTR
    // and commQueue keeps the word for commReadWords.
    uint32_t dscr = 0;
    readDebugRegisterRaw(DSCR, dscr);
    if (dscr & wDTRfull) {
        uint32_t word = 0;
        readDebugRegisterRaw(5, word);
        commQueue.push_back(word);
    }
    if (!(dscr & Halted))
        return false;
    // Bits 5 to 2 hold the reason for the halt: a DSCR ending in 0x0D gives 3.
    lastMethodOfEntry = dscr >> 2 & 0xF;
    // The core accepts instructions from the debugger only with this bit set, so it has to precede
    // the register reads. Those in turn precede the MRC below, which overwrites a core register.
    writeDebugRegister(DSCR, dscr | ExecuteARM);
    selectARM11ScanChain(5);
    readCurrentRegisters(*owner->armRegisters());
    // A word the host left for the core would be taken by the first instruction that reads the
    // DTR in debug state (a register or memory write): it waits here until the core runs again.
    if (dscr & rDTRfull)
        heldChannelWord = executeMRC(14, 0, 0, 5, 0);
    // Set last, so an exception on the way leaves the flag as it was.
    halted = true;
    return true;
}

// Undoes enterDebugState in reverse. Registers go back while instructions can still be executed,
// and the held channel word follows only then, because the write-back needs the DTR for its own
// values. RESTART comes last.
void TaviskARM11DebugInterface::exitDebugState()
{
    selectARM11ScanChain(5);
    writeBackRegisters(*owner->armRegisters());
    uint32_t dscr = 0;
    readDebugRegisterRaw(DSCR, dscr);
    writeDebugRegisterRaw(DSCR, dscr & ~ExecuteARM);
    if (heldChannelWord) {
        writeDebugRegisterRaw(5, *heldChannelWord);
        heldChannelWord.reset();
    }
    setARM11Instruction(RESTART);
    enterRunTestIdle();
    // The core is asked a limited number of times whether it has restarted. If it never confirms,
    // halted stays true and the call throws.
    for (int i = 0; i < readyPolls; ++i) {
        readDebugRegisterRaw(DSCR, dscr);
        if (dscr & Restarted) {
            halted = false;
            return;
        }
    }
    throw HException("Processor did not restart: DSCR.Core restarted stayed clear");
}

uint32_t TaviskARM11DebugInterface::methodOfEntry() { return lastMethodOfEntry; }
// The reason for the last halt is kept through a restart until this clears it or the next halt
// replaces it.
void TaviskARM11DebugInterface::clearMethodOfEntry() { lastMethodOfEntry = 0; }

// ---- The communications channel ----

void TaviskARM11DebugInterface::commWriteWords(uint32_t count, const uint32_t *words, uint32_t, bool)
{
    // The channel has room for one word towards the core, whether in the DTR or in
    // heldChannelWord. A second would overwrite it, so the call is refused while either is
    // occupied.
    uint32_t dscr = 0;
    readDebugRegisterRaw(DSCR, dscr);
    if (dscr & rDTRfull || heldChannelWord)
        throw HException("comm write words called when rDTRfull");
    // A stopped core takes nothing, so the first word waits for exitDebugState to deliver it. With
    // more words the call throws, but the first one stays held and is still delivered.
    if (halted && count) {
        // The DTR holds one word for the core, which takes it once it runs.
        heldChannelWord = words[0];
        if (count > 1)
            throw HException("Timeout in commWriteWords: the core took no word from the DTR");
        return;
    }
    selectARM11ScanChain(5);
    setARM11Instruction(EXTEST);
    if (!fastMemoryAccesses()) {
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t in[5] = {}, out[5] = {};
            ARMD_setBits(in, words[i], 0, 31);
            int polls = 0;
            // The same word is scanned again until bit 33 reports that it was taken, so a slow
            // core loses nothing. The limit is a number of scans, not a time.
            for (; polls < readyPolls; ++polls) {
                scan(DTRBits, 1, in, out);
                if (ARMD_bit(out, TransferredBit))
                    break;
            }
            if (polls == readyPolls)
                throw HException("Timeout in commWriteWords: the core took no word from the DTR");
        }
        return;
    }
    // On the fast path many words go out in one scan and bit 33 is not examined, so the core has
    // to keep up. A limit of 4096 bits gives 120 words per batch. The minimum of 1 keeps the loop
    // moving when the limit is below 34 bits.
    const uint32_t batch = std::max(1u, adapter->ARMD_maxScanBits(adapter) / DTRBits);
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(batch, count - done);
        // Rounds up to whole bytes: 3 words are 102 bits and need 13 bytes.
        std::vector<uint8_t> in((n * DTRBits + 7) / 8);
        for (uint32_t k = 0; k < n; ++k)
            ARMD_setBits(in.data(), words[done + k], int(DTRBits * k), int(DTRBits * k + 31));
        scan(DTRBits, n, in.data(), nullptr);
        done += n;
    }
}

void TaviskARM11DebugInterface::commReadWords(uint32_t count, uint32_t *words, uint32_t)
{
    // Words set aside at a halt are older than the one in the DTR, so they are handed out first to
    // keep the channel's order.
    uint32_t done = 0;
    for (; done < count && !commQueue.empty(); ++done) {
        words[done] = commQueue.front();
        commQueue.pop_front();
    }
    if (done == count)
        return;
    uint32_t dscr = 0;
    readDebugRegisterRaw(DSCR, dscr);
    // Tested once, for the first word still needed; the polled path below waits for each further
    // word.
    if (!(dscr & wDTRfull))
        throw HException("comm read words called when !wDTRfull");
    selectARM11ScanChain(5);
    setARM11Instruction(INTEST);
    if (!fastMemoryAccesses()) {
        for (; done < count; ++done) {
            uint8_t out[5] = {};
            int polls = 0;
            // Bit 33 clear means the scan carried no new word, so its data is discarded and the
            // scan repeated.
            for (; polls < readyPolls; ++polls) {
                scan(DTRBits, 1, nullptr, out);
                if (ARMD_bit(out, TransferredBit))
                    break;
            }
            if (polls == readyPolls)
                throw HException("Timeout in commReadWords: the core put no word in the DTR");
            words[done] = ARMD_getBits(out, 0, 31);
        }
        return;
    }
    // Batches are sized as in commWriteWords, and here too bit 33 is not examined.
    const uint32_t batch = std::max(1u, adapter->ARMD_maxScanBits(adapter) / DTRBits);
    while (done < count) {
        const uint32_t n = std::min(batch, count - done);
        std::vector<uint8_t> out((n * DTRBits + 7) / 8);
        scan(DTRBits, n, nullptr, out.data());
        for (uint32_t k = 0; k < n; ++k)
            words[done + k] = ARMD_getBits(out.data(), int(DTRBits * k), int(DTRBits * k + 31));
        done += n;
    }
}

bool TaviskARM11DebugInterface::commDataAvailable()
{
    if (!commQueue.empty())
        return true;
    uint32_t dscr = 0;
    readDebugRegisterRaw(DSCR, dscr);
    return dscr & wDTRfull;
}

// ---- Core registers and coprocessors ----

void TaviskARM11DebugInterface::coreOperationFailed(const char *text)
{
    // A failed operation may have left core registers altered, so the cache loses its trust before
    // the throw and fetchRegister reads the current registers again. Callers need no return after
    // this call, since it always throws.
    distrustRegisterCache();
    throw HException(text);
}

void TaviskARM11DebugInterface::executeInstruction(uint32_t instruction)
{
    if (adapter->ARMD_arm11ExecuteInstruction(adapter, instruction) <= 0)
        coreOperationFailed("Failed to execute ARM instruction");
}

uint32_t TaviskARM11DebugInterface::readARMRegister(int n)
{
    // Zero and negative answers both count as failure, here and in the write and execute calls.
    uint32_t value = 0;
    if (adapter->ARMD_arm11ReadCoreRegister(adapter, unsigned(n), &value) <= 0)
        coreOperationFailed("Failed to read ARM register");
    return value;
}

void TaviskARM11DebugInterface::writeARMRegister(int n, uint32_t value)
{
    if (adapter->ARMD_arm11WriteCoreRegister(adapter, unsigned(n), value) <= 0)
        coreOperationFailed("Failed to write ARM register");
}

void TaviskARM11DebugInterface::readARMRegisters(uint32_t mask, uint32_t *values)
{
    // ARM11 has no Hyp mode: the further Hyp entry is never read.
    mask &= ~(1u << 18);
    if (mask && adapter->ARMD_arm11ReadCoreRegisters(adapter, mask, values) == -1)
        coreOperationFailed("Failed to save registers");
}

bool TaviskARM11DebugInterface::writeCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                          uint32_t value)
{
    // Debug-register access leaves another chain selected, so chain 5 is chosen again before the
    // core is given an instruction.
    selectARM11ScanChain(5);
    executeMCR(coprocessor, opc1, crn, crm, opc2, value);
    return true;
}

bool TaviskARM11DebugInterface::readCoprocessorRegister(int coprocessor, int opc1, int crn, int crm, int opc2,
                                                         uint32_t &value)
{
    selectARM11ScanChain(5);
    value = executeMRC(coprocessor, opc1, crn, crm, opc2);
    return true;
}

bool TaviskARM11DebugInterface::executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                                            uint32_t &first, uint32_t &second)
{
    selectARM11ScanChain(5);
    executeWithRegisters(instruction, wordsIn, wordsOut, first, second);
    return true;
}

void TaviskARM11DebugInterface::fetchRegister(int number)
{
    // Registers can be read only from a stopped core, and a valid entry must not be replaced, as
    // it may hold a value not yet written back.
    if (!halted || !owner || entryValid(number))
        return;
    selectARM11ScanChain(5);
    ARMRegisters &registers = *owner->armRegisters();
    // The current registers come first; the banked ones are read only if the wanted entry is still
    // missing afterwards.
    if (!registerCacheTrusted())
        readCurrentRegisters(registers);
    if (!entryValid(number))
        readBankedRegisters(registers, securityExtensions);
}

// Only marks the entry; the core receives the value when exitDebugState writes the registers back.
void TaviskARM11DebugInterface::registerWritten(int number, uint32_t) { markDirty(number); }

// ---- Memory ----

void TaviskARM11DebugInterface::beginARM11MemoryAccess()
{
    if (owner)
        owner->beginStoppedAccess();
    // If the chain cannot be selected, the access begun above is abandoned here, so the caller
    // must not close it again.
    try {
        selectARM11ScanChain(5);
    } catch (...) {
        abandonStoppedAccess(owner);
        throw;
    }
}

void TaviskARM11DebugInterface::endARM11MemoryAccess()
{
    uint32_t dscr = 0;
    // This read has to succeed for the access to end normally; if it throws, the access is
    // abandoned instead of ended.
    try {
        readDebugRegisterRaw(DSCR, dscr);
    } catch (...) {
        abandonStoppedAccess(owner);
        throw;
    }
    if (owner)
        owner->endStoppedAccess(0);
}

template <class Transfer>
bool TaviskARM11DebugInterface::throughCore(uint32_t count, const char *failure, Transfer transfer)
{
    // An empty transfer succeeds without disturbing the core.
    if (count == 0)
        return true;
    beginARM11MemoryAccess();
    // A transfer that moves fewer units than asked is an error, so callers get true or an
    // exception. endARM11MemoryAccess stands outside this try because it abandons the access
    // itself on failure, which would otherwise happen twice.
    try {
        if (transfer() != int(count))
            throw HException(failure);
    } catch (...) {
        abandonStoppedAccess(owner);
        throw;
    }
    endARM11MemoryAccess();
    return true;
}

bool TaviskARM11DebugInterface::pokeBytes(uint32_t address, uint32_t count, const uint8_t *data)
{
    return throughCore(count, "Failed to pokeBytes",
                       [&] { return adapter->ARMD_arm11WriteBytes(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::peekBytes(uint32_t address, uint32_t count, uint8_t *data)
{
    return throughCore(count, "Failed to peekBytes",
                       [&] { return adapter->ARMD_arm11ReadBytes(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::pokeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return throughCore(count, "pokeWords failed",
                       [&] { return adapter->ARMD_arm11WriteWords(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::peekWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return throughCore(count, "peekWords failed",
                       [&] { return adapter->ARMD_arm11ReadWords(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::writeBytes(uint32_t a, uint32_t n, const uint8_t *d) { return pokeBytes(a, n, d); }
bool TaviskARM11DebugInterface::readBytes(uint32_t a, uint32_t n, uint8_t *d) { return peekBytes(a, n, d); }

bool TaviskARM11DebugInterface::writeByteBlock(uint32_t address, uint32_t length, const uint8_t *data)
{
    // Goes by whole words rather than single bytes, so the memory's byte order matters here;
    // without an owner little-endian is used.
    return pokeWordRange(address, length, data, owner && owner->memoryBigEndian());
}

bool TaviskARM11DebugInterface::readByteBlock(uint32_t address, uint32_t length, uint8_t *data)
{
    return peekWordRange(address, length, data, owner && owner->memoryBigEndian());
}

bool TaviskARM11DebugInterface::writeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return throughCore(count, "Failed to pokeHalfWords",
                       [&] { return adapter->ARMD_arm11WriteHalfWords(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return throughCore(count, "Failed to peekHalfWords",
                       [&] { return adapter->ARMD_arm11ReadHalfWords(adapter, address, count, data); });
}

bool TaviskARM11DebugInterface::writeWords(uint32_t a, uint32_t n, const uint32_t *d) { return pokeWords(a, n, d); }
bool TaviskARM11DebugInterface::readWords(uint32_t a, uint32_t n, uint32_t *d) { return peekWords(a, n, d); }

// ---- Lines ----

void TaviskARM11DebugInterface::setNSRST(bool level) { driveSystemReset(level); }
void TaviskARM11DebugInterface::setNTRST(bool level) { driveTestReset(level); }
void TaviskARM11DebugInterface::runTestIdle() { idleClock(); }

uint32_t TaviskARM11DebugInterface::readRegister(int index) { return readETBRegister(uint32_t(index)); }
void TaviskARM11DebugInterface::writeRegister(int index, uint32_t value) { writeETBRegister(uint32_t(index), value); }
// A negative count becomes 0 before the cast, since -1 would turn into 4294967295 words.
void TaviskARM11DebugInterface::readData(int count, uint32_t *words) { readETBData(uint32_t(std::max(count, 0)), words); }
