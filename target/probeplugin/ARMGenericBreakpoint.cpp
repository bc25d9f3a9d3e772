/*
 * Maps breakpoint events onto probe plug-in calls, choosing instruction or data calls by the
 * Execute flag. Insertion records success in isSet and the reason for failure in text.
 */
#include "ARMGenericBreakpoint.h"

#include "PluginText.h"

ARMGenericBreakpoint::ARMGenericBreakpoint(ARMGenericDebugInterface *plugin, uint32_t start, uint32_t length,
                                           uint32_t value, uint32_t mask, int ignoreCount, uint32_t flags)
    : ARMRangedBreakpoint(start, length, value, mask, ignoreCount, flags), plugin(plugin)
{
}

unsigned ARMGenericBreakpoint::addressMaskOf(uint32_t size)
{
    if (size == 0)
        return 0;
    // ANDing a number with its negative isolates the lowest set bit: 12 gives 4, so the mask is 3.
    // Zero is handled above because it would give all ones.
    return (size & (0u - size)) - 1;
}

unsigned ARMGenericBreakpoint::accessCodeOf(uint32_t flags)
{
    return 7 | (flags & (DataRead | DataWrite));
}

void ARMGenericBreakpoint::removeFromTarget()
{
    if (instruction())
        plugin->clearBreakpoint(start);
    else
        plugin->clearDataBreakpoint(start);
}

void ARMGenericBreakpoint::insertIntoTarget()
{
    // Bit 0 set in the address marks Thumb code, so 0x1000 is passed as 0x1001 unless
    // ARMInstruction is set.
    if (instruction())
        isSet = plugin->setBreakpoint(flags & ARMInstruction ? start : start | 1);
    else
        isSet = plugin->setDataBreakpoint(start, addressMaskOf(length), value, mask, accessCodeOf(flags));
    text = isSet ? QString() : pluginText(plugin->getLastError());
}

bool ARMGenericBreakpoint::checkHit(uint32_t address, bool &ignoredHit)
{
    return applyIgnoreCount(address == start, ignoredHit);
}

// The target steps off an instruction breakpoint at the PC before it resumes; otherwise the
// probe stops there again at once.
bool ARMGenericBreakpoint::matches(uint32_t address)
{
    return instruction() && (start & ~1u) == address;
}
