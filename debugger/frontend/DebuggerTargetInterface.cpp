/*
 * Defines the defaulted destructors of the target and memory interfaces.
 */
#include "DebuggerTargetInterface.h"
#include "DebuggerMemoryInterface.h"

DebuggerMemoryInterface::~DebuggerMemoryInterface() = default;

DebuggerTargetInterface::~DebuggerTargetInterface() = default;
