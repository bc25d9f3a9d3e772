/*
 * Forwards reset, indicator, clock and IDCODE requests to the adapter's operation record, which is
 * passed back as each operation's first argument; levels become 1 or 0, inverted for the LED.
 */
#include "TaviskDebugInterface.h"

#include "target/adapters/ARMDRecord.h"

void TaviskDebugInterface::driveSystemReset(bool level) { adapter->ARMD_setSRST(adapter, level ? 1 : 0); }
void TaviskDebugInterface::driveTestReset(bool level) { adapter->ARMD_driveTRST(adapter, level ? 1 : 0); }
void TaviskDebugInterface::setHaltIndicator(bool on) { adapter->ARMD_setRunningLED(adapter, on ? 0 : 1); }
void TaviskDebugInterface::idleClock() { adapter->ARMD_idleClock(adapter); }

uint32_t TaviskDebugInterface::readIdcode()
{
    adapter->ARMD_setIR(adapter, 14);
    return adapter->ARMD_readDR32(adapter);
}
