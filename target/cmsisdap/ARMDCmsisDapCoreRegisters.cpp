// The Cortex-M core registers read and restored in few packets.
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

// The register packets, the SELECT restore and the status LED travel as one batch behind the
// set-up, so a whole register file costs one wait where the probe holds enough packets; in a bulk
// bracket the batch joins the queued reads.
int cmReadRegisters(R *r, uint32_t *values)
{
    r->portState &= ~uint32_t(registerCacheValid);
    const unsigned per = (state(r).dapPacketSize - 3u) / 11;
    beginOperation(r);
    queue(r, registerSetUp(r), 3, [](const uint8_t *a, int length) { return length == 3 && a[0] == DAP_Transfer; });
    for (unsigned first = 0; first < registerCount; first += per) {
        const unsigned n = std::min(per, registerCount - first);
        std::vector<uint8_t> t;
        for (unsigned i = first; i < first + n; ++i) {
            t.push_back(ApWriteTAR);  // DCRSR = selector
            put32(t, selectorOf(i));
            putMatch(t);
            t.push_back(0x0B);  // DCRDR read
        }
        const bool last = first + n == registerCount;
        queue(r, registerPacket(r, t, n), int(4 * n + 3), [r, values, first, n, last](const uint8_t *a, int length) {
            if (length != int(4 * n + 3) || a[0] != DAP_Transfer || a[1] != 3 * n || a[2] != 0x01)
                return false;
            for (unsigned i = 0; i < n; ++i)
                values[first + i] = get32(a + 3 + 4 * i);
            if (last) {
                r->portState |= registerCacheValid;
                std::copy(values, values + registerCount, state(r).dapRegisterCache);
            }
            return true;
        });
    }
    queue(r, restoreSelect(r), 3);
    queue(r, {DAP_HostStatus, LedRunning, 0}, 2);
    return submit(r) ? 1 : 0;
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
        Batch batch;
        batch.add(registerSetUp(r), 3);
        for (size_t first = 0; first < changed.size(); first += per) {
            const unsigned n = unsigned(std::min<size_t>(per, changed.size() - first));
            std::vector<uint8_t> t;
            for (size_t i = first; i < first + n; ++i) {
                t.push_back(0x09);  // DCRDR write
                put32(t, values[changed[i]]);
                t.push_back(ApWriteTAR);  // DCRSR = selector, write
                put32(t, selectorOf(changed[i]) | REGWnR);
                putMatch(t);
            }
            batch.add(registerPacket(r, t, n), 3);
        }
        batch.add(restoreSelect(r), 3);
        batch.run(r);
        if (!batch.answered(0, 3))
            return 0;
        for (size_t k = 1, first = 0; first < changed.size(); first += per, ++k) {
            const unsigned n = unsigned(std::min<size_t>(per, changed.size() - first));
            if (!batch.answered(k, 3) || batch.answers[k][1] != 3 * n || batch.answers[k][2] != 0x01)
                return 0;
        }
    }
    // The restart and the status LED go out together; in a bulk bracket with what follows, and a
    // failed restart is reported at its end.
    if (!r->ARMD_setCSWSize(r, cswCode<uint32_t>()))
        return 0;
    beginOperation(r);
    queueSingleWord(r, singleWordRequest(r, DHCSR, true, step ? 0xA05F0005 : 0xA05F0001), nullptr);
    queue(r, {DAP_HostStatus, LedRunning, 1}, 2);
    if (state(r).dapBulkDepth > 0)
        return 1;
    return flushQueue(r, true) ? 1 : -1;
}

} // namespace cmsisdap
