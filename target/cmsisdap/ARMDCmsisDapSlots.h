#pragma once
// The adapter record's slots of a CMSIS-DAP probe, in the groups of its files.
#include "ARMDCmsisDap.h"

#include <cstdint>

namespace cmsisdap {

using R = ARMDRecord;

// The adapter and its pins.
int open(R *r, const void *, const ARMDConfig *config, void *);
int close(R *r);
int configure(R *r, const ARMDConfig *config, int changeClock);
int setClockFrequency(R *r, unsigned hz);
void setTDI(R *r, int level);
void setTMS(R *r, int level);
int getTDO(R *r);
void setTCK(R *r, int level);
void clockTCK(R *r);
void setSRST(R *r, int level);
void driveTRST(R *r, int level);
void setIR(R *, unsigned);
// The JTAG chain's set-up, which a debug port reset repeats.
void configureChain(R *r);

// The debug port.
int writeDPAP(R *r, unsigned reg, uint32_t value);
int readDPAP(R *r, unsigned reg, unsigned mode, uint32_t *value);
uint32_t readDR32(R *r);
int switchJTAGSWD(R *r, int toSWD);
void resetDebugPort(R *r);
int wakeFromDormant(R *r, uint32_t code, unsigned codeBits);
int writeDPNoAck(R *r, unsigned reg, uint32_t value);
int checkStickyError(R *r);

// Block transfers.
int apWriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d);
int apReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d);
int apWriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d);
int apReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d);
int apWriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d);
int apReadWords(R *r, uint32_t a, unsigned n, uint32_t *d);
int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected);
int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values);
int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values);

// The core registers.
int cmReadRegisters(R *r, uint32_t *values);
int cmRestoreRegisters(R *r, const uint32_t *values, int step);

} // namespace cmsisdap
