/*
 * Turns JTAG and SWD operations into command bytes for the MPSSE engine of an FTDI chip.
 * mpsseInitialise creates the adapter and link and installs these functions in the record;
 * mpsseOpen must then create the buffer before anything is queued. Commands collect in outBuffer
 * until a flush, and mpsseReadResponse flushes before it waits for the reply. outputValue and
 * outputDirection mirror the pins, and later commands are computed from them, so a change to the
 * pins normally goes through them. SWD accesses use the TDI pin as SWDIO and switch its direction
 * between request, acknowledge and data.
 */
#include "ARMDMpsse.h"

#include "ARMDAdapterSupport.h"
#include "ARMDBuffer.h"
#include "ARMDBits.h"
#include "ARMDStream.h"
#include "ARMDWireSwitch.h"
#include "HException.h"
#include "LibusbFtd2xxDataLink.h"
#include "USBDevice.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using R = ARMDRecord;

// Bits of the low pin byte. Bit 2 between them is TDO, an input, which mpsseSwitchJTAGSWD reads
// back as 0x04.
constexpr uint16_t TCK = 0x0001, TDI = 0x0002, TMS = 0x0008;
constexpr size_t bufferSize = 0x20000;
constexpr int attempts = 100;

// Kept per process and not per record: mpsseClockTCK stores it and mpsseGetTDO reads it, so the
// two calls belong directly together.
uint8_t lastTDOByte = 0;

ARMDMpsseAdapter &A(R *r) { return *static_cast<ARMDMpsseAdapter *>(r->adapter); }

// Without a link the type counts as 0 and the answer is false. The result selects the clock base,
// the scan limit and the idle cycles of fast mode.
bool highSpeed(R *r)
{
    const int type = A(r).ftdi ? A(r).ftdi->deviceType() : 0;
    return type >= 6 && type <= 8;
}

void queue(R *r, std::initializer_list<uint8_t> bytes)
{
    mpsseQueueCommand(r, bytes.begin(), unsigned(bytes.size()));
}

uint8_t readByte(R *r)
{
    uint8_t byte = 0;
    mpsseReadResponse(r, &byte, 1);
    return byte;
}

// The pin rule: only the bytes that change are sent (the low byte also when forced).
void setPins(R *r, uint16_t value, uint16_t direction, bool forceLow = false)
{
    ARMDMpsseAdapter &a = A(r);
    const bool lowChanged = forceLow || (value & 0xFF) != (a.outputValue & 0xFF)
        || (direction & 0xFF) != (a.outputDirection & 0xFF);
    const bool highChanged = (value >> 8) != (a.outputValue >> 8);
    a.outputValue = value;
    a.outputDirection = direction;
    // 0x80 sets the low eight pins and 0x82 the high eight. Each takes a value byte and a
    // direction byte, in which a 1 makes the pin an output.
    if (lowChanged)
        queue(r, {0x80, uint8_t(value), uint8_t(direction)});
    if (highChanged)
        queue(r, {0x82, uint8_t(value >> 8), uint8_t(direction >> 8)});
}

// An xorMask equal to mask makes the signal active low: with both 0x10, setting gives (v | 0x10) ^
// 0x10, a low pin, and clearing gives a high one. With both masks 0 nothing changes and no bytes
// are queued. The caller has to flush.
void setSignal(R *r, uint16_t mask, uint16_t xorMask, bool set)
{
    const uint16_t v = A(r).outputValue;
    setPins(r, uint16_t((set ? (v | mask) : (v & ~mask)) ^ xorMask), A(r).outputDirection);
}

// Hands SWDIO to the target: TDI becomes an input, and the direction signal of an external buffer
// turns with it.
void releaseSWDIO(R *r)
{
    ARMDMpsseAdapter &a = A(r);
    setPins(r, uint16_t((a.outputValue & ~a.swdDirectionMask) ^ a.swdDirectionXORMask),
            uint16_t(a.outputDirection & ~TDI));
}

// Bit 7 of a TMS command's data byte is the level TDI holds during its clocks.
uint8_t tdiBit(R *r) { return (A(r).outputValue & TDI) ? 0x80 : 0x00; }

// TMS runs of one level, seven clocks per command.
void tmsRun(R *r, unsigned n, bool high)
{
    // The length byte is the clock count minus one. A run of 50 becomes seven commands of 7 clocks
    // and one of 1.
    while (n > 0) {
        const unsigned k = std::min(n, 7u);
        queue(r, {0x4B, uint8_t(k - 1), uint8_t(tdiBit(r) | (high ? 0x7F : 0x00))});
        n -= k;
    }
    // The mirror has to follow, or the next pin command would put TMS back to its old level.
    A(r).outputValue = uint16_t(high ? (A(r).outputValue | TMS) : (A(r).outputValue & ~TMS));
}

int mpsseOpen(R *r, const void *, const ARMDConfig *config, void *)
{
    ARMDMpsseAdapter &a = A(r);
    ARMD_copyConfig(r, config);
    r->portState = 0;
    // The clock field of the flags is a divider, turned below into the chip's divisor of one less;
    // 0 and 1 both give full speed.
    const unsigned d = (r->configFlags & ARMDConfigClockMask) >> ARMDConfigClockShift;
    try {
        a.outBuffer = new ARMDBuffer(bufferSize);
        if (!a.ftdi)
            throw HException("no FTDI link");
        a.ftdi->setTimeout(10000);
        a.ftdi->purge();
        // Mode 2 selects the MPSSE, with TCK, TDI and TMS (0x0B) as outputs.
        a.ftdi->setBitMode(0x0B, 2);
        // Queued directly, because setPins sends only differences and the mirror already holds
        // these values.
        queue(r, {0x80, uint8_t(a.outputValue), uint8_t(a.outputDirection)});
        queue(r, {0x82, uint8_t(a.outputValue >> 8), uint8_t(a.outputDirection >> 8)});
        r->ARMD_flush(r);
        // A non-zero second value is a further pin state after the first. The flush between them
        // sends the first state out on its own.
        if (a.outputValue2) {
            queue(r, {0x80, uint8_t(a.outputValue2), uint8_t(a.outputDirection)});
            queue(r, {0x82, uint8_t(a.outputValue2 >> 8), uint8_t(a.outputDirection >> 8)});
            r->ARMD_flush(r);
            a.outputValue = a.outputValue2;
        }
        if (a.connectedLedMask)
            setSignal(r, a.connectedLedMask, a.connectedLedXORMask, true);
        r->ARMD_flush(r);
        const uint8_t divisor = uint8_t(d > 0 ? d - 1 : 0);
        if (highSpeed(r)) {
            // 0x8A switches off the divide-by-five stage, which raises the fastest TCK from 6 to
            // 30 MHz.
            queue(r, {0x8A});
            if (r->configFlags & ARMDConfigAdaptiveClock)
                queue(r, {0x96, 0x86, 0x00, 0x00});
            else
                queue(r, {0x86, divisor, 0x00});
        } else {
            queue(r, {0x86, divisor, 0x00});
        }
        return 1;
    } catch (const HException &) {
        // The link is gone after a failure, so another attempt needs mpsseInitialise first. The
        // cleared pointers keep mpsseRelease from deleting the objects twice.
        delete a.outBuffer;
        a.outBuffer = nullptr;
        delete a.ftdi;
        a.ftdi = nullptr;
        r->link = nullptr;
        throw;
    }
}

// Returns 0 when there is no link or the farewell commands fail, but frees link and buffer in
// either case. The TAP is reset while the JTAG pins are still driven; only then do the pins take
// their disconnected levels.
int mpsseClose(R *r)
{
    ARMDMpsseAdapter &a = A(r);
    if (!r->link)
        return 0;
    int result = 1;
    try {
        if (a.connectedLedMask)
            setSignal(r, a.connectedLedMask, a.connectedLedXORMask, false);
        if (a.runningLedMask)
            setSignal(r, a.runningLedMask, a.runningLedXORMask, false);
        r->ARMD_flush(r);
        r->ARMD_resetTAP(r);
        queue(r, {0x80, uint8_t(a.disconnectedOutputValue), uint8_t(a.disconnectedOutputDirection)});
        queue(r, {0x82, uint8_t(a.disconnectedOutputValue >> 8), uint8_t(a.disconnectedOutputDirection >> 8)});
        r->ARMD_flush(r);
    } catch (const HException &) {
        result = 0;
    }
    delete a.outBuffer;
    a.outBuffer = nullptr;
    delete a.ftdi;
    a.ftdi = nullptr;
    r->link = nullptr;
    return result;
}

const char *mpsseFirmwareVersion(R *, int *major, int *minor)
{
    *major = 1;
    *minor = 0;
    return "";
}

// TCK runs at base / (divisor + 1); anything slower than the 16-bit divisor reaches gets the
// slowest clock, and 0 and the top value (which has no hz + 1) full speed.
int mpsseSetClockFrequency(R *r, unsigned hz)
{
    const unsigned base = highSpeed(r) ? 30000000u : 6000000u;
    // Dividing by hz + 1 keeps exact quotients from landing one step too slow. For 1 MHz from 6
    // MHz, 6000000 / 1000001 is 5, and 6 MHz / (5 + 1) is 1 MHz. A request for 7 MHz from 30 MHz
    // gives divisor 4 and so 6 MHz, below the request.
    const unsigned divisor = (hz == 0 || hz == 0xFFFFFFFFu) ? 0 : std::min(base / (hz + 1), 0xFFFFu);
    queue(r, {0x86, uint8_t(divisor), uint8_t(divisor >> 8)});
    return 1;
}

// Changes only the mirror; the level reaches the pin with the next command that carries TDI.
// mpsseSetTMS works the same way.
void mpsseSetTDI(R *r, int level)
{
    A(r).outputValue = uint16_t(level ? (A(r).outputValue | TDI) : (A(r).outputValue & ~TDI));
}

void mpsseSetTMS(R *r, int level)
{
    A(r).outputValue = uint16_t(level ? (A(r).outputValue | TMS) : (A(r).outputValue & ~TMS));
}

void mpsseSetTCK(R *r, int level)
{
    ARMDMpsseAdapter &a = A(r);
    a.outputValue = uint16_t(level ? (a.outputValue | TCK) : (a.outputValue & ~TCK));
    // Sent even when TCK keeps its level, because this command also brings out earlier TDI and TMS
    // changes.
    queue(r, {0x80, uint8_t(a.outputValue), uint8_t(a.outputDirection)});
    r->ARMD_flush(r);
}

void mpsseSetRunningLED(R *r, int running)
{
    if (running != 0 && running != 1)
        return;
    if (A(r).runningLedMask)
        setSignal(r, A(r).runningLedMask, A(r).runningLedXORMask, running == 0);
    r->ARMD_flush(r);
}

void mpsseClockTCK(R *r)
{
    const uint16_t v = A(r).outputValue;
    // One clock that also samples TDO: bit 0 of the data is TMS and bit 7 is TDI.
    queue(r, {0x6B, 0x00, uint8_t((v & TDI ? 0x80 : 0) | (v & TMS ? 1 : 0))});
    // No reply arrives while recording, so the last TDO value stays as it was.
    if (!(r->portState & ARMDPortRecord))
        lastTDOByte = readByte(r);
}

void mpsseCycleTCK(R *r, unsigned n)
{
    const bool tms = A(r).outputValue & TMS;
    tmsRun(r, n, tms);
}

// Bits read least significant first enter at the top of the byte, so a single one ends up in bit
// 7. A high level returns 0x80, not 1.
int mpsseGetTDO(R *) { return lastTDOByte & 0x80; }

int mpsseGetRTCK(R *r)
{
    // 0x81 reads the low eight pins, and RTCK is bit 7 of them.
    queue(r, {0x81});
    return (readByte(r) & 0x80) ? 1 : 0;
}

void mpsseSetSRST(R *r, int level)
{
    setSignal(r, A(r).srstMask, A(r).srstXORMask, level != 0);
    r->ARMD_flush(r);
}

void mpsseDriveTRST(R *r, int level)
{
    setSignal(r, A(r).trstMask, A(r).trstXORMask, level != 0);
    r->ARMD_flush(r);
}

void mpsseFlush(R *r)
{
    ARMDMpsseAdapter &a = A(r);
    HDataLink *link = r->link;
    if (!link || !a.outBuffer)
        return;
    // Asynchronous writes under way must finish first, so that the buffered commands keep their
    // place behind them.
    if (link->asyncWriteEnabled())
        link->asyncWriteFlush();
    const size_t used = a.outBuffer->used();
    // A short write throws before the reset below, so the bytes remain in the buffer.
    if (used > 0 && link->write(a.outBuffer->start, int(used)) != int(used))
        throw HException("write failed");
    if (link->asyncWriteEnabled())
        link->asyncWriteFlush();
    a.outBuffer->reset();
}

// Six clocks with TMS high; five already reach Test-Logic-Reset from any state.
void mpsseResetTAP(R *r) { queue(r, {0x4B, 0x05, 0xFF}); }
void mpsseIdleClock(R *r) { queue(r, {0x4B, 0x00, 0x00}); }

void mpsseRunTestIdle(R *r, unsigned n)
{
    for (unsigned i = 0; i < n / 8; ++i)
        queue(r, {0x4B, 0x07, 0x00});
    if (n % 8)
        queue(r, {0x4B, uint8_t(n % 8 - 1), 0x00});
}

unsigned mpsseMaxScanBits(R *r) { return highSpeed(r) ? 8192 : 1024; }

// Eight consecutive stream bits (most significant first in the buffer), first in bit 0.
uint8_t packLsbFirst(const uint8_t *in, unsigned from, unsigned count)
{
    // A count below 8 leaves the upper bits zero: the stream bits 1, 0, 1 give 0x05.
    uint8_t byte = 0;
    for (unsigned i = 0; i < count; ++i)
        if (ARMD_bit(in, from + i))
            byte |= uint8_t(1 << i);
    return byte;
}

// Feeds the other devices of the chain. The opcode only writes, so padding adds nothing to the
// reply that mpsseShiftInOut2 has to count.
void padding(R *r, unsigned n, uint8_t fill)
{
    while (n > 0) {
        const unsigned k = std::min(n, 8u);
        queue(r, {0x1B, uint8_t(k - 1), fill});
        n -= k;
    }
}

// Queues all count scans first and reads their replies in one go, which costs a single round trip.
// The scans lie in the in and out streams without gaps, scan s starting at bit s * nbits. In
// flags, 1 selects the instruction register, 2 parks the TAP in a Pause state after the last scan,
// and 4 adds a clock with TMS low after each scan.
void mpsseShiftInOut2(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, unsigned flags)
{
    if (nbits == 0 || count == 0)
        return;
    const bool ir = flags & 1;
    // Leading bits skip the devices that answer first and matter only when reading; trailing bits
    // push the data into place and matter only when writing. Instruction scans always need both,
    // since the other devices must receive all ones, the BYPASS instruction.
    const unsigned pre = ir ? r->irPre : (out ? r->drPre : 0);
    const unsigned post = ir ? r->irPost : (in ? r->drPost : 0);
    const uint8_t fill = ir ? 0xFF : 0x00;
    // Without out, nothing may be read back; without in, zeros go out.
    const uint8_t byteOp = out ? (in ? 0x39 : 0x28) : 0x19;
    const uint8_t bitOp = out ? (in ? 0x3B : 0x2A) : 0x1B;
    const uint8_t tmsOp = out ? 0x6B : 0x4B;
    const bool sendsData = in || !out;
    unsigned replyBytes = 0;
    for (unsigned s = 0; s < count; ++s) {
        const unsigned base = s * nbits;
        // The two closing TMS bits go out lowest first: 3 leads through Exit1 to Update, 1 through
        // Exit1 to Pause.
        const uint8_t end = (s + 1 == count && (flags & 2)) ? 1 : 3;
        // From Run-Test/Idle or Update, TMS 1, 1, 0, 0 reaches Shift-IR and 1, 0, 0 reaches
        // Shift-DR.
        if (ir)
            queue(r, {0x4B, 0x03, 0x03});
        else
            queue(r, {0x4B, 0x02, 0x01});
        padding(r, pre, fill);
        // The final bit of a scan must be clocked with TMS high. Without trailing padding that is
        // the last data bit, so it is held back for the TMS command. For 32 bits this leaves 31,
        // sent as 3 bytes and 7 bits, and the reply has 3 + 1 + 1 = 5 bytes.
        const unsigned dataBits = post == 0 ? nbits - 1 : nbits;
        const unsigned B = dataBits / 8, R = dataBits % 8;
        if (B > 0) {
            queue(r, {byteOp, uint8_t(B - 1), uint8_t((B - 1) >> 8)});
            for (unsigned i = 0; i < B && sendsData; ++i) {
                const uint8_t byte = in ? packLsbFirst(in, base + 8 * i, 8) : 0;
                mpsseQueueCommand(r, &byte, 1);
            }
        }
        if (R > 0) {
            if (sendsData)
                queue(r, {bitOp, uint8_t(R - 1), uint8_t(in ? packLsbFirst(in, base + 8 * B, R) : 0)});
            else
                queue(r, {bitOp, uint8_t(R - 1)});
        }
        replyBytes += B + (R > 0);
        if (post == 0) {
            const bool last = in && ARMD_bit(in, base + nbits - 1);
            queue(r, {tmsOp, 0x01, uint8_t(end | (last ? 0x80 : 0))});
            replyBytes += 1;
        } else {
            // Here the last padding bit leaves the shift state, so one fewer is queued and bit 7
            // of the TMS command carries its value.
            padding(r, post - 1, fill);
            queue(r, {0x4B, 0x01, uint8_t(end | (ir ? 0x80 : 0x00))});
        }
        if (flags & 4)
            queue(r, {0x4B, 0x00, 0x00});
    }
    if (!out)
        return;
    std::vector<uint8_t> reply(replyBytes);
    mpsseReadResponse(r, reply.data(), replyBytes);
    // Nothing was read while recording, and out keeps its contents.
    if (r->portState & ARMDPortRecord)
        return;
    std::fill(out, out + (nbits * count + 7) / 8, 0);
    size_t at = 0;
    for (unsigned s = 0; s < count; ++s) {
        unsigned pos = s * nbits;
        const unsigned dataBits = post == 0 ? nbits - 1 : nbits;
        const unsigned B = dataBits / 8, R = dataBits % 8;
        for (unsigned i = 0; i < B; ++i, ++at)
            for (unsigned b = 0; b < 8; ++b)
                ARMD_putBit(out, pos++, reply[at] & (1 << b));
        if (R > 0) {
            // A partial byte fills from the top: three bits sit in bits 5, 6 and 7, the earliest
            // in bit 5.
            for (unsigned b = 8 - R; b < 8; ++b)
                ARMD_putBit(out, pos++, reply[at] & (1 << b));
            ++at;
        }
        // The closing command clocked two bits in. The data bit came first and has moved down to
        // bit 6.
        if (post == 0)
            ARMD_putBit(out, pos++, reply[at++] & 0x40);
    }
}

// SWD.

uint8_t request(R *r, unsigned reg, bool read)
{
    const bool ap = r->portState & ARMDPortAPSelected;
    const bool a2 = reg & 4, a3 = reg & 8;
    const bool parity = (ap + read + a2 + a3) & 1;
    return uint8_t(0x81 | (ap ? 0x40 : 0) | (read ? 0x20 : 0) | (a2 ? 0x10 : 0) | (a3 ? 0x08 : 0)
                   | (parity ? 0x04 : 0));
}

void queueData(R *r, uint32_t value)
{
    // The parity bit is 1 for an odd number of ones. It follows the 32 data bits as a single bit
    // sent from the top, hence the shift by 7.
    const uint8_t p = uint8_t(__builtin_parity(value));
    queue(r, {0x19, 0x03, 0x00, uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
              uint8_t(value >> 24), 0x13, 0x00, uint8_t(p << 7)});
}

void fastIdle(R *r)
{
    // Idle clocks give the target time to finish, since fast mode does not look at the
    // acknowledge. 48 cycles make six bytes, sent as 4 and 2.
    const unsigned cycles = ARMDStream::fastDelayCycles(r);
    unsigned bytes = cycles / 8;
    while (bytes > 0) {
        const unsigned k = std::min(bytes, 4u);
        queue(r, {0x19, uint8_t(k - 1), 0x00});
        const uint8_t zeros[4] = {};
        mpsseQueueCommand(r, zeros, k);
        bytes -= k;
    }
    if (cycles % 8)
        queue(r, {0x13, uint8_t(cycles % 8 - 1), 0x00});
}

void queueUncheckedWrite(R *r, unsigned reg, uint32_t value)
{
    // The five clocks after the request pass over turnaround, acknowledge and turnaround without
    // reading.
    queue(r, {0x13, 0x07, request(r, reg, false), 0x13, 0x04, 0x00});
    queueData(r, value);
}

// After the last WAIT of an AP access, the DP ABORT with DAPABORT.
void abortAP(R *r)
{
    if (!(r->portState & ARMDPortAPSelected))
        return;
    // ABORT is a DP register, so the AP selection must be off during the write. This also ends the
    // recursion: if the nested write runs out of attempts, it comes back here with the flag clear
    // and returns.
    r->portState &= ~ARMDPortAPSelected;
    r->ARMD_writeDPAP(r, 0, 1);
    r->portState |= ARMDPortAPSelected;
}

int mpsseWriteDPAP(R *r, unsigned reg, uint32_t value)
{
    mpsseDriveSWDIO(r);
    if (r->portState & ARMDPortFast) {
        queueUncheckedWrite(r, reg, value);
        fastIdle(r);
        return 1;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        queue(r, {0x13, 0x07, request(r, reg, false)});
        releaseSWDIO(r);
        queue(r, {0x26, 0x04});
        // Taking the line back is queued before the read, so request, acknowledge and turnaround
        // travel in one transfer.
        mpsseDriveSWDIO(r);
        // Of the five bits sampled, the first three are the acknowledge, earliest on top. OK
        // therefore reads as 4 and WAIT as 2.
        const unsigned ack = (readByte(r) >> 2) & 7;
        if (ack == 4) {
            queueData(r, value);
            return 1;
        }
        // Only WAIT is worth another attempt; a fault or a silent target ends the access at once.
        if (ack != 2)
            return 0;
    }
    abortAP(r);
    return 0;
}

int mpsseWriteDPNoAck(R *r, unsigned reg, uint32_t value)
{
    mpsseDriveSWDIO(r);
    queueUncheckedWrite(r, reg, value);
    return 1;
}

uint32_t little(const uint8_t *b) { return b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24; }

int mpsseReadDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    mpsseDriveSWDIO(r);
    // AP reads are posted: the first returns the result of an earlier access, the second the
    // wanted one. Mode bit 0 asks for this double read, and bit 1 leaves value untouched.
    const int accesses = (mode & 1) ? 2 : 1;
    uint8_t data[5] = {};
    for (int access = 0; access < accesses; ++access) {
        if (r->portState & ARMDPortFast) {
            queue(r, {0x13, 0x07, request(r, reg, true)});
            releaseSWDIO(r);
            // Three clocks pass over the acknowledge, four bytes are read, and three more clocks
            // cover parity and turnaround. Just the four data bytes come back.
            queue(r, {0x13, 0x02, 0x00, 0x2C, 0x03, 0x00, 0x13, 0x02, 0x00});
            mpsseDriveSWDIO(r);
            mpsseReadResponse(r, data, 4);
            fastIdle(r);
            continue;
        }
        bool done = false;
        for (int attempt = 0; attempt < attempts && !done; ++attempt) {
            queue(r, {0x13, 0x07, request(r, reg, true)});
            releaseSWDIO(r);
            queue(r, {0x26, 0x02});
            const unsigned ack = readByte(r) & 7;
            if (ack == 4) {
                // The fifth reply byte holds the three bits after the data. Reading them keeps the
                // reply stream in step for the next access.
                queue(r, {0x2C, 0x03, 0x00, 0x26, 0x02});
                mpsseDriveSWDIO(r);
                mpsseReadResponse(r, data, 5);
                done = true;
                break;
            }
            // Two more clocks complete the five of a refused access before the host drives the
            // line again.
            queue(r, {0x13, 0x01, 0x00});
            mpsseDriveSWDIO(r);
            if (ack != 2)
                return 0;
        }
        if (!done) {
            abortAP(r);
            return 0;
        }
    }
    if (!(mode & 2) && value)
        *value = little(data);
    return 1;
}

void mpsseResetDebugPort(R *r)
{
    mpsseDriveSWDIO(r);
    // Fifty-six clocks high, above the 50 a line reset needs, then eight low and the read of DP
    // register 0 that must come first after a reset. The six reply bytes are fetched only to empty
    // the stream.
    queue(r, {0x11, 0x07, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x13, 0x07, 0xA5});
    releaseSWDIO(r);
    queue(r, {0x26, 0x02, 0x2C, 0x03, 0x00, 0x26, 0x02});
    uint8_t discard[6];
    mpsseReadResponse(r, discard, 6);
    // What was known of the CSW no longer holds after a reset, so the cached value is dropped.
    r->cachedCSW = ARMDCSWUnknown;
}

int mpsseWakeFromDormant(R *r, uint32_t code, unsigned codeBits)
{
    if (codeBits != 8)
        return 0;
    mpsseDriveSWDIO(r);
    // Eight high clocks, a sixteen-byte sequence, four low clocks and the activation code,
    // followed by a line reset of 64 high and 8 low clocks. Nothing is read back, so the result 1
    // means that it was queued and not that a target answered.
    queue(r, {0x11, 0x10, 0x00, 0xFF, 0x49, 0xCF, 0x90, 0x46, 0xA9, 0xB4, 0xA1, 0x61, 0x97, 0xF5,
              0xBB, 0xC7, 0x45, 0x70, 0x3D, 0x98, 0x13, 0x03, 0x00, 0x13, 0x07, uint8_t(code),
              0x11, 0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    r->cachedCSW = ARMDCSWUnknown;
    return 1;
}

int mpsseSwitchJTAGSWD(R *r, int toSWD)
{
    ARMDMpsseAdapter &a = A(r);
    if (!toSWD) {
        setSignal(r, a.swdEnableMask, a.swdEnableXORMask, false);
        mpsseDriveSWDIO(r);
        for (const ARMDTmsRun &run : kARMDSwdToJtagRuns)
            tmsRun(r, run.clocks, run.high);
        return 1;
    }
    // Fifty high clocks, then the 16-bit switch code 0xE79E, lowest bit first, as runs of equal
    // levels. The final 53 high clocks are its last three bits and another 50 for the line reset.
    // It goes out on TMS, so the SWD signals are enabled only afterwards.
    tmsRun(r, 50, true);
    tmsRun(r, 1, false);
    tmsRun(r, 4, true);
    tmsRun(r, 2, false);
    mpsseSetTMS(r, 1);
    for (int i = 0; i < 4; ++i)
        r->ARMD_clockTCK(r);
    tmsRun(r, 2, false);
    tmsRun(r, 53, true);
    setSignal(r, a.swdEnableMask, a.swdEnableXORMask, true);
    mpsseDriveSWDIO(r);
    // Drives SWDIO low and high and reads it back at the TDO pin. A line that does not follow
    // means that SWD is not usable here, and the result is 0.
    for (int round = 0; round < 4; ++round) {
        queue(r, {0x80, uint8_t(a.outputValue & ~TDI), uint8_t(a.outputDirection), 0x81});
        if (readByte(r) & 0x04)
            return 0;
        queue(r, {0x80, uint8_t(a.outputValue | TDI), uint8_t(a.outputDirection), 0x81});
        if (!(readByte(r) & 0x04))
            return 0;
    }
    return 1;
}

} // namespace

void mpsseQueueCommand(R *r, const uint8_t *bytes, unsigned n)
{
    // During a replay the functions run without adding commands of their own.
    if (r->portState & ARMDPortReplay)
        return;
    ARMDBuffer &buffer = *A(r).outBuffer;
    HDataLink *link = r->link;
    // An idle link gets the bytes at once. Bytes already waiting must go first, so new ones are
    // joined to them and sent together, or the buffer is flushed when there is no room.
    if (link->asyncWriteEnabled() && link->asyncWriteCanWrite()) {
        if (buffer.used() == 0) {
            link->write(bytes, int(n));
        } else if (buffer.room() >= n) {
            buffer.append(bytes, n);
            link->write(buffer.start, int(buffer.used()));
            buffer.reset();
        } else {
            r->ARMD_flush(r);
            buffer.append(bytes, n);
        }
        return;
    }
    // A flush is the only way to make room, so n must not exceed bufferSize.
    if (buffer.room() < n)
        r->ARMD_flush(r);
    buffer.append(bytes, n);
}

void mpsseReadResponse(R *r, uint8_t *buffer, unsigned n)
{
    if (r->portState & ARMDPortRecord)
        return;
    // Without this the chip would not have the commands whose reply is awaited. A reply shorter
    // than n throws.
    r->ARMD_flush(r);
    if (r->link->read(buffer, int(n)) != int(n))
        throw HException("read failed");
}

void mpsseDriveSWDIO(R *r)
{
    ARMDMpsseAdapter &a = A(r);
    const bool wasInput = !(a.outputDirection & TDI);
    setPins(r, uint16_t((a.outputValue | a.swdDirectionMask) ^ a.swdDirectionXORMask),
            uint16_t(a.outputDirection | TDI), wasInput);
}

void mpsseInitialise(R *r, const ARMDConfig *config, uint16_t vid, uint16_t pid, const std::string &serial,
                     uint16_t outputValue, uint16_t outputDirection, uint16_t outputValue2, uint16_t trstMask, uint16_t trstXORMask, uint16_t srstMask,
                     uint16_t srstXORMask, uint16_t swdEnableMask, uint16_t swdEnableXORMask,
                     uint16_t swdDirectionMask, uint16_t swdDirectionXORMask, uint16_t connectedLedMask,
                     uint16_t connectedLedXORMask, uint16_t runningLedMask, uint16_t runningLedXORMask,
                     uint16_t disconnectedOutputValue, uint16_t disconnectedOutputDirection, int channel, int)
{
    ARMD_initMPSSEStream(r, config);
    mpsseRelease(r);
    r->adapter = new ARMDMpsseAdapter{outputValue, outputDirection, outputValue2, trstMask, trstXORMask, srstMask,
                                      srstXORMask, swdEnableMask, swdEnableXORMask, swdDirectionMask,
                                      swdDirectionXORMask, connectedLedMask, connectedLedXORMask, runningLedMask,
                                      runningLedXORMask, disconnectedOutputValue, disconnectedOutputDirection};
    ARMDMpsseAdapter *a = static_cast<ARMDMpsseAdapter *>(r->adapter);
    // Without SWD signals of its own, the adapter uses the TRST signal with inverted polarity as
    // SWD enable, and TMS as the direction signal. With trstMask 0x10 and no XOR mask, enabling
    // SWD drives that pin low.
    if (swdEnableMask == 0 && swdDirectionMask == 0) {
        a->swdEnableMask = trstMask;
        a->swdEnableXORMask = trstXORMask == 0 ? trstMask : 0;
        a->swdDirectionMask = TMS;
        a->swdDirectionXORMask = 0;
    }
    a->swdEnableMask |= TDI;

    r->ARMD_open = mpsseOpen;
    r->ARMD_close = mpsseClose;
    r->ARMD_getFirmwareVersion = mpsseFirmwareVersion;
    r->ARMD_setClockFrequency = mpsseSetClockFrequency;
    r->ARMD_setTDI = mpsseSetTDI;
    r->ARMD_setRunningLED = mpsseSetRunningLED;
    r->ARMD_setTMS = mpsseSetTMS;
    r->ARMD_setTCK = mpsseSetTCK;
    r->ARMD_clockTCK = mpsseClockTCK;
    r->ARMD_cycleTCK = mpsseCycleTCK;
    r->ARMD_getTDO = mpsseGetTDO;
    r->ARMD_getRTCK = mpsseGetRTCK;
    r->ARMD_setSRST = mpsseSetSRST;
    r->ARMD_driveTRST = mpsseDriveTRST;
    r->ARMD_flush = mpsseFlush;
    r->ARMD_resetTAP = mpsseResetTAP;
    r->ARMD_idleClock = mpsseIdleClock;
    r->ARMD_runTestIdle = mpsseRunTestIdle;
    r->ARMD_maxScanBits = mpsseMaxScanBits;
    r->ARMD_shiftInOut2 = mpsseShiftInOut2;
    r->ARMD_switchJTAGSWD = mpsseSwitchJTAGSWD;
    if (config && (config->configFlags & ARMDConfigSWD)) {
        r->ARMD_resetDebugPort = mpsseResetDebugPort;
        r->ARMD_wakeFromDormant = mpsseWakeFromDormant;
        r->ARMD_writeDPAP = mpsseWriteDPAP;
        r->ARMD_writeDPNoAck = mpsseWriteDPNoAck;
        r->ARMD_readDPAP = mpsseReadDPAP;
    }
    USBDevice device;
    device.vendorId = vid;
    device.productId = pid;
    device.serial = serial;
    // The adapter already hangs on the record, so mpsseRelease can free it if this constructor
    // throws.
    a->ftdi = new LibusbFtd2xxDataLink(device, channel);
    r->link = a->ftdi;
    // Must follow the creation of the link: before it, highSpeed would see type 0 and choose 16
    // for any chip.
    ARMDStream::setFastDelayCycles(r, highSpeed(r) ? 48 : 16);
}

// Frees everything without sending anything, so the pins stay as they are. It may follow
// mpsseClose, whose pointers are null by then, and a second call finds no adapter and returns.
void mpsseRelease(R *r)
{
    ARMDMpsseAdapter *a = static_cast<ARMDMpsseAdapter *>(r->adapter);
    if (!a)
        return;
    delete a->outBuffer;
    delete a->ftdi;
    delete a;
    r->adapter = nullptr;
    r->link = nullptr;
}

std::string mpsseConnectedSerialNumber(R *r)
{
    return A(r).ftdi ? A(r).ftdi->serialNumber() : std::string();
}
