#pragma once
// A debugger front end of the target-connected window: it reaches the window's debug I/O,
// semihosting and stepping services through the window's helper object.
#include "SymbolicDebuggerInterface.h"

class HalvaneDebuggerHelperFunctions;

class HalvaneDebugger : public SymbolicDebuggerInterface
{
public:
    HalvaneDebugger(SymbolicDebuggerInterfaceHelpers *helpers, HalvaneDebuggerHelperFunctions *halvaneHelpers)
        : SymbolicDebuggerInterface(helpers), halvaneHelpers(halvaneHelpers)
    {
    }
    ~HalvaneDebugger() override;

    // Null when the debugger runs without such a window.
    HalvaneDebuggerHelperFunctions *halvaneHelpers;
};
