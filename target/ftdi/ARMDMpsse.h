#pragma once
// The MPSSE engine of the ARMD record, for JTAG/SWD adapters built on an FTDI FT2232-class chip:
// pin, clock, scan and SWD operations as MPSSE command sequences collected in one command
// buffer and sent in large writes over the chip's USB link.
#include "ARMDRecord.h"

#include <cstdint>
#include <string>

class ARMDBuffer;
class LibusbFtd2xxDataLink;

// The seventeen pin words (bit 0-7 ADBUS, 8-15 ACBUS), in the order the adapter area holds them
// and mpsseInitialise takes them.
#define ARMD_MPSSE_PIN_WORDS(X) \
    X(outputValue) X(outputDirection) X(outputValue2) X(trstMask) X(trstXORMask) X(srstMask) X(srstXORMask) \
    X(swdEnableMask) X(swdEnableXORMask) X(swdDirectionMask) X(swdDirectionXORMask) X(connectedLedMask) \
    X(connectedLedXORMask) X(runningLedMask) X(runningLedXORMask) X(disconnectedOutputValue) \
    X(disconnectedOutputDirection)
#define ARMD_MPSSE_PIN_FIELD(name) uint16_t name;
#define ARMD_MPSSE_PIN_PARAMETER(name) uint16_t name,

// The adapter area: the pin words and the command buffer.
struct ARMDMpsseAdapter {
    ARMD_MPSSE_PIN_WORDS(ARMD_MPSSE_PIN_FIELD)
    ARMDBuffer *outBuffer = nullptr;
    LibusbFtd2xxDataLink *ftdi = nullptr;  // the record's link, typed
};

// Installs the engine on the record and opens the chip's link (its HException passes on).
void mpsseInitialise(ARMDRecord *record, const ARMDConfig *config, uint16_t vid, uint16_t pid,
                     const std::string &serial, ARMD_MPSSE_PIN_WORDS(ARMD_MPSSE_PIN_PARAMETER) int channel,
                     int reserved);
// Deletes the adapter area, and buffer and link if the record was not closed.
void mpsseRelease(ARMDRecord *record);
std::string mpsseConnectedSerialNumber(ARMDRecord *record);

void mpsseQueueCommand(ARMDRecord *record, const uint8_t *bytes, unsigned n);
void mpsseReadResponse(ARMDRecord *record, uint8_t *buffer, unsigned n);
void mpsseDriveSWDIO(ARMDRecord *record);
