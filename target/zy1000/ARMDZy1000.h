#pragma once
// The ZY1000 network JTAG adapter as an ARMD record: pin clocks, reset lines and scan chunks go
// out as a stream of register commands collected in one buffer and sent in one socket write;
// captured TDO comes back as 32-bit replies. Scans and debug-port work run through the
// byte-stream and batched layers over these slots.
#include "ARMDRecord.h"

#include <memory>

class ARMDBuffer;

// The adapter area of a ZY1000 record.
struct ARMDZy1000State {
    uint32_t zyPins = 0;  // bit 0 TMS, bit 1 TDI for the next clock
    std::unique_ptr<ARMDBuffer> zyCommands;
    ~ARMDZy1000State();
};

// Lays the byte-stream layers and the ZY1000 slots over the record and connects to host:port
// in one attempt; throws HException "unable to connect to host:port" when nobody answers
// within a second.
void ARMD_initZY1000(ARMDRecord *record, const ARMDConfig *config, const char *host, int port);
// Frees the adapter area (after ARMD_close).
void ARMD_releaseZY1000(ARMDRecord *record);
