/*
 * Decides whether a data access hits a watchpoint by testing direction, address and value in turn,
 * and counts it only when all three agree.
 */
#include "ARMSimulatorBreakpoint.h"

ARMSimulatorBreakpoint::ARMSimulatorBreakpoint(uint32_t start, uint32_t length, uint32_t value, uint32_t mask,
                                               int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(start, length, value, mask, ignoreCount, flags)
{
}

bool ARMSimulatorBreakpoint::matchesAccess(uint32_t address, uint32_t accessValue, uint32_t accessSize, bool read)
{
    if (!(flags & (read ? DataRead : DataWrite)))
        return false;
    // An inverted range is hit by the addresses outside it.
    if (contains(address) == isInverted())
        return false;
    // Set mask bits are ignored. With a zero mask the access width decides: a byte access compares
    // the low 8 bits, (1 << 8) - 1 = 0xFF. Width 4 is handled apart because a shift by 32 is
    // undefined.
    if (mask) {
        if ((accessValue ^ value) & ~mask)
            return false;
    } else if (accessSize == 1 || accessSize == 2 || accessSize == 4) {
        const uint32_t bits = accessSize == 4 ? 0xFFFFFFFFu : (1u << (8 * accessSize)) - 1;
        if ((accessValue & bits) != (value & bits))
            return false;
    }
    // Last, so accesses that fail a test do not use up the ignore count.
    return countAccess();
}
