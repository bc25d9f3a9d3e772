#pragma once
// The preparations of the Brisel probe models that speak the current command protocol: each
// installs the protocol, makes the model's USB data link for the found device, sets its
// time-outs and installs the model's own clock setting (the Tremmik also its open handshake and
// voltage query). Product ids: 3 Quazzo, 4 Myrel, 6 Blorva, 16 Tremmik.
#include "ARMDRecord.h"
#include "USBDevice.h"

// A link the record still holds is deleted first; a link that cannot be made throws HException
// and leaves the record without one.
void ARMD_initBriselQuazzo(ARMDRecord *record, const USBDevice &device);
void ARMD_initBriselMyrel(ARMDRecord *record, const USBDevice &device);
void ARMD_initBriselBlorva(ARMDRecord *record, const USBDevice &device);
void ARMD_initBriselTremmik(ARMDRecord *record, const USBDevice &device);

// The models' own operations. Each clock setting returns 1: the firmware's clock command where
// the model has it, else a clock divider in bits 8 to 15 of the configuration, sent with a
// configure that changes the clock.
namespace ARMDBriselModels {
int quazzoSetClockFrequency(ARMDRecord *record, unsigned hz);
int myrelSetClockFrequency(ARMDRecord *record, unsigned hz);
int blorvaSetClockFrequency(ARMDRecord *record, unsigned hz);
int tremmikSetClockFrequency(ARMDRecord *record, unsigned hz);
// The Tremmik wakes with four single bytes before the protocol's open; its voltage answer is a
// 16-bit count of millivolts whatever its capabilities.
int tremmikOpen(ARMDRecord *record, const void *device, const ARMDConfig *config, void *identOut);
int tremmikGetTargetVoltage(ARMDRecord *record);
// The divider of a model without the clock command, 1 to 255; 255 for 0 Hz.
unsigned quazzoDivider(unsigned hz);
unsigned myrelDivider(unsigned hz);
unsigned tremmikDivider(unsigned hz);
} // namespace ARMDBriselModels
