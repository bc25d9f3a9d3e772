#include "TargetInterfaceHelperFunctions.h"

TargetInterfaceHelperFunctions::~TargetInterfaceHelperFunctions() = default;

bool TargetInterfaceHelperFunctions::hostFlag()
{
    return false;
}

LoadFileInterface *TargetInterfaceHelperFunctions::openLoadFile(const QString &, const QString &)
{
    return nullptr;
}

void TargetInterfaceHelperFunctions::closeLoadFile(LoadFileInterface *) {}
