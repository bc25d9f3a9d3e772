#include "ARMJumpCalculator2.h"

#include "ARMTargetInterface.h"

ARMJumpCalculator2::ARMJumpCalculator2(int architecture, ARMTargetInterface *target)
    : ARMJumpCalculator(architecture), target(target)
{
}

uint32_t ARMJumpCalculator2::engineReadByte(uint32_t address) { return target->peekUint8(address); }
uint32_t ARMJumpCalculator2::engineReadHalfWord(uint32_t address) { return target->peekUint16(address); }
uint32_t ARMJumpCalculator2::engineReadWord(uint32_t address) { return uint32_t(target->peekWord(address)); }

void ARMJumpCalculator2::thumb2LowOverheadLoop(uint32_t word)
{
    // VMRS's view of FPSCR, asked only when the loop is evaluated; a core that cannot show it
    // leaves the count unknown.
    uint32_t fpscr = 0;
    const bool known = evaluate && target->readCoprocessorRegister(10, 7, 0, 1, 0, fpscr);
    const uint32_t size = known ? (fpscr >> 16) & 7 : 7;
    tailPredicationElements = size <= 4 ? 16u >> size : 0;
    ARMJumpCalculator::thumb2LowOverheadLoop(word);
}
