/*
 * Defaults for transports without these operations: status 0, and register accesses that report
 * failure.
 */
#include "ARMv8ADebugInterface.h"

uint32_t ARMv8ADebugInterface::methodOfEntry() { return 0; }
void ARMv8ADebugInterface::clearMethodOfEntry() {}
bool ARMv8ADebugInterface::readADIv5Register(uint32_t, uint32_t &) { return false; }
bool ARMv8ADebugInterface::writeADIv5Register(uint32_t, uint32_t) { return false; }
