/*
 * Carries out the debug operations of an ARM core reached over scan chains, handing nearly all of
 * them to the adapter's function table. Block transfers run inside a StoppedAccess bracket and are
 * cut into an unaligned head, whole words and a tail. CP15 requests meet in cp15Access, which
 * picks the route by core: an instruction executed in the core, a register of chain 15, or a frame
 * built by hand in the owner's scan buffer. The selected chain and the TAP instruction are state
 * shared by all these routes, so code that builds its own frames first selects chain 15 and
 * INTEST.
 */
#include "TaviskARMDIDebugInterface.h"

#include "HException.h"
#include "target/adapters/ARMDEmbeddedICEDefaults.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/StoppedAccess.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QElapsedTimer>

namespace {

// The two address widths belong to their chains: seven bits pick a register of the ETM chain, six
// one of chain 15. The hand-built ARM920T frames keep the same six bits, at positions 33 to 38.
enum : unsigned { INTEST = 12, Feroceon = 7, ETMChain = 6, ETMAddressBits = 7, CP15Chain = 15, CP15AddressBits = 6 };
constexpr uint32_t waitForever = 0xFFFFFFFF;
// LDR r0,[r0] and STR r0,[r0]: one register serves as both address and data, so r0 is the only
// core register these accesses use.
constexpr uint32_t loadR0 = 0xE5900000, storeR0 = 0xE5800000;

// Builds MRC or MCR for coprocessor 15 with r0 as the core register. Writing c7,c5 with opc2 1
// gives 0xEE070F35. The fields are not masked, so an operand beyond its range would spill into its
// neighbours.
uint32_t cp15Instruction(bool read, int crn, int crm, int opc1, int opc2)
{
    return (read ? 0xEE100F10u : 0xEE000F10u) | uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(opc2) << 5 |
           uint32_t(crm);
}

} // namespace

TaviskARMDIDebugInterface::TaviskARMDIDebugInterface(ARMHardwareTargetInterface *owner, ARMDRecord *adapter)
    : ARMDIDebugInterface(owner), TaviskARMDebugInterface(adapter)
{
}

TaviskARMDIDebugInterface::~TaviskARMDIDebugInterface() = default;

unsigned TaviskARMDIDebugInterface::coreIRLength() const { return 4; }

unsigned TaviskARMDIDebugInterface::coreType() const { return owner ? unsigned(owner->coreType()) : 0; }

// Without an owner the memory counts as little-endian, and the block transfers then ask for no
// swap.
bool TaviskARMDIDebugInterface::bigEndian() const { return owner && owner->memoryBigEndian(); }

// The StoppedAccess object lives until the access has returned its result, and it is also
// destroyed when the access throws. Transfers therefore need no closing step of their own.
template <class Access>
auto TaviskARMDIDebugInterface::bracket(Access access)
{
    const StoppedAccess open(owner);
    return access();
}

// ---- Connection and the TAP ----

void TaviskARMDIDebugInterface::connect(bool identify, bool holdInReset, bool)
{
    // Both lines take a level, and true is the released one, which is why the hold flag is
    // inverted. Test reset is released before the TAP is used.
    driveSystemReset(!holdInReset);
    driveTestReset(true);
    // Without identification the TAP is only reset and postConnect receives 0 as the code; no
    // IDCODE is read.
    if (!identify) {
        adapter->ARMD_resetTAP(adapter);
        idleClock();
        postConnect(false, 0);
        return;
    }
    uint32_t code = 0;
    // All zeros or all ones is what a data line stuck at one level delivers, so neither is taken
    // as an answer and the interface is reset again. When the attempts run out, the last code
    // still goes to postConnect, which must cope with both values.
    for (int attempt = 0; attempt < identifyAttempts && (code == 0 || code == 0xFFFFFFFF); ++attempt) {
        resetDebugInterface();
        code = idcode();
    }
    postConnect(true, code);
}

void TaviskARMDIDebugInterface::releaseDebug() {}
uint32_t TaviskARMDIDebugInterface::idcode() { return readIdcode(); }
void TaviskARMDIDebugInterface::setNSRST(bool level) { driveSystemReset(level); }
void TaviskARMDIDebugInterface::setNTRST(bool level) { driveTestReset(level); }
void TaviskARMDIDebugInterface::runTestIdle() { idleClock(); }

void TaviskARMDIDebugInterface::resetTAP()
{
    adapter->ARMD_resetTAP(adapter);
    idleClock();
}

void TaviskARMDIDebugInterface::loadInstruction(uint32_t instruction) { adapter->ARMD_setIR(adapter, instruction & 0xFF); }

void TaviskARMDIDebugInterface::selectScanChain(uint32_t chain) { adapter->ARMD_selectScanChain(adapter, chain & 0xFF); }

void TaviskARMDIDebugInterface::writeICERegister(uint32_t number, uint32_t value)
{
    adapter->ARMD_writeICERegister(adapter, number, value);
}

uint32_t TaviskARMDIDebugInterface::readICERegister(uint32_t number)
{
    return adapter->ARMD_readICERegister(adapter, number);
}

void TaviskARMDIDebugInterface::setHalted(bool value)
{
    ARMDIDebugInterface::setHalted(value);
    setHaltIndicator(value);
}

// ---- Trace units ----

uint32_t TaviskARMDIDebugInterface::readChainRegister(unsigned chain, unsigned addressBits, uint32_t number)
{
    // Starts at 0 so that the result is defined even if the adapter stores nothing.
    uint32_t value = 0;
    adapter->ARMD_readScanChain(adapter, number, addressBits, chain, &value, 1);
    return value;
}

void TaviskARMDIDebugInterface::writeChainRegister(unsigned chain, unsigned addressBits, uint32_t number,
                                                   uint32_t value)
{
    adapter->ARMD_writeScanChain(adapter, number, addressBits, chain, &value, 1);
}

uint32_t TaviskARMDIDebugInterface::readETMRegisterRaw(uint32_t number)
{
    return readChainRegister(ETMChain, ETMAddressBits, number);
}

void TaviskARMDIDebugInterface::writeETMRegisterRaw(uint32_t number, uint32_t value)
{
    writeChainRegister(ETMChain, ETMAddressBits, number, value);
}

uint32_t TaviskARMDIDebugInterface::readRegister(int index) { return readETBRegister(uint32_t(index)); }
void TaviskARMDIDebugInterface::writeRegister(int index, uint32_t value) { writeETBRegister(uint32_t(index), value); }
// The clamp matters because the count becomes unsigned: -1 would otherwise ask for 4294967295
// words.
void TaviskARMDIDebugInterface::readData(int count, uint32_t *words) { readETBData(uint32_t(std::max(count, 0)), words); }

// ---- The register context ----

// The register file's first slots are the context's words, in the same order.
ARMDCoreContext TaviskARMDIDebugInterface::contextOfRegisterFile()
{
    ARMDCoreContext context;
    ARMRegisters &file = registerFile();
    for (int n = 0; n < ARMDCoreContext::Count; ++n)
        context.words[n] = file.registerValue(n);
    return context;
}

void TaviskARMDIDebugInterface::saveCoreState(int instructionSet)
{
    // With a known instruction set only the current registers are read; the banks keep their values.
    ARMDCoreContext context = contextOfRegisterFile();
    // The context was filled from the register file beforehand, so slots the adapter leaves alone
    // go back with their old values in the loop below, which copies every slot without asking
    // which were read.
    adapter->ARMD_saveContext(adapter, &context, instructionSet);
    ARMRegisters &file = registerFile();
    for (int n = 0; n < ARMDCoreContext::Count; ++n)
        file.setRegisterValue(n, context.words[n]);
}

void TaviskARMDIDebugInterface::restoreCoreState(int instructionSet)
{
    ARMDCoreContext context = contextOfRegisterFile();
    adapter->ARMD_restoreContext(adapter, &context, instructionSet);
}

// ---- Memory ----

template <class Operation, class Data>
bool TaviskARMDIDebugInterface::bracketedTransfer(Operation operation, uint32_t address, uint32_t count, Data *data)
{
    // True means only that the operation returned; a failure can leave here solely as an
    // exception.
    return bracket([&] {
        operation(adapter, address, count, data);
        return true;
    });
}

bool TaviskARMDIDebugInterface::storeBytes(uint32_t address, uint32_t length, const uint8_t *data)
{
    return bracketedTransfer(adapter->ARMD_writeBytes, address, length, data);
}

bool TaviskARMDIDebugInterface::loadBytes(uint32_t address, uint32_t length, uint8_t *data)
{
    adapter->ARMD_readBytes(adapter, address, length, data);
    return true;
}

// Splits a range so that the block callback sees only aligned whole words. Ten bytes at 0x1003
// become one byte at 0x1003, eight at 0x1004 and one at 0x100C, with data offsets 0, 1 and 9. The
// first callback to return false ends the walk, and later pieces are not touched.
template <class Bytes, class Block>
bool TaviskARMDIDebugInterface::inPieces(uint32_t address, uint32_t length, Bytes bytes, Block block)
{
    uint32_t offset = 0;
    if (address % 4) {
        // The minimum covers a range that ends inside its first word: two bytes at an address
        // ending in 1 are all head, and nothing follows. With length 0 at an unaligned address the
        // callback is still called, for zero bytes.
        const uint32_t head = std::min(4 - address % 4, length);
        if (!bytes(address, head, 0u))
            return false;
        offset = head;
    }
    // Rounded down to whole words. The start is aligned, because the head either reached a word
    // boundary or used up the length.
    const uint32_t middle = (length - offset) & ~3u;
    if (middle && !block(address + offset, middle, offset))
        return false;
    offset += middle;
    return offset == length || bytes(address + offset, length - offset, offset);
}

template <class Data, class Bytes, class Block>
bool TaviskARMDIDebugInterface::movePieces(uint32_t address, uint32_t length, Data *data, Bytes bytes, Block block)
{
    // Only the block operations take the swap flag: they move whole words, whose byte order
    // depends on the target. The head and tail are addressed byte by byte and need no swapping.
    const int swap = bigEndian() ? 1 : 0;
    return bracket([&] {
        return inPieces(
            address, length,
            [&](uint32_t a, uint32_t n, uint32_t at) {
                bytes(adapter, a, n, data + at);
                return true;
            },
            [&](uint32_t a, uint32_t n, uint32_t at) {
                block(adapter, a, n, data + at, swap);
                return true;
            });
    });
}

bool TaviskARMDIDebugInterface::storeMemory(uint32_t address, uint32_t length, const uint8_t *data)
{
    return movePieces(address, length, data, adapter->ARMD_writeBytes, adapter->ARMD_writeBlock);
}

bool TaviskARMDIDebugInterface::loadMemory(uint32_t address, uint32_t length, uint8_t *data)
{
    return movePieces(address, length, data, adapter->ARMD_readBytes, adapter->ARMD_readBlock);
}

bool TaviskARMDIDebugInterface::verifyMemory(uint32_t address, uint32_t length, const uint8_t *expected)
{
    const int swap = bigEndian() ? 1 : 0;
    return bracket([&] {
        return inPieces(
            address, length,
            [&](uint32_t a, uint32_t n, uint32_t at) {
                // Four bytes are enough, since inPieces hands out at most three at a time here:
                // neither the head nor the tail can be a full word.
                uint8_t scratch[4];
                adapter->ARMD_readBytes(adapter, a, n, scratch);
                return std::equal(scratch, scratch + n, expected + at);
            },
            [&](uint32_t a, uint32_t n, uint32_t at) {
                return adapter->ARMD_verifyBlock(adapter, a, n, expected + at, swap) != 0;
            });
    });
}

bool TaviskARMDIDebugInterface::storeHalfWords(uint32_t address, uint32_t count, const uint16_t *data)
{
    return bracketedTransfer(adapter->ARMD_writeHalfWords, address, count, data);
}

bool TaviskARMDIDebugInterface::loadHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    return bracketedTransfer(adapter->ARMD_readHalfWords, address, count, data);
}

bool TaviskARMDIDebugInterface::storeWords(uint32_t address, uint32_t count, const uint32_t *data)
{
    return bracketedTransfer(adapter->ARMD_writeWords, address, count, data);
}

bool TaviskARMDIDebugInterface::loadWords(uint32_t address, uint32_t count, uint32_t *data)
{
    return bracketedTransfer(adapter->ARMD_readWords, address, count, data);
}

void TaviskARMDIDebugInterface::writeInstructionCoherent(uint32_t address, uint32_t value, bool isWord)
{
    bracket([&] {
        const unsigned core = coreType();
        uint32_t control = 0;
        // Other cores are not asked, so control stays 0, both cache flags are false and the whole
        // method comes down to a plain instruction write.
        if (core == ARM920T || core == ARM946E_S || core == ARM926EJ_S)
            readCP15Register(1, 0, 0, 0, control);
        const bool dataCache = control & 4, instructionCache = control & 0x1000;
        // Cache lines are 32 bytes here: 0x8034 belongs to the line at 0x8020. On the ARM946E-S
        // the lookup in arm946LineOperation depends on this rounding.
        const uint32_t line = address & ~0x1Fu;
        // The ARM920T writes through its data cache while c15 says so.
        if (core == ARM920T && dataCache)
            writeCP15Register(15, 0, 0, 0, 0x20);
        ARMDebugInterface::writeInstruction(address, value, isWord);
        // The data cache comes before the instruction cache: the new instruction has to be in
        // memory before the stale line is dropped, or the core could fetch the old one again. The
        // ARM920T has already written through, so it only needs its c15 setting put back to 0.
        if (dataCache) {
            if (core == ARM920T)
                writeCP15Register(15, 0, 0, 0, 0);
            else
                writeCP15Register(7, 10, 0, 1, line);
        }
        if (instructionCache) {
            // The ARM920T drops its whole instruction cache, the other two cores only the line
            // that holds the address.
            if (core == ARM920T)
                writeCP15Register(7, 5, 0, 0, 0);
            else
                writeCP15Register(7, 5, 0, 1, line);
        }
    });
}

// ---- The debug communications channel ----

void TaviskARMDIDebugInterface::commTransfer(uint32_t count, uint32_t timeout, const char *failure,
                                             const std::function<unsigned(uint32_t, uint32_t)> &move)
{
    // Measures the time without progress, not the whole transfer: it starts at the first attempt
    // that moves nothing, and every moved word invalidates it. With a timeout of 1000, words
    // arriving 900 ms apart never time out, however many there are.
    QElapsedTimer clock;
    for (uint32_t done = 0; done < count;) {
        const unsigned moved = move(done, count - done);
        // A count above what was asked for cannot be progress and is treated as a failure; adding
        // it would carry done past count.
        if (moved > count - done)
            throw HException(failure);
        if (moved) {
            done += moved;
            clock.invalidate();
            continue;
        }
        // The owner's events are served while the target takes its time, also without a limit.
        idle();
        if (timeout == waitForever)
            continue;
        // The first empty attempt only starts the clock, so even a timeout of 0 gets a second try
        // before the throw.
        if (!clock.isValid())
            clock.start();
        else if (uint64_t(clock.elapsed()) >= timeout)
            throw HException(failure);
    }
}

void TaviskARMDIDebugInterface::commWriteWords(uint32_t count, const uint32_t *words, uint32_t timeout,
                                               bool withoutHandshake)
{
    auto write = withoutHandshake ? adapter->ARMD_writeDCCNoWait : adapter->ARMD_writeDCC;
    commTransfer(count, timeout, "Write to ARM debug comm port timed out",
                 [&](uint32_t done, uint32_t remaining) { return write(adapter, remaining, words + done); });
}

void TaviskARMDIDebugInterface::commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t timeout)
{
    commTransfer(count, timeout, "Read from ARM debug comm port timed out", [&](uint32_t done, uint32_t remaining) {
        return adapter->ARMD_readDCC(adapter, remaining, words + done);
    });
}

bool TaviskARMDIDebugInterface::commWordPending() { return adapter->ARMD_getDCCStatus(adapter) != 0; }

// ---- Coprocessors ----

bool TaviskARMDIDebugInterface::executeCoprocessorTransfer(uint32_t instruction, int wordsIn, int wordsOut,
                                                           uint32_t &first, uint32_t &second)
{
    // A core running a debug handler is not in Debug state: the handler moves the words.
    if (coreKind() != Feroceon || mode() != 0)
        return ARMDIDebugInterface::executeCoprocessorTransfer(instruction, wordsIn, wordsOut, first, second);
    // The words travel through r0 and r1, so the instruction must name these registers, and their
    // contents in the core are overwritten. The caller has to have saved them.
    if (wordsIn >= 1)
        adapter->ARMD_writeCoreRegister(adapter, 0, first);
    if (wordsIn == 2)
        adapter->ARMD_writeCoreRegister(adapter, 1, second);
    adapter->ARMD_executeSystemSpeed(adapter, instruction, 0);
    adapter->ARMD_selectScanChain(adapter, 1);
    adapter->ARMD_setIR(adapter, INTEST);
    if (wordsOut >= 1)
        first = adapter->ARMD_readCoreRegister(adapter, 0);
    if (wordsOut == 2)
        second = adapter->ARMD_readCoreRegister(adapter, 1);
    return true;
}

// Translates a CP15 operation into a register number on chain 15, or -1 where the core has none,
// which cp15Access reports as false. On the ARM946E-S, region register c6,c3 becomes 0x26. Only c7
// accepts opc1 of 1, which adds 0x20 to the c5 and c6 operations: 29 becomes 61.
int TaviskARMDIDebugInterface::chain15Register(int crn, int crm, int opc1, int opc2) const
{
    const unsigned core = coreType();
    if (core == ARM966E_S || core == ARM968E_S) {
        if (opc1 != 0)
            return -1;
        if (crn == 0 && opc2 == 0)
            return 0;
        if (crn == 1 && (opc2 == 0 || opc2 == 1))
            return 2 + opc2;
        return -1;
    }
    if (core != ARM946E_S || (crn == 7 ? (opc1 & ~1) != 0 : opc1 != 0))
        return -1;
    const int upper = opc1 & 1 ? 0x20 : 0;
    switch (crn) {
    case 0:
        return opc2 == 0 ? 0 : opc2 == 1 ? 1 : opc2 == 2 ? 8 : -1;
    case 1:
        return opc2 == 0 ? 2 : -1;
    case 2:
        return opc2 == 0 ? 4 : opc2 == 1 ? 5 : -1;
    case 3:
        return opc2 == 0 ? 6 : -1;
    case 5:
        return opc2 == 2 ? 10 : opc2 == 3 ? 11 : -1;
    case 6:
        return opc2 == 0 && crm >= 0 && crm <= 15 ? 0x20 + 2 * crm : -1;
    case 7:
        if (crm == 5)
            return opc2 == 0 ? 15 + upper : opc2 == 1 ? 29 + upper : -1;
        if (crm == 6)
            return opc2 == 0 ? 15 + upper : opc2 & 1 ? 29 + upper : 28 + upper;
        return crm == 10 && opc2 == 1 ? 53 : -1;
    case 9:
        if (crm == 0)
            return opc2 == 0 ? 18 : opc2 == 1 ? 19 : -1;
        return crm == 1 ? (opc2 == 0 ? 49 : opc2 == 1 ? 51 : -1) : -1;
    case 13:
        return opc2 == 1 ? 27 : -1;
    default:
        return -1;
    }
}

uint32_t TaviskARMDIDebugInterface::readChain15(unsigned number)
{
    return readChainRegister(CP15Chain, CP15AddressBits, number);
}

void TaviskARMDIDebugInterface::writeChain15(unsigned number, uint32_t value)
{
    writeChainRegister(CP15Chain, CP15AddressBits, number, value);
}

// Works on a cache line by address, though the chain wants an index: each of the four segments is
// selected through register 58 and its tag read back. The operation goes to the first segment
// whose tag has bit 4 set and matches the address. If none does, the line is not cached and
// nothing is written. The value must be a multiple of 32, since the tag is compared with its low
// five bits cleared.
void TaviskARMDIDebugInterface::arm946LineOperation(unsigned number, uint32_t value)
{
    for (uint32_t segment = 0; segment < 4; ++segment) {
        writeChain15(58, segment << 30 | (value & 0x1FE0));
        const uint32_t tag = readChain15(number == 29 ? 0x17 : 0x16);
        if ((tag & 0x10) && (tag & ~0x1Fu) == value) {
            writeChain15(number, value);
            return;
        }
    }
}

// A frame has 40 bits: bit 0 is set for a physical access, 1 to 32 hold the data, 33 to 38 the
// register number and 39 the write flag, left clear here. Two frames are cleared and scanned, so
// the answer lies in the data bits of the second, 40 + 1 to 40 + 32.
uint32_t TaviskARMDIDebugInterface::arm920PhysicalRead(unsigned number)
{
    adapter->ARMD_selectScanChain(adapter, CP15Chain);
    adapter->ARMD_setIR(adapter, INTEST);
    owner->fillScanChain(false, 0, 79);
    owner->packScanChain(1, 0, 0);
    owner->packScanChain(number, 33, 38);
    // The second scan brings out what the first asked for.
    owner->scanDR(40, 2);
    return owner->unpackScanChain(41, 72);
}

// Uses the same frame as the read with the write flag set; a single scan is enough because nothing
// has to come back.
void TaviskARMDIDebugInterface::arm920PhysicalWrite(unsigned number, uint32_t value)
{
    adapter->ARMD_selectScanChain(adapter, CP15Chain);
    adapter->ARMD_setIR(adapter, INTEST);
    owner->fillScanChain(false, 0, 39);
    owner->packScanChain(1, 0, 0);
    owner->packScanChain(value, 1, 32);
    owner->packScanChain(number, 33, 38);
    owner->packScanChain(1, 39, 39);
    owner->scanDR(40, 1);
}

// Reaches the CP15 operations that have no physical register. Register 0x1E is set to 1, the
// instruction is scanned in with bit 0 clear, and a load or store of r0 at system speed then
// carries the data. The old content of r0 is lost.
uint32_t TaviskARMDIDebugInterface::arm920Interpreted(uint32_t instruction, bool read, uint32_t value)
{
    arm920PhysicalWrite(0x1E, 1);
    adapter->ARMD_selectScanChain(adapter, CP15Chain);
    adapter->ARMD_setIR(adapter, INTEST);
    owner->fillScanChain(false, 0, 39);
    owner->packScanChain(instruction, 1, 32);
    owner->scanDR(40, 1);
    // Chain 15 is still selected from the instruction frame, while the core registers are reached
    // through chain 1.
    adapter->ARMD_selectScanChain(adapter, 1);
    adapter->ARMD_setIR(adapter, INTEST);
    uint32_t result = 0;
    if (read) {
        adapter->ARMD_writeCoreRegister(adapter, 0, 0);
        ARMD_systemSpeedAccess(adapter, loadR0);
        result = adapter->ARMD_readCoreRegister(adapter, 0);
    } else {
        adapter->ARMD_writeCoreRegister(adapter, 0, value);
        ARMD_systemSpeedAccess(adapter, storeR0);
    }
    // Interpreted access stays on only for this one load or store, so ordinary memory accesses
    // afterwards behave normally.
    arm920PhysicalWrite(0x1E, 0);
    return result;
}

// The frame has 48 bits: data in 0 to 31, bit 32 as the request going in and the completion flag
// coming out, the register address in 33 to 46 and the write flag in 47. Cleaning a line with
// c7,c10 and opc2 1 gives the address 0x17A.
bool TaviskARMDIDebugInterface::arm926Access(int crn, int crm, int opc1, int opc2, bool write, uint32_t &value)
{
    adapter->ARMD_selectScanChain(adapter, CP15Chain);
    adapter->ARMD_setIR(adapter, INTEST);
    owner->fillScanChain(false, 0, 47);
    owner->packScanChain(write ? value : 0, 0, 31);
    owner->packScanChain(1, 32, 32);
    owner->packScanChain(unsigned(crm | crn << 4 | opc2 << 8 | opc1 << 12), 33, 46);
    owner->packScanChain(write ? 1 : 0, 47, 47);
    owner->scanDR(48, 1);
    // The request bit is cleared before the polling scans, so that they only ask for the state and
    // do not start the access again.
    owner->packScanChain(0, 32, 32);
    owner->scanDR(48, 1);
    // Bounded, so an interface that never completes ends in false, with the caller's value
    // unchanged.
    for (int poll = 0; poll < cp15Polls; ++poll) {
        if (owner->unpackScanChain(32, 32)) {
            if (!write)
                value = owner->unpackScanChain(0, 31);
            return true;
        }
        owner->scanDR(48, 1);
    }
    return false;
}

bool TaviskARMDIDebugInterface::readCP15Register(int crn, int crm, int opc1, int opc2, uint32_t &value)
{
    return cp15Access(crn, crm, opc1, opc2, false, value);
}

bool TaviskARMDIDebugInterface::writeCP15Register(int crn, int crm, int opc1, int opc2, uint32_t value)
{
    return cp15Access(crn, crm, opc1, opc2, true, value);
}

bool TaviskARMDIDebugInterface::cp15Access(int crn, int crm, int opc1, int opc2, bool write, uint32_t &value)
{
    // This core executes the MRC or MCR itself, with r0 carrying the value both ways, so r0 is
    // overwritten and no chain 15 access takes place.
    if (coreKind() == Feroceon) {
        if (write)
            adapter->ARMD_writeCoreRegister(adapter, 0, value);
        adapter->ARMD_executeSystemSpeed(adapter, cp15Instruction(!write, crn, crm, opc1, opc2), 0);
        adapter->ARMD_selectScanChain(adapter, 1);
        adapter->ARMD_setIR(adapter, INTEST);
        if (!write)
            value = adapter->ARMD_readCoreRegister(adapter, 0);
        return true;
    }
    switch (coreType()) {
    case ARM920T:
        if (opc1 % 2 == 0 && (crn == 0 || crn == 9 || ((crn == 1 || crn == 13) && opc2 % 2 == 0))) {
            // The register number is crn doubled plus the low bit of opc2: c9 with opc2 1 gives
            // 19, c1 with opc2 0 gives 2. Everything outside the condition above, such as the c7
            // cache operations and c15, goes the interpreted way.
            const unsigned number = unsigned((crn << 1 & 0x1E) | (opc2 & 1));
            if (write)
                arm920PhysicalWrite(number, value);
            else
                value = arm920PhysicalRead(number);
        } else {
            const uint32_t result = arm920Interpreted(cp15Instruction(!write, crn, crm, opc1, opc2), !write, value);
            if (!write)
                value = result;
        }
        return true;
    case ARM926EJ_S: {
        // A write counts as done whether or not the interface completed it.
        const bool done = arm926Access(crn, crm, opc1, opc2, write, value);
        return write || done;
    }
    case ARM946E_S:
    case ARM966E_S:
    case ARM968E_S: {
        const int number = chain15Register(crn, crm, opc1, opc2);
        // Refused before the chain is touched, and a read leaves the caller's value as it was.
        if (number < 0)
            return false;
        if (!write)
            value = readChain15(unsigned(number));
        else if (coreType() == ARM946E_S && (number == 28 || number == 29 || number == 53))
            arm946LineOperation(unsigned(number), value);
        else
            writeChain15(unsigned(number), value);
        return true;
    }
    // Other cores have no CP15 route here; callers see false and an unchanged value.
    default:
        return false;
    }
}
