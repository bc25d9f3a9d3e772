#include "HDataLink.h"

HDataLink::HDataLink() : primaryTimeout(1000), secondaryTimeout(1000) {}

HDataLink::~HDataLink() = default;

void HDataLink::purge() {}

void HDataLink::setTimeouts(unsigned long primary, unsigned long secondary)
{
    primaryTimeout = primary;
    secondaryTimeout = secondary;
}

void HDataLink::setTimeout(unsigned long timeout)
{
    setTimeouts(timeout, timeout);
}

bool HDataLink::setAsyncWriteEnabled(bool)
{
    return false;
}

bool HDataLink::asyncWriteEnabled() const
{
    return false;
}

bool HDataLink::asyncWriteCanWrite()
{
    return false;
}

bool HDataLink::asyncWriteFlush()
{
    return false;
}
