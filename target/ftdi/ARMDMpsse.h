#pragma once
// The MPSSE engine of the ARMD record, for JTAG/SWD adapters built on an FTDI FT2232-class chip:
// pin, clock, scan and SWD operations as MPSSE command sequences collected in one command
// buffer and sent in large writes over the chip's USB link.
#include "ARMDRecord.h"

#include <cstdint>
#include <string>

class ARMDBuffer;
class LibusbFtd2xxDataLink;

// The adapter area: the seventeen pin words (bits 0-7 ADBUS, 8-15 ACBUS), in the order
// mpsseInitialise takes them, and the command buffer.
struct ARMDMpsseAdapter {
    uint16_t outputValue, outputDirection, outputValue2;
    uint16_t trstMask, trstXORMask, srstMask, srstXORMask;
    uint16_t swdEnableMask, swdEnableXORMask, swdDirectionMask, swdDirectionXORMask;
    uint16_t connectedLedMask, connectedLedXORMask, runningLedMask, runningLedXORMask;
    uint16_t disconnectedOutputValue, disconnectedOutputDirection;
    ARMDBuffer *outBuffer = nullptr;
    LibusbFtd2xxDataLink *ftdi = nullptr;  // the record's link, typed
};

// Installs the engine on the record and opens the chip's link (its HException passes on).
void mpsseInitialise(ARMDRecord *record, const ARMDConfig *config, uint16_t vid, uint16_t pid,
                     const std::string &serial, uint16_t outputValue, uint16_t outputDirection,
                     uint16_t outputValue2, uint16_t trstMask, uint16_t trstXORMask, uint16_t srstMask,
                     uint16_t srstXORMask, uint16_t swdEnableMask, uint16_t swdEnableXORMask,
                     uint16_t swdDirectionMask, uint16_t swdDirectionXORMask, uint16_t connectedLedMask,
                     uint16_t connectedLedXORMask, uint16_t runningLedMask, uint16_t runningLedXORMask,
                     uint16_t disconnectedOutputValue, uint16_t disconnectedOutputDirection, int channel,
                     int reserved);
// Deletes the adapter area, and buffer and link if the record was not closed.
void mpsseRelease(ARMDRecord *record);
std::string mpsseConnectedSerialNumber(ARMDRecord *record);

void mpsseQueueCommand(ARMDRecord *record, const uint8_t *bytes, unsigned n);
void mpsseReadResponse(ARMDRecord *record, uint8_t *buffer, unsigned n);
void mpsseDriveSWDIO(ARMDRecord *record);
