#include "ARMJumpCalculator2.h"

#include "ARMTargetInterface.h"

ARMJumpCalculator2::ARMJumpCalculator2(int architecture, ARMTargetInterface *target)
    : ARMJumpCalculator(architecture), target(target)
{
}

uint32_t ARMJumpCalculator2::engineReadByte(uint32_t address) { return target->peekUint8(address); }
uint32_t ARMJumpCalculator2::engineReadHalfWord(uint32_t address) { return target->peekUint16(address); }
uint32_t ARMJumpCalculator2::engineReadWord(uint32_t address) { return uint32_t(target->peekWord(address)); }
