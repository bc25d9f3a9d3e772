#include "SymbolicDebuggerInterfaceHelpers.h"

SymbolicDebuggerInterfaceHelpers::~SymbolicDebuggerInterfaceHelpers() = default;

bool SymbolicDebuggerInterfaceHelpers::acceptsElement(const XMLElement *) const
{
    return false;
}

bool SymbolicDebuggerInterfaceHelpers::threadLocalStorageBase(uint64_t &) const
{
    return false;
}
