#pragma once
// The batched and fast debug-port operations that ARMD_initMPSSEStream lays over the byte-stream
// layer, for adapters that queue commands and read replies in bulk: two-pass batched reads
// (recorded, then replayed from the replies), fast MEM-AP transfers without acknowledge checks
// guarded by overrun detection, and the JTAG DPACC/APACC access with its WAIT retries and ABORT.
#include "ARMDRecord.h"

// ARMD_initByteStream, then the operations of this layer (the batched ARM7/ARM9 reads only when
// config asks for fast memory access); sets the batch limit to 128 and the fast delay to 16.
void ARMD_initMPSSEStream(ARMDRecord *record, const ARMDConfig *config);

namespace ARMDStream {

// Of the record: bytes of ARM7/ARM9 data per batch (a MEM-AP batch holds batchLimit / 4
// accesses), and the idle clocks after each unacknowledged fast access.
void setBatchLimit(ARMDRecord *record, unsigned n);
void setFastDelayCycles(ARMDRecord *record, unsigned n);
unsigned batchLimit(const ARMDRecord *record);
unsigned fastDelayCycles(const ARMDRecord *record);

int writeDPAP(ARMDRecord *r, unsigned reg, uint32_t value);
int readDPAP(ARMDRecord *r, unsigned reg, unsigned mode, uint32_t *value);

} // namespace ARMDStream
