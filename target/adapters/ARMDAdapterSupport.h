#pragma once
// Services the probe families share over an ARMD record: reading a count-first reply from the
// record's data link without ever taking more than was asked for, and turning a clock frequency
// into a divider without dividing by zero or overflowing.
#include "ARMDRecord.h"

// Reads a reply of a little-endian 32-bit element count followed by that many elements of
// elementSize bytes into elements, which holds requested of them. A count above requested is a
// protocol error: lastError says so, what the link still holds is purged so that the next reply
// starts clean, and the result is -1. Otherwise the count. A short read throws HException
// "hardware error: target JTAG adapter data link read timed out".
int ARMD_readCountedReply(ARMDRecord *record, void *elements, unsigned elementSize, unsigned requested);

// The divider of baseHz that gives at most hz, from 1 to maxDivider (a clock below what the
// largest divider gives is the largest divider). 0 Hz and frequencies no divider arithmetic can
// take (above baseHz * maxDivider's range, 0xFFFFFFFF) are refused: 0 with the reason in
// lastError.
int ARMD_clockDivider(ARMDRecord *record, unsigned hz, unsigned baseHz, unsigned maxDivider, unsigned *divider);

// Copies the five words of a configuration into the record's same-named state.
void ARMD_copyConfig(ARMDRecord *record, const ARMDConfig *config);
// The record's state as a configuration, to configure the chain again after a change of it.
ARMDConfig ARMD_currentConfig(const ARMDRecord *record);
