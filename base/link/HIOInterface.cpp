#include "HIOInterface.h"

HIOInterface::~HIOInterface() = default;
