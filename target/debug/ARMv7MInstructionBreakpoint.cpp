/*
 * Occupies one FPB code comparator: construction marks its bit in the owner's codeComparatorsUsed
 * and destruction frees it, while the comparator register is written only by insertion and
 * removal.
 */
#include "ARMv7MInstructionBreakpoint.h"

#include "ARMv7MBreakpoints.h"

ARMv7MInstructionBreakpoint::ARMv7MInstructionBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner,
                                                         uint32_t address, int ignoreCount, uint32_t flags)
    : ARMv7MBreakpoint(unitIndex, unitOwner, address, ignoreCount, flags)
{
    unitOwner->codeComparatorsUsed |= 1u << unitIndex;
}

ARMv7MInstructionBreakpoint::~ARMv7MInstructionBreakpoint()
{
    unitOwner->codeComparatorsUsed &= ~(1u << unitIndex);
}

void ARMv7MInstructionBreakpoint::insertIntoTarget()
{
    // Bit 0 enables the comparator. In revision 0, address 0x08000102 has bit 1 set, so 0x88000103
    // is written.
    uint32_t comparator = start | 1;
    // Revision 0 matches a word and replaces one of its halfwords.
    if (unitOwner->fpbRevision == 0)
        comparator |= start & 2 ? 0x80000000 : 0x40000000;
    unitOwner->writeUnitRegister(ARMv7MBreakpoints::FP_COMP0 + 4 * unitIndex, comparator);
}

void ARMv7MInstructionBreakpoint::removeFromTarget()
{
    unitOwner->writeUnitRegister(ARMv7MBreakpoints::FP_COMP0 + 4 * unitIndex, 0);
}

bool ARMv7MInstructionBreakpoint::matches(uint32_t address)
{
    return address == start;
}
