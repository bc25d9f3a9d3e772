#pragma once
// A bulk-shift adapter for the tests, over the pin adapter's connector: ARMD_shiftInOut2 moves a
// whole scan in one adapter call, as an MPSSE or network adapter does. It queues like them too:
// writes wait until a reply is needed or the queue is flushed, a record pass sends its scans and
// keeps their replies, and the replay pass takes them without touching the wire. roundTrips counts
// the times the host had to wait for the adapter.
#include "ARMDAdapterDefaults.h"
#include "ARMDPinAdapter.h"

#include <deque>
#include <vector>

class ARMDScanAdapter : public ARMDPinAdapter
{
public:
    using ARMDPinAdapter::ARMDPinAdapter;

    void install(ARMDRecord *r)
    {
        ARMDPinAdapter::install(r);
        ARMD_init(&wire);
        ARMDPinAdapter::install(&wire);
        r->adapter = static_cast<ARMDPinAdapter *>(this);
        r->ARMD_shiftInOut2 = [](ARMDRecord *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                                 unsigned flags) { scanner(r).shift(r, nbits, count, in, out, flags); };
        r->ARMD_flush = [](ARMDRecord *r) { scanner(r).flush(); };
        // Runs of clocks are one request too.
        r->ARMD_runTestIdle = [](ARMDRecord *r, unsigned n) { scanner(r).clocks(r, n, false); };
        r->ARMD_cycleTCK = [](ARMDRecord *r, unsigned n) { scanner(r).clocks(r, n, true); };
    }

    unsigned long long roundTrips = 0;

private:
    static ARMDScanAdapter &scanner(ARMDRecord *r) { return static_cast<ARMDScanAdapter &>(self(r)); }

    void shift(ARMDRecord *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out, unsigned flags)
    {
        ++calls;
        const size_t bytes = (size_t(nbits) * count + 7) / 8;
        if (r->portState & ARMDPortReplay) {
            // The reply was received with the recorded batch.
            if (out && !replies.empty()) {
                if (!batchFetched) {
                    ++roundTrips;
                    batchFetched = true;
                    pending = false;
                }
                std::copy(replies.front().begin(), replies.front().end(), out);
                replies.pop_front();
            }
            return;
        }
        std::vector<uint8_t> reply(bytes ? bytes : 1);
        wire.irPre = r->irPre, wire.irPost = r->irPost, wire.drPre = r->drPre, wire.drPost = r->drPost;
        counting = false;
        ARMDAdapterDefaults::shiftInOut2(&wire, nbits, count, in, out ? reply.data() : nullptr, flags);
        counting = true;
        pending = true;
        if (!out)
            return;
        if (r->portState & ARMDPortRecord) {
            replies.push_back(reply);
            batchFetched = false;
            return;
        }
        std::copy(reply.begin(), reply.begin() + bytes, out);
        flush();
    }
    void clocks(ARMDRecord *r, unsigned n, bool keepTMS)
    {
        ++calls;
        if (r->portState & ARMDPortReplay)
            return;
        counting = false;
        if (!keepTMS)
            wire.ARMD_setTMS(&wire, 0);
        ARMDAdapterDefaults::cycleTCK(&wire, n);
        counting = true;
        pending = true;
    }
    void flush()
    {
        if (pending)
            ++roundTrips;
        pending = false;
    }

    ARMDRecord wire{};
    std::deque<std::vector<uint8_t>> replies;
    bool pending = false, batchFetched = true;
};
