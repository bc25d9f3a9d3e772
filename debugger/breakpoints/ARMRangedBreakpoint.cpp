/*
 * Holds the range arithmetic and the two ways of counting ignored hits. The address tests go
 * through the virtual startAddress(), so a kind that overrides it changes the text, the range test
 * and the same-address test together.
 */
#include "ARMRangedBreakpoint.h"

#include <cstdio>

ARMRangedBreakpoint::ARMRangedBreakpoint(uint32_t start, uint32_t length, uint32_t value, uint32_t mask,
                                         int ignoreCount, uint32_t flags)
    : ARMBreakpoint(ignoreCount, flags), start(start), length(length), value(value), mask(mask)
{
}

QString ARMRangedBreakpoint::addressText() const
{
    const uint32_t first = startAddress();
    if (length < 2)
        return QString::asprintf("0x%08x", unsigned(first));
    return QString::asprintf("0x%08x-0x%08x", unsigned(first), unsigned(first + length - 1));
}

uint32_t ARMRangedBreakpoint::address() const { return startAddress(); }

uint32_t ARMRangedBreakpoint::size() const { return length; }

bool ARMRangedBreakpoint::checkHit(uint32_t address, bool &ignoredHit)
{
    // Without the Execute flag a stop is no hit, and passing false leaves the counts untouched.
    if (!(flags & Execute))
        return applyIgnoreCount(false, ignoredHit);
    return applyIgnoreCount(isInverted() != contains(address), ignoredHit);
}

bool ARMRangedBreakpoint::contains(uint32_t address) const
{
    const uint32_t first = startAddress();
    // The end is cut to 32 bits: start 0xFFFFFFFC with length 4 ends at 0, so no address passes.
    return address >= first && address < uint32_t(first + length);
}

bool ARMRangedBreakpoint::sameAddress(const ARMBreakpoint *other) const
{
    const auto *ranged = dynamic_cast<const ARMRangedBreakpoint *>(other);
    return ranged && ranged != this && ranged->startAddress() == startAddress();
}

void ARMRangedBreakpoint::dump() const
{
    const uint32_t first = startAddress();
    std::printf("[0x%p] - %s 0x%x-0x%x\n", static_cast<const void *>(this), addressText().toLatin1().constData(),
                unsigned(first), unsigned(first + length - 1));
}

uint32_t ARMRangedBreakpoint::startAddress() const { return start; }

bool ARMRangedBreakpoint::applyIgnoreCount(bool hit, bool &ignoredHit)
{
    if (!hit || ignoreCount == 0)
        return hit;
    // With a count of 2 the remaining count goes 2, 1, 0 over two ignored hits; the third stands
    // and reloads 2.
    if (remainingIgnore != 0) {
        --remainingIgnore;
        ignoredHit = true;
        return false;
    }
    remainingIgnore = ignoreCount;
    return true;
}

bool ARMRangedBreakpoint::countAccess()
{
    if (ignoreCount == 0)
        return true;
    // Stops at 1, not 0: with a count of 3, two accesses are passed over and the third counts.
    if (remainingIgnore > 1) {
        --remainingIgnore;
        return false;
    }
    remainingIgnore = ignoreCount;
    return true;
}
