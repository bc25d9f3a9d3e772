#include "ARMTargetLoaderInterface.h"

void ARMTargetLoaderInterface::preserveLoaderRam(uint32_t, uint32_t) {}

void ARMTargetLoaderInterface::restoreLoaderRam() {}
