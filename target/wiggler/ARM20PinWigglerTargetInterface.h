#pragma once
// The 20-pin wiggler cable: nSRST on data line D0.
#include "ARMWigglerTargetInterface.h"

class ARM20PinWigglerTargetInterface : public ARMWigglerTargetInterface
{
public:
    ARM20PinWigglerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
};
