/*
 * Defines the defaulted virtual destructor of the window's helper interface.
 */
#include "HalvaneDebuggerHelperFunctions.h"

HalvaneDebuggerHelperFunctions::~HalvaneDebuggerHelperFunctions() = default;
