// The debug port's slots: DP and AP registers, JTAG and SWD switching, reset and wake-up.
#include "ARMDCmsisDapSlots.h"

#include "ARMDAdapterSupport.h"
#include "ARMDCmsisDapPackets.h"
#include "HException.h"
#include "HIDDataLink.h"
#include "Logging.h"
#include "USBDataLink.h"

#include <algorithm>
#include <cstring>

namespace cmsisdap {

// Sends one DAP_Transfer with a single write. The port state, not an argument, decides between DP
// and AP, so ARMD_selectAPAccess must come first. Register 0x4 with the AP selected gives request
// byte 0x05, the same as ApWriteTAR.
int writeDPAP(R *r, unsigned reg, uint32_t value)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x01,
                                    uint8_t((reg & 0xC) | apFlag(r))};
    put32(request, value);
    uint8_t answer[3] = {};
    return exchange(r, request, answer, 3) == 3 && answer[0] == DAP_Transfer && accepted(r, answer[2]);
}

int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value)
{
    // The answer is command, count and response, then the four data bytes from offset 3.
    uint8_t answer[7] = {};
    if (exchange(r, {DAP_Transfer, state(r).dapIndex, 0x01,
                     uint8_t((reg & 0xC) | TransferRead | apFlag(r))}, answer, 7) != 7
        || answer[0] != DAP_Transfer || !accepted(r, answer[2]))
        return 0;
    // For a posted read the word is received but not stored, so *value stays as it was.
    if (!(mode & ReadPosted))
        *value = get32(answer + 3);
    return 1;
}

// Reads the identification word, by the JTAG command first and, if that is refused, by reading DP
// register 0. The second request leaves out apFlag, so it reaches the DP whatever is selected.
// Returns 0 when both fail.
uint32_t readDR32(R *r)
{
    uint8_t answer[7] = {};
    if (exchange(r, {DAP_JTAG_IDCODE, state(r).dapIndex}, answer, 6) >= 6
        && answer[0] == DAP_JTAG_IDCODE && answer[1] == 0)
        return get32(answer + 2);
    if (exchange(r, {DAP_Transfer, state(r).dapIndex, 0x01, TransferRead}, answer, 7) == 7
        && answer[0] == DAP_Transfer && accepted(r, answer[2]))
        return get32(answer + 3);
    return 0;
}

// With needOk false only the answer's length counts, not its status.
bool swjSequence(R *r, const std::vector<uint8_t> &request, bool needOk = true)
{
    uint8_t answer[2] = {};
    const int got = exchange(r, request, answer, 2);
    return needOk ? got == 2 && answer[0] == DAP_SWJ_Sequence && answer[1] == 0 : got == 2;
}

int switchJTAGSWD(R *r, int toSWD)
{
    // The second byte counts bits and must fit the data: 0x74 is 116 bits, 14 whole bytes and the
    // low 4 bits of the last.
    static const std::vector<uint8_t> toSwd = {DAP_SWJ_Sequence, 0x74, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0x7B, 0x9E, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0x0F};
    static const std::vector<uint8_t> toJtag = {DAP_SWJ_Sequence, 0x47, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xF3, 0x9C, 0x7F};
    return swjSequence(r, toSWD ? toSwd : toJtag);
}

void resetDebugPort(R *r)
{
    ARMDCmsisDapState &s = state(r);
    if (r->configFlags & ARMDConfigSWD) {
        if (!swjSequence(r, {DAP_SWJ_Sequence, 0x48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                             0xFF, 0x00}))
            return;
        command(r, {DAP_SWD_Configure, 0x00});
        // Register 0 must be read with the DP selected; with the AP selected the same address
        // would reach the access port.
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_readDPAP(r, 0, 0, &s.dapIDCODE);
    } else {
        if (!swjSequence(r, {DAP_SWJ_Sequence, 0x07, 0x3F}))
            return;
        configureChain(r);
        uint8_t answer[6] = {};
        if (exchange(r, {DAP_JTAG_IDCODE, s.dapIndex}, answer, 6) == 6)
            s.dapIDCODE = get32(answer + 2);
        r->ARMD_selectAPAccess(r, 0);
    }
    // SELECT and its cached copy are zeroed together, because registerSetUp and restoreSelect
    // build their packets from the copy.
    r->ARMD_writeDPAP(r, DP_SELECT, 0);
    r->cachedSELECT = 0;
    r->ARMD_selectAPAccess(r, 1);
    r->cachedCSW = ARMDCSWUnknown;
    r->portState &= ~uint32_t(registerCacheValid);
}

uint8_t reversed(uint8_t v)
{
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i)
        out = uint8_t(out | ((v >> i & 1) << (7 - i)));
    return out;
}

int wakeFromDormant(R *r, uint32_t code, unsigned codeBits)
{
    if (codeBits != 8)
        return 0;
    // The probe shifts bytes out lowest bit first, so reversing the code sends its top bit first.
    // Code 0x58 becomes 0x1A and is split over two bytes, 0xA0 and 0xF1, after four low bits.
    const uint8_t c = reversed(uint8_t(code));
    std::vector<uint8_t> request = {DAP_SWJ_Sequence, 0xD8, 0xFF, 0x92, 0xF3, 0x09, 0x62, 0x95,
                                    0x2D, 0x85, 0x86, 0xE9, 0xAF, 0xDD, 0xE3, 0xA2, 0x0E, 0xBC,
                                    0x19, uint8_t(c << 4), uint8_t((c >> 4) | 0xF0)};
    request.insert(request.end(), 7, 0xFF);
    request.push_back(0x00);
    return swjSequence(r, request, false);
}

// Folds the word in halves until bit 0 is the XOR of all 32 bits: 0x7 gives 1, 0x3 gives 0.
int parity(uint32_t v)
{
    v ^= v >> 16;
    v ^= v >> 8;
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return int(v & 1);
}

int writeDPNoAck(R *r, unsigned reg, uint32_t value)
{
    r->lastError = nullptr;
    // Register bits 2 and 3 move to bits 3 and 4, and bit 5 is the parity of bits 1 to 4. A DP
    // write to 0x4 gives 0x89, then 0xA9 with parity.
    uint8_t req = uint8_t(0x81 | apFlag(r) << 1 | (reg & 0xC) << 1);
    req = uint8_t(req | parity((req >> 1) & 0xF) << 5);
    // Three sequences: 8 bits out for the request, 5 bits in over the acknowledge, which is not
    // examined, and 33 bits out for the value and its parity.
    std::vector<uint8_t> request = {DAP_SWD_Sequence, 0x03, 0x08, req, 0x85, 0x21};
    put32(request, value);
    request.push_back(uint8_t(parity(value)));
    uint8_t answer[3] = {};
    if (exchange(r, request, answer, 3) <= 0)
        return 0;
    if (answer[0] == 0xFF) {
        r->lastError = "CMSIS-DAP version 1.2 or later required";
        return 0;
    }
    return answer[0] == DAP_SWD_Sequence && answer[1] == 0;
}

// Returns 1 once for an error seen since the last call and clears it. Over SWD it relies on the
// FAULT that accepted() remembered and sends nothing without one; over JTAG it reads CTRL/STAT as
// well.
int checkStickyError(R *r)
{
    if (r->configFlags & ARMDConfigSWD) {
        if (!state(r).dapFaultSeen)
            return 0;
        std::vector<uint8_t> request = {DAP_WriteABORT, state(r).dapIndex};
        put32(request, 0x0000000C);
        command(r, request);
        state(r).dapFaultSeen = false;
        return 1;
    }
    int result = 0;
    uint32_t ctrlStat = 0;
    r->ARMD_selectAPAccess(r, 0);
    if (r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrlStat) && (ctrlStat & STICKYERR)) {
        // Writing the value back clears STICKYERR, which on a JTAG debug port is cleared by
        // writing a one.
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrlStat);
        result = 1;
    }
    r->ARMD_selectAPAccess(r, 1);
    if (state(r).dapFaultSeen) {
        state(r).dapFaultSeen = false;
        result = 1;
    }
    return result;
}

} // namespace cmsisdap
