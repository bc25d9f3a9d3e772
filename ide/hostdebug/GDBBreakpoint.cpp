#include "GDBBreakpoint.h"

GDBBreakpoint::GDBBreakpoint(const QString &number, const QString &address) : gdbNumber(number), gdbAddress(address)
{
    primaryFlag = true;
    isSet = true;
    text.clear();
}

uint64_t GDBBreakpoint::fullAddress() const
{
    bool ok = false;
    const uint64_t value = gdbAddress.trimmed().toULongLong(&ok, 0);
    return ok ? value : 0;
}
