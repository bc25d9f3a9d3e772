#pragma once
// The ARM7/ARM9 debug layer's shared part: the EmbeddedICE registers behind its debug-register
// access.
#include "ARMDebugInterface.h"

class ARMDIDebugInterface : public ARMDebugInterface
{
public:
    using ARMDebugInterface::ARMDebugInterface;
};
