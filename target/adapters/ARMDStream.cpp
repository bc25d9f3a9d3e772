#include "ARMDStream.h"

#include "ARMDByteStream.h"
#include "ARMDDebugPortDefaults.h"
#include "ARMDEmbeddedICEDefaults.h"
#include "ARMDMemoryDefaults.h"

namespace ARMDStream {
namespace {

using R = ARMDRecord;
using ARMDDebugPortDefaults::DP_ABORT;
using ARMDDebugPortDefaults::DP_CTRLSTAT;
using ARMDDebugPortDefaults::IR_ABORT;
using ARMDDebugPortDefaults::IR_APACC;
using ARMDDebugPortDefaults::ReadComplete;
using ARMDDebugPortDefaults::STICKYERR;
using ARMDDebugPortDefaults::waitAttempts;
namespace Memory = ARMDMemoryDefaults;
namespace ICE = ARMDEmbeddedICEDefaults;


constexpr uint32_t passBits = ARMDPortRecord | ARMDPortReplay;
constexpr uint32_t ORUNDETECT = 0x1, STICKYORUN = 0x2;
constexpr uint32_t ABORT_STKERRCLR = 0x4, ABORT_ORUNERRCLR = 0x10, ABORT_ALLCLR = 0x1E;

bool fast(const R *r) { return r->portState & ARMDPortFast; }
bool fastMemory(const R *r) { return r->configFlags & ARMDConfigFastMemory; }

// Clears the given portState bits when it goes out of scope, also when an exception passes.
struct PortBits {
    R *r;
    uint32_t bits;
    ~PortBits() { r->portState &= ~bits; }
};

// One piece of work run twice: recorded (everything queued, no reply read), then replayed (the
// replies parsed, nothing sent); the replay's result is the one kept.
template <typename Op>
auto twoPass(R *r, Op op)
{
    PortBits clear{r, passBits};
    r->portState = (r->portState & ~passBits) | ARMDPortRecord;
    op();
    r->portState = (r->portState & ~passBits) | ARMDPortReplay;
    return op();
}

// Elements of one batch; never zero, so that a tiny limit still makes progress.
unsigned pieceOf(unsigned remaining, unsigned perBatch)
{
    const unsigned piece = perBatch ? perBatch : 1;
    return remaining < piece ? remaining : piece;
}

// The pieces of a batched read, each two-pass; step is the address step of one element.
template <typename T, typename Read>
void batched(R *r, uint32_t addr, unsigned count, T *data, unsigned perBatch, unsigned step, Read read)
{
    r->ARMD_flush(r);
    for (unsigned done = 0; done < count;) {
        const unsigned n = pieceOf(count - done, perBatch);
        twoPass(r, [&] { return read(r, addr + done * step, n, data + done); });
        done += n;
    }
}

// --- ARM7/ARM9 -------------------------------------------------------------------------------

template <typename T, void (*Default)(R *, uint32_t, unsigned, T *)>
void batchedRead(R *r, uint32_t addr, unsigned count, T *data)
{
    if (count < 2) {
        Default(r, addr, count, data);
        return;
    }
    batched(r, addr, count, data, r->streamBatchLimit / sizeof(T), sizeof(T), [](R *r, uint32_t a, unsigned n, T *d) {
        Default(r, a, n, d);
        return 0;
    });
}

void readBlock(R *r, uint32_t addr, unsigned bytes, uint8_t *data, int bigEndian)
{
    if (bytes < 2) {
        ICE::readBlock(r, addr, bytes, data, bigEndian);
        return;
    }
    batched(r, addr, bytes, data, r->streamBatchLimit, 1, [bigEndian](R *r, uint32_t a, unsigned n, uint8_t *d) {
        ICE::readBlock(r, a, n, d, bigEndian);
        return 0;
    });
}

int saveContext(R *r, ARMDCoreContext *context, int mode)
{
    if (mode == 0)
        return ICE::saveContext(r, context, mode);
    return twoPass(r, [&] { return ICE::saveContext(r, context, mode); });
}

// --- Overrun-checked fast transfers ----------------------------------------------------------

int checkStickyError(R *r);

bool fastApplies(const R *r, unsigned count) { return fastMemory(r) && !fast(r) && count > 4; }

// Answers whether CTRL/STAT could be read: the port answered at all.
bool setOverrunDetection(R *r, bool on, uint32_t *ctrl)
{
    r->ARMD_selectAPAccess(r, 0);
    const bool answered = r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, ctrl);
    r->ARMD_writeDPAP(r, DP_CTRLSTAT, on ? (*ctrl | ORUNDETECT) : (*ctrl & ~ORUNDETECT));
    if (on)
        r->ARMD_selectAPAccess(r, 1);
    return answered;
}

// Steps 1 to 4 around a transfer: overrun detection on, the transfer in fast mode, detection
// off. Answers whether the transfer was lost: an overrun, a sticky error that no access of it was
// checked for (a corrupted command may have left one, and every access after it failed), or a
// port that no longer answers (a pulled cable reads as zeros). The closing CTRL/STAT read shows
// all three, so the check costs nothing; the sticky bits are cleared (over JTAG the write-back
// clears them) and AP access is selected again.
template <typename Transfer>
bool fastTransfer(R *r, Transfer transfer)
{
    uint32_t ctrl = 0;
    setOverrunDetection(r, true, &ctrl);
    {
        PortBits clear{r, ARMDPortFast | passBits};
        r->portState |= ARMDPortFast;
        transfer();
    }
    const bool answered = setOverrunDetection(r, false, &ctrl);
    const bool lost = !answered || (ctrl & (STICKYORUN | STICKYERR));
    if (lost && (r->configFlags & ARMDConfigSWD))
        r->ARMD_writeDPAP(r, DP_ABORT, ABORT_ORUNERRCLR | ABORT_STKERRCLR);
    r->ARMD_selectAPAccess(r, 1);
    return lost;
}

template <typename T, int (*Default)(R *, uint32_t, unsigned, const T *)>
int fastWrite(R *r, uint32_t addr, unsigned count, const T *data)
{
    if (!fastApplies(r, count))
        return Default(r, addr, count, data);
    int result = 0;
    if (fastTransfer(r, [&] { result = Default(r, addr, count, data); }))
        return Default(r, addr, count, data);
    return result;
}

template <typename T, int (*Default)(R *, uint32_t, unsigned, T *)>
int fastRead(R *r, uint32_t addr, unsigned count, T *data, unsigned step)
{
    if (!fastApplies(r, count))
        return Default(r, addr, count, data);
    const bool lost = fastTransfer(r, [&] {
        batched(r, addr, count, data, r->streamBatchLimit / 4, step, [](R *r, uint32_t a, unsigned n, T *d) { return Default(r, a, n, d); });
    });
    return lost ? Default(r, addr, count, data) : int(count);
}

int apWriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return fastWrite<uint8_t, Memory::apWriteBytes>(r, a, n, d); }
int apWriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return fastWrite<uint16_t, Memory::apWriteHalfWords>(r, a, n, d); }
int apWriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { return fastWrite<uint32_t, Memory::apWriteWords>(r, a, n, d); }
int apReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return fastRead<uint8_t, Memory::apReadBytes>(r, a, n, d, 1); }
int apReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return fastRead<uint16_t, Memory::apReadHalfWords>(r, a, n, d, 2); }
int apReadWords(R *r, uint32_t a, unsigned n, uint32_t *d) { return fastRead<uint32_t, Memory::apReadWords>(r, a, n, d, 4); }
int apReadWordsFixed(R *r, uint32_t a, unsigned n, uint32_t *d) { return fastRead<uint32_t, Memory::apReadWordsFixed>(r, a, n, d, 0); }

int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values)
{
    if (!fastApplies(r, count))
        return Memory::readAPRepeated(r, reg, count, values);
    const bool lost = fastTransfer(r, [&] {
        batched(r, reg, count, values, r->streamBatchLimit / 4, 0,
                [](R *r, uint32_t g, unsigned n, uint32_t *v) { return Memory::readAPRepeated(r, g, n, v); });
    });
    return lost ? 0 : int(count);
}

int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values)
{
    if (!fastApplies(r, count))
        return Memory::writeAPRepeated(r, reg, count, values);
    const bool lost = fastTransfer(r, [&] { Memory::writeAPRepeated(r, reg, count, values); });
    return lost ? 0 : int(count);
}

int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected)
{
    // Over SWD the first difference makes the port answer FAULT, and the unchecked accesses
    // after it would put data phases on the line that the port does not expect.
    if (!fastApplies(r, count) || (r->configFlags & ARMDConfigSWD))
        return Memory::apVerifyWords(r, addr, count, expected);
    int result = 0;
    {
        PortBits clear{r, ARMDPortFast};
        r->portState |= ARMDPortFast;
        result = Memory::apVerifyWords(r, addr, count, expected);
    }
    // A compare that failed on the bus sets no STICKYCMP: a sticky error fails the verify.
    return checkStickyError(r) ? 0 : result;
}

// --- Registers -------------------------------------------------------------------------------

bool registersFast(const R *r) { return fastMemory(r) && !fast(r); }

int cmRestoreRegisters(R *r, const uint32_t *values, int step)
{
    if (!registersFast(r))
        return Memory::cmRestoreRegisters(r, values, step);
    int result = 0;
    const bool lost = fastTransfer(r, [&] {
        try {
            for (unsigned i = 0; i < Memory::cortexMRegisterCount; ++i) {
                const uint32_t selector = Memory::REGWnR | Memory::cortexMRegisterNumber(i);
                result = r->ARMD_apWriteWords(r, Memory::DCRDR, 1, &values[i]);
                if (result == 1)
                    result = r->ARMD_apWriteWords(r, Memory::DCRSR, 1, &selector);
                if (result != 1)
                    return;
            }
            const uint32_t dhcsr = step ? Memory::DHCSR_STEP : Memory::DHCSR_RUN;
            result = r->ARMD_apWriteWords(r, Memory::DHCSR, 1, &dhcsr);
        } catch (...) {
            // The sequence ends; the detection is switched off and the result is 0.
            result = 0;
        }
    });
    return lost ? Memory::cmRestoreRegisters(r, values, step) : result;
}

int cmReadRegisters(R *r, uint32_t *values)
{
    if (!registersFast(r))
        return Memory::cmReadRegisters(r, values);
    int result = 0;
    const bool lost = fastTransfer(r, [&] {
        result = twoPass(r, [&] {
            int last = 0;
            for (unsigned i = 0; i < Memory::cortexMRegisterCount; ++i) {
                const uint32_t selector = Memory::cortexMRegisterNumber(i);
                if (r->ARMD_apWriteWords(r, Memory::DCRSR, 1, &selector) != 1)
                    return 0;
                last = r->ARMD_apReadWords(r, Memory::DCRDR, 1, &values[i]);
                if (last != 1 && (r->portState & ARMDPortRecord))
                    break;
            }
            return last;
        });
    });
    return lost ? Memory::cmReadRegisters(r, values) : result;
}

int v7ReadCoreRegisters(R *r, unsigned mask, uint32_t *values)
{
    if (!registersFast(r))
        return Memory::v7ReadCoreRegisters(r, mask, values);
    int result = 0;
    const bool lost = fastTransfer(r, [&] {
        result = twoPass(r, [&] { return Memory::v7ReadCoreRegisters(r, mask, values); });
    });
    return lost ? Memory::v7ReadCoreRegisters(r, mask, values) : result;
}

// --- CSW and sticky errors -------------------------------------------------------------------

int modifyCSW(R *r, uint32_t clear, uint32_t set)
{
    uint32_t old, updated;
    if (fast(r)) {
        const bool known = r->cachedCSW != ARMDCSWUnknown;
        old = known ? r->cachedCSW : 0;
        updated = known ? (set | (old & ~clear)) : set;
    } else {
        if (!r->ARMD_readDPAP(r, 0, ReadComplete, &old))
            return 0;
        updated = set | (old & ~clear);
    }
    r->cachedCSW = updated;
    if (updated == old)
        return 1;
    return r->ARMD_writeDPAP(r, 0, updated);
}

int checkStickyError(R *r)
{
    if (fast(r))
        return 0;
    r->ARMD_selectAPAccess(r, 0);
    uint32_t ctrl = 0;
    int result = 0;
    if (r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrl) && (ctrl & STICKYERR)) {
        if (r->configFlags & ARMDConfigSWD)
            r->ARMD_writeDPAP(r, DP_ABORT, ABORT_ALLCLR);
        else
            r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrl);
        result = 1;
    }
    r->ARMD_selectAPAccess(r, 1);
    return result;
}

// --- JTAG DPACC/APACC ------------------------------------------------------------------------

enum Outcome { Ok, Wait, Fault, Failed };

Outcome acknowledge(const R *r, uint32_t ack)
{
    if (r->configFlags & ARMDConfigJTAGDPAckCoding)
        return ack == 4 ? Ok : ack == 1 ? Wait : ack == 2 ? Fault : Failed;
    return ack == 2 ? Ok : ack == 1 ? Wait : Failed;
}

// One 35-bit access; in fast mode its acknowledge is not looked at (a write captures nothing)
// and it is padded with idle clocks, otherwise a read takes one idle clock after every attempt
// and a write one after its OK.
Outcome access(R *r, const uint8_t *in, uint8_t *captured)
{
    const bool write = !ARMD_bit(in, 0);
    r->ARMD_shiftInOut(r, 35, 1, in, fast(r) && write ? nullptr : captured, 0);
    if (fast(r)) {
        r->ARMD_runTestIdle(r, r->streamFastDelay);
        return Ok;
    }
    const Outcome outcome = acknowledge(r, ARMD_getBits(captured, 0, 2));
    if (outcome == Ok || !write)
        r->ARMD_idleClock(r);
    return outcome;
}

int retried(R *r, const uint8_t *in, uint8_t *captured);

// DAPABORT through the ABORT instruction, for an access-port access only.
void abortAccess(R *r)
{
    if (!(r->portState & ARMDPortAPSelected))
        return;
    r->portState &= ~ARMDPortAPSelected;
    r->ARMD_setIR(r, IR_ABORT);
    uint8_t in[5] = {}, captured[5] = {};
    ARMD_setBits(in, 1, 3, 34);
    retried(r, in, captured);
    r->ARMD_setIR(r, IR_APACC);
    r->portState |= ARMDPortAPSelected;
}

// Up to 100 attempts while the port answers WAIT; then, or on a fault, the abort.
int retried(R *r, const uint8_t *in, uint8_t *captured)
{
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        switch (access(r, in, captured)) {
        case Ok:
            return 1;
        case Wait:
            continue;
        case Fault:
            abortAccess(r);
            return 0;
        case Failed:
            return 0;
        }
    }
    abortAccess(r);
    return 0;
}

} // namespace

void setBatchLimit(R *r, unsigned n) { r->streamBatchLimit = n; }
void setFastDelayCycles(R *r, unsigned n) { r->streamFastDelay = n; }
unsigned batchLimit(const R *r) { return r->streamBatchLimit; }
unsigned fastDelayCycles(const R *r) { return r->streamFastDelay; }

int writeDPAP(R *r, unsigned reg, uint32_t value)
{
    uint8_t in[5] = {}, captured[5] = {};
    ARMD_setBits(in, reg >> 2, 1, 2);
    ARMD_setBits(in, value, 3, 34);
    return retried(r, in, captured);
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    uint8_t in[5] = {}, captured[5] = {};
    ARMD_putBit(in, 0, true);
    ARMD_setBits(in, reg >> 2, 1, 2);
    // A JTAG-DP read answers the previous access: mode bit 0 makes the access twice.
    do {
        if (!retried(r, in, captured))
            return 0;
    } while ((mode & 1) && (mode &= ~1u, true));
    if (!(mode & 2) && value)
        *value = ARMD_getBits(captured, 3, 34);
    return 1;
}

} // namespace ARMDStream

void ARMD_initMPSSEStream(ARMDRecord *r, const ARMDConfig *config)
{
    using namespace ARMDStream;
    ARMD_initByteStream(r);
    r->ARMD_saveContext = saveContext;
    r->ARMD_writeDPAP = ARMDStream::writeDPAP;
    r->ARMD_readDPAP = ARMDStream::readDPAP;
    r->ARMD_modifyCSW = modifyCSW;
    r->ARMD_checkStickyError = checkStickyError;
    r->ARMD_apWriteBytes = apWriteBytes;
    r->ARMD_apReadBytes = apReadBytes;
    r->ARMD_apWriteHalfWords = apWriteHalfWords;
    r->ARMD_apReadHalfWords = apReadHalfWords;
    r->ARMD_apWriteWords = apWriteWords;
    r->ARMD_apReadWords = apReadWords;
    r->ARMD_apReadWordsFixed = apReadWordsFixed;
    r->ARMD_apVerifyWords = apVerifyWords;
    r->ARMD_cmReadRegisters = cmReadRegisters;
    r->ARMD_cmRestoreRegisters = cmRestoreRegisters;
    r->ARMD_readAPRepeated = readAPRepeated;
    r->ARMD_writeAPRepeated = writeAPRepeated;
    r->ARMD_v7ReadCoreRegisters = v7ReadCoreRegisters;
    if (config && (config->configFlags & ARMDConfigFastMemory)) {
        r->ARMD_readBytes = batchedRead<uint8_t, ICE::readBytes>;
        r->ARMD_readHalfWords = batchedRead<uint16_t, ICE::readHalfWords>;
        r->ARMD_readWords = batchedRead<uint32_t, ICE::readWords>;
        r->ARMD_readBlock = readBlock;
    }
    setBatchLimit(r, 128);
    setFastDelayCycles(r, 16);
}
