#pragma once
// The Brisel probe's current command protocol over an ARMD record: almost every operation slot
// sends one probe command (a command byte, fixed little-endian fields, sometimes a payload and a
// reply of a length both sides know) or falls back to the host default where the firmware is too
// old or lacks a capability. The model preparations of ARMDBriselModels.h install it.
#include "ARMDRecord.h"

// What the probe said of its firmware: version and description, asked once.
struct BriselFirmwareCache {
    bool known = false;
    unsigned major = 0, minor = 0;
    char text[40] = {};
};

// The probe's capability mask, asked once.
struct BriselCapabilityCache {
    bool known = false;
    uint32_t mask = 0;
};

// The adapter area of a Brisel record. The firmware answers are kept per record rather than per
// process, so that two probes in one process never take each other's version or capabilities;
// ARMD_initBrisel forgets them.
struct ARMDBriselState {
    uint32_t clockSetting = 0;  // the frequency last sent with the clock command
    BriselFirmwareCache briselFirmwareInfo;
    BriselCapabilityCache briselCapabilities;
};

// Capability bits of ARMD_getCapabilities.
enum ARMDBriselCapability : uint32_t {
    BriselCapCortexAR = 0x10,
    BriselCapARM11 = 0x20,
    BriselCapDormant = 0x40,
    BriselCapClockQuery = 0x8000000,
    BriselCapSWO = 0x10000000,
    BriselCapStatusBytes = 0x20000000,
    BriselCapVoltage = 0x40000000,
};

// Forgets the firmware answers, runs ARMD_init and installs the protocol's operations; the link
// and the other state stay as they were.
void ARMD_initBrisel(ARMDRecord *record);
// The record's adapter area, made on first use; ARMD_close releases it.
ARMDBriselState &ARMD_briselState(ARMDRecord *record);

// One link write or read of exactly n bytes (nothing for n < 1); a short transfer throws
// HException with the data link time-out text.
void ARMD_briselSend(ARMDRecord *record, const void *data, int n);
void ARMD_briselReceive(ARMDRecord *record, void *data, int n);
void ARMD_briselReceiveWord(ARMDRecord *record, void *buffer);
// The probe's clock command; remembers hz as the record's clock setting. 1.
int ARMD_briselSetClock(ARMDRecord *record, unsigned hz);
