#include "SymbolicDebuggerInterfaceHelpers.h"

SymbolicDebuggerInterfaceHelpers::~SymbolicDebuggerInterfaceHelpers() = default;

bool SymbolicDebuggerInterfaceHelpers::acceptsElement(const XMLElement *) const
{
    return false;
}
