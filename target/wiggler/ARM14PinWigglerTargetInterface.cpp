#include "ARM14PinWigglerTargetInterface.h"

ARM14PinWigglerTargetInterface::ARM14PinWigglerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                               bool cortexMOnly)
    : ARMWigglerTargetInterface("Macraigor Wiggler (14 Pin)", helperFunctions, cortexMOnly)
{
    pinVariant = 1;
}
