#pragma once
// The default operations of the adapter, pin and TAP levels of the ARMD record: a complete JTAG
// engine built from the pin slots ARMD_setTDI, ARMD_setTMS, ARMD_clockTCK and ARMD_getTDO. Layers
// above wrap these by name; everything here reaches other operations only through the record.
#include "ARMDRecord.h"

namespace ARMDAdapterDefaults {

void install(ARMDRecord *r);

int open(ARMDRecord *r, const void *device, const ARMDConfig *config, void *identOut);
// Takes the new chain position and flags into the record; with changeClock 0 the record keeps
// its clock byte. An adapter that has nothing to send for it needs no operation of its own.
int configure(ARMDRecord *r, const ARMDConfig *config, int changeClock);
void cycleTCK(ARMDRecord *r, unsigned n);
void resetTAP(ARMDRecord *r);
void idleClock(ARMDRecord *r);
void runTestIdle(ARMDRecord *r, unsigned n);
void setIR(ARMDRecord *r, unsigned instruction);
void setIRLong(ARMDRecord *r, unsigned instruction);
void selectScanChain(ARMDRecord *r, unsigned chain);
uint32_t readDR32(ARMDRecord *r);
void shiftInOut(ARMDRecord *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                int ir);
void shiftInOut2(ARMDRecord *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                 unsigned flags);
void scanDR(ARMDRecord *r, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out);

// An instruction load of n bits into the selected TAP, ending in Update-IR; the other devices get
// BYPASS. Without IR padding the instruction's trailing zero bits are not shifted.
void loadInstruction(ARMDRecord *r, uint32_t instruction, unsigned n);
// The trimming of such a load: drops the trailing zero bits of a non-zero instruction.
void trimInstruction(const ARMDRecord *r, uint32_t &instruction, unsigned &n);
// The instruction length of ARMD_setIRLong: 7 bits with the XScale flag, else 5.
unsigned longIRLength(const ARMDRecord *r);

// Flags of ARMD_shiftInOut2.
enum ShiftFlag : unsigned { ShiftIR = 1, ShiftEndInPause = 2, ShiftIdleAfterEach = 4 };
constexpr unsigned maxScanBits = 8192;

} // namespace ARMDAdapterDefaults
