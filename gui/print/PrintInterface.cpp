/*
 * Defines the virtual destructor that lets printables be deleted through their interface.
 */
#include "PrintInterface.h"

PrintInterface::~PrintInterface() = default;
