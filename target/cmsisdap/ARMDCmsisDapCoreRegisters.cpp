// The Cortex-M core registers read and restored in few packets, one exchange each.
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

uint8_t selectorOf(unsigned index) { return uint8_t(index < 19 ? index : 20); }

// Match mask S_REGRDY, TAR on DHCSR and SELECT on bank 1, so AP registers 0x0/0x4/0x8 are
// DHCSR, DCRSR and DCRDR.
std::vector<uint8_t> registerSetUp(R *r)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x03, TransferMatchMask};
    put32(request, S_REGRDY);
    request.push_back(ApWriteTAR);
    put32(request, DHCSR);
    request.push_back(0x08);
    put32(request, (r->cachedSELECT & ~0xF0u) | 0x10u);
    return request;
}

std::vector<uint8_t> restoreSelect(R *r)
{
    std::vector<uint8_t> request = {DAP_Transfer, state(r).dapIndex, 0x01, 0x08};
    put32(request, r->cachedSELECT);
    return request;
}

// A register packet is sent at the full packet size; the bytes after its transfers are junk.
std::vector<uint8_t> registerPacket(R *r, const std::vector<uint8_t> &transfers, unsigned n)
{
    ARMDCmsisDapState &s = state(r);
    std::fill(s.dapPacket.begin(), s.dapPacket.begin() + 3, 0);
    s.dapPacket[0] = DAP_Transfer;
    s.dapPacket[1] = s.dapIndex;
    s.dapPacket[2] = uint8_t(3 * n);
    std::copy(transfers.begin(), transfers.end(), s.dapPacket.begin() + 3);
    return s.dapPacket;
}

void putMatch(std::vector<uint8_t> &t)
{
    t.push_back(0x13);  // DHCSR read, compared with S_REGRDY
    put32(t, S_REGRDY);
}

// A register packet's answer: response OK for all 3n transfers, in exactly `length` bytes.
bool packetAnswered(const std::vector<uint8_t> &answer, int got, int length, unsigned n)
{
    return got == length && answer[0] == DAP_Transfer && answer[1] == 3 * n && answer[2] == 0x01;
}

// Each request is one exchange, in turn. After a failed register packet SELECT is still put back,
// so the port is not left on the register bank.
int cmReadRegisters(R *r, uint32_t *values)
{
    r->portState &= ~uint32_t(registerCacheValid);
    const unsigned per = (state(r).dapPacketSize - 3u) / 11;
    std::vector<uint8_t> answer(state(r).dapPacketSize + 3u);
    if (exchange(r, registerSetUp(r), answer.data(), 3) != 3)
        return 0;
    bool ok = true;
    for (unsigned first = 0; ok && first < registerCount; first += per) {
        const unsigned n = std::min(per, registerCount - first);
        std::vector<uint8_t> t;
        for (unsigned i = first; i < first + n; ++i) {
            t.push_back(ApWriteTAR);  // DCRSR = selector
            put32(t, selectorOf(i));
            putMatch(t);
            t.push_back(0x0B);  // DCRDR read
        }
        const int length = int(4 * n + 3);
        ok = packetAnswered(answer, exchange(r, registerPacket(r, t, n), answer.data(), length), length, n);
        for (unsigned i = 0; ok && i < n; ++i)
            values[first + i] = get32(answer.data() + 3 + 4 * i);
    }
    exchange(r, restoreSelect(r), answer.data(), 3);
    if (!ok)
        return 0;
    hostStatus(r, LedRunning, 0);
    r->portState |= registerCacheValid;
    std::copy(values, values + registerCount, state(r).dapRegisterCache);
    return 1;
}

int cmRestoreRegisters(R *r, const uint32_t *values, int step)
{
    const bool cached = r->portState & registerCacheValid;
    std::vector<unsigned> changed;
    for (unsigned i = 0; i < registerCount; ++i)
        if (!cached || values[i] != state(r).dapRegisterCache[i])
            changed.push_back(i);
    if (!changed.empty()) {
        const unsigned per = (state(r).dapPacketSize - 3u) / 15;
        std::vector<uint8_t> answer(3);
        if (exchange(r, registerSetUp(r), answer.data(), 3) != 3)
            return 0;
        bool ok = true;
        for (size_t first = 0; ok && first < changed.size(); first += per) {
            const unsigned n = unsigned(std::min<size_t>(per, changed.size() - first));
            std::vector<uint8_t> t;
            for (size_t i = first; i < first + n; ++i) {
                t.push_back(0x09);  // DCRDR write
                put32(t, values[changed[i]]);
                t.push_back(ApWriteTAR);  // DCRSR = selector, write
                put32(t, selectorOf(changed[i]) | REGWnR);
                putMatch(t);
            }
            ok = packetAnswered(answer, exchange(r, registerPacket(r, t, n), answer.data(), 3), 3, n);
        }
        exchange(r, restoreSelect(r), answer.data(), 3);
        if (!ok)
            return 0;
    }
    const uint32_t dhcsr = step ? 0xA05F0005 : 0xA05F0001;
    const int result = r->ARMD_apWriteWords(r, DHCSR, 1, &dhcsr);
    if (result != 1)
        return result;
    hostStatus(r, LedRunning, 1);
    return 1;
}

} // namespace cmsisdap
