#include "TargetInterfaceFactory.h"

TargetInterfaceFactory::TargetInterfaceFactory(TargetInterfaceHelperFunctions *helperFunctions)
    : helperFunctions(helperFunctions)
{
}

TargetInterfaceFactory::~TargetInterfaceFactory() = default;
