// Every Brisel command of the JTAG, scan, ARM7/ARM9, XScale, debug-port, MEM-AP, core, adapter
// and SWO families over a script link: the request bytes and payload writes of the framing tables,
// the reply lengths read, the results, and the firmware and capability gates with their fallbacks.
#include "BriselScriptLink.h"

#include "ARMDBits.h"
#include "HException.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>

namespace {

using R = ARMDRecord;

// One table row: a probe of a given firmware and capability set, the reply it will give, the call
// to make and what must come of it. Rows are filled by position, so a new field has to go in at
// the same place in every table.
struct Case {
    const char *name;
    // Rows come in pairs on both sides of a version gate where a command has a fallback: driveTRST
    // sends 0x5E on 2.13 and nothing on 2.12.
    int major, minor;
    uint32_t capabilities;
    // Must hold exactly the bytes the operation reads, since the test also fails on leftovers. It
    // is empty for commands that are not answered.
    Bytes reply;
    // The wide signed return type holds any 32-bit register value as a positive number, so
    // 0x99AABBCC compares as it stands and -1 stays free to mean failure.
    std::function<long long(R *)> operation;
    std::vector<Bytes> writes;  // each write call's bytes, from the tables
    // Often packs a status and data into one number, so that a single comparison covers both:
    // status 1 and value 5 become 1 * 1000 + 5 = 1005.
    long long result;
};

// noCaps is not zero: its four low bits are set in allCaps too. Rows that expect a missing
// capability therefore depend only on bits outside 0x0F.
constexpr uint32_t allCaps = 0x7800007F, noCaps = 0x0F;
// All twelve bytes differ, so a swapped byte, a swapped word or a repeated word changes the
// comparison.
const uint32_t words3[3] = {0x11223344, 0x55667788, 0x99AABBCC};
// The same words as they cross the link, low byte first: the first one is 0x44 0x33 0x22 0x11.
const Bytes words3Wire = le(0x11223344) + le(0x55667788) + le(0x99AABBCC);

// Pads register blocks: 19 untouched registers of four bytes are repeat(0, 76).
Bytes repeat(uint8_t value, size_t n) { return Bytes(n, value); }

// Arguments are chosen to show how they are narrowed on the way out. Pin levels become 0 or 1, so
// setTDI with 0x80 and setTCK with 5 both send 1, while setIR keeps the low byte, 0x10C going out
// as 0x0C. getDCCStatus returns bit 1 alone: a register value of 3 gives 2, a value of 1 gives 0.
std::vector<Case> pinAndArmCases()
{
    // Block writes expect two link writes, the header and then the payload; a count of 0 still
    // sends the header but no payload. Before 2.16 readWords asks for one word at a time, so two
    // words from 0x30 need requests for 0x30 and 0x34, and no words need none. Big-endian blocks
    // are reversed within each word, 1 2 3 4 crossing as 4 3 2 1. writeDCC returns the count the
    // probe reports, here 2 of 3, but writeDCCNoWait reads no reply and returns the 3 it was
    // given.
    return {
        {"setTDI", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setTDI(r, 0x80); return 0; }, {{0x13, 1}}, 0},
        {"setTMS", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setTMS(r, 0); return 0; }, {{0x14, 0}}, 0},
        {"setTCK", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setTCK(r, 5); return 0; }, {{0x15, 1}}, 0},
        {"clockTCK", 3, 3, allCaps, {}, [](R *r) { r->ARMD_clockTCK(r); return 0; }, {{0x16}}, 0},
        {"cycleTCK", 3, 3, allCaps, {}, [](R *r) { r->ARMD_cycleTCK(r, 65537); return 0; }, {Bytes{0x17} + le(65537)}, 0},
        {"getTDO", 3, 3, allCaps, {0xC3}, [](R *r) { return r->ARMD_getTDO(r); }, {{0x18}}, 0xC3},
        {"getRTCK", 3, 3, allCaps, {1}, [](R *r) { return r->ARMD_getRTCK(r); }, {{0x19}}, 1},
        {"setSRST", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setSRST(r, 0); return 0; }, {{0x1A, 0}}, 0},
        {"setIR", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setIR(r, 0x10C); return 0; }, {{0x1C, 0x0C}}, 0},
        {"selectScanChain", 3, 3, allCaps, {}, [](R *r) { r->ARMD_selectScanChain(r, 2); return 0; }, {{0x1D, 2}}, 0},
        {"setIRLong", 3, 3, allCaps, {}, [](R *r) { r->ARMD_setIRLong(r, 0x7E); return 0; }, {{0x38, 0x7E}}, 0},
        {"idleClock 2.5", 2, 5, noCaps, {}, [](R *r) { r->ARMD_idleClock(r); return 0; }, {{0x52}}, 0},
        {"idleClock 2.4", 2, 4, noCaps, {}, [](R *r) { r->ARMD_idleClock(r); return 0; }, {{0x14, 0}, {0x16}}, 0},
        {"driveTRST 2.13", 2, 13, noCaps, {}, [](R *r) { r->ARMD_driveTRST(r, 1); return 0; }, {{0x5E, 1}}, 0},
        {"driveTRST 2.12", 2, 12, noCaps, {}, [](R *r) { r->ARMD_driveTRST(r, 1); return 0; }, {}, 0},
        {"scanInstruction", 3, 3, allCaps, {}, [](R *r) { r->ARMD_scanInstruction(r, 0xE1A00000, 1); return 0; },
         {Bytes{0x1F, 1} + le(0xE1A00000)}, 0},
        {"writeDataARM", 3, 3, allCaps, {}, [](R *r) { r->ARMD_writeDataARM(r, 0xCAFE); return 0; }, {Bytes{0x20} + le(0xCAFE)}, 0},
        {"writeDataThumb 2.8", 2, 8, noCaps, {}, [](R *r) { r->ARMD_writeDataThumb(r, 7); return 0; }, {Bytes{0x56} + le(7)}, 0},
        {"writeDataThumb 2.7", 2, 7, noCaps, {}, [](R *r) { r->ARMD_writeDataThumb(r, 7); return 0; }, {Bytes{0x20} + le(7)}, 0},
        {"readDataARM", 3, 3, allCaps, le(0xA5A5), [](R *r) { return r->ARMD_readDataARM(r); }, {{0x21}}, 0xA5A5},
        {"readDataThumb 2.8", 2, 8, noCaps, le(3), [](R *r) { return r->ARMD_readDataThumb(r); }, {{0x57}}, 3},
        {"readDataThumb 2.7", 2, 7, noCaps, le(3), [](R *r) { return r->ARMD_readDataThumb(r); }, {{0x21}}, 3},
        {"executeSystemSpeed", 3, 3, allCaps, {}, [](R *r) { r->ARMD_executeSystemSpeed(r, 0xE5801000, 1); return 0; },
         {Bytes{0x22, 1} + le(0xE5801000)}, 0},
        {"writeICERegister", 3, 3, allCaps, {}, [](R *r) { r->ARMD_writeICERegister(r, 8, 0x12345678); return 0; },
         {Bytes{0x23, 8} + le(0x12345678)}, 0},
        {"readICERegister", 3, 3, allCaps, le(0x9), [](R *r) { return r->ARMD_readICERegister(r, 1); }, {{0x24, 1}}, 9},
        {"getDCCStatus bit 1", 3, 3, allCaps, le(3), [](R *r) { return r->ARMD_getDCCStatus(r); }, {{0x24, 4}}, 2},
        {"getDCCStatus bit 0", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_getDCCStatus(r); }, {{0x24, 4}}, 0},
        {"writeCoreRegister", 3, 3, allCaps, {}, [](R *r) { r->ARMD_writeCoreRegister(r, 15, 0x100); return 0; },
         {Bytes{0x25, 15} + le(0x100)}, 0},
        {"readCoreRegister", 3, 3, allCaps, le(0x42), [](R *r) { return r->ARMD_readCoreRegister(r, 3); }, {{0x26, 3}}, 0x42},
        {"writeCoreRegisters", 3, 3, allCaps, {},
         [](R *r) { r->ARMD_writeCoreRegisters(r, 0, 0x8003, 3, words3); return 0; },
         {Bytes{0x27, 0, 3} + le(0x8003, 2) + words3Wire}, 0},
        {"readCoreRegisters", 3, 3, allCaps, words3Wire,
         [](R *r) {
             // Starts at zero, so the last word can only be 0x99AABBCC if all three words of the
             // reply were stored in order.
             uint32_t values[3] = {};
             r->ARMD_readCoreRegisters(r, 1, 0x7, 3, values);
             return values[2];
         },
         {Bytes{0x28, 1, 3} + le(7, 2)}, 0x99AABBCC},
        {"writeScanChain 2.2", 2, 2, noCaps, {},
         [](R *r) { r->ARMD_writeScanChain(r, 5, 5, 2, words3, 2); return 0; },
         {Bytes{0x4E} + le(5) + Bytes{5, 2} + le(2) + le(0x11223344) + le(0x55667788)}, 0},
        {"readScanChain 2.2", 2, 2, noCaps, le(0x77) + le(0x88),
         [](R *r) {
             uint32_t values[2] = {};
             r->ARMD_readScanChain(r, 5, 5, 2, values, 2);
             // 0x77 + 0x88 = 0xFF shows that both words arrived, though not in which order.
             return values[0] + values[1];
         },
         {Bytes{0x4F} + le(5) + Bytes{5, 2} + le(2)}, 0xFF},
        {"writeBytes", 3, 3, allCaps, {},
         [](R *r) { const uint8_t b[3] = {1, 2, 3}; r->ARMD_writeBytes(r, 0x40000000, 3, b); return 0; },
         {Bytes{0x2B} + le(0x40000000) + le(3), {1, 2, 3}}, 0},
        {"writeBytes none", 3, 3, allCaps, {}, [](R *r) { r->ARMD_writeBytes(r, 0x40000000, 0, nullptr); return 0; },
         {Bytes{0x2B} + le(0x40000000) + le(0)}, 0},
        {"readBytes", 3, 3, allCaps, {9, 8},
         [](R *r) { uint8_t b[2] = {}; r->ARMD_readBytes(r, 0x10, 2, b); return b[0] << 8 | b[1]; },
         {Bytes{0x2C} + le(0x10) + le(2)}, 0x0908},
        {"writeHalfWords", 3, 3, allCaps, {},
         [](R *r) { const uint16_t h[2] = {0x1234, 0xABCD}; r->ARMD_writeHalfWords(r, 0x20, 2, h); return 0; },
         {Bytes{0x2D} + le(0x20) + le(2), {0x34, 0x12, 0xCD, 0xAB}}, 0},
        {"readHalfWords", 3, 3, allCaps, {0x34, 0x12},
         [](R *r) { uint16_t h = 0; r->ARMD_readHalfWords(r, 0x20, 1, &h); return h; },
         {Bytes{0x2E} + le(0x20) + le(1)}, 0x1234},
        {"writeWords", 3, 3, allCaps, {}, [](R *r) { r->ARMD_writeWords(r, 0x30, 3, words3); return 0; },
         {Bytes{0x2F} + le(0x30) + le(3), words3Wire}, 0},
        {"readWords 2.16", 2, 16, noCaps, le(5) + le(6),
         [](R *r) { uint32_t w[2] = {}; r->ARMD_readWords(r, 0x30, 2, w); return w[0] * 10 + w[1]; },
         {Bytes{0x30} + le(0x30) + le(2)}, 56},
        {"readWords 2.15", 2, 15, noCaps, le(5) + le(6),
         [](R *r) { uint32_t w[2] = {}; r->ARMD_readWords(r, 0x30, 2, w); return w[0] * 10 + w[1]; },
         {Bytes{0x30} + le(0x30) + le(1), Bytes{0x30} + le(0x34) + le(1)}, 56},
        {"readWords none 2.16", 2, 16, noCaps, {}, [](R *r) { r->ARMD_readWords(r, 0x30, 0, nullptr); return 0; },
         {Bytes{0x30} + le(0x30) + le(0)}, 0},
        {"readWords none 2.15", 2, 15, noCaps, {}, [](R *r) { r->ARMD_readWords(r, 0x30, 0, nullptr); return 0; }, {}, 0},
        {"writeBlock big-endian", 3, 3, allCaps, {},
         [](R *r) { const uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8}; r->ARMD_writeBlock(r, 0x100, 8, b, 1); return 0; },
         {Bytes{0x31} + le(0x100) + le(8), {4, 3, 2, 1, 8, 7, 6, 5}}, 0},
        {"writeBlock little-endian", 3, 3, allCaps, {},
         [](R *r) { const uint8_t b[4] = {1, 2, 3, 4}; r->ARMD_writeBlock(r, 0x100, 4, b, 0); return 0; },
         {Bytes{0x31} + le(0x100) + le(4), {1, 2, 3, 4}}, 0},
        {"readBlock big-endian", 3, 3, allCaps, {4, 3, 2, 1},
         [](R *r) { uint8_t b[4] = {}; r->ARMD_readBlock(r, 0x100, 4, b, 1); return b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]; },
         {Bytes{0x32} + le(0x100) + le(4)}, 0x01020304},
        {"verifyBlock", 3, 3, allCaps, le(1),
         [](R *r) { const uint8_t b[4] = {1, 2, 3, 4}; return r->ARMD_verifyBlock(r, 0x100, 4, b, 1); },
         {Bytes{0x33} + le(0x100) + le(4), {4, 3, 2, 1}}, 1},
        {"writeDCC", 3, 3, allCaps, le(2), [](R *r) { return r->ARMD_writeDCC(r, 3, words3); },
         {Bytes{0x34} + le(3), words3Wire}, 2},
        {"writeDCCNoWait", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_writeDCCNoWait(r, 3, words3); },
         {Bytes{0x35} + le(3), words3Wire}, 3},
        {"readDCC", 3, 3, allCaps, le(2) + le(0xAA) + le(0xBB),
         [](R *r) { uint32_t w[3] = {}; return r->ARMD_readDCC(r, 3, w) * 1000 + w[1]; },
         {Bytes{0x36} + le(3)}, 2000 + 0xBB},
        {"readDCC none", 3, 3, allCaps, le(0), [](R *r) { uint32_t w[3] = {}; return r->ARMD_readDCC(r, 3, w); },
         {Bytes{0x36} + le(3)}, 0},
        {"xscaleWriteDCSR", 3, 3, allCaps, {}, [](R *r) { r->ARMD_xscaleWriteDCSR(r, 1, 0x40, 0x80000000); return 0; },
         {Bytes{0x39, 3} + le(0x80000000)}, 0},
        {"xscaleWriteDCSR hold", 3, 3, allCaps, {}, [](R *r) { r->ARMD_xscaleWriteDCSR(r, 1, 0, 5); return 0; },
         {Bytes{0x39, 1} + le(5)}, 0},
        {"xscaleLoadICache", 3, 3, allCaps, {},
         [](R *r) { uint32_t lines[8] = {1, 2, 3, 4, 5, 6, 7, 8}; r->ARMD_xscaleLoadICache(r, 0xFFFF0000, lines, 1); return 0; },
         {Bytes{0x3A} + le(0xFFFF0000) + le(1), le(1) + le(2) + le(3) + le(4) + le(5) + le(6) + le(7) + le(8)}, 0},
        {"xscaleInvalidateICacheLines", 3, 3, allCaps, {},
         [](R *r) { r->ARMD_xscaleInvalidateICacheLines(r, 0x8000, 4); return 0; }, {Bytes{0x3B} + le(0x8000) + le(4)}, 0},
        {"xscaleReadTX", 3, 3, allCaps, le(1) + le(0xD00D),
         [](R *r) { uint32_t w[2] = {}; return r->ARMD_xscaleReadTX(r, 2, w) * 0x10000 + w[0]; }, {Bytes{0x3C} + le(2)}, 0x1D00D},
        {"xscaleWriteRX", 3, 3, allCaps, le(3), [](R *r) { return r->ARMD_xscaleWriteRX(r, 3, words3); },
         {Bytes{0x3D} + le(3), words3Wire}, 3},
        {"xscaleWriteRXStream", 3, 3, allCaps, {}, [](R *r) { r->ARMD_xscaleWriteRXStream(r, 3, words3); return 0; },
         {Bytes{0x3E} + le(3), words3Wire}, 0},
    };
}

// Gives word i the value 0x100 + i, so a word that is dropped or stored one place off is seen at
// once.
ARMDCoreContext numberedContext()
{
    ARMDCoreContext context;
    for (unsigned i = 0; i < ARMDCoreContext::Count; ++i)
        context.words[i] = 0x100 + i;
    return context;
}

// The wire form of numberedContext: the two must use the same numbering, because the restore row
// sends one and expects the other.
Bytes contextWire()
{
    Bytes bytes;
    for (unsigned i = 0; i < ARMDCoreContext::Count; ++i)
        bytes = bytes + le(0x100 + i);
    return bytes;
}

// Three scan commands appear here by firmware: 0x40 on 2.1, 0x51 on 2.5 and 2.9, and 0x58 on 2.10.
// All give the bits per scan and the number of scans, then the bytes sent and the bytes wanted
// back. Byte counts round up the total bits: 2 scans of 5 bits are 10 bits, so 2 bytes. A missing
// buffer makes its count 0, which is how readDR32 sends nothing and asks for 4 bytes.
std::vector<Case> scanCases()
{
    // Static so that the lambdas can use it without a capture and after this function has
    // returned. Eight bytes cover the longest row, 2 scans of 32 bits.
    static const uint8_t tdi[8] = {0xDE, 0xAD, 0xBE, 0xEF, 1, 2, 3, 4};
    // Within a scan buffer the top bit of a byte comes first. In the 2.1 row for readDR32 the
    // reply 0 0 0 0x80 therefore sets bit 24, giving 0x01000000. The context row subtracts 0x100
    // from word 36, so success reads 1 * 1000 + 36 = 1036.
    return {
        {"shiftInOut 0x58 IR", 2, 10, noCaps, {0xAB, 0xC0},
         [](R *r) { uint8_t out[2] = {}; r->ARMD_shiftInOut(r, 5, 2, tdi, out, 1); return out[0] << 8 | out[1]; },
         {Bytes{0x58, 1} + le(5, 2) + le(2, 2) + le(2, 2) + le(2, 2) + Bytes{0xDE, 0xAD}}, 0xABC0},
        {"shiftInOut 0x51", 2, 5, noCaps, {},
         [](R *r) { r->ARMD_shiftInOut(r, 32, 2, tdi, nullptr, 0); return 0; },
         {Bytes{0x51, 0} + le(32, 2) + le(2, 2) + Bytes{8, 0} + Bytes(tdi, tdi + 8)}, 0},
        {"shiftInOut2 0x58 flags", 2, 10, noCaps, {},
         [](R *r) { r->ARMD_shiftInOut2(r, 7, 1, tdi, nullptr, 6); return 0; },
         {Bytes{0x58, 6} + le(7, 2) + le(1, 2) + le(1, 2) + le(0, 2) + Bytes{0xDE}}, 0},
        {"shiftInOut2 IR on 2.9", 2, 9, noCaps, {},
         [](R *r) { r->ARMD_shiftInOut2(r, 4, 1, tdi, nullptr, 1); return 0; },
         {Bytes{0x51, 1} + le(4, 2) + le(1, 2) + Bytes{1, 0, 0xDE}}, 0},
        {"scan out only", 2, 10, noCaps, {0x12, 0x34, 0x56, 0x78},
         [](R *r) { return r->ARMD_readDR32(r); },
         {Bytes{0x58, 0} + le(32, 2) + le(1, 2) + le(0, 2) + le(4, 2)}, ARMD_getBits(Bytes{0x12, 0x34, 0x56, 0x78}.data(), 0, 31)},
        {"scan without buffers", 2, 10, noCaps, {}, [](R *r) { r->ARMD_scanDR(r, 9, 3, nullptr, nullptr); return 0; },
         {Bytes{0x58, 0} + le(9, 2) + le(3, 2) + le(0, 2) + le(0, 2)}, 0},
        {"scanDR 0x40", 2, 1, noCaps, {0x5A},
         [](R *r) { uint8_t out = 0; r->ARMD_scanDR(r, 6, 1, tdi, &out); return out; },
         {Bytes{0x40} + le(6, 2) + le(1, 2) + Bytes{1, 1, 0xDE}}, 0x5A},
        {"readDR32 0x40", 2, 1, noCaps, {0, 0, 0, 0x80},
         [](R *r) { return r->ARMD_readDR32(r); },
         {Bytes{0x40} + le(32, 2) + le(1, 2) + Bytes{0, 4}}, 0x01000000},
        {"saveContext", 3, 3, allCaps, contextWire(),
         [](R *r) { ARMDCoreContext c; int ok = r->ARMD_saveContext(r, &c, 2); return ok * 1000 + (c.words[36] - 0x100); },
         {{0x29}}, 1036},
        {"restoreContext", 3, 3, allCaps, {},
         [](R *r) { ARMDCoreContext c = numberedContext(); return r->ARMD_restoreContext(r, &c, 0); },
         {{0x2A}, contextWire()}, 1},
    };
}

// Besides the plain requests these rows fix the fallbacks of older firmware. Without 0x5B the
// debug port is reset by hand: TMS high, six clocks, which is enough to reset a JTAG state
// machine, then the idle command. Without 0x5C the choice between AP and DP is made by loading
// JTAG instruction 11 or 10. Before 3.3 writeSELECT takes three requests: go to the DP, write its
// register 8, and return to the AP.
std::vector<Case> debugPortCases()
{
    // A posted readDPAP, mode 2, gets only a status on 2.14, so the value keeps its 77 and the
    // result is 1077; on 2.13 it goes out as mode 0 and the value 5 is read, giving 1005. With a
    // null value pointer the value word must still be taken from the link. MEM-AP block reads put
    // their count before the data, while cmReadRegister and readAPRepeated get the status after
    // it, so the two reply layouts must not be mixed up.
    return {
        {"switchJTAGSWD 2.13", 2, 13, noCaps, le(1), [](R *r) { return r->ARMD_switchJTAGSWD(r, 1); }, {Bytes{0x5A} + le(1)}, 1},
        {"switchJTAGSWD to JTAG 2.12", 2, 12, noCaps, {}, [](R *r) { return r->ARMD_switchJTAGSWD(r, 0); }, {}, 1},
        {"resetDebugPort 2.13", 2, 13, noCaps, {}, [](R *r) { r->ARMD_resetDebugPort(r); return 0; }, {{0x5B}}, 0},
        {"resetDebugPort 2.12", 2, 12, noCaps, {}, [](R *r) { r->ARMD_resetDebugPort(r); return 0; },
         {{0x14, 1}, Bytes{0x17} + le(6), {0x52}}, 0},
        {"wakeFromDormant", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_wakeFromDormant(r, 0x1A, 8); },
         {Bytes{0x82} + le(0x1A) + le(8)}, 1},
        {"selectAPAccess 2.13", 2, 13, noCaps, {}, [](R *r) { r->ARMD_selectAPAccess(r, 1); return 0; }, {Bytes{0x5C} + le(1)}, 0},
        {"selectAPAccess 2.12", 2, 12, noCaps, {}, [](R *r) { r->ARMD_selectAPAccess(r, 1); return 0; }, {{0x1C, 11}}, 0},
        {"selectAPAccess DP 2.12", 2, 12, noCaps, {}, [](R *r) { r->ARMD_selectAPAccess(r, 0); return 0; }, {{0x1C, 10}}, 0},
        {"writeSELECT 3.3", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_writeSELECT(r, 0x010000F0); }, {Bytes{0x87} + le(0x010000F0)}, 1},
        {"writeSELECT 3.2", 3, 2, allCaps, le(1), [](R *r) { return r->ARMD_writeSELECT(r, 0x010000F0); },
         {Bytes{0x5C} + le(0), Bytes{0x42} + le(8) + le(0x010000F0), Bytes{0x5C} + le(1)}, 1},
        {"selectAP 2.16", 2, 16, noCaps, {}, [](R *r) { return r->ARMD_selectAP(r, 2, 0xF); }, {Bytes{0x6C} + le(2) + le(0xF)}, 1},
        {"writeDPAP", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_writeDPAP(r, 4, 0x50000000); },
         {Bytes{0x42} + le(4) + le(0x50000000)}, 1},
        {"writeDPNoAck", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_writeDPNoAck(r, 12, 0x01002927); },
         {Bytes{0x83} + le(12) + le(0x01002927)}, 1},
        {"readDPAP", 3, 3, allCaps, le(1) + le(0x2BA01477),
         [](R *r) { uint32_t v = 0; int ok = r->ARMD_readDPAP(r, 0, 1, &v); return ok ? (long long)v : -1; },
         {Bytes{0x43} + le(0) + le(1)}, 0x2BA01477},
        {"readDPAP posted 2.14", 2, 14, noCaps, le(1),
         [](R *r) { uint32_t v = 77; int ok = r->ARMD_readDPAP(r, 12, 2, &v); return ok * 1000 + v; },
         {Bytes{0x43} + le(12) + le(2)}, 1077},
        {"readDPAP posted 2.13", 2, 13, noCaps, le(1) + le(5),
         [](R *r) { uint32_t v = 77; int ok = r->ARMD_readDPAP(r, 12, 2, &v); return ok * 1000 + v; },
         {Bytes{0x43} + le(12) + le(0)}, 1005},
        {"readDPAP null value", 3, 3, allCaps, le(1) + le(5), [](R *r) { return r->ARMD_readDPAP(r, 4, 0, nullptr); },
         {Bytes{0x43} + le(4) + le(0)}, 1},
        {"modifyCSW 2.16", 2, 16, noCaps, le(1), [](R *r) { return r->ARMD_modifyCSW(r, 7, 2); }, {Bytes{0x81} + le(7) + le(2)}, 1},
        {"modifyCSW 2.15", 2, 15, noCaps, {}, [](R *r) { return r->ARMD_modifyCSW(r, 7, 2); }, {}, 0},
        {"apWriteBytes", 3, 3, allCaps, le(1),
         [](R *r) { const uint8_t b[2] = {7, 8}; return r->ARMD_apWriteBytes(r, 0x20000001, 2, b); },
         {Bytes{0x45} + le(0x20000001) + le(2), {7, 8}}, 1},
        {"apReadBytes", 3, 3, allCaps, le(2) + Bytes{7, 8},
         [](R *r) { uint8_t b[2] = {}; return r->ARMD_apReadBytes(r, 0x20000001, 2, b) * 1000 + b[1]; },
         {Bytes{0x46} + le(0x20000001) + le(2)}, 2008},
        {"apWriteHalfWords", 3, 3, allCaps, le(1),
         [](R *r) { const uint16_t h = 0xBEEF; return r->ARMD_apWriteHalfWords(r, 0x20000002, 1, &h); },
         {Bytes{0x47} + le(0x20000002) + le(1), {0xEF, 0xBE}}, 1},
        {"apReadHalfWords", 3, 3, allCaps, le(1) + Bytes{0xEF, 0xBE},
         [](R *r) { uint16_t h = 0; return r->ARMD_apReadHalfWords(r, 0x20000002, 1, &h) * 0x10000 + h; },
         {Bytes{0x48} + le(0x20000002) + le(1)}, 0x1BEEF},
        {"apWriteWords", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_apWriteWords(r, 0x20000000, 3, words3); },
         {Bytes{0x49} + le(0x20000000) + le(3), words3Wire}, 1},
        {"apReadWords", 3, 3, allCaps, le(3) + words3Wire,
         [](R *r) { uint32_t w[3] = {}; return r->ARMD_apReadWords(r, 0x20000000, 3, w) == 3 ? (long long)w[2] : -1; },
         {Bytes{0x4A} + le(0x20000000) + le(3)}, 0x99AABBCC},
        {"apReadWords none", 3, 3, allCaps, le(0),
         [](R *r) { uint32_t w[3] = {}; return r->ARMD_apReadWords(r, 0x20000000, 3, w); },
         {Bytes{0x4A} + le(0x20000000) + le(3)}, 0},
        {"apReadWordsFixed", 2, 16, noCaps, le(1) + le(4),
         [](R *r) { uint32_t w = 0; return r->ARMD_apReadWordsFixed(r, 0x40000000, 1, &w) * 10 + w; },
         {Bytes{0x6D} + le(0x40000000) + le(1)}, 14},
        {"apVerifyWords 2.13", 2, 13, noCaps, le(1), [](R *r) { return r->ARMD_apVerifyWords(r, 0x20000000, 3, words3); },
         {Bytes{0x5D} + le(0x20000000) + le(3), words3Wire}, 1},
        {"cmRestoreRegisters", 3, 3, allCaps, le(1),
         [](R *r) { uint32_t regs[20] = {}; regs[19] = 0x3; return r->ARMD_cmRestoreRegisters(r, regs, 0x101); },
         {{0x4C, 1}, repeat(0, 76) + le(3)}, 1},
        {"cmReadRegister", 2, 14, noCaps, le(0xC0DE) + le(1),
         [](R *r) { uint32_t v = 0; return r->ARMD_cmReadRegister(r, 15, &v) * 0x100000 + v; },
         {Bytes{0x5F} + le(15)}, 0x10C0DE},
        {"cmWriteRegister", 2, 14, noCaps, le(1), [](R *r) { return r->ARMD_cmWriteRegister(r, 2, 9); },
         {Bytes{0x60} + le(2) + le(9)}, 1},
        {"readAPRepeated", 2, 14, noCaps, le(0xA) + le(0xB) + le(1),
         [](R *r) { uint32_t w[2] = {}; return r->ARMD_readAPRepeated(r, 0xC, 2, w) * 100 + w[0] * 10 + w[1] - 100; },
         {Bytes{0x61} + le(0xC) + le(2)}, 1 * 100 + 100 + 11 - 100},
        {"writeAPRepeated", 2, 14, noCaps, le(1), [](R *r) { return r->ARMD_writeAPRepeated(r, 0xC, 3, words3); },
         {Bytes{0x62} + le(0xC) + le(3), words3Wire}, 1},
    };
}

// The v7 and arm11 memory reads share one reply layout, data first and status last. The
// v7ReadWords row ends in status 0 and still expects the words to have been stored, so callers
// have to look at the result before using the buffer. The arm11 instruction and core register
// calls get no status at all and return 1.
std::vector<Case> coreAndAdapterCases()
{
    // A missing capability must send nothing, and the result then depends on the call: 0 for the
    // clock frequency, -1 for the voltage and the second status byte. swoConfigure takes its two
    // numbers in and out: the probe answers 2000000 and 36 to a request for 2250000 and 32, while
    // without the capability they stay 5 and 6, which reads 56. On 1.9 selectDebugInterface
    // decides without asking the probe, accepting 5 and refusing 6.
    return {
        {"v7ReadCoreRegister", 3, 3, allCaps, le(0x1234) + le(1),
         [](R *r) { uint32_t v = 0; return r->ARMD_v7ReadCoreRegister(r, 14, &v) * 0x10000 + v; }, {Bytes{0x6E} + le(14)}, 0x11234},
        {"v7WriteCoreRegister", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_v7WriteCoreRegister(r, 1, 2); },
         {Bytes{0x6F} + le(1) + le(2)}, 1},
        {"v7WriteBytes", 3, 3, allCaps, le(1), [](R *r) { const uint8_t b = 9; return r->ARMD_v7WriteBytes(r, 0x80000000, 1, &b); },
         {Bytes{0x71} + le(0x80000000) + le(1), {9}}, 1},
        {"v7ReadBytes", 3, 3, allCaps, Bytes{9, 8} + le(1),
         [](R *r) { uint8_t b[2] = {}; return r->ARMD_v7ReadBytes(r, 0x80000000, 2, b) * 100 + b[1]; },
         {Bytes{0x72} + le(0x80000000) + le(2)}, 108},
        {"v7WriteHalfWords", 3, 3, allCaps, le(1), [](R *r) { const uint16_t h = 0x102; return r->ARMD_v7WriteHalfWords(r, 0x80000000, 1, &h); },
         {Bytes{0x73} + le(0x80000000) + le(1), {2, 1}}, 1},
        {"v7ReadHalfWords", 3, 3, allCaps, Bytes{2, 1} + le(1),
         [](R *r) { uint16_t h = 0; return r->ARMD_v7ReadHalfWords(r, 0x80000000, 1, &h) * 0x10000 + h; },
         {Bytes{0x74} + le(0x80000000) + le(1)}, 0x10102},
        {"v7WriteWords", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_v7WriteWords(r, 0x80000000, 3, words3); },
         {Bytes{0x75} + le(0x80000000) + le(3), words3Wire}, 1},
        {"v7ReadWords", 3, 3, allCaps, words3Wire + le(0),
         [](R *r) { uint32_t w[3] = {}; return r->ARMD_v7ReadWords(r, 0x80000000, 3, w) == 0 ? (long long)w[1] : -1; },
         {Bytes{0x76} + le(0x80000000) + le(3)}, 0x55667788},
        {"arm11ExecuteInstruction", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_arm11ExecuteInstruction(r, 0xEE000E15); },
         {Bytes{0x77} + le(0xEE000E15)}, 1},
        {"arm11ReadCoreRegister", 3, 3, allCaps, le(0x77),
         [](R *r) { uint32_t v = 0; return r->ARMD_arm11ReadCoreRegister(r, 4, &v) * 1000 + v; }, {Bytes{0x78} + le(4)}, 1000 + 0x77},
        {"arm11WriteCoreRegister", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_arm11WriteCoreRegister(r, 4, 5); },
         {Bytes{0x79} + le(4) + le(5)}, 1},
        {"arm11WriteBytes", 3, 3, allCaps, le(1), [](R *r) { const uint8_t b = 1; return r->ARMD_arm11WriteBytes(r, 0x8000, 1, &b); },
         {Bytes{0x7B} + le(0x8000) + le(1), {1}}, 1},
        {"arm11ReadBytes", 3, 3, allCaps, Bytes{6} + le(1),
         [](R *r) { uint8_t b = 0; return r->ARMD_arm11ReadBytes(r, 0x8000, 1, &b) * 10 + b; }, {Bytes{0x7C} + le(0x8000) + le(1)}, 16},
        {"arm11WriteHalfWords", 3, 3, allCaps, le(1), [](R *r) { const uint16_t h = 0x304; return r->ARMD_arm11WriteHalfWords(r, 0x8000, 1, &h); },
         {Bytes{0x7D} + le(0x8000) + le(1), {4, 3}}, 1},
        {"arm11ReadHalfWords", 3, 3, allCaps, Bytes{4, 3} + le(1),
         [](R *r) { uint16_t h = 0; return r->ARMD_arm11ReadHalfWords(r, 0x8000, 1, &h) * 0x10000 + h; },
         {Bytes{0x7E} + le(0x8000) + le(1)}, 0x10304},
        {"arm11WriteWords", 3, 3, allCaps, le(1), [](R *r) { return r->ARMD_arm11WriteWords(r, 0x8000, 3, words3); },
         {Bytes{0x7F} + le(0x8000) + le(3), words3Wire}, 1},
        {"arm11ReadWords", 3, 3, allCaps, le(0xF00D) + le(1),
         [](R *r) { uint32_t w = 0; return r->ARMD_arm11ReadWords(r, 0x8000, 1, &w) * 0x10000 + w; },
         {Bytes{0x80} + le(0x8000) + le(1)}, 0x1F00D},
        {"selectDebugInterface", 2, 0, noCaps, le(1), [](R *r) { return r->ARMD_selectDebugInterface(r, 6); }, {Bytes{0x4D} + le(6)}, 1},
        {"selectDebugInterface 1.9 known", 1, 9, noCaps, {}, [](R *r) { return r->ARMD_selectDebugInterface(r, 5); }, {}, 1},
        {"selectDebugInterface 1.9 other", 1, 9, noCaps, {}, [](R *r) { return r->ARMD_selectDebugInterface(r, 6); }, {}, 0},
        {"getClockFrequency", 3, 3, allCaps, le(4000000) + le(12),
         [](R *r) { unsigned aux = 0; unsigned hz = r->ARMD_getClockFrequency(r, &aux); return hz + aux; }, {{0x85}}, 4000012},
        {"getClockFrequency no aux", 3, 3, allCaps, le(4000000) + le(12),
         [](R *r) { return r->ARMD_getClockFrequency(r, nullptr); }, {{0x85}}, 4000000},
        {"getClockFrequency without capability", 3, 3, noCaps, {}, [](R *r) { return r->ARMD_getClockFrequency(r, nullptr); }, {}, 0},
        {"readAdapterWords", 3, 3, allCaps, le(8) + le(9),
         [](R *r) { uint32_t w[2] = {}; return r->ARMD_readAdapterWords(r, 4, 2, w) * 100 + w[0] * 10 + w[1]; },
         {Bytes{0x86} + le(4) + le(2)}, 289},
        {"readAdapterWords without capability", 3, 3, noCaps, {},
         [](R *r) { uint32_t w[2] = {}; return r->ARMD_readAdapterWords(r, 4, 2, w); }, {}, 0},
        {"readStatusByteA", 3, 3, allCaps, {0xF1}, [](R *r) { return r->ARMD_readStatusByteA(r); }, {{0x6A}}, 0xF1},
        {"readStatusByteB", 3, 3, allCaps, {0x02}, [](R *r) { return r->ARMD_readStatusByteB(r); }, {{0x6B}}, 2},
        {"readStatusByteB without capability", 3, 3, noCaps, {}, [](R *r) { return r->ARMD_readStatusByteB(r); }, {}, -1},
        {"getTargetVoltage", 3, 3, allCaps, le(3300), [](R *r) { return r->ARMD_getTargetVoltage(r); }, {{0x59}}, 3300},
        {"getTargetVoltage without capability", 3, 3, noCaps, {}, [](R *r) { return r->ARMD_getTargetVoltage(r); }, {}, -1},
        {"swoConfigure", 3, 3, allCaps, le(2000000) + le(36),
         [](R *r) { unsigned baud = 2250000, pre = 32; int ok = r->ARMD_swoConfigure(r, &baud, &pre); return ok * 100000000LL + baud + pre; },
         {Bytes{0x63} + le(2250000) + le(32)}, 100000000LL + 2000036},
        {"swoConfigure without capability", 3, 3, noCaps, {},
         [](R *r) { unsigned baud = 5, pre = 6; int ok = r->ARMD_swoConfigure(r, &baud, &pre); return ok * 100 + baud * 10 + pre; }, {}, 56},
        {"swoStop", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_swoStop(r); }, {{0x64}}, 1},
        {"swoStart", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_swoStart(r); }, {{0x65}}, 1},
        {"swoFlush", 3, 3, allCaps, {}, [](R *r) { return r->ARMD_swoFlush(r); }, {{0x66}}, 1},
        {"swoStart without capability", 3, 3, noCaps, {}, [](R *r) { return r->ARMD_swoStart(r); }, {}, 0},
        {"swoQuery", 3, 3, allCaps, le(17), [](R *r) { return r->ARMD_swoQuery(r, 1); }, {Bytes{0x67} + le(1)}, 17},
        {"swoRead", 3, 3, allCaps, le(3) + Bytes{1, 2, 3},
         [](R *r) {
             // The neighbouring rows start from 9 to tell two empty results apart: a probe with no
             // data sets the size to 0, a missing capability leaves it alone, and both return
             // null.
             unsigned size = 0;
             // The caller owns the returned array, so it is held here for deletion with delete[].
             std::unique_ptr<uint8_t[]> bytes(r->ARMD_swoRead(r, &size));
             // Three bytes, the last of them 3, give 3 * 100 + 3 = 303.
             return size * 100 + bytes[2];
         },
         {{0x68}}, 303},
        {"swoRead nothing", 3, 3, allCaps, le(0),
         [](R *r) { unsigned size = 9; uint8_t *bytes = r->ARMD_swoRead(r, &size); return bytes ? -1 : (long long)size; }, {{0x68}}, 0},
        {"swoRead without capability", 3, 3, noCaps, {},
         [](R *r) { unsigned size = 9; uint8_t *bytes = r->ARMD_swoRead(r, &size); return bytes ? -1 : (long long)size; }, {}, 9},
    };
}

// Holds no state: each row builds its own probe in the test body, so no cached value or unread
// reply passes from one row to the next.
class ARMDBriselCommandTest : public ::testing::TestWithParam<Case>
{
};

} // namespace

// Runs one row of any table. The reply is queued before the call because the operation sends its
// request and reads the answer before it returns.
TEST_P(ARMDBriselCommandTest, SendsTheTableBytesAndTakesTheReply)
{
    const Case &c = GetParam();
    ScriptedBrisel probe(c.major, c.minor, c.capabilities);
    probe.script->reply(c.reply);
    EXPECT_EQ(c.operation(&probe.record), c.result);
    // Compares the list of link writes, not just their joined bytes, so a payload merged into its
    // header or a request split in two fails as well.
    EXPECT_EQ(probe.script->writes, c.writes);
    // Bytes left behind would be taken as the start of the next command's answer, because replies
    // carry no framing that could show the shift.
    EXPECT_TRUE(probe.script->replies.empty()) << "the whole reply is taken, no more";
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "idleClock 2.5"
// becomes "idleClock_2_5". Names within one table must still differ after this, or the suite
// cannot be registered.
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// Each table has its own prefix, so a row name has to be unique only within its own table.
INSTANTIATE_TEST_SUITE_P(PinsAndARM, ARMDBriselCommandTest, ::testing::ValuesIn(pinAndArmCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Scans, ARMDBriselCommandTest, ::testing::ValuesIn(scanCases()), caseName);
INSTANTIATE_TEST_SUITE_P(DebugPort, ARMDBriselCommandTest, ::testing::ValuesIn(debugPortCases()), caseName);
INSTANTIATE_TEST_SUITE_P(CoresAndAdapter, ARMDBriselCommandTest, ::testing::ValuesIn(coreAndAdapterCases()), caseName);

// Checks that a scan the firmware cannot do is refused with a message before a single byte goes
// out. Too long and not supported are separate cases: 2.5 has the command but not for 17 scans of
// 32 bits, while 2.1 lacks shiftInOut altogether.
TEST(ARMDBriselScans, RefuseWhatTheFirmwareCannotScan)
{
    // Hides the table's Case inside this test, because these rows need a message and no reply.
    struct Case {
        int major, minor;
        std::function<void(R *)> scan;
        const char *message;
    };
    // 1024 bytes hold 8192 bits, one fewer than the 8193-bit row asks for; that row must therefore
    // be refused before its data is touched.
    static const uint8_t data[1024] = {};
    // The flag of shiftInOut2 decides on 2.9: value 1 is accepted there, as the scan table shows,
    // but 2 is refused. scanDR on 2.1 reports its limit under the name of shiftInOut, so the text
    // does not always name the function called.
    const Case cases[] = {
        {2, 5, [](R *r) { r->ARMD_shiftInOut(r, 32, 17, data, nullptr, 0); }, "ARMD_shiftInOut scan too long"},
        {2, 10, [](R *r) { r->ARMD_shiftInOut(r, 8193, 1, data, nullptr, 1); }, "ARMD_shiftInOut scan too long"},
        {2, 1, [](R *r) { r->ARMD_scanDR(r, 457, 1, data, nullptr); }, "ARMD_shiftInOut scan too long"},
        {2, 1, [](R *r) { r->ARMD_shiftInOut(r, 8, 1, data, nullptr, 0); }, "ARMD_shiftInOut function not supported"},
        {2, 1, [](R *r) { r->ARMD_shiftInOut2(r, 8, 1, data, nullptr, 1); }, "ARMD_shiftInOut function not supported"},
        {2, 9, [](R *r) { r->ARMD_shiftInOut2(r, 8, 1, data, nullptr, 2); }, "ARMD_shiftInOut2 function not supported"},
        {2, 12, [](R *r) { r->ARMD_switchJTAGSWD(r, 1); }, "SWD not supported"},
    };
    // A new probe for each row keeps the check for an empty write list independent of the rows
    // before it.
    for (const Case &c : cases) {
        ScriptedBrisel probe(c.major, c.minor, noCaps);
        EXPECT_EQ(failure([&] { c.scan(&probe.record); }), c.message) << c.major << "." << c.minor;
        EXPECT_TRUE(probe.script->writes.empty()) << "nothing is sent";
    }
    // 512 bits are what the 2.2 command takes: 8 header bytes and 64 data bytes in one write.
    ScriptedBrisel probe(2, 5, noCaps);
    // 16 scans of 32 bits are one scan fewer than the refused row above, so the two together pin
    // the limit from both sides.
    probe.record.ARMD_shiftInOut(&probe.record, 32, 16, data, nullptr, 0);
    // Asserts rather than expects, because the next line indexes the first write.
    ASSERT_EQ(probe.script->writes.size(), 1u);
    EXPECT_EQ(probe.script->writes[0].size(), 8u + 64u);
}

// Before 2.2 there is no single command for an addressed register, so the call selects the scan
// chain, loads JTAG instruction 12 and shifts the register's 38 bits itself: 32 of data, 5 of
// address and 1 for the direction.
TEST(ARMDBriselScanChains, OlderFirmwareScansTheAddressedRegisterItself)
{
    ScriptedBrisel probe(2, 1, noCaps);
    // Both end bits are set, so a data field shifted by one place loses a bit or runs into the
    // address.
    const uint32_t value = 0x80000001;
    probe.record.ARMD_writeScanChain(&probe.record, 0x15, 5, 2, &value, 1);
    // 38 bits: the value from bit 0, the address from bit 32 and the write bit 37.
    Bytes in(5, 0);
    ARMD_setBits(in.data(), value, 0, 31);
    ARMD_setBits(in.data(), 0x15, 32, 36);
    ARMD_putBit(in.data(), 37, true);
    // 38 bits round up to 5 bytes. The pair 5, 0 means five bytes sent and none wanted back, which
    // is why no reply is queued for the write.
    EXPECT_EQ(probe.script->take(), (std::vector<Bytes>{{0x1D, 2}, {0x1C, 12}, Bytes{0x40} + le(38, 2) + le(1, 2) + Bytes{5, 0} + in}));

    // A read addresses the register in the first of two scans and takes the second's data.
    Bytes out(10, 0);
    // The second scan starts at bit 38, so its 32 data bits lie at 38 to 69; two scans make 76
    // bits, or 10 bytes.
    ARMD_setBits(out.data(), 0xFEEDF00D, 38, 69);
    probe.script->reply(out);
    uint32_t back = 0;
    probe.record.ARMD_readScanChain(&probe.record, 0x15, 5, 2, &back, 1);
    Bytes request(10, 0);
    // Only the first scan carries the address. Its bit 37 stays clear, which makes it a read, and
    // the second scan is all zeros because it serves only to shift the data out.
    ARMD_setBits(request.data(), 0x15, 32, 36);
    EXPECT_EQ(probe.script->take(), (std::vector<Bytes>{{0x1D, 2}, {0x1C, 12}, Bytes{0x40} + le(38, 2) + le(2, 2) + Bytes{10, 10} + request}));
    EXPECT_EQ(back, 0xFEEDF00Du);
}

// The CSW belongs to one access port, so a value remembered from before a selection may describe a
// different port. A stale one could make a later access skip a CSW write it needs.
TEST(ARMDBriselDebugPort, SelectionForgetsTheCachedCSWEitherWay)
{
    // The two versions take different paths: 3.3 sends the single request 0x87, while 3.2 uses the
    // three-step fallback.
    for (int minor : {2, 3}) {
        ScriptedBrisel probe(3, minor);
        // Only the 3.2 path reads this status. On 3.3 it stays queued, which does no harm because
        // this test does not check for leftovers.
        probe.script->reply(le(1));
        // Any known value will do, as long as it differs from ARMDCSWUnknown and the reset can be
        // seen.
        probe.record.cachedCSW = 0x23000012;
        EXPECT_EQ(probe.record.ARMD_writeSELECT(&probe.record, 0), 1);
        EXPECT_EQ(probe.record.cachedCSW, ARMDCSWUnknown) << "3." << minor;
    }
    // selectAP is a separate way to change the port and has to drop the cached value as well.
    ScriptedBrisel probe(2, 16, noCaps);
    probe.record.cachedCSW = 0x23000012;
    EXPECT_EQ(probe.record.ARMD_selectAP(&probe.record, 1, 0), 1);
    EXPECT_EQ(probe.record.cachedCSW, ARMDCSWUnknown);
}

// On 2.12 verifying falls back to reading the words and comparing them on the host, at most 1024
// words per request.
TEST(ARMDBriselMemory, OlderFirmwareVerifiesByReadingBackInBoundedChunks)
{
    // 2500 words make two full chunks and a short one: 1024 + 1024 + 452.
    std::vector<uint32_t> expected(2500);
    // Every word differs, so a chunk compared at the wrong offset cannot pass.
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = uint32_t(i * 7);
    // Queues one chunk's reply, the word count followed by the words. With flip set, the lowest
    // bit of the chunk's last word is inverted, which puts the difference where a comparison that
    // stops one word early would miss it.
    auto answer = [&](ScriptedBrisel &probe, size_t from, size_t n, bool flip) {
        Bytes reply = le(uint32_t(n));
        for (size_t i = 0; i < n; ++i)
            reply = reply + le(expected[from + i] ^ (flip && i == n - 1 ? 1u : 0u));
        probe.script->reply(reply);
    };
    ScriptedBrisel probe(2, 12, noCaps);
    answer(probe, 0, 1024, false);
    answer(probe, 1024, 1024, false);
    answer(probe, 2048, 452, false);
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, 0x20000000, 2500, expected.data()), 1);
    // Addresses advance in bytes: 1024 words are 0x1000, so the chunks start at 0x20000000,
    // 0x20001000 and 0x20002000.
    EXPECT_EQ(probe.script->writes, (std::vector<Bytes>{Bytes{0x4A} + le(0x20000000) + le(1024),
                                                        Bytes{0x4A} + le(0x20001000) + le(1024),
                                                        Bytes{0x4A} + le(0x20002000) + le(452)}));

    // The first difference ends it; a reply of no words is a difference too.
    probe.script->take();
    answer(probe, 0, 1024, true);
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, 0x20000000, 2500, expected.data()), 0);
    // One request shows that the two remaining chunks were never asked for; take emptied the list
    // beforehand.
    EXPECT_EQ(probe.script->writes.size(), 1u);
    probe.script->reply(le(0));
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, 0x20000000, 2500, expected.data()), 0);
    // Nothing to compare counts as equal, and no reply is queued for it.
    EXPECT_EQ(probe.record.ARMD_apVerifyWords(&probe.record, 0x20000000, 0, expected.data()), 1);
}

// A register block is always read from the link whole, but it reaches the caller's array only as
// far as the status and the mask allow.
TEST(ARMDBriselCores, RegisterBlocksCopyOnlyWhatTheyAnswerFor)
{
    ScriptedBrisel probe;
    uint32_t values[20];
    // A pattern that occurs in none of the replies marks the slots nobody wrote.
    std::fill(values, values + 20, 0xEEEEEEEE);
    // The status comes first here and is 0, with the 20 register words behind it.
    Bytes block = le(0);
    for (uint32_t i = 0; i < 20; ++i)
        block = block + le(i);
    probe.script->reply(block);
    EXPECT_EQ(probe.record.ARMD_cmReadRegisters(&probe.record, values), 0);
    EXPECT_EQ(values[0], 0xEEEEEEEEu) << "status 0 leaves the registers";
    // Turns the little-endian status from 0 into 1 by its low byte and leaves the registers as
    // they are.
    block[0] = 1;
    probe.script->reply(block);
    EXPECT_EQ(probe.record.ARMD_cmReadRegisters(&probe.record, values), 1);
    EXPECT_EQ(values[19], 19u);
    // 4 + 20 * 4 = 84 bytes are read both times: even after status 0 the registers have to be
    // taken off the link.
    EXPECT_EQ(probe.script->reads, (std::vector<int>{84, 84}));

    // By mask: slot 15 alone, for both core families.
    for (uint8_t command : {uint8_t(0x70), uint8_t(0x7A)}) {
        // Also empties the list of reads, so the lengths checked below belong to this command
        // alone.
        probe.script->take();
        std::fill(values, values + 20, 0xEEEEEEEE);
        // The reply holds all 18 slots whatever the mask says: 4 + 18 * 4 = 76 bytes.
        Bytes byMask = le(1);
        for (uint32_t i = 0; i < 18; ++i)
            byMask = byMask + le(0x100 + i);
        probe.script->reply(byMask);
        // 0x70 is the request of the v7 call and 0x7A that of the arm11 call; both take the same
        // mask and reply layout.
        const int result = command == 0x70 ? probe.record.ARMD_v7ReadCoreRegisters(&probe.record, 0x8000, values)
                                           : probe.record.ARMD_arm11ReadCoreRegisters(&probe.record, 0x8000, values);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(probe.script->writes, std::vector<Bytes>{Bytes{command} + le(0x8000)});
        EXPECT_EQ(probe.script->reads, std::vector<int>{76});
        // Mask 0x8000 is bit 15, so slot 15 receives 0x100 + 15 = 0x10F while its neighbours 14
        // and 16 keep the pattern.
        EXPECT_EQ(values[15], 0x10Fu);
        EXPECT_EQ(values[14], 0xEEEEEEEEu);
        EXPECT_EQ(values[16], 0xEEEEEEEEu);
    }
}

// The counts in these replies come from the probe, so each must be checked against the caller's
// buffer before anything is copied or allocated.
TEST(ARMDBriselReplies, ACountAboveTheRequestIsRefusedNotCopied)
{
    ScriptedBrisel probe;
    uint32_t words[2] = {7, 7};
    // Announces three words for a buffer of two; copying them all would write past its end.
    probe.script->reply(le(3) + le(1) + le(2) + le(3));
    EXPECT_EQ(probe.record.ARMD_apReadWords(&probe.record, 0x20000000, 2, words), -1);
    // The 7 shows that not even the words that would have fitted were copied.
    EXPECT_EQ(words[0], 7u);
    EXPECT_NE(probe.record.lastError, nullptr);
    // Drops whatever the refused call left unread, which would otherwise be taken as the next
    // call's count.
    probe.script->replies.clear();
    probe.script->reply(le(5));
    // readDCC reports the refusal as 0 words, unlike apReadWords with its -1, so a caller cannot
    // tell it from an empty channel by the result alone.
    EXPECT_EQ(probe.record.ARMD_readDCC(&probe.record, 2, words), 0u);
    // A garbled SWO count is no allocation.
    probe.script->reply(le(0xFFFFFFF0));
    unsigned size = 0;
    // The count asks for nearly 4 GB, so the call has to throw before it allocates.
    EXPECT_EQ(failure([&] { probe.record.ARMD_swoRead(&probe.record, &size); }),
              "hardware error: target JTAG adapter SWO reply is garbled");
}
