#pragma once
// The faults a test injects into an emulated board, each off by default. Counts go down as the
// faults are served, so a test sees exactly how many the driver met.
#include <cstdint>

struct EmulatedFaults {
    // A connector line that no longer follows its driver.
    enum Line { NoStuckLine, TdoLow, TdoHigh, SwdioLow, SwdioHigh };
    Line stuckLine = NoStuckLine;
    unsigned parityErrors = 0;       // SWD read data phases sent with the wrong parity bit
    unsigned waitTransactions = 0;   // AP accesses answered WAIT before one goes through
    unsigned faultTransactions = 0;  // AP accesses that fail on the bus (STICKYERR; SWD answers FAULT next)
    bool noPowerUp = false;          // the debug and system power-up requests are never acknowledged
    bool noHalt = false;             // the core ignores halt requests
    bool disconnected = false;       // the cable is off: nothing reaches the target, nothing answers
    // Bus writes to one word fail, as to a register that no longer takes them (reads still answer).
    bool refuseWrites = false;
    uint32_t refusedWriteAddress = 0;
    // A broken memory port, for negative controls: these bits of every DRW and BDn read are lost.
    uint32_t droppedReadBits = 0;
};
