#pragma once
// A debugger front end with a connected target.
#include "SymbolicDebuggerInterface.h"

class DebuggerTargetInterface;

class HalvaneDebugger : public SymbolicDebuggerInterface
{
public:
    HalvaneDebugger(SymbolicDebuggerInterfaceHelpers *helpers, DebuggerTargetInterface *target)
        : SymbolicDebuggerInterface(helpers), target(target)
    {
    }
    ~HalvaneDebugger() override;

    DebuggerTargetInterface *target;
};
