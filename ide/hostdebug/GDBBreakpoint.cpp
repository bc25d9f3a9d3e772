/*
 * Turns the address text GDB reported into a number on each call: "0x401136" gives 4198710, and
 * text that is no number gives 0.
 */
#include "GDBBreakpoint.h"

#include <cstdint>

GDBBreakpoint::GDBBreakpoint(const QString &number, const QString &address) : gdbNumber(number), gdbAddress(address)
{
    primaryFlag = true;
    isSet = true;
}

uint64_t GDBBreakpoint::fullAddress() const
{
    bool ok = false;
    const uint64_t value = gdbAddress.trimmed().toULongLong(&ok, 0);
    return ok ? value : 0;
}

uint32_t GDBBreakpoint::address() const
{
    const uint64_t value = fullAddress();
    // "0x555555555139" needs more than 32 bits and gives 0.
    return value <= UINT32_MAX ? uint32_t(value) : 0;
}
