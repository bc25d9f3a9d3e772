/*
 * Translates a watchpoint request into DWT comparator settings and tracks which comparators are
 * taken. The function word is computed once at construction, and its bit 4 decides through
 * `isPair` whether claiming, programming, disabling and releasing cover one comparator or two, so
 * it must not change during the object's life. The used mask belongs to the owner, which must
 * outlive the object.
 */
#include "ARMv8MDataBreakpoint.h"

#include "ARMv7MBreakpoints.h"

namespace {
constexpr uint32_t FunctionOffset = 8;
constexpr uint32_t VMaskOffset = 12;
// The hardware clears this bit when the function register is read, so one hit can be seen only
// once.
constexpr uint32_t Matched = 1u << 24;
} // namespace

// A 4-byte write gives 0x15 | 0x800 = 0x815. A 16-byte write range gives 0x05: no size bits, and
// bit 4 cleared to ask for a second comparator. Execute counts only when neither data flag is set.
uint32_t ARMv8MDataBreakpoint::functionFor(uint32_t flags, uint32_t length, bool dataValue)
{
    const bool read = flags & DataRead, write = flags & DataWrite;
    // MATCH in bits 3:0, ACTION "debug event" in bit 4 unless a second comparator decides.
    uint32_t function = 0x10;
    if (read && write)
        function = 0x14;
    else if (read)
        function = 0x16;
    else if (write)
        function = 0x15;
    else if (flags & Execute)
        function = 0x12;
    if (dataValue)
        function &= ~0x10u;
    if (length == 2)
        function |= 1u << 10;
    else if (length == 4)
        function |= 1u << 11;
    else if (length != 1)
        function &= ~0x10u;
    return function;
}

// Inside the initialisers `dataMask` means the unsigned parameter; the member keeps it signed, so
// "no data value" (0xFFFFFFFF) is later tested as -1.
ARMv8MDataBreakpoint::ARMv8MDataBreakpoint(uint32_t unitIndex, ARMv7MBreakpoints *unitOwner, uint32_t address,
                                           uint32_t length, uint32_t dataValue, uint32_t dataMask, int ignoreCount,
                                           uint32_t flags)
    : ARMv7MBreakpoint(unitIndex, unitOwner, address, ignoreCount, flags), usedMask(&unitOwner->watchpointsUsed),
      functionValue(functionFor(flags, length, dataMask != 0xFFFFFFFF)), dataMask(int32_t(dataMask)),
      dataValue(dataValue)
{
    this->length = length;
    *usedMask |= 1u << unitIndex;
    // The neighbour is claimed without a check, so the caller must pass an index whose successor
    // exists and is free. A pair at index 2 sets mask bits 2 and 3.
    if (isPair())
        *usedMask |= 1u << (unitIndex + 1);
}

// Only the bookkeeping is undone here; the comparators are switched off by `removeFromTarget`.
ARMv8MDataBreakpoint::~ARMv8MDataBreakpoint()
{
    *usedMask &= ~(1u << unitIndex);
    if (isPair())
        *usedMask &= ~(1u << (unitIndex + 1));
}

void ARMv8MDataBreakpoint::insertIntoTarget()
{
    const uint32_t first = comparatorBlock(unitIndex), second = comparatorBlock(unitIndex + 1);
    unitOwner->writeUnitRegister(first, start);
    unitOwner->writeUnitRegister(first + FunctionOffset, functionValue);
    if (!isPair())
        return;
    // A data value takes precedence over a range, whatever the length.
    if (dataMask != -1) {
        // Linked data value, debug event, the address comparator's data size.
        unitOwner->writeUnitRegister(second, dataValue);
        unitOwner->writeUnitRegister(second + FunctionOffset, (functionValue & ~0x1Fu) | 0x1B);
        unitOwner->writeUnitRegister(second + VMaskOffset, uint32_t(dataMask));
    } else {
        // Data address limit, debug event.
        unitOwner->writeUnitRegister(second, start + length - 1);
        // The limit is inclusive: 16 bytes from 0x20000000 end at 0x2000000F.
        unitOwner->writeUnitRegister(second + FunctionOffset, (functionValue & ~0x1Fu) | 0x17);
    }
}

void ARMv8MDataBreakpoint::removeFromTarget()
{
    unitOwner->writeUnitRegister(comparatorBlock(unitIndex) + FunctionOffset, 0);
    if (isPair())
        unitOwner->writeUnitRegister(comparatorBlock(unitIndex + 1) + FunctionOffset, 0);
}

bool ARMv8MDataBreakpoint::checkHit(uint32_t, bool &ignoredHit)
{
    const bool hit = unitOwner->readUnitRegister(comparatorBlock(unitIndex) + FunctionOffset) & Matched;
    return applyIgnoreCount(hit, ignoredHit);
}

bool ARMv8MDataBreakpoint::matches(uint32_t)
{
    return false;
}
