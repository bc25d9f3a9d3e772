#include "SymbolicDebuggerInterface.h"
#include "HalvaneDebugger.h"

SymbolicDebuggerInterface::~SymbolicDebuggerInterface() = default;

HalvaneDebugger::~HalvaneDebugger() = default;
