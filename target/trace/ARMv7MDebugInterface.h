#pragma once
// The Cortex-M debug layer's shared part: the core's security extension and the M-profile
// ITM/DWT trace.
#include "CoreSightDebugInterface.h"

class ARMv7MDebugInterface : public CoreSightDebugInterface
{
public:
    using CoreSightDebugInterface::CoreSightDebugInterface;

    // True when the core implements the security extension (Armv8-M with TrustZone).
    virtual bool hasSecurityExtension() const;

protected:
    // Set by the layers when identification finds the security extension.
    bool securityExtension = false;
};
