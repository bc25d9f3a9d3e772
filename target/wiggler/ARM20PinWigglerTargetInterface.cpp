#include "ARM20PinWigglerTargetInterface.h"

ARM20PinWigglerTargetInterface::ARM20PinWigglerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions,
                                                               bool cortexMOnly)
    : ARMWigglerTargetInterface("Macraigor Wiggler (20 Pin)", helperFunctions, cortexMOnly)
{
    pinVariant = 0;
}
