#include "TargetInterfaceFactory.h"

#include "base/core/InstallDirectories.h"

TargetInterfaceFactory::TargetInterfaceFactory(TargetInterfaceHelperFunctions *helperFunctions)
    : helperFunctions(helperFunctions)
{
}

TargetInterfaceFactory::~TargetInterfaceFactory() = default;

QString TargetInterfaceFactory::defaultTargetsFile()
{
    return QTx::installDirectory() + "/targets/targets.xml";
}
