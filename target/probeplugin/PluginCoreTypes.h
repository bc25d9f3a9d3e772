#pragma once
// How the host names the cores of the plug-in contract: the project's ARM core (index 1-42) as the
// plug-in's CoreType, and a CoreType as the text the debug interface shows.
#include "ARMGenericDebugInterface.h"

#include <QString>

extern const unsigned char pluginCoreTypeTable[42];

// The plug-in's CoreType of a project core; 1 for no core, XScale and Cortex-A55.
ARMGenericDebugInterface::CoreType pluginCoreType(unsigned projectCore);
// "Unknown" for 10000 and every value without a name.
QString coreTypeName(int coreType);
