#pragma once
// The ARM11 debug layer's shared part: the debug registers behind its debug-register access.
#include "ARMDebugInterface.h"

class ARMv6DebugInterface : public ARMDebugInterface
{
public:
    using ARMDebugInterface::ARMDebugInterface;
};
