/*
 * Reports a flag that stays false until identification sets it.
 */
#include "ARMv7MDebugInterface.h"

bool ARMv7MDebugInterface::hasSecurityExtension() const
{
    return securityExtension;
}
