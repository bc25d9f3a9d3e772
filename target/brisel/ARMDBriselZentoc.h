#pragma once
// The older command protocol of the maker's probe, spoken by the Zentoc: requests of one
// 64-byte packet with big-endian fields, replies of 64 bytes or whole packets, data phases
// rounded up to whole packets. The probe serves the pins, the ARM7/ARM9 scan chains, memory and
// block transfers, the debug comms channel and the XScale operations; the other slots keep
// their host-side defaults.
#include "ARMDRecord.h"

// ARMD_init, then this protocol's slots; the link is left as it is. ARMD_open takes a
// USBDevice and fills a BriselFirmwareInfo when given one; the information read is kept once
// per process and outlives the connection, for ARMD_getFirmwareVersion.
void ARMD_initBriselZentoc(ARMDRecord *record);
