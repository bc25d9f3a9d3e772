#pragma once
// The default MEM-AP memory, Cortex-M, ARMv7-A/R, ARMv8-A (AArch32) and ARM11 debug operations of
// the ARMD record, built on its debug-port and scan operations. Layers that batch them wrap these
// by name.
#include "ARMDRecord.h"

namespace ARMDMemoryDefaults {

void install(ARMDRecord *r);

int apWriteBytes(ARMDRecord *r, uint32_t addr, unsigned count, const uint8_t *data);
int apReadBytes(ARMDRecord *r, uint32_t addr, unsigned count, uint8_t *data);
int apWriteHalfWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint16_t *data);
int apReadHalfWords(ARMDRecord *r, uint32_t addr, unsigned count, uint16_t *data);
int apWriteWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint32_t *data);
int apReadWords(ARMDRecord *r, uint32_t addr, unsigned count, uint32_t *data);
int apReadWordsFixed(ARMDRecord *r, uint32_t addr, unsigned count, uint32_t *data);
int apVerifyWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint32_t *expected);
int cmReadRegisters(ARMDRecord *r, uint32_t *values);
int cmRestoreRegisters(ARMDRecord *r, const uint32_t *values, int step);
int cmReadRegister(ARMDRecord *r, unsigned reg, uint32_t *value);
int cmWriteRegister(ARMDRecord *r, unsigned reg, uint32_t value);
int readAPRepeated(ARMDRecord *r, unsigned reg, unsigned count, uint32_t *values);
int writeAPRepeated(ARMDRecord *r, unsigned reg, unsigned count, const uint32_t *values);
int v7ReadCoreRegisters(ARMDRecord *r, unsigned mask, uint32_t *values);

// Cortex-M debug registers and the register numbers of a full register read (19 is skipped).
enum : uint32_t { DHCSR = 0xE000EDF0, DCRSR = 0xE000EDF4, DCRDR = 0xE000EDF8 };
constexpr uint32_t S_REGRDY = 0x10000, REGWnR = 0x10000;
constexpr uint32_t DHCSR_RUN = 0xA05F0001, DHCSR_STEP = 0xA05F0005;
constexpr unsigned cortexMRegisterCount = 20;
inline unsigned cortexMRegisterNumber(unsigned i) { return i < 19 ? i : 20; }
// A run of MEM-AP accesses never crosses a 1024-byte TAR auto-increment page.
constexpr uint32_t tarPage = 1024;

} // namespace ARMDMemoryDefaults

// ARMv8-A in AArch32 state, called directly by its debug interface (no slots): the ARMv7
// sequences with the Thumb-2 instruction words, DLR and DSPSR, and memory-access mode for words.
int ARMD_v8ReadCoreRegister(ARMDRecord *r, unsigned reg, uint32_t *value);
int ARMD_v8WriteCoreRegister(ARMDRecord *r, unsigned reg, uint32_t value);
int ARMD_v8ReadCoreRegisters(ARMDRecord *r, unsigned mask, uint32_t *values);
int ARMD_v8WriteBytes(ARMDRecord *r, uint32_t addr, unsigned count, const uint8_t *data);
int ARMD_v8ReadBytes(ARMDRecord *r, uint32_t addr, unsigned count, uint8_t *data);
int ARMD_v8WriteHalfWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint16_t *data);
int ARMD_v8ReadHalfWords(ARMDRecord *r, uint32_t addr, unsigned count, uint16_t *data);
int ARMD_v8WriteWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint32_t *data);
int ARMD_v8ReadWords(ARMDRecord *r, uint32_t addr, unsigned count, uint32_t *data);
