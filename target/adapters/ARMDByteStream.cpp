/*
 * Turns debug operations into packed bit buffers handed to the record's ARMD_shiftInOut, so an
 * adapter can send a scan as one request. A ScanBuffer is filled by bit position, position 0 being
 * shifted first, and captured fields are taken out the same way. The instruction and scan chain in
 * force live in the target and are not tracked here: data helpers such as scanInstruction and
 * writeDPAP count on the caller having selected them, while the EmbeddedICE and DCC functions
 * select chain 2 themselves.
 */
#include "ARMDByteStream.h"

#include "ARMDAdapterDefaults.h"
#include "ARMDDebugPortDefaults.h"
#include "ARMDStateDataScans.h"

#include <vector>

namespace ARMDByteStream {
namespace {

using R = ARMDRecord;

constexpr unsigned INTEST = 12, SCAN_N = 2;

// A zero-filled packed buffer for one scan: sized for the scan asked for, so that no field and
// no captured bit falls outside it, however long a caller makes the scan.
class ScanBuffer
{
public:
    explicit ScanBuffer(unsigned bits) : bytes((bits + 7) / 8 + 1, 0) {}
    uint8_t *data() { return bytes.data(); }
    void set(uint32_t value, int from, int to) { ARMD_setBits(bytes.data(), value, from, to); }
    void bit(unsigned p, bool on) { ARMD_putBit(bytes.data(), p, on); }
    uint32_t get(int from, int to) const { return ARMD_getBits(bytes.data(), from, to); }
    bool bit(unsigned p) const { return ARMD_bit(bytes.data(), p); }
    void clear() { std::fill(bytes.begin(), bytes.end(), 0); }

private:
    std::vector<uint8_t> bytes;
};

void shift(R *r, unsigned bits, unsigned count, ScanBuffer *in, ScanBuffer *out, bool ir = false)
{
    // A null buffer reaches the slot as a null pointer, from which the default shift knows that
    // nothing is sent or captured and drops the DR padding for that direction.
    r->ARMD_shiftInOut(r, bits, count, in ? in->data() : nullptr, out ? out->data() : nullptr, ir);
}

void idle(R *r) { r->ARMD_idleClock(r); }
bool arm9(const R *r) { return r->configFlags & ARMDConfigARM9; }

void loadIR(R *r, uint32_t instruction, unsigned n)
{
    ARMDAdapterDefaults::trimInstruction(r, instruction, n);
    // Sized after the trimming: INTEST with no IR padding is a scan of two bits, not four.
    ScanBuffer buf(n);
    buf.set(instruction, 0, int(n) - 1);
    shift(r, n, 1, &buf, nullptr, true);
}

void setIR(R *r, unsigned instruction) { loadIR(r, instruction, 4); }
void setIRLong(R *r, unsigned instruction) { loadIR(r, instruction, ARMDAdapterDefaults::longIRLength(r)); }

void selectScanChain(R *r, unsigned chain)
{
    r->ARMD_setIR(r, SCAN_N);
    const unsigned bits = arm9(r) ? 5 : 4;
    ScanBuffer buf(bits);
    buf.set(chain, 0, int(bits) - 1);
    shift(r, bits, 1, &buf, nullptr);
}

uint32_t readDR32(R *r)
{
    ScanBuffer out(32);
    shift(r, 32, 1, nullptr, &out);
    return out.get(0, 31);
}

void scanDR(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out)
{
    r->ARMD_shiftInOut(r, nbits, count, in, out, 0);
}

void scanInstruction(R *r, uint32_t instruction, int breakpoint)
{
    ScanBuffer buf(33);
    buf.bit(0, breakpoint != 0);
    // The instruction follows the breakpoint bit most significant bit first: bit 31 at position 1,
    // bit 0 at position 32.
    buf.set(instruction, 32, 1);
    shift(r, 33, 1, &buf, nullptr);
    idle(r);
}

void writeData(R *r, uint32_t data, uint32_t nop)
{
    if (arm9(r)) {
        ScanBuffer buf(67);
        buf.set(data, 0, 31);
        // The two fields run in opposite directions: data starts with bit 0 at position 0, nop
        // with bit 31 at position 35. Positions 32 to 34 stay zero.
        buf.set(nop, 66, 35);
        shift(r, 67, 1, &buf, nullptr);
    } else {
        // This chain has a single 32-bit field, so nop is not used here.
        ScanBuffer buf(33);
        buf.set(data, 32, 1);
        shift(r, 33, 1, &buf, nullptr);
    }
    idle(r);
}

uint32_t readData(R *r, uint32_t nop)
{
    ScanBuffer out(33);
    uint32_t value;
    if (arm9(r)) {
        // The last 32 bits shifted in land in the same cells as positions 35 to 66 of a 67-bit
        // scan, and the captured data comes out first. So 33 bits both place nop and bring the
        // whole data word.
        ScanBuffer buf(33);
        buf.set(nop, 32, 1);
        shift(r, 33, 1, &buf, &out);
        value = out.get(0, 31);
    } else {
        // TDI stays low, as on the pins: a high BREAKPT bit would mark the bus word for the core.
        ScanBuffer zeros(33);
        shift(r, 33, 1, &zeros, &out);
        // Position 0 holds the captured breakpoint bit; the word follows it, bit 31 first.
        value = out.get(32, 1);
    }
    idle(r);
    return value;
}

void scanChain1Data(R *r, uint32_t data, uint32_t instruction)
{
    ScanBuffer buf(67);
    buf.set(data, 0, 31);
    // Instruction bit 0 goes to position 35, where writeData puts bit 31 of its nop, so the same
    // word given to both produces mirrored fields.
    buf.set(instruction, 35, 66);
    shift(r, 67, 1, &buf, nullptr);
    idle(r);
}

void scanChain1Word(R *r, uint32_t value)
{
    // Three zero bits ahead of the word, less those the padding after it supplies.
    const unsigned lead = r->drPost < 3 ? 3 - r->drPost : 0;
    // drPost 0 gives a lead of 3 and the longest scan, 35 bits; drPost 1 gives 34, and 3 or more
    // gives 32.
    ScanBuffer buf(35);
    buf.set(value, int(lead), int(lead) + 31);
    shift(r, lead + 32, 1, &buf, nullptr);
    idle(r);
}

void selectChain2(R *r)
{
    r->ARMD_selectScanChain(r, 2);
    // Selecting the chain leaves SCAN_N loaded, so INTEST has to follow before data scans reach
    // the chain itself.
    r->ARMD_setIR(r, INTEST);
}

// One register of an addressed scan chain read in one request of two scans: the first selects
// the register, the second shifts its value out.
uint32_t readAddressed(R *r, unsigned addr, unsigned addrBits)
{
    // 32 data bits, the address and a write bit: 38 for a 5-bit address.
    const unsigned bits = addrBits + 33;
    ScanBuffer buf(2 * bits), out(2 * bits);
    if (addrBits)
        buf.set(addr, 32, int(addrBits) + 31);
    // The first scan's Update starts the read and the second scan's capture collects it, at
    // positions 38 to 69 for a 5-bit address. The second scan itself carries address 0 and a clear
    // write bit.
    shift(r, bits, 2, &buf, &out);
    return out.get(int(bits), int(bits) + 31);
}

void writeAddressed(R *r, unsigned addr, unsigned addrBits, uint32_t value)
{
    const unsigned bits = addrBits + 33;
    ScanBuffer buf(bits);
    buf.set(value, 0, 31);
    if (addrBits)
        buf.set(addr, 32, int(addrBits) + 31);
    // This bit, position 37 for a 5-bit address, makes the access a write; readAddressed leaves it
    // clear.
    buf.bit(addrBits + 32, true);
    shift(r, bits, 1, &buf, nullptr);
}

void writeICERegister(R *r, unsigned reg, uint32_t value)
{
    selectChain2(r);
    writeAddressed(r, reg, 5, value);
}

uint32_t readICERegister(R *r, unsigned reg)
{
    selectChain2(r);
    return readAddressed(r, reg, 5);
}

// The address is not advanced: the n values all go to the same one, in order.
void writeScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, const uint32_t *values, unsigned n)
{
    r->ARMD_selectScanChain(r, chain);
    r->ARMD_setIR(r, INTEST);
    for (unsigned i = 0; i < n; ++i)
        writeAddressed(r, addr, addrBits, values[i]);
}

void readScanChain(R *r, unsigned addr, unsigned addrBits, unsigned chain, uint32_t *values, unsigned n)
{
    r->ARMD_selectScanChain(r, chain);
    r->ARMD_setIR(r, INTEST);
    for (unsigned i = 0; i < n; ++i)
        values[i] = readAddressed(r, addr, addrBits);
}

enum : unsigned { DCC_CONTROL = 4, DCC_DATA = 5, DCC_R = 1, DCC_W = 2 };
constexpr unsigned dccAttempts = 10;

unsigned writeDCCWords(R *r, unsigned count, const uint32_t *values, bool wait)
{
    selectChain2(r);
    for (unsigned i = 0; i < count; ++i) {
        if (wait) {
            unsigned attempt = 0;
            // DCC_R stays set while the target has not yet taken the previous word. Each word gets
            // up to ten polls of two scans each; then the number of words already written is
            // returned.
            while (attempt < dccAttempts && (readAddressed(r, DCC_CONTROL, 5) & DCC_R))
                ++attempt;
            if (attempt == dccAttempts)
                return i;
        }
        writeAddressed(r, DCC_DATA, 5, values[i]);
    }
    return count;
}

unsigned writeDCC(R *r, unsigned count, const uint32_t *values) { return writeDCCWords(r, count, values, true); }
unsigned writeDCCNoWait(R *r, unsigned count, const uint32_t *values) { return writeDCCWords(r, count, values, false); }

unsigned readDCC(R *r, unsigned count, uint32_t *values)
{
    selectChain2(r);
    for (unsigned i = 0; i < count; ++i) {
        unsigned attempt = 0;
        // DCC_W set means that the target has left a word. On giving up, only the values before
        // index i have been filled.
        while (attempt < dccAttempts && !(readAddressed(r, DCC_CONTROL, 5) & DCC_W))
            ++attempt;
        if (attempt == dccAttempts)
            return i;
        values[i] = readAddressed(r, DCC_DATA, 5);
    }
    return count;
}

unsigned getDCCStatus(R *r)
{
    selectChain2(r);
    // The result is the masked bit itself, so it is 2 or 0, never 1.
    return readAddressed(r, DCC_CONTROL, 5) & DCC_W;
}

enum : unsigned { SELDCSR = 9, LDIC = 7, DBGTX = 16, DBGRX = 2 };

void xscaleWriteDCSR(R *r, int holdReset, int externalBreak, uint32_t dcsr)
{
    r->ARMD_setIRLong(r, SELDCSR);
    ScanBuffer buf(36);
    buf.bit(1, holdReset != 0);
    buf.bit(2, externalBreak != 0);
    // The register value sits at positions 3 to 34, behind the two control bits; positions 0 and
    // 35 stay zero.
    buf.set(dcsr, 3, 34);
    shift(r, 36, 1, &buf, nullptr);
    idle(r);
}

void xscaleLoadICache(R *r, uint32_t addr, const uint32_t *lines, unsigned count)
{
    r->ARMD_setIRLong(r, LDIC);
    for (unsigned line = 0; line < count; ++line) {
        ScanBuffer buf(33);
        buf.set(3, 0, 5);
        // The shift drops the low five address bits, so loading starts at the 32-byte line
        // containing addr: 0x1234 gives 0x91, the line at 0x1220. The 27 remaining bits fill
        // positions 6 to 32.
        buf.set((addr + 32 * line) >> 5, 6, 32);
        shift(r, 33, 1, &buf, nullptr);
        for (unsigned w = 0; w < 8; ++w) {
            const uint32_t word = lines[8 * line + w];
            buf.clear();
            buf.set(word, 0, 31);
            // Makes the number of ones in the 33 bits even: a word of 7 has three ones and gets a
            // 1 here.
            buf.bit(32, __builtin_parity(word));
            shift(r, 33, 1, &buf, nullptr);
        }
    }
}

unsigned xscaleReadTX(R *r, unsigned count, uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGTX);
    for (unsigned i = 0; i < count; ++i) {
        ScanBuffer out(36);
        shift(r, 36, 1, nullptr, &out);
        // Position 0 tells whether the captured word is valid. There is no retry, so the result
        // may be less than count, even 0.
        if (!out.bit(0))
            return i;
        values[i] = out.get(3, 34);
    }
    return count;
}

unsigned xscaleWriteRX(R *r, unsigned count, const uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGRX);
    unsigned i = 0;
    for (; i < count; ++i) {
        // The probe leaves position 34, the valid bit, clear, so it asks for the state without
        // delivering a word. Position 0 captured as 1 means the previous word is still waiting,
        // and the loop ends after this single look.
        ScanBuffer probe(35), out(35);
        shift(r, 35, 1, &probe, &out);
        if (out.bit(0))
            break;
        ScanBuffer buf(35);
        buf.set(values[i], 2, 33);
        buf.bit(34, true);
        shift(r, 35, 1, &buf, nullptr);
    }
    idle(r);
    return i;
}

void xscaleWriteRXStream(R *r, unsigned count, const uint32_t *values)
{
    r->ARMD_setIRLong(r, DBGRX);
    for (unsigned i = 0; i < count; ++i) {
        ScanBuffer buf(35);
        // Set for each word but the last: three words carry 1, 1, 0. Nothing is captured, so the
        // target has to keep up by itself.
        buf.bit(1, i + 1 < count);
        buf.set(values[i], 2, 33);
        buf.bit(34, true);
        shift(r, 35, 1, &buf, nullptr);
    }
    idle(r);
}

using namespace ARMDDebugPortDefaults;
enum : uint32_t { AckWait = 1, AckOk = 2 };

// DAPABORT through the ABORT instruction, then APACC again.
void abortAccess(R *r)
{
    r->ARMD_setIR(r, IR_ABORT);
    ScanBuffer buf(35);
    // Position 3 is bit 0 of the 32-bit data field, which is DAPABORT.
    buf.bit(3, true);
    shift(r, 35, 1, &buf, nullptr);
    idle(r);
    // APACC is in force afterwards even if the failed access went through DPACC.
    r->ARMD_setIR(r, IR_APACC);
}

} // namespace

int writeDPAP(R *r, unsigned reg, uint32_t value)
{
    ScanBuffer buf(35), out(35);
    // Only address bits 3 and 2 are sent: register 8 becomes 2, which sets position 2 alone.
    // Position 0 stays clear for a write.
    buf.set(reg >> 2, 1, 2);
    buf.set(value, 3, 34);
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        // An access answered with WAIT is discarded, so the same scan is simply sent again. An OK
        // means that this write was accepted, not that it has finished. Acknowledgements other
        // than OK and WAIT fail at once, without an abort.
        shift(r, 35, 1, &buf, &out);
        const uint32_t ack = out.get(0, 2);
        if (ack == AckOk) {
            idle(r);
            return 1;
        }
        if (ack != AckWait)
            return 0;
    }
    abortAccess(r);
    return 0;
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    ScanBuffer buf(35), out(35);
    buf.bit(0, true);
    buf.set(reg >> 2, 1, 2);
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        shift(r, 35, 1, &buf, &out);
        idle(r);
        const uint32_t ack = out.get(0, 2);
        if (ack == AckWait)
            continue;
        if (ack != AckOk)
            return 0;
        if (mode == ReadComplete) {
            // The captured data belongs to the access before this scan, so the first OK has only
            // started the read. The same scan is sent once more in pipelined mode to fetch the
            // value, which also starts another read of the register.
            mode = ReadPipelined;
            // The loop's increment wraps this to 0, giving the second phase its full number of
            // attempts.
            attempt = unsigned(-1);
            continue;
        }
        // A posted read only starts the access and leaves value alone; a pipelined one stores the
        // result of the read started before it.
        if (mode != ReadPosted && value)
            *value = out.get(3, 34);
        return 1;
    }
    abortAccess(r);
    return 0;
}

} // namespace ARMDByteStream

void ARMD_initByteStream(ARMDRecord *r)
{
    using namespace ARMDByteStream;
    // Runs first so that it cannot undo the assignments below. ARMD_shiftInOut and ARMD_idleClock,
    // on which these operations rest, are not assigned here and stay as ARMD_init leaves them
    // until an adapter sets its own.
    ARMD_init(r);
    r->ARMD_setIR = setIR;
    r->ARMD_setIRLong = setIRLong;
    r->ARMD_selectScanChain = selectScanChain;
    r->ARMD_readDR32 = readDR32;
    r->ARMD_scanDR = scanDR;
    r->ARMD_scanInstruction = scanInstruction;
    r->ARMD_writeDataARM = ARMDStateDataScans::writeDataARM<writeData>;
    r->ARMD_writeDataThumb = ARMDStateDataScans::writeDataThumb<writeData>;
    r->ARMD_readDataARM = ARMDStateDataScans::readDataARM<readData>;
    r->ARMD_readDataThumb = ARMDStateDataScans::readDataThumb<readData>;
    r->ARMD_scanChain1Data = scanChain1Data;
    r->ARMD_scanChain1Word = scanChain1Word;
    r->ARMD_writeICERegister = writeICERegister;
    r->ARMD_readICERegister = readICERegister;
    r->ARMD_writeScanChain = writeScanChain;
    r->ARMD_readScanChain = readScanChain;
    r->ARMD_writeDCC = writeDCC;
    r->ARMD_writeDCCNoWait = writeDCCNoWait;
    r->ARMD_readDCC = readDCC;
    r->ARMD_getDCCStatus = getDCCStatus;
    r->ARMD_xscaleWriteDCSR = xscaleWriteDCSR;
    r->ARMD_xscaleLoadICache = xscaleLoadICache;
    r->ARMD_xscaleReadTX = xscaleReadTX;
    r->ARMD_xscaleWriteRX = xscaleWriteRX;
    r->ARMD_xscaleWriteRXStream = xscaleWriteRXStream;
    r->ARMD_writeDPAP = ARMDByteStream::writeDPAP;
    r->ARMD_readDPAP = ARMDByteStream::readDPAP;
}
