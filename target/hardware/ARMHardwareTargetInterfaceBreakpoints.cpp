#include "ARMHardwareTargetInterface.h"

ARMBreakpoint *ARMHardwareTargetInterface::setBreakpoint(uint64_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                                         bool)
{
    return nullptr;
}
void ARMHardwareTargetInterface::deleteBreakpoint(ARMBreakpoint *) {}
void ARMHardwareTargetInterface::refreshSoftwareBreakpoints() {}
bool ARMHardwareTargetInterface::usesDISoftwareBreakpoints() { return false; }
bool ARMHardwareTargetInterface::supportsFlashBreakpoints() { return false; }
void ARMHardwareTargetInterface::insertBreakpoints() {}
void ARMHardwareTargetInterface::commitFlashWrites() {}
int ARMHardwareTargetInterface::acquireBreakpointWatchpoint() { return 0; }
int ARMHardwareTargetInterface::releaseBreakpointWatchpoint() { return 0; }
void ARMHardwareTargetInterface::pokeInstruction(uint32_t, uint32_t, bool) {}
void ARMHardwareTargetInterface::restoreInstruction(uint32_t, uint32_t, bool) {}
void ARMHardwareTargetInterface::insertBreakpointsIntoLoadFile(StandardLoadFile *) {}
void ARMHardwareTargetInterface::restoreBreakpointBytes(uint32_t, uint32_t, uint8_t *) {}
void ARMHardwareTargetInterface::restoreBreakpointHalfWords(uint32_t, uint32_t, uint16_t *) {}
void ARMHardwareTargetInterface::restoreBreakpointWords(uint32_t, uint32_t, uint32_t *) {}
