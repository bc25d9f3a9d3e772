#pragma once
// The default ARM7/ARM9 EmbeddedICE and XScale debug operations of the ARMD record, built on its
// pin and TAP operations: scan chain 1 instruction and data transfers, scan chain 2 register
// access, system-speed execution, core registers and memory through injected instructions, the
// debug comms channel, the register context at debug entry and exit, and the XScale transfers.
#include "ARMDRecord.h"
#include "ARMDStateDataScans.h"

namespace ARMDEmbeddedICEDefaults {

void install(ARMDRecord *r);

void readBytes(ARMDRecord *r, uint32_t addr, unsigned count, uint8_t *data);
void readHalfWords(ARMDRecord *r, uint32_t addr, unsigned count, uint16_t *data);
void readWords(ARMDRecord *r, uint32_t addr, unsigned count, uint32_t *data);
void readBlock(ARMDRecord *r, uint32_t addr, unsigned bytes, uint8_t *data, int bigEndian);
int saveContext(ARMDRecord *r, ARMDCoreContext *context, int mode);

using ARMDStateDataScans::armNop;
using ARMDStateDataScans::thumbNops;

} // namespace ARMDEmbeddedICEDefaults

// Runs one instruction at system speed and, unless the configuration asks for fast memory
// access, waits up to 10 ms for DBGACK and memory access done; then scan chain 1 and INTEST
// again. 1, or 0 when the core did not come back in time.
int ARMD_systemSpeedAccess(ARMDRecord *record, uint32_t instruction);
