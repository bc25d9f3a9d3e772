// Block transfers through the access port: bytes, half-words and words, verify and repeated registers.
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

// A run of count words through one transfer request q in DAP_TransferBlock packets. The packets
// go out back to back; the caller keeps all it sends within the probe's packet count.
struct BlockRun {
    uint8_t q;
    unsigned count;
    const uint32_t *out;
    uint32_t *in;
    unsigned packets = 0;

    // False when a packet did not go out whole.
    bool send(R *r)
    {
        ARMDCmsisDapState &s = state(r);
        const unsigned W = unsigned(s.dapWordsPerPacket);
        for (unsigned sent = 0; sent < count; ++packets) {
            const unsigned n = std::min(W, count - sent);
            std::vector<uint8_t> request = {DAP_TransferBlock, s.dapIndex, uint8_t(n), uint8_t(n >> 8), q};
            if (!(q & TransferRead))
                for (unsigned i = 0; i < n; ++i)
                    put32(request, out[sent + i]);
            if (!sendPacket(r, request.data(), int(request.size())))
                return false;
            sent += n;
        }
        return true;
    }
    // Reads the answers of what went out: reads fill in and count per accepted answer; writes
    // count only when the whole run was accepted. After the first failure (ok false) the answers
    // still outstanding are read and dropped to keep the link in step.
    unsigned receiveAnswers(R *r, bool &ok)
    {
        const unsigned W = unsigned(state(r).dapWordsPerPacket);
        const bool reading = q & TransferRead;
        unsigned done = 0, at = 0;
        std::vector<uint8_t> answer(W * 4 + 4);
        for (unsigned p = 0; p < packets; ++p) {
            const unsigned n = std::min(W, count - at);
            const int got = receive(r, answer.data(), int(reading ? n * 4 + 4 : 4));
            if (ok && (got < 4 || !accepted(r, answer[3]) || (reading && got < int(n * 4 + 4))))
                ok = false;
            else if (ok && reading) {
                for (unsigned i = 0; i < n; ++i)
                    in[at + i] = get32(answer.data() + 4 + 4 * i);
                done += n;
            }
            at += n;
        }
        return reading ? done : (ok ? count : 0);
    }
};

// Moves count words (at most dapPacketCount packets' worth) through request q, all sent before
// their answers are read.
unsigned blockChunk(R *r, uint8_t q, unsigned count, const uint32_t *out, uint32_t *in, bool &ok)
{
    BlockRun run{q, count, out, in};
    if (!run.send(r))
        ok = false;
    return run.receiveAnswers(r, ok);
}

unsigned chunkLimit(R *r)
{
    return unsigned(state(r).dapPacketCount) * unsigned(state(r).dapWordsPerPacket);
}

template <typename T> unsigned laneShift(R *r, uint32_t address)
{
    const bool big = r->configFlags & ARMDConfigBigEndian;
    if (sizeof(T) == 1)
        return 8 * (big ? (~address & 3) : (address & 3));
    if (sizeof(T) == 2)
        return (bool(address & 2) != big) ? 16 : 0;
    return 0;
}

int finish(R *r, unsigned done)
{
    return r->ARMD_checkStickyError(r) ? -1 : int(done);
}

// Memory through the MEM-AP: single items as one TAR+DRW transfer, runs as pipelined blocks,
// never across the 1 KB auto-increment boundary.
template <typename T> int apTransfer(R *r, uint32_t addr, unsigned count, T *data, bool write)
{
    if (!r->ARMD_setCSWSize(r, cswCode<T>()))
        return 0;
    uint32_t address = addr & ~uint32_t(sizeof(T) - 1);
    unsigned done = 0;
    bool ok = true;
    std::vector<uint32_t> words;
    while (done < count && ok) {
        unsigned k = std::min(count - done, unsigned((0x400 - (address & 0x3FF)) / sizeof(T)));
        if (k == 1) {
            const std::vector<uint8_t> request =
                singleWordRequest(r, address, write, write ? uint32_t(data[done]) << laneShift<T>(r, address) : 0);
            uint8_t answer[7] = {};
            const int got = exchange(r, request, answer, write ? 3 : 7);
            ok = write ? got == 3 && accepted(r, answer[2]) : got >= 3 && accepted(r, answer[2]);
            if (!ok)
                break;
            if (!write)
                data[done] = T(get32(answer + 3) >> laneShift<T>(r, address));
            ++done;
            address += sizeof(T);
            continue;
        }
        if (!r->ARMD_writeDPAP(r, 0x4, address)) {
            ok = false;
            break;
        }
        k = std::min(k, chunkLimit(r));
        words.assign(k, 0);
        if (write)
            for (unsigned i = 0; i < k; ++i)
                words[i] = uint32_t(data[done + i]) << laneShift<T>(r, address + i * sizeof(T));
        const unsigned moved = blockChunk(r, write ? ApWriteDRW : ApReadDRW, k, words.data(), words.data(), ok);
        if (!write)
            for (unsigned i = 0; i < moved; ++i)
                data[done + i] = T(words[i] >> laneShift<T>(r, address + i * sizeof(T)));
        done += moved;
        address += moved * sizeof(T);
    }
    return finish(r, done);
}

int apWriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return apTransfer(r, a, n, const_cast<uint8_t *>(d), true); }
int apReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return apTransfer(r, a, n, d, false); }
int apWriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return apTransfer(r, a, n, const_cast<uint16_t *>(d), true); }
int apReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return apTransfer(r, a, n, d, false); }
int apWriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { return apTransfer(r, a, n, const_cast<uint32_t *>(d), true); }
int apReadWords(R *r, uint32_t a, unsigned n, uint32_t *d) { return apTransfer(r, a, n, d, false); }

int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected)
{
    if (!r->ARMD_setCSWSize(r, 18))
        return 0;
    uint32_t ctrlStat = 0, v = 0;
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &ctrlStat);
    r->ARMD_selectAPAccess(r, 1);
    uint32_t address = addr & ~3u;
    unsigned done = 0;
    bool ok = true;
    while (done < count && ok) {
        const unsigned k = std::min({count - done, (0x400 - (address & 0x3FF)) / 4, chunkLimit(r)});
        // A refused address compared nothing: the verify cannot pass.
        if (!r->ARMD_writeDPAP(r, 0x4, address)) {
            ok = false;
            break;
        }
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, (ctrlStat & ~0xF0Cu) | 0xF04u);
        r->ARMD_selectAPAccess(r, 1);
        blockChunk(r, ApWriteDRW, k, expected + done, nullptr, ok);
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, ctrlStat & 0xFC000000u);
        r->ARMD_selectAPAccess(r, 1);
        done += k;
        address += k * 4;
    }
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &v);
    if ((r->configFlags & ARMDConfigSWD) && (v & STICKYCMP))
        r->ARMD_writeDPAP(r, DP_ABORT, 0x12);
    r->ARMD_writeDPAP(r, DP_CTRLSTAT, (v & 0xFC000000u) | 0x10);
    r->ARMD_selectAPAccess(r, 1);
    if (r->ARMD_checkStickyError(r))
        return 0;
    return ok && !(v & STICKYCMP);
}

int repeated(R *r, unsigned reg, unsigned count, const uint32_t *out, uint32_t *in)
{
    const uint8_t q = uint8_t((reg & 0xC) | apFlag(r) | (in ? TransferRead : 0));
    unsigned done = 0;
    bool ok = true;
    while (done < count && ok) {
        const unsigned k = std::min(count - done, chunkLimit(r));
        blockChunk(r, q, k, out ? out + done : nullptr, in ? in + done : nullptr, ok);
        if (ok)
            done += k;
    }
    return finish(r, done);
}

int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values) { return repeated(r, reg, count, nullptr, values); }
int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values) { return repeated(r, reg, count, values, nullptr); }

} // namespace cmsisdap
