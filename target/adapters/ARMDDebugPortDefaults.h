#pragma once
// The default ADIv5 debug-port operations of the ARMD record, built on the pin and TAP slots: the
// JTAG-DP and SW-DP transactions with their WAIT retries and aborts, the JTAG/SWD switch, line
// reset and dormant wake-up, and the AP/DP, SELECT and CSW bookkeeping.
#include "ARMDRecord.h"

namespace ARMDDebugPortDefaults {

void install(ARMDRecord *r);

int switchJTAGSWD(ARMDRecord *r, int toSWD);
void resetDebugPort(ARMDRecord *r);
int wakeFromDormant(ARMDRecord *r, uint32_t code, unsigned codeBits);
void selectAPAccess(ARMDRecord *r, int ap);
int writeSELECT(ARMDRecord *r, uint32_t select);
int selectAP(ARMDRecord *r, unsigned ap, unsigned bank);
int writeDPAP(ARMDRecord *r, unsigned reg, uint32_t value);
int writeDPNoAck(ARMDRecord *r, unsigned reg, uint32_t value);
int readDPAP(ARMDRecord *r, unsigned reg, unsigned mode, uint32_t *value);
int setCSWSize(ARMDRecord *r, unsigned sizeIncrement);
int modifyCSW(ARMDRecord *r, uint32_t clear, uint32_t set);
int checkStickyError(ARMDRecord *r);

// Read modes of ARMD_readDPAP.
enum ReadMode : unsigned { ReadPipelined = 0, ReadComplete = 1, ReadPosted = 2 };
// Debug-port registers and JTAG instructions.
constexpr unsigned DP_ABORT = 0, DP_CTRLSTAT = 4, DP_SELECT = 8, DP_RDBUFF = 12;
constexpr unsigned IR_ABORT = 8, IR_DPACC = 10, IR_APACC = 11;
constexpr uint32_t STICKYERR = 0x20;
constexpr unsigned waitAttempts = 100;

// The ADIv5.2 selection alert sequence, least significant bit first.
extern const uint8_t selectionAlert[16];

} // namespace ARMDDebugPortDefaults
