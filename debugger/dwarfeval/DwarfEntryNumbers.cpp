/*
 * Hands out an attribute's number, leaving the caller's variable untouched when it is absent.
 */
#include "DwarfEntryNumbers.h"

#include "DwarfDebuggingInformationEntry.h"

bool ownNumber(const DwarfDebuggingInformationEntry *entry, uint32_t attribute, uint64_t &value)
{
    DwarfAttributeValue v;
    if (!entry || !entry->ownAttribute(attribute, &v))
        return false;
    value = v.value;
    return true;
}

bool subrangeLength(const DwarfDebuggingInformationEntry *range, uint64_t &length)
{
    // An upper bound of 3 gives 4; one with all 64 bits set wraps to 0.
    if (ownNumber(range, 0x2f, length)) {
        ++length;
        return true;
    }
    return ownNumber(range, 0x37, length);
}
