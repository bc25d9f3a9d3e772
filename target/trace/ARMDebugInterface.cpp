#include "ARMDebugInterface.h"

ARMDebugInterface::~ARMDebugInterface() = default;

bool ARMDebugInterface::usesSoftwareITMDecoding() const
{
    return false;
}
