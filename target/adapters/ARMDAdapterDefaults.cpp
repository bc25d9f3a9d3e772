/*
 * Builds scans out of single TMS, TDI and TCK steps and fills an ARMD record with them. The scans
 * read the padding counts and flags that configure stores in the record, and reach one another
 * through its slots, so a replaced slot also serves the operations above it: scanDR goes to
 * ARMD_shiftInOut, which goes to ARMD_shiftInOut2. They start from Run-Test/Idle or an Update
 * state, where a clock with TMS high leads to Select-DR, and end in Update with TMS still high
 * unless a flag asks otherwise.
 */
#include "ARMDAdapterDefaults.h"

#include "ARMDPinSteps.h"

namespace ARMDAdapterDefaults {
namespace {

using R = ARMDRecord;
using namespace ARMDPins;

int returnZero(R *) { return 0; }
int close(R *) { return 0; }
int setClockFrequency(R *, unsigned) { return 0; }
unsigned getClockFrequency(R *, unsigned *) { return 0; }
unsigned readAdapterWords(R *, unsigned, unsigned, uint32_t *) { return 0; }
const char *getFirmwareVersion(R *, int *, int *) { return ""; }
unsigned getCapabilities(R *) { return 0x3F; }
// Accepts codes 1 to 5 and refuses others, such as 0 or 6; the choice is stored nowhere.
int selectDebugInterface(R *, unsigned code) { return code >= 1 && code <= 5 ? 1 : 0; }
void nothing(R *) {}
void ignoreLevel(R *, int) {}
// -1 lies outside the range of a status byte, so it cannot pass for one.
int notAvailable(R *) { return -1; }
unsigned getMaxScanBits(R *) { return maxScanBits; }

} // namespace

int open(R *r, const void *, const ARMDConfig *, void *)
{
    r->portState = 0;
    return 0;
}

int configure(R *r, const ARMDConfig *config, int changeClock)
{
    // The caller's configuration is read-only: the kept clock byte goes into the state only.
    uint32_t flags = config->configFlags;
    if (!changeClock)
        flags = (flags & ~ARMDConfigClockMask) | (r->configFlags & ARMDConfigClockMask);
    r->configFlags = flags;
    r->irPre = config->irPre;
    r->irPost = config->irPost;
    r->drPre = config->drPre;
    r->drPost = config->drPost;
    return 0;
}

void cycleTCK(R *r, unsigned n)
{
    while (n--)
        clk(r);
}

void resetTAP(R *r)
{
    tms(r, 1);
    // Five clocks with TMS high reach Test-Logic-Reset from any state; the sixth stays there.
    r->ARMD_cycleTCK(r, 6);
}

void idleClock(R *r)
{
    // From Update this clock enters Run-Test/Idle; once there, TMS low keeps the TAP in it.
    tms(r, 0);
    clk(r);
}

void runTestIdle(R *r, unsigned n)
{
    while (n--)
        r->ARMD_idleClock(r);
}

void trimInstruction(const R *r, uint32_t &instruction, unsigned &n)
{
    // An all-zero instruction keeps its length: trimming would never end.
    if (!r->irPre && !r->irPost && instruction)
        while (!(instruction & 1)) {
            // INTEST, 1100 in 4 bits, becomes 11 in 2 bits. The register's low bits are then its
            // captured upper bits moved down, so this relies on those being zero. The instruction
            // needs a set bit among its lowest n, or n would reach 0.
            instruction >>= 1;
            --n;
        }
}

unsigned longIRLength(const R *r) { return (r->configFlags & ARMDConfigLongIR7) ? 7 : 5; }

void loadInstruction(R *r, uint32_t instruction, unsigned n)
{
    trimInstruction(r, instruction, n);
    tms(r, 1);
    clk(r);
    clk(r);
    tms(r, 0);
    clk(r);
    clk(r);
    // The first bits shifted travel furthest, so these ones fill the instruction registers between
    // the target and TDO.
    if (r->irPre) {
        tdi(r, 1);
        cycle(r, r->irPre);
    }
    sendTDI(r, instruction, n - 1);
    // The last bit is set apart because without irPost its clock must have TMS high to leave
    // Shift-IR. With irPost 4 it is clocked with TMS low, three ones follow, and the fourth goes
    // out with TMS high.
    tdi(r, (instruction >> (n - 1)) & 1);
    if (r->irPost) {
        clk(r);
        tdi(r, 1);
        cycle(r, r->irPost - 1);
    }
    tms(r, 1);
    clk(r);
    clk(r);
}

void setIR(R *r, unsigned instruction) { loadInstruction(r, instruction, 4); }

void setIRLong(R *r, unsigned instruction)
{
    loadInstruction(r, instruction, longIRLength(r));
}

void selectScanChain(R *r, unsigned chain)
{
    r->ARMD_setIR(r, 2);
    clk(r);  // TMS is still high: Select-DR
    tms(r, 0);
    clk(r);
    clk(r);
    const unsigned bits = (r->configFlags & ARMDConfigARM9) ? 5 : 4;
    sendTDI(r, chain, bits - 1);
    tdi(r, (chain >> (bits - 1)) & 1);
    // Each BYPASS register between TDI and the target holds one bit, so drPost more clocks carry
    // the chain number into place.
    cycle(r, r->drPost);
    toUpdate(r);
}

uint32_t readDR32(R *r)
{
    toShiftDR(r);
    cycle(r, r->drPre);
    uint32_t value = 0;
    for (unsigned i = 0; i < 31; ++i) {
        clk(r);
        value |= uint32_t(sample(r) != 0) << i;
    }
    // Bit 31 is shifted by the same clock that leaves Shift-DR, so the loop above stops at 31
    // bits.
    tms(r, 1);
    clk(r);
    value |= uint32_t(sample(r) != 0) << 31;
    clk(r);
    return value;
}

void shiftInOut2(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                 unsigned flags)
{
    if (!count || !nbits)
        return;
    const bool ir = flags & ShiftIR;
    // Leading DR padding matters only to captured bits, which queue behind drPre BYPASS bits, and
    // trailing padding only to sent bits, which must pass drPost of them. IR scans take both, as
    // the other devices need their ones.
    const unsigned before = ir ? r->irPre : (out ? r->drPre : 0);
    const unsigned after = ir ? r->irPost : (in ? r->drPost : 0);
    if (out)
        out[0] = 0;
    unsigned p = 0;
    auto outputBit = [&](unsigned position) {
        if (!out)
            return;
        // Clearing a byte at its first bit spares the caller from doing it; after 12 bits the low
        // four bits of byte 1 are zero.
        if (position % 8 == 0)
            out[position / 8] = 0;
        if (sample(r))
            out[position / 8] |= uint8_t(0x80 >> (position % 8));
    };
    auto inputBit = [&](unsigned position) {
        if (in)
            tdi(r, ARMD_bit(in, position));
    };
    // p runs on across repetitions, so scans lie packed without gaps: the second of two 38-bit
    // scans starts at bit 38, which is byte 4, mask 0x02.
    for (unsigned rep = 0; rep < count; ++rep) {
        tms(r, 1);
        clk(r);
        if (ir)
            clk(r);
        tms(r, 0);
        clk(r);
        clk(r);
        if (before) {
            tdi(r, 1);
            cycle(r, before);
        }
        for (unsigned i = 0; i + 1 < nbits; ++i, ++p) {
            if (in)
                tdi(r, ARMD_bit(in, p));
            clk(r);
            outputBit(p);
        }
        if (after) {
            inputBit(p);
            clk(r);
            outputBit(p);
            if (ir)
                tdi(r, 1);
            cycle(r, after - 1);
            tms(r, 1);
            clk(r);
        } else {
            inputBit(p);
            tms(r, 1);
            clk(r);
            outputBit(p);
        }
        ++p;
        // Only the last repetition may pause; the earlier ones pass through Update so that their
        // bits take effect. With ShiftIdleAfterEach set too, the extra clock with TMS low just
        // stays in Pause.
        const bool pause = (flags & ShiftEndInPause) && rep + 1 == count;
        if (pause)
            tms(r, 0);
        clk(r);
        if (flags & ShiftIdleAfterEach) {
            tms(r, 0);
            clk(r);
        }
    }
}

void shiftInOut(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, int ir)
{
    r->ARMD_shiftInOut2(r, nbits, count, in, out, ir ? unsigned(ShiftIR) : 0u);
}

void scanDR(R *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out)
{
    r->ARMD_shiftInOut(r, nbits, count, in, out, 0);
}

// Overwrites the slots listed here, so an adapter assigns its own operations afterwards. The pin
// slots are placeholders that must be replaced before a scan can move anything.
void install(R *r)
{
    r->ARMD_open = open;
    r->ARMD_close = close;
    r->ARMD_configure = configure;
    r->ARMD_poll = returnZero;
    r->ARMD_setClockFrequency = setClockFrequency;
    r->ARMD_getClockFrequency = getClockFrequency;
    r->ARMD_readAdapterWords = readAdapterWords;
    r->ARMD_getFirmwareVersion = getFirmwareVersion;
    r->ARMD_getCapabilities = getCapabilities;
    r->ARMD_selectDebugInterface = selectDebugInterface;
    r->ARMD_beginBulk = nothing;
    r->ARMD_endBulk = nothing;
    r->ARMD_setTDI = ignoreLevel;
    r->ARMD_setRunningLED = ignoreLevel;
    r->ARMD_setTMS = ignoreLevel;
    r->ARMD_setTCK = ignoreLevel;
    r->ARMD_clockTCK = nothing;
    r->ARMD_cycleTCK = cycleTCK;
    r->ARMD_getTDO = returnZero;
    r->ARMD_getRTCK = returnZero;
    r->ARMD_setSRST = ignoreLevel;
    r->ARMD_readStatusByteA = notAvailable;
    r->ARMD_driveTRST = ignoreLevel;
    r->ARMD_readStatusByteB = notAvailable;
    r->ARMD_flush = nothing;
    r->ARMD_resetTAP = resetTAP;
    r->ARMD_idleClock = idleClock;
    r->ARMD_runTestIdle = runTestIdle;
    r->ARMD_setIR = setIR;
    r->ARMD_selectScanChain = selectScanChain;
    r->ARMD_readDR32 = readDR32;
    r->ARMD_maxScanBits = getMaxScanBits;
    r->ARMD_shiftInOut = shiftInOut;
    r->ARMD_shiftInOut2 = shiftInOut2;
    r->ARMD_scanDR = scanDR;
    r->ARMD_setIRLong = setIRLong;
}

} // namespace ARMDAdapterDefaults
