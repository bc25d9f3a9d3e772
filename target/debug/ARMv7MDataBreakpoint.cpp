/*
 * Programs one v7 DWT comparator, or two when a data value must match as well. The constructor and
 * destructor only mark and free bits in the shared used mask, while insertIntoTarget and
 * removeFromTarget write the registers. The mask must therefore outlive the object.
 */
#include "ARMv7MDataBreakpoint.h"

#include "ARMv7MBreakpoints.h"

namespace {

uint32_t v7Function(uint32_t flags)
{
    // Data access takes precedence over Execute, which gives function 4, a PC match, only when
    // neither read nor write is asked for.
    const bool read = flags & ARMBreakpoint::DataRead, write = flags & ARMBreakpoint::DataWrite;
    if (read && write)
        return 7;
    if (read)
        return 5;
    if (write)
        return 6;
    return flags & ARMBreakpoint::Execute ? 4 : 0;
}

constexpr uint32_t FunctionOffset = 8;
constexpr uint32_t Matched = 1u << 24;

} // namespace

ARMv7MDataBreakpoint::ARMv7MDataBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address,
                                           uint32_t length, uint32_t dataValue, uint32_t dataMask, int ignoreCount,
                                           uint32_t flags, uint32_t comparatorBase, uint32_t *usedMask,
                                           uint32_t maskBits)
    : ARMv7MBreakpoint(unitIndex, unitOwner, address, ignoreCount, flags), comparatorBase(comparatorBase),
      usedMask(usedMask), functionValue(v7Function(flags)), maskBits(maskBits), dataMask(int32_t(dataMask)),
      dataValue(dataValue)
{
    // The base class was given length 1; insertIntoTarget needs the real length for the value
    // size.
    this->length = length;
    *usedMask |= 1u << unitIndex;
    if (matchesDataValue())
        *usedMask |= 2;
}

ARMv7MDataBreakpoint::~ARMv7MDataBreakpoint()
{
    *usedMask &= ~(1u << unitIndex);
    if (matchesDataValue())
        *usedMask &= ~2u;
}

void ARMv7MDataBreakpoint::insertIntoTarget()
{
    const uint32_t n = unitIndex;
    const uint32_t address[3] = {start, maskBits, functionValue};
    unitOwner->writeUnitRegisters(comparatorBlock(n), address);
    if (!matchesDataValue())
        return;
    // Comparator 1 compares the value of accesses that comparator n's address matches.
    const uint32_t function = n << 16 | n << 12 | (length / 2) << 10 | 0x100 | (functionValue & 0xFF);
    // For n = 2, length 4 and function 5 the function word is 0x22905; length / 2 encodes sizes 1,
    // 2 and 4 as 0, 1 and 2.
    const uint32_t value[3] = {dataValue, 0, function};
    unitOwner->writeUnitRegisters(comparatorBlock(1), value);
}

void ARMv7MDataBreakpoint::removeFromTarget()
{
    unitOwner->writeUnitRegister(comparatorBlock(unitIndex) + FunctionOffset, 0);
    if (matchesDataValue())
        unitOwner->writeUnitRegister(comparatorBlock(1) + FunctionOffset, 0);
}

bool ARMv7MDataBreakpoint::checkHit(uint32_t, bool &ignoredHit)
{
    const uint32_t comparator = matchesDataValue() ? 1 : unitIndex;
    // Reading FUNCTION clears its matched bit, so it is read once per check.
    const bool hit = unitOwner->readUnitRegister(comparatorBlock(comparator) + FunctionOffset) & Matched;
    return applyIgnoreCount(hit, ignoredHit);
}

bool ARMv7MDataBreakpoint::matches(uint32_t)
{
    return false;
}
