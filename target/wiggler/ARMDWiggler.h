#pragma once
// The wiggler's adapter operations: a passive JTAG cable on a parallel port whose data lines are
// toggled one at a time (TMS D1, TCK D2, TDI D3, nSRST D0 or D4) and whose TDO comes back
// inverted in the status register's BUSY bit. Scans and debug-port access are the record's
// defaults over these pin operations.
#include "ARMDRecord.h"

#include <cstdint>
#include <memory>

class ParallelPort;

// configFlags bits the wiggler target sets.
enum ARMDWigglerFlag : uint32_t {
    ARMDWiggler14Pin = 0x1,          // nSRST on D4, D5-D7 held high
    ARMDWigglerSharing = 0x4,        // no exclusive access: other drivers may share the port
    ARMDWigglerSRSTNotInverted = 0x20,
};

// The adapter area of a wiggler record.
struct ARMDWigglerState {
    std::unique_ptr<ParallelPort> port;  // open between ARMD_open and ARMD_close
    uint8_t adapterShadow = 0;           // the data register as last written
};

// ARMD_init, then the wiggler's open, close, clock and pin operations. ARMD_open takes the
// device path (a zero-terminated text) as its device.
void wigglerInitialise(ARMDRecord *record);
// Frees the adapter area of a record filled by wigglerInitialise.
void wigglerRelease(ARMDRecord *record);
