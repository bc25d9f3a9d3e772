#include "TargetCommsInterface.h"

TargetCommsInterface::~TargetCommsInterface() = default;
