/*
 * Programs the XScale breakpoint units: an instruction breakpoint uses one register, a data
 * breakpoint an address register plus two bits in the shared DBCON. Constructors and destructors
 * update the owner's in-use masks, while inserting and removing write the registers. The owner
 * must therefore outlive its breakpoints.
 */
#include "ARMXScaleBreakpoint.h"

#include "ARMXScaleDebugInterface.h"

namespace {

uint32_t dataMode(uint32_t flags)
{
    const bool read = flags & ARMBreakpoint::DataRead, written = flags & ARMBreakpoint::DataWrite;
    // With neither data flag the mode is 0, the same value that removal writes to turn the unit
    // off.
    return read && written ? 2 : read ? 3 : written ? 1 : 0;
}

} // namespace

ARMXScaleBreakpoint::ARMXScaleBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit, uint32_t address,
                                         int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(address, 1, 0, 0xFFFFFFFF, ignoreCount, flags), unitOwner(unitOwner), unit(unit)
{
}

ARMXScaleInstructionBreakpoint::ARMXScaleInstructionBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit,
                                                               uint32_t address, int ignoreCount, uint32_t flags)
    : ARMXScaleBreakpoint(unitOwner, unit, address, ignoreCount, flags)
{
    unitOwner->instructionUnitsInUse |= 1u << unit;
}

ARMXScaleInstructionBreakpoint::~ARMXScaleInstructionBreakpoint() { unitOwner->instructionUnitsInUse &= ~(1u << unit); }

// Bit 0 enables the unit, so address 0x8000 is written as 0x8001; writing 0 disables it.
void ARMXScaleInstructionBreakpoint::insertIntoTarget() { unitOwner->setDebugRegister(unit, start | 1); }
void ARMXScaleInstructionBreakpoint::removeFromTarget() { unitOwner->setDebugRegister(unit, 0); }

ARMXScaleDataBreakpoint::ARMXScaleDataBreakpoint(ARMXScaleDebugInterface *unitOwner, uint32_t unit, uint32_t address,
                                                 int ignoreCount, uint32_t flags)
    : ARMXScaleBreakpoint(unitOwner, unit, address, ignoreCount, flags), mode(dataMode(flags))
{
    unitOwner->dataUnitsInUse |= 1u << unit;
}

ARMXScaleDataBreakpoint::~ARMXScaleDataBreakpoint() { unitOwner->dataUnitsInUse &= ~(1u << unit); }

void ARMXScaleDataBreakpoint::writeMode(uint32_t value)
{
    const uint32_t shift = 2 * unit;
    // Both data units share DBCON, so the mirror preserves the other unit's mode. With a mirror of
    // 0x2, setting mode 3 for unit 1 shifts by 2 and gives 0xE.
    unitOwner->dbconMirror = (unitOwner->dbconMirror & ~(3u << shift)) | value << shift;
    unitOwner->setDebugRegister(ARMXScaleDebugInterface::DBCON, unitOwner->dbconMirror);
}

void ARMXScaleDataBreakpoint::insertIntoTarget()
{
    // The address goes in before the mode, so the unit is not switched on with a stale address.
    unitOwner->setDebugRegister(ARMXScaleDebugInterface::DBR0 + unit, start);
    writeMode(mode);
}

// Mode 0 is enough to stop matching; the address register keeps its old value until the next
// insertion.
void ARMXScaleDataBreakpoint::removeFromTarget() { writeMode(0); }
