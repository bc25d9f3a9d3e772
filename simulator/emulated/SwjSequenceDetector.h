#pragma once
// Watches the bits a host drives on SWDIO/TMS for the sequences that switch an SWJ-DP between
// JTAG, SWD and the dormant state: the 16-bit switch codes after 50 high cycles, the 31-bit
// JTAG-to-dormant code, and the selection alert with its activation code.
#include <cstdint>

class SwjSequenceDetector
{
public:
    enum Event { NoEvent, JtagToSwd, SwdToJtag, SwdToDormant, JtagToDormant, ActivateSwd, ActivateJtag };

    // One host-driven bit; answers the sequence it completed, if any. dormant: only the
    // selection alert and its activation code count.
    Event bit(bool level, bool dormant);
    // Host-released cycles break any sequence.
    void interrupt() { history = 0; afterAlert = -1; }

private:
    // The last 128 bits, the newest in bit 127: a sequence sent least significant bit first
    // reads as its number in the top bits.
    unsigned __int128 history = 0;
    int afterAlert = -1;
    uint32_t activation = 0;
};
