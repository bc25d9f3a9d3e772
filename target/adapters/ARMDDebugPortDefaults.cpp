/*
 * Runs ADIv5 register transactions over JTAG or SWD, choosing the protocol from configFlags at
 * each access. Whether the DP or the AP is addressed rests on a flag in portState for SWD and on
 * the loaded instruction for JTAG, so selectAPAccess comes before a transfer. A request answered
 * with WAIT is repeated up to waitAttempts times, and then an AP access is aborted. The SELECT and
 * CSW helpers work through the record's slots, and cachedCSW becomes unknown when SELECT is
 * written or the port is reset.
 */
#include "ARMDDebugPortDefaults.h"

#include "ARMDPinSteps.h"
#include "ARMDWireSwitch.h"

namespace ARMDDebugPortDefaults {

// 0x19BC0EA2E3DDAFE986852D956209F392, least significant byte first.
const uint8_t selectionAlert[16] = {0x92, 0xF3, 0x09, 0x62, 0x95, 0x2D, 0x85, 0x86,
                                    0xE9, 0xAF, 0xDD, 0xE3, 0xA2, 0x0E, 0xBC, 0x19};

namespace {

using R = ARMDRecord;
using namespace ARMDPins;

bool swd(const R *r) { return r->configFlags & ARMDConfigSWD; }
bool apSelected(const R *r) { return r->portState & ARMDPortAPSelected; }

// --- JTAG-DP ---------------------------------------------------------------------------------

enum JtagOutcome { JtagOk, JtagWait, JtagInvalid };

// The request bits RnW, A2, A3 with the acknowledge sampled out; an acknowledge other than OK
// leaves the scan through Update-DR at once.
JtagOutcome jtagRequest(R *r, bool read, unsigned reg)
{
    toShiftDR(r);
    cycle(r, r->drPre);
    tdi(r, read);
    clk(r);
    const int s0 = sample(r);
    tdi(r, (reg & 4) != 0);
    clk(r);
    const int s1 = sample(r);
    tdi(r, (reg & 8) != 0);
    clk(r);
    const int s2 = sample(r);
    // The acknowledge comes out lowest bit first: 0, 1, 0 is binary 010, accepted, and 1, 0, 0 is
    // 001, WAIT. On JtagOk the TAP stays in Shift-DR, because the caller moves the data bits in
    // the same scan.
    if (s1 && !s0 && !s2)
        return JtagOk;
    toUpdate(r);
    return (s0 && !s1 && !s2) ? JtagWait : JtagInvalid;
}

// The 32 data bits of a write, then Update-DR and Run-Test/Idle.
void jtagWriteData(R *r, uint32_t value)
{
    for (unsigned i = 0; i < 31; ++i) {
        tdi(r, (value >> i) & 1);
        clk(r);
    }
    tdi(r, value >> 31);
    cycle(r, r->drPost);
    toIdle(r);
}

// DAPABORT through the ABORT instruction. The ABORT scan carries no acknowledge, so the whole
// register is shifted without looking at the bits that come out.
void jtagAbort(R *r)
{
    r->portState &= ~ARMDPortAPSelected;
    r->ARMD_setIR(r, IR_ABORT);
    toShiftDR(r);
    cycle(r, r->drPre);
    sendTDI(r, 0, 3);
    jtagWriteData(r, 1);
    r->ARMD_setIR(r, IR_APACC);
    r->portState |= ARMDPortAPSelected;
}

int jtagWrite(R *r, unsigned reg, uint32_t value)
{
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        switch (jtagRequest(r, false, reg)) {
        case JtagOk:
            jtagWriteData(r, value);
            return 1;
        case JtagInvalid:
            return 0;
        case JtagWait:
            break;
        }
    }
    if (apSelected(r))
        jtagAbort(r);
    return 0;
}

// A JTAG read returns the result of the read before it. ReadPipelined hands out that earlier
// result, ReadPosted only starts a read, and ReadComplete starts one and then repeats the request
// to collect its value.
int jtagRead(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        switch (jtagRequest(r, true, reg)) {
        case JtagInvalid:
            return 0;
        case JtagWait:
            continue;
        case JtagOk:
            break;
        }
        if (mode != ReadPipelined) {
            cycle(r, r->drPost + 31);
            toIdle(r);
            if (mode == ReadPosted)
                return 1;
            mode = ReadPipelined;
            attempt = unsigned(-1);  // the second transaction gets a fresh count
            continue;
        }
        uint32_t v = 0;
        for (unsigned i = 0; i < 31; ++i) {
            clk(r);
            v |= uint32_t(sample(r)) << i;
        }
        // With drPost of 2, bit 31 comes out first, then one padding clock, then the TMS-high
        // clock for the second. With no padding, bit 31 itself comes with the clock that leaves
        // Shift-DR.
        if (r->drPost) {
            clk(r);
            v |= uint32_t(sample(r)) << 31;
            cycle(r, r->drPost - 1);
            tms(r, 1);
            clk(r);
        } else {
            tms(r, 1);
            clk(r);
            v |= uint32_t(sample(r)) << 31;
        }
        clk(r);
        tms(r, 0);
        clk(r);
        if (value)
            *value = v;
        return 1;
    }
    if (apSelected(r))
        jtagAbort(r);
    return 0;
}

// --- SW-DP -----------------------------------------------------------------------------------

void swdRequest(R *r, bool accessPort, bool read, unsigned reg)
{
    // Reading register 4 of the DP sends 1, 0, 1, 1, 0, 0, 0, 1: start, DP, read, A2, A3, even
    // parity over those four bits, stop, park.
    const bool a2 = reg & 4, a3 = reg & 8;
    sendTDI(r, 1, 1);
    sendTDI(r, accessPort, 1);
    sendTDI(r, read, 1);
    sendTDI(r, a2, 1);
    sendTDI(r, a3, 1);
    sendTDI(r, accessPort ^ read ^ a2 ^ a3, 1);
    tdi(r, 0);
    cycle(r, 1);
    tdi(r, 1);
    cycle(r, 1);
}

// Releases the line and samples the acknowledge: bit 0 OK, bit 1 WAIT, bit 2 FAULT.
unsigned swdAcknowledge(R *r)
{
    tms(r, 0);
    unsigned ack = 0;
    for (unsigned i = 0; i < 3; ++i) {
        clk(r);
        ack |= unsigned(sample(r)) << i;
    }
    return ack;
}

void swdTurnToHost(R *r)
{
    // TDI carries the SWD data here and TMS the direction: 0 gave the line to the target, 1 takes
    // it back.
    tms(r, 1);
    cycle(r, 2);
}

void swdWriteData(R *r, uint32_t value)
{
    sendTDI(r, value, 32);
    sendTDI(r, __builtin_parity(value), 1);
}

enum : unsigned { AckOk = 1, AckWait = 2, AckFault = 4 };

int swdWrite(R *r, unsigned reg, uint32_t value);

void swdAbort(R *r)
{
    // With the flag clear the write goes to the DP, and should it also run out of attempts,
    // swdWrite returns instead of calling swdAbort again.
    r->portState &= ~ARMDPortAPSelected;
    swdWrite(r, DP_ABORT, 1);
    r->portState |= ARMDPortAPSelected;
}

int swdWrite(R *r, unsigned reg, uint32_t value)
{
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        swdRequest(r, apSelected(r), false, reg);
        const unsigned ack = swdAcknowledge(r);
        swdTurnToHost(r);
        if (ack == AckOk) {
            swdWriteData(r, value);
            return 1;
        }
        if (ack != AckWait)
            return 0;
    }
    if (apSelected(r))
        swdAbort(r);
    return 0;
}

// The data of an AP read belong to the read before it, as in jtagRead, while a DP register such as
// the ID code comes back at once and can be read with ReadPipelined.
int swdRead(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    for (unsigned attempt = 0; attempt < waitAttempts; ++attempt) {
        swdRequest(r, apSelected(r), true, reg);
        const unsigned ack = swdAcknowledge(r);
        if (ack == AckWait) {
            swdTurnToHost(r);
            continue;
        }
        if (ack != AckOk) {
            swdTurnToHost(r);
            return 0;
        }
        if (mode != ReadPipelined) {
            cycle(r, 32);
            clk(r);
            swdTurnToHost(r);
            if (mode == ReadPosted)
                return 1;
            mode = ReadPipelined;
            attempt = unsigned(-1);
            continue;
        }
        uint32_t v = 0;
        for (unsigned i = 0; i < 32; ++i) {
            clk(r);
            v |= uint32_t(sample(r)) << i;
        }
        clk(r);
        // A parity error means the data are not what the target sent: the read fails.
        const bool parityGood = sample(r) == __builtin_parity(v);
        swdTurnToHost(r);
        if (!parityGood)
            return 0;
        if (value)
            *value = v;
        return 1;
    }
    if (apSelected(r))
        swdAbort(r);
    return 0;
}

} // namespace

int writeDPAP(R *r, unsigned reg, uint32_t value)
{
    return swd(r) ? swdWrite(r, reg, value) : jtagWrite(r, reg, value);
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    return swd(r) ? swdRead(r, reg, mode, value) : jtagRead(r, reg, mode, value);
}

// For writes that no target acknowledges: the three acknowledge clocks pass unsampled and the data
// follow regardless, so 1 means only that the bits went out. JTAG has no such form here and gets
// 0.
int writeDPNoAck(R *r, unsigned reg, uint32_t value)
{
    r->lastError = nullptr;
    if (!swd(r))
        return 0;
    swdRequest(r, apSelected(r), false, reg);
    tms(r, 0);
    cycle(r, 3);
    swdTurnToHost(r);
    swdWriteData(r, value);
    return 1;
}

int switchJTAGSWD(R *r, int toSWD)
{
    if (toSWD) {
        for (const ARMDTmsRun &run : kARMDJtagToSwdRuns)
            tmsRun(r, run.high, run.clocks);
        r->ARMD_driveTRST(r, 0);
        // The line is checked by echo: TDO has to follow TDI through four rounds of low and high,
        // or the switch counts as failed.
        for (int i = 0; i < 4; ++i) {
            tdi(r, 0);
            if (r->ARMD_getTDO(r) != 0)
                return 0;
            tdi(r, 1);
            if (r->ARMD_getTDO(r) == 0)
                return 0;
        }
        return 1;
    }
    r->ARMD_driveTRST(r, 1);
    for (const ARMDTmsRun &run : kARMDSwdToJtagRuns)
        tmsRun(r, run.high, run.clocks);
    return 1;
}

void resetDebugPort(R *r)
{
    if (swd(r)) {
        // More than 50 clocks with the line high make a line reset; after it the target expects
        // the ID code to be read before anything else.
        tdi(r, 1);
        cycle(r, 64);
        tdi(r, 0);
        cycle(r, 8);
        r->ARMD_selectAPAccess(r, 0);
        uint32_t idcode;
        swdRead(r, 0, ReadPipelined, &idcode);
    } else {
        r->ARMD_resetTAP(r);
        r->ARMD_idleClock(r);
    }
    r->cachedCSW = ARMDCSWUnknown;
}

int wakeFromDormant(R *r, uint32_t code, unsigned codeBits)
{
    tdi(r, 1);
    cycle(r, 8);
    for (unsigned i = 0; i < 128; ++i) {
        tdi(r, (selectionAlert[i / 8] >> (i % 8)) & 1);
        clk(r);
    }
    tdi(r, 0);
    cycle(r, 4);
    // The code goes out highest bit first, unlike the alert above: with codeBits 8 the order is
    // bit 7 down to bit 0. codeBits may be 32 at most.
    for (unsigned i = codeBits; i-- > 0;) {
        tdi(r, (code >> i) & 1);
        clk(r);
    }
    tdi(r, 1);
    cycle(r, 50);
    cycle(r, 64);
    tdi(r, 0);
    cycle(r, 8);
    return 1;
}

void selectAPAccess(R *r, int ap)
{
    if (ap)
        r->portState |= ARMDPortAPSelected;
    else
        r->portState &= ~ARMDPortAPSelected;
    if (!swd(r))
        r->ARMD_setIR(r, ap ? IR_APACC : IR_DPACC);
}

int writeSELECT(R *r, uint32_t select)
{
    r->cachedSELECT = select;
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_writeDPAP(r, DP_SELECT, select);
    r->ARMD_selectAPAccess(r, 1);
    // CSW belongs to one AP, and SELECT may now name another.
    r->cachedCSW = ARMDCSWUnknown;
    return 1;
}

int selectAP(R *r, unsigned ap, unsigned bank)
{
    return r->ARMD_writeSELECT(r, (ap << 24) | (bank << 4));
}

int modifyCSW(R *r, uint32_t clear, uint32_t set)
{
    // A CSW that could not be read must not be merged with the marker's bits.
    if (r->cachedCSW == ARMDCSWUnknown) {
        uint32_t csw;
        if (!r->ARMD_readDPAP(r, 0, ReadComplete, &csw))
            return 0;
        r->cachedCSW = csw;
    }
    // With 0x52 cached, clear 0x37 and set 0x11, this gives 0x51. An equal value is not written,
    // and the cache changes only after a write succeeds.
    const uint32_t updated = set | (r->cachedCSW & ~clear);
    if (updated != r->cachedCSW) {
        if (!r->ARMD_writeDPAP(r, 0, updated))
            return 0;
        r->cachedCSW = updated;
    }
    return 1;
}

int setCSWSize(R *r, unsigned sizeIncrement)
{
    // 0x37 covers the transfer size in bits 0 to 2 and the address increment in bits 4 and 5, so
    // bits set elsewhere in CSW survive.
    return r->ARMD_modifyCSW(r, 0x37, sizeIncrement & 0xFF);
}

int checkStickyError(R *r)
{
    // Ends with the AP selected, whatever was selected before; a failed read counts as no error.
    r->ARMD_selectAPAccess(r, 0);
    uint32_t ctrl = 0;
    int result = 0;
    if (r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrl) && (ctrl & STICKYERR)) {
        // STICKYERR is cleared through ABORT bit 2 in SWD, and in JTAG by writing its 1 back to
        // CTRL/STAT.
        if (swd(r))
            r->ARMD_writeDPAP(r, DP_ABORT, 4);
        else
            r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrl);
        result = 1;
    }
    r->ARMD_selectAPAccess(r, 1);
    return result;
}

void install(R *r)
{
    r->ARMD_switchJTAGSWD = switchJTAGSWD;
    r->ARMD_resetDebugPort = resetDebugPort;
    r->ARMD_wakeFromDormant = wakeFromDormant;
    r->ARMD_selectAPAccess = selectAPAccess;
    r->ARMD_writeSELECT = writeSELECT;
    r->ARMD_selectAP = selectAP;
    r->ARMD_writeDPAP = writeDPAP;
    r->ARMD_writeDPNoAck = writeDPNoAck;
    r->ARMD_readDPAP = readDPAP;
    r->ARMD_modifyCSW = modifyCSW;
    r->ARMD_setCSWSize = setCSWSize;
    r->ARMD_checkStickyError = checkStickyError;
}

} // namespace ARMDDebugPortDefaults
