#pragma once
// The product and host variables that every first-generation preprocessor starts with.
#include "MacroMaps.h"

// Filled from the product information on the first call and kept for the process's life;
// the product information must be final by then.
MacroMap *builtinVariables();
