#pragma once
// The 14-pin wiggler cable: nSRST on data line D4.
#include "ARMWigglerTargetInterface.h"

class ARM14PinWigglerTargetInterface : public ARMWigglerTargetInterface
{
public:
    ARM14PinWigglerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
};
