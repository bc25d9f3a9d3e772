/*
 * Turns pin changes and scans into adapter commands on a socket. Commands gather in the state's
 * buffer, which is sent when it runs short of room, when a reset line changes, when a reply is
 * awaited or when the record's flush is called. Pin setters change only `zyPins`, and the next
 * clock command carries it. ARMD_initZY1000 connects the link and fills the slots, open creates
 * the buffer, and close deletes both, so another session starts from ARMD_initZY1000 again.
 */
#include "ARMDZy1000.h"

#include "ARMDAdapterSupport.h"
#include "ARMDBits.h"
#include "ARMDBuffer.h"
#include "ARMDStream.h"
#include "HClientSocketLink.h"
#include "HException.h"
#include "HSocketLink.h"

#include <string>
#include <vector>

// Defined here because the unique_ptr needs the complete ARMDBuffer to delete it, and the header
// only declares that class.
ARMDZy1000State::~ARMDZy1000State() = default;

namespace {

using R = ARMDRecord;

enum : uint32_t {
    CmdShift = 0x08, CmdData = 0x0C, CmdLineLow = 0x10, CmdLineHigh = 0x14, CmdDivider = 0x1C,
    CmdScanMark = 0x20, CmdClock = 0x28, CmdSync = 0x02000000, CmdCapture = 0x0800000C
};
// Two separate sets of bits: the Line values are operands of CmdLineLow and CmdLineHigh, the Pin
// values are bits of `zyPins`.
enum : uint32_t { LineSRST = 1, LineTRST = 2, PinTMS = 1, PinTDI = 2 };
constexpr size_t bufferSize = 16384;
constexpr unsigned linkTimeoutSeconds = 10;

ARMDZy1000State &state(R *r) { return *static_cast<ARMDZy1000State *>(r->adapter); }

void flush(R *r)
{
    ARMDBuffer &buffer = *state(r).zyCommands;
    if (!buffer.used())
        return;
    // A short count is treated as a failure, as the adapter would be left with part of a command.
    if (r->link->write(buffer.start, int(buffer.used())) != int(buffer.used()))
        throw HException("write failed");
    buffer.reset();
}

void appendBytes(R *r, const uint8_t *bytes, size_t count)
{
    // While replaying, commands are dropped here, so callers need no check of their own.
    if (r->portState & ARMDPortReplay)
        return;
    // Flushing first keeps a command and its operand in the same write. No caller passes more than
    // 8 bytes, which an empty buffer can hold.
    if (state(r).zyCommands->room() < count)
        flush(r);
    state(r).zyCommands->append(bytes, count);
}

// Low byte first whatever the host's byte order: 0x0800000C goes out as 0C 00 00 08.
void put32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

void append(R *r, uint32_t command)
{
    uint8_t bytes[4];
    put32(bytes, command);
    appendBytes(r, bytes, 4);
}

void append(R *r, uint32_t command, uint32_t value)
{
    uint8_t bytes[8];
    put32(bytes, command);
    put32(bytes + 4, value);
    appendBytes(r, bytes, 8);
}

void setPin(R *r, uint32_t pin, int level)
{
    uint32_t &pins = state(r).zyPins;
    pins = level ? pins | pin : pins & ~pin;
}

void clock(R *r) { append(r, CmdClock, state(r).zyPins); }

void clocks(R *r, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        clock(r);
}

int open(R *r, const void *, const ARMDConfig *config, void *)
{
    ARMD_copyConfig(r, config);
    // Also clears the replay bit, which would make the divider command below vanish.
    r->portState = 0;
    ARMDZy1000State &s = state(r);
    s.zyCommands.reset();
    uint32_t divider = (r->configFlags & ARMDConfigClockMask) >> ARMDConfigClockShift;
    // A clock field of 0 counts as 1, so the smallest operand sent is 2.
    if (divider == 0)
        divider = 1;
    try {
        s.zyCommands = std::make_unique<ARMDBuffer>(bufferSize);
        r->link->setTimeouts(linkTimeoutSeconds * 1000, linkTimeoutSeconds * 1000);
        // The socket's own limits are what bound its reads and writes.
        HSocketLink *socket = static_cast<HSocketLink *>(r->link);
        // The cast relies on ARMD_initZY1000 having installed a socket link.
        socket->setReceiveTimeout(linkTimeoutSeconds);
        socket->setSendTimeout(linkTimeoutSeconds);
        // Every reply waits on the stream just sent: no delay for coalescing small writes.
        socket->setNoDelay(true);
        r->link->purge();
    } catch (...) {
        // With the link deleted and nulled, a later close returns 0 and does not delete it again.
        s.zyCommands.reset();
        delete r->link;
        r->link = nullptr;
        throw;
    }
    s.zyPins = 0;
    // Only queued: it leaves with the first flush, ahead of any clock.
    append(r, CmdDivider, 2 * divider);
    return 1;
}

int close(R *r)
{
    if (!r->link)
        return 0;
    // Commands still queued are dropped, not sent. The slots that queue commands must not be used
    // after this, since the buffer is gone.
    state(r).zyCommands.reset();
    delete r->link;
    r->link = nullptr;
    return 1;
}

const char *getFirmwareVersion(R *, int *major, int *minor)
{
    if (major)
        *major = 1;
    if (minor)
        *minor = 0;
    return "";
}

void setTDI(R *r, int level) { setPin(r, PinTDI, level); }
void setTMS(R *r, int level) { setPin(r, PinTMS, level); }
void cycleTCK(R *r, unsigned n) { clocks(r, n); }
int getTDO(R *) { return 0; }

void resetLine(R *r, uint32_t line, int level)
{
    append(r, level ? CmdLineHigh : CmdLineLow, line);
    // Sent at once, so the line changes now and not at some later flush. Clocks queued earlier go
    // out ahead of it, which keeps their order.
    flush(r);
}

void setSRST(R *r, int level) { resetLine(r, LineSRST, level); }
void driveTRST(R *r, int level) { resetLine(r, LineTRST, level); }

void resetTAP(R *r)
{
    setTMS(r, 1);
    // Five clocks with TMS high reach Test-Logic-Reset from any TAP state; the sixth stays there.
    clocks(r, 6);
}

void idleClock(R *r)
{
    setTMS(r, 0);
    clock(r);
}

void runTestIdle(R *r, unsigned n)
{
    setTMS(r, 0);
    clocks(r, n);
}

// Each call makes the adapter return one reply word, which must be read later or the following
// replies fall out of step.
void capture(R *r)
{
    append(r, CmdSync);
    append(r, CmdCapture);
}

// Packs n bits, at most 32, with bit `at` in bit 0; the bits above n stay zero.
uint32_t chunkBits(const uint8_t *in, unsigned at, unsigned n)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < n; ++i)
        value |= uint32_t(ARMD_bit(in, at + i)) << i;
    return value;
}

// One reply word for each capture request, in request order.
uint32_t readReply(R *r)
{
    // The adapter cannot answer a request that is still in the buffer.
    flush(r);
    uint8_t reply[4];
    if (r->link->read(reply, 4) < 4)
        throw HException("read failed");
    return reply[0] | reply[1] << 8 | reply[2] << 16 | uint32_t(reply[3]) << 24;
}

// Runs `count` scans of nbits each, an instruction scan if flag 0x1 is set and a data scan
// otherwise. Either buffer may be null. Captures are queued throughout and their replies read only
// at the end, which saves a network round trip for each chunk.
void shiftInOut2(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, unsigned flags)
{
    if (nbits == 0)
        return;
    const bool ir = flags & 0x1;
    // In a data scan the leading padding matters only for reading and the trailing padding only
    // for writing, so the unneeded one is skipped. An instruction scan uses both, with TDI high,
    // so that the other devices receive all ones, the BYPASS instruction.
    const unsigned pre = ir ? r->irPre : (out ? r->drPre : 0);
    const unsigned post = ir ? r->irPost : (in ? r->drPost : 0);
    const uint32_t code = ir ? 0xBB : 0x33, mark = ir ? 11 : 3;
    struct Reply { unsigned at, n; };
    std::vector<Reply> replies;
    // Runs on across repetitions: three scans of 35 bits use bits 0 to 104 of the buffers.
    unsigned at = 0;
    for (unsigned rep = 0; rep < count; ++rep) {
        setTMS(r, 1);
        clocks(r, ir ? 2 : 1);
        setTMS(r, 0);
        clocks(r, 2);
        if (pre > 0) {
            if (ir)
                setTDI(r, 1);
            clocks(r, pre);
        }
        append(r, CmdScanMark, mark);
        // The last bit is held back because it needs its own clock, where TMS may have to rise.
        // For nbits = 35 the chunks are 32 and 2 bits, and bit 34 follows alone.
        for (unsigned left = nbits - 1; left > 0;) {
            const unsigned n = left < 32 ? left : 32;
            if (in)
                append(r, CmdData, chunkBits(in, at, n));
            // The length sits above the code: 32 bits of a data scan give 0x2033.
            append(r, CmdShift, n << 8 | code);
            if (out) {
                capture(r);
                replies.push_back({at, n});
            }
            at += n;
            left -= n;
        }
        if (in)
            setTDI(r, ARMD_bit(in, at));
        if (post > 0) {
            if (!out)
                append(r, CmdSync);
            clock(r);
            if (out) {
                capture(r);
                replies.push_back({at, 1});
            }
            if (ir)
                setTDI(r, 1);
            // One padding clock is kept for TMS high, which leaves the shift state: post = 3 means
            // two clocks low and one high.
            clocks(r, post - 1);
            setTMS(r, 1);
            clock(r);
        } else {
            setTMS(r, 1);
            if (out) {
                clock(r);
                capture(r);
                replies.push_back({at, 1});
            } else {
                append(r, CmdSync);
                clock(r);
            }
        }
        ++at;
        // From Exit1, TMS low parks the TAP in its pause state and TMS high goes on to update.
        // Only the last repetition can pause.
        if (rep + 1 == count && (flags & 0x2))
            setTMS(r, 0);
        clock(r);
    }
    if (!out || (r->portState & ARMDPortRecord))
        return;
    for (const Reply &reply : replies) {
        // Captured bits arrive at the top of the word, so a 2-bit reply moves down by 30. n is
        // between 1 and 32, which keeps the shift within range.
        const uint32_t word = readReply(r) >> (32 - reply.n);
        for (unsigned i = 0; i < reply.n; ++i)
            ARMD_putBit(out, reply.at + i, word >> i & 1);
    }
}

} // namespace

void ARMD_initZY1000(ARMDRecord *r, const ARMDConfig *config, const char *host, int port)
{
    ARMD_initMPSSEStream(r, config);
    // If connecting below throws, the null link makes ARMD_close do nothing.
    r->link = nullptr;
    // A reconnect keeps the area from the previous session.
    if (!r->adapter)
        r->adapter = new ARMDZy1000State();
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_getFirmwareVersion = getFirmwareVersion;
    r->ARMD_setTDI = setTDI;
    r->ARMD_setTMS = setTMS;
    r->ARMD_clockTCK = [](R *record) { clock(record); };
    r->ARMD_cycleTCK = cycleTCK;
    r->ARMD_getTDO = getTDO;
    r->ARMD_setSRST = setSRST;
    r->ARMD_driveTRST = driveTRST;
    r->ARMD_flush = flush;
    r->ARMD_resetTAP = resetTAP;
    r->ARMD_idleClock = idleClock;
    r->ARMD_runTestIdle = runTestIdle;
    r->ARMD_shiftInOut2 = shiftInOut2;
    r->link = new HClientSocketLink(port, host, 0xFFFFFFFFu);
    ARMDStream::setBatchLimit(r, 4096);
    ARMDStream::setFastDelayCycles(r, 480);
}

void ARMD_releaseZY1000(ARMDRecord *r)
{
    delete static_cast<ARMDZy1000State *>(r->adapter);
    // Nulling the pointer makes a second release harmless and lets ARMD_initZY1000 allocate a new
    // area.
    r->adapter = nullptr;
}
