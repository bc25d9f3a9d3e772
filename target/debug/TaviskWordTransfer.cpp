/*
 * Calls the adapter repeatedly for the words still missing, until they have moved, a call
 * overclaims, or stalled calls outlast the limit.
 */
#include "TaviskWordTransfer.h"

#include "SystemServices.h"

bool TaviskWordTransfer::run(uint32_t count, Rule rule, uint32_t limitMs, const Move &move, Clock clock)
{
    if (!clock)
        clock = QTx::monotonicTimeMilliseconds;
    // The clock is read only once a call leaves words over.
    bool started = false;
    uint64_t start = 0;
    for (uint32_t done = 0; done < count;) {
        const unsigned moved = move(done, count - done);
        if (moved > count - done)
            return false;
        done += moved;
        if (done == count)
            return true;
        // The first short call only starts the clock, so a second call follows even with a limit
        // of 0.
        if (!started || (moved && rule == Inactivity)) {
            started = true;
            start = clock();
            continue;
        }
        if (!moved && clock() - start > limitMs)
            return false;
    }
    return true;
}
