/*
 * Fetches the code to be walked from the debug target through a plain pointer, so the target must
 * stay alive as long as the computer is used.
 */
#include "ARMStackComputer2.h"

#include "ARMTargetInterface.h"

ARMStackComputer2::ARMStackComputer2(ARMTargetInterface *target, int architecture)
    : ARMStackComputer(architecture), target(target)
{
}

uint32_t ARMStackComputer2::engineReadByte(uint32_t address) { return target->peekUint8(address); }
uint32_t ARMStackComputer2::engineReadHalfWord(uint32_t address) { return target->peekUint16(address); }
uint32_t ARMStackComputer2::engineReadWord(uint32_t address) { return uint32_t(target->peekWord(address)); }
