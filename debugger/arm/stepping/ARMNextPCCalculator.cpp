/*
 * Gives the interface's defaulted virtual destructor one out-of-line definition.
 */
#include "ARMNextPCCalculator.h"

ARMNextPCCalculator::~ARMNextPCCalculator() = default;
