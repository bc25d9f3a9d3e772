// The Brisel commands for pin-level JTAG, scans, the ARM7/ARM9 debug logic and XScale.
#include "ARMDBriselOperations.h"

#include "HException.h"

#include <algorithm>

namespace ARMDBriselOperations {

namespace {

// --- Pins and TAP -----------------------------------------------------------------------------

void levelCommand(R *r, uint8_t command, int level) { BriselRequest(command).flag(level).send(r); }
void setTDI(R *r, int level) { levelCommand(r, 0x13, level); }
void setTMS(R *r, int level) { levelCommand(r, 0x14, level); }
void setTCK(R *r, int level) { levelCommand(r, 0x15, level); }
void setSRST(R *r, int level) { levelCommand(r, 0x1A, level); }
void clockTCK(R *r) { BriselRequest(0x16).send(r); }
void cycleTCK(R *r, unsigned n) { BriselRequest(0x17).u32(n).send(r); }

int getTDO(R *r) { return byteQuery(r, BriselRequest(0x18)); }
int getRTCK(R *r) { return byteQuery(r, BriselRequest(0x19)); }
void setIR(R *r, unsigned instruction) { BriselRequest(0x1C).u8(instruction).send(r); }
void setIRLong(R *r, unsigned instruction) { BriselRequest(0x38).u8(instruction).send(r); }
void selectScanChain(R *r, unsigned chain) { BriselRequest(0x1D).u8(chain).send(r); }

// From firmware 2.5 on a single command does this. Older firmware gets the two steps through the
// record's slots, TMS before the clock, because the TAP samples TMS on the rising edge of TCK.
void idleClock(R *r)
{
    if (firmwareAtLeast(r, 2, 5)) {
        BriselRequest(0x52).send(r);
        return;
    }
    r->ARMD_setTMS(r, 0);
    r->ARMD_clockTCK(r);
}

// Firmware before 2.13 is sent nothing and no error is raised, so a caller cannot tell from the
// return that the pin was left alone.
void driveTRST(R *r, int level)
{
    if (firmwareAtLeast(r, 2, 13))
        levelCommand(r, 0x5E, level);
}

// --- Scans ------------------------------------------------------------------------------------

enum ScanCommand : uint8_t { ScanOld = 0x40, Scan22 = 0x51, Scan210 = 0x58 };

// One scan request, the data in the same write; the TDO data read only into a given buffer.
void scan(R *r, ScanCommand command, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
          unsigned flags)
{
    // The product is taken in 64 bits: in 32 bits a large nbits times count could wrap to a small
    // number and pass the length check.
    const uint64_t total = uint64_t(nbits) * count;
    // The oldest command's request has room for 57 data bytes in its 64-byte packet.
    const uint64_t limit = command == Scan210 ? 8192 : command == Scan22 ? 512 : 456;
    // The limits are in bits: 8192 is 1024 bytes, 512 is 64 and 456 is 57. The check comes before
    // anything is sent, so a refused scan leaves no half-finished exchange.
    if (total > limit)
        throw HException("ARMD_shiftInOut scan too long");
    // Part bytes round up: one scan of 33 bits takes (33 + 7) / 8 = 5 bytes.
    const unsigned length = unsigned((total + 7) / 8);
    // A null buffer is announced to the probe as length 0, which keeps the request in step with
    // the read below.
    const unsigned inBytes = in ? length : 0, outBytes = out ? length : 0;
    BriselRequest request(command);
    // The oldest request has no flags byte at all, and Scan22 takes only 0 or 1. Only Scan210
    // carries the flags as given.
    if (command != ScanOld)
        request.u8(command == Scan210 ? flags : (flags ? 1 : 0));
    request.u16(nbits).u16(count);
    // Scan210 needs 16-bit lengths, as its 1024 bytes do not fit in one byte. For ScanOld the
    // header is 1 + 2 + 2 + 1 + 1 = 7 bytes, which with 57 data bytes fills the 64-byte packet.
    if (command == Scan210)
        request.u16(inBytes).u16(outBytes);
    else
        request.u8(inBytes).u8(outBytes);
    request.data(in, inBytes).send(r);
    if (out)
        ARMD_briselReceive(r, out, int(outBytes));
}

// The scan of ARMD_shiftInOut: by firmware, with the IR flag.
void shiftScan(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, int ir)
{
    // The newest version is tested first, since firmware 2.10 would pass the 2.2 test as well and
    // be held to the shorter limit.
    if (firmwareAtLeast(r, 2, 10))
        scan(r, Scan210, nbits, count, in, out, ir ? 1 : 0);
    else if (firmwareAtLeast(r, 2, 2))
        scan(r, Scan22, nbits, count, in, out, ir ? 1 : 0);
    else
        throw HException("ARMD_shiftInOut function not supported");
}

void shiftInOut(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, int ir)
{
    shiftScan(r, nbits, count, in, out, ir);
}

// Firmware 2.10 and later receives the whole flags value. Older requests have room for the IR flag
// in bit 0 only, so a call with bit 1 set is refused rather than run without it.
void shiftInOut2(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, unsigned flags)
{
    if (firmwareAtLeast(r, 2, 10)) {
        scan(r, Scan210, nbits, count, in, out, flags);
        return;
    }
    if (flags & 2)
        throw HException("ARMD_shiftInOut2 function not supported");
    shiftScan(r, nbits, count, in, out, flags & 1);
}

// Unlike shiftInOut this also works before firmware 2.2, through the oldest command, where one
// call may then move at most 456 bits. It is a data register scan, so the IR flag is 0.
void scanDR(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out)
{
    if (firmwareAtLeast(r, 2, 2))
        shiftScan(r, nbits, count, in, out, 0);
    else
        scan(r, ScanOld, nbits, count, in, out, 0);
}

// With no input buffer the request carries no TDI data. The four reply bytes are joined into one
// word, the first bit scanned out being bit 0.
uint32_t readDR32(R *r)
{
    uint8_t out[4] = {};
    scanDR(r, 32, 1, nullptr, out);
    return ARMD_getBits(out, 0, 31);
}

// --- ARM7/ARM9 scan chains, EmbeddedICE and core registers -------------------------------------

void scanInstruction(R *r, uint32_t instruction, int breakpoint)
{
    BriselRequest(0x1F).u8(unsigned(breakpoint)).u32(instruction).send(r);
}

void writeDataARM(R *r, uint32_t data) { BriselRequest(0x20).u32(data).send(r); }

// Separate Thumb commands exist from firmware 2.8 on; before that the ARM command is used for both
// states. readDataThumb follows the same rule, so the two change over together.
void writeDataThumb(R *r, uint32_t data)
{
    BriselRequest(firmwareAtLeast(r, 2, 8) ? 0x56 : 0x20).u32(data).send(r);
}

uint32_t readDataARM(R *r) { return wordQuery(r, BriselRequest(0x21)); }
uint32_t readDataThumb(R *r) { return wordQuery(r, BriselRequest(firmwareAtLeast(r, 2, 8) ? 0x57 : 0x21)); }

void executeSystemSpeed(R *r, uint32_t instruction, int thumb)
{
    BriselRequest(0x22).u8(unsigned(thumb)).u32(instruction).send(r);
}

void writeICERegister(R *r, unsigned reg, uint32_t value) { BriselRequest(0x23).u8(reg).u32(value).send(r); }
uint32_t readICERegister(R *r, unsigned reg) { return wordQuery(r, BriselRequest(0x24).u8(reg)); }
// Reads the same command as readICERegister, with the register fixed at 4. Bit 1 is masked in
// place, so the result is 0 or 2: test it for nonzero, not for 1.
unsigned getDCCStatus(R *r) { return wordQuery(r, BriselRequest(0x24).u8(4)) & 2; }
void writeCoreRegister(R *r, unsigned reg, uint32_t value) { BriselRequest(0x25).u8(reg).u32(value).send(r); }
uint32_t readCoreRegister(R *r, unsigned reg) { return wordQuery(r, BriselRequest(0x26).u8(reg)); }

// A 16-bit mask names at most 16 registers to load; a read reply holds at most 18 words.
constexpr unsigned maxWrittenRegisters = 16, maxReadRegisters = 18;

void writeCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, const uint32_t *values)
{
    // Clamping before the conversion keeps a larger count from reading further into values, and
    // the count sent matches the words that follow. The mask goes out as given; its agreement with
    // count is not checked.
    count = std::min(count, maxWrittenRegisters);
    const std::vector<uint8_t> words = toWire(values, count);
    BriselRequest(0x27).u8(base).u8(count).u16(mask).data(words.data(), words.size()).send(r);
}

void readCoreRegisters(R *r, unsigned base, unsigned mask, unsigned count, uint32_t *values)
{
    // The clamped count is used for both the request and the read. Asked for 20 registers, this
    // fills the first 18 entries and leaves the last two as they were.
    count = std::min(count, maxReadRegisters);
    BriselRequest(0x28).u8(base).u8(count).u16(mask).send(r);
    receiveWords(r, values, count);
}

// The ARM TAP instruction that puts the selected scan chain between TDI and TDO.
constexpr unsigned INTEST = 12;

// All n values go to the same address, one after the other. Firmware before 2.2 has no command for
// this, so each word becomes a scan of its own: data in bits 0 to 31, the address above it, the
// write bit last.
void writeScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, const uint32_t *values, unsigned n)
{
    if (firmwareAtLeast(r, 2, 2)) {
        const std::vector<uint8_t> words = toWire(values, n);
        BriselRequest(0x4E).u32(addr).u8(addrBits).u8(chain).u32(n).data(words.data(), words.size()).send(r);
        return;
    }
    // The order matters: selecting a chain on an ARM core uses the instruction register itself, so
    // INTEST has to be loaded afterwards.
    r->ARMD_selectScanChain(r, chain);
    r->ARMD_setIR(r, INTEST);
    // With 5 address bits a scan is 38 bits long: address in bits 32 to 36, write bit at 37.
    const unsigned nbits = addrBits + 33;
    for (unsigned i = 0; i < n; ++i) {
        std::vector<uint8_t> bits((nbits + 7) / 8);
        ARMD_setBits(bits.data(), values[i], 0, 31);
        // Without address bits the range would be 32 to 31, so the call is skipped.
        if (addrBits)
            ARMD_setBits(bits.data(), addr, 32, int(31 + addrBits));
        // The set bit makes this a write; readScanChain leaves the same position 0.
        ARMD_putBit(bits.data(), 32 + addrBits, true);
        r->ARMD_scanDR(r, nbits, 1, bits.data(), nullptr);
    }
}

void readScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, uint32_t *values, unsigned n)
{
    if (firmwareAtLeast(r, 2, 2)) {
        BriselRequest(0x4F).u32(addr).u8(addrBits).u8(chain).u32(n).send(r);
        receiveWords(r, values, n);
        return;
    }
    r->ARMD_selectScanChain(r, chain);
    r->ARMD_setIR(r, INTEST);
    const unsigned nbits = addrBits + 33;
    for (unsigned i = 0; i < n; ++i) {
        // The first scan addresses the register, the second captures it.
        std::vector<uint8_t> in((2 * nbits + 7) / 8), out(in.size());
        if (addrBits)
            ARMD_setBits(in.data(), addr, 32, int(31 + addrBits));
        // Both scans go in one call. With 5 address bits that is 76 bits in 10 bytes; the second
        // scan's input is all zero, so it writes nothing, and its data comes out at bits 38 to 69.
        r->ARMD_scanDR(r, nbits, 2, in.data(), out.data());
        values[i] = ARMD_getBits(out.data(), int(nbits), int(nbits + 31));
    }
}

constexpr int contextBytes = int(sizeof(ARMDCoreContext));
static_assert(contextBytes == 148, "the probe moves the 37-word context as it lies in memory");

// The last argument is ignored, and 1 is returned once the words have been received.
int saveContext(R *r, ARMDCoreContext *context, int)
{
    BriselRequest(0x29).send(r);
    receiveWords(r, context->words, ARMDCoreContext::Count);
    return 1;
}

int restoreContext(R *r, ARMDCoreContext *context, int)
{
    sendWithPayload(r, BriselRequest(0x2A), context->words, ARMDCoreContext::Count);
    return 1;
}

// --- ARM7/ARM9 memory and the debug comms channel ----------------------------------------------

void writeBytes(R *r, uint32_t addr, unsigned count, const uint8_t *data) { writeElements(r, 0x2B, addr, count, data); }
void readBytes(R *r, uint32_t addr, unsigned count, uint8_t *data) { readElements(r, 0x2C, addr, count, data, false); }
void writeHalfWords(R *r, uint32_t addr, unsigned count, const uint16_t *data) { writeElements(r, 0x2D, addr, count, data); }
void readHalfWords(R *r, uint32_t addr, unsigned count, uint16_t *data) { readElements(r, 0x2E, addr, count, data, false); }
void writeWords(R *r, uint32_t addr, unsigned count, const uint32_t *data) { writeElements(r, 0x2F, addr, count, data); }

// Before firmware 2.16 each word is a request of its own: three words from 0x1000 are read at
// 0x1000, 0x1004 and 0x1008. A count of 0 then sends nothing.
void readWords(R *r, uint32_t addr, unsigned count, uint32_t *data)
{
    if (firmwareAtLeast(r, 2, 16)) {
        readElements(r, 0x30, addr, count, data, false);
        return;
    }
    for (unsigned i = 0; i < count; ++i)
        readElements(r, 0x30, addr + 4 * i, 1, data + i, false);
}

// The wire carries each word of a big-endian block most significant byte first: every whole
// group of four is reversed between the caller's buffer and the wire.
std::vector<uint8_t> blockOnWire(const uint8_t *data, unsigned bytes, int bigEndian)
{
    std::vector<uint8_t> wire(data, data + bytes);
    // Bytes 11 22 33 44 55 66 become 44 33 22 11 55 66: a tail shorter than four stays in place.
    // Reversing twice restores the input, so the same function serves writes and reads.
    if (bigEndian)
        for (unsigned i = 0; i + 4 <= bytes; i += 4)
            std::reverse(wire.begin() + i, wire.begin() + i + 4);
    return wire;
}

void writeBlock(R *r, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian)
{
    // The temporary vector lives until the end of this full expression, so its data pointer stays
    // valid throughout the send.
    sendWithPayload(r, BriselRequest(0x31).u32(addr).u32(bytes), blockOnWire(data, bytes, bigEndian).data(), bytes);
}

void readBlock(R *r, uint32_t addr, unsigned bytes, uint8_t *data, int bigEndian)
{
    BriselRequest(0x32).u32(addr).u32(bytes).send(r);
    std::vector<uint8_t> wire(bytes);
    // The reply goes to a local buffer first; the caller's data is touched only after the bytes
    // have been put in order.
    ARMD_briselReceive(r, wire.data(), int(bytes));
    wire = blockOnWire(wire.data(), bytes, bigEndian);
    std::copy(wire.begin(), wire.end(), data);
}

int verifyBlock(R *r, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian)
{
    sendWithPayload(r, BriselRequest(0x33).u32(addr).u32(bytes), blockOnWire(data, bytes, bigEndian).data(), bytes);
    // The comparison is left to the probe, and its answer word is passed on unchanged.
    return int(receiveWord(r));
}

// Header (command, count) and the words.
void sendWords(R *r, uint8_t command, unsigned count, const uint32_t *values)
{
    sendWithPayload(r, BriselRequest(command).u32(count), values, count);
}

unsigned writeDCC(R *r, unsigned count, const uint32_t *values)
{
    sendWords(r, 0x34, count, values);
    return receiveWord(r);
}

// No reply is read, so the returned count says what was sent, not what the target took.
unsigned writeDCCNoWait(R *r, unsigned count, const uint32_t *values)
{
    sendWords(r, 0x35, count, values);
    return count;
}

// A count-first reply of words; one that claims more than was asked for counts as none.
unsigned countedWords(R *r, uint8_t command, unsigned count, uint32_t *values)
{
    const int n = countedReply(r, BriselRequest(command).u32(count), count, values);
    // If 4 words were asked for and the reply claims 6, countedReply gives -1; that becomes 0
    // here, with values untouched.
    return n < 1 ? 0 : unsigned(n);
}

unsigned readDCC(R *r, unsigned count, uint32_t *values) { return countedWords(r, 0x36, count, values); }

// --- XScale -----------------------------------------------------------------------------------

void xscaleWriteDCSR(R *r, int holdReset, int externalBreak, uint32_t dcsr)
{
    // Both flags share one byte, hold reset in bit 0 and external break in bit 1, so both together
    // send 3.
    BriselRequest(0x39).u8((holdReset ? 1u : 0u) | (externalBreak ? 2u : 0u)).u32(dcsr).send(r);
}

void xscaleLoadICache(R *r, uint32_t addr, const uint32_t *lines, unsigned count)
{
    // The header counts cache lines of eight words, the payload words: 2 lines are 16 words, or 64
    // bytes.
    sendWithPayload(r, BriselRequest(0x3A).u32(addr).u32(count), lines, 8 * size_t(count));
}

void xscaleInvalidateICacheLines(R *r, uint32_t addr, unsigned count)
{
    BriselRequest(0x3B).u32(addr).u32(count).send(r);
}

unsigned xscaleReadTX(R *r, unsigned count, uint32_t *values) { return countedWords(r, 0x3C, count, values); }

unsigned xscaleWriteRX(R *r, unsigned count, const uint32_t *values)
{
    sendWords(r, 0x3D, count, values);
    return receiveWord(r);
}

void xscaleWriteRXStream(R *r, unsigned count, const uint32_t *values) { sendWords(r, 0x3E, count, values); }

} // namespace

// Only fills slots and sends nothing. The version tests depend on a slot that is not set here, so
// it must be in place before these operations run.
void installJtag(R *r)
{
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
    r->ARMD_setTCK = setTCK;
    r->ARMD_setTMS = setTMS;
    r->ARMD_setTDI = setTDI;
    r->ARMD_getTDO = getTDO;
    r->ARMD_getRTCK = getRTCK;
    r->ARMD_setSRST = setSRST;
    r->ARMD_clockTCK = clockTCK;
    r->ARMD_cycleTCK = cycleTCK;
    r->ARMD_setIR = setIR;
    r->ARMD_setIRLong = setIRLong;
    r->ARMD_readDR32 = readDR32;
    r->ARMD_selectScanChain = selectScanChain;
    r->ARMD_driveTRST = driveTRST;
    r->ARMD_idleClock = idleClock;
    r->ARMD_shiftInOut = shiftInOut;
    r->ARMD_shiftInOut2 = shiftInOut2;
    r->ARMD_scanDR = scanDR;
    r->ARMD_restoreContext = restoreContext;
}

} // namespace ARMDBriselOperations
