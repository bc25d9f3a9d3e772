#pragma once
// The byte-stream layer of the ARMD record, for adapters that shift whole bit buffers in one
// request: the TAP-level, ARM7/ARM9, EmbeddedICE, DCC, XScale and JTAG-DP operations pack each
// scan into a packed buffer, hand it to ARMD_shiftInOut once and unpack the result.
#include "ARMDRecord.h"

// ARMD_init, then the byte-stream operations.
void ARMD_initByteStream(ARMDRecord *record);

namespace ARMDByteStream {

int writeDPAP(ARMDRecord *r, unsigned reg, uint32_t value);
int readDPAP(ARMDRecord *r, unsigned reg, unsigned mode, uint32_t *value);

} // namespace ARMDByteStream
